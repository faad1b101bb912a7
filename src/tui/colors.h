// The colour record passed to every routine that draws.
#pragma once

namespace gw {

struct ScreenColors {
  int videoType = 7;  // the video adapter code found at start-up
  int barAttr = 0x30;
  int frameAttr = 0x31;
  int textAttr = 0x30;
  int disabledAttr = 0x34;
  int highlightAttr = 0x1F;
  int alertAttr = 0x40;
  int desktopAttr = 0x1E;
  int mousePresent = 0;  // -1 when a mouse driver answered at start-up
};

// Window shadows: dark grey on black.
constexpr int kShadowAttr = 8;

}  // namespace gw
