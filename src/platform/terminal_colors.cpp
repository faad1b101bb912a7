#include "platform/terminal_colors.h"

#include <cstdlib>

// curses last: its macros must not meet the standard headers.
#include <curses.h>

namespace gw {

namespace {

bool NoColorRequested() {
  const char* v = std::getenv("NO_COLOR");
  return v != nullptr && v[0] != '\0';
}

// How a monochrome display shows an attribute: a background lighter than the foreground is
// reverse video, foreground 1 on black is underlined, intensity is bold.
TerminalStyle MonochromeStyle(std::uint8_t attr) {
  TerminalStyle s;
  const int fg = attr & 0x07;
  const int bg = (attr >> 4) & 0x07;
  s.blink = (attr & 0x80) != 0;
  s.reverse = bg > fg;
  s.underline = !s.reverse && fg == 1 && bg == 0;
  s.bold = (attr & 0x08) != 0;
  return s;
}

}  // namespace

int BiosToAnsiColor(int color) {
  // Swap the blue and red bits; green and the brightness bit stay.
  return (color & 0x0A) | ((color & 1) << 2) | ((color & 4) >> 2);
}

TerminalStyle StyleForAttribute(std::uint8_t attr, ColorDepth depth, const AttributeRoles& roles) {
  TerminalStyle s;
  const int fg = attr & 0x07;
  const int bg = (attr >> 4) & 0x07;
  const bool bright = (attr & 0x08) != 0;
  s.blink = (attr & 0x80) != 0;
  if (depth == ColorDepth::kMonochrome) {
    // The colours that set the parts of a menu apart are lost here, so their roles decide: the
    // highlight in the opposite video of the text and bold, so that it is the one entry that
    // stands out (the bar's selected title likewise against the bar); an unavailable entry in
    // the text's video, dimmed.
    s = MonochromeStyle(attr);
    const auto against = [&](int other) {
      return MonochromeStyle(static_cast<std::uint8_t>(other));
    };
    if (attr == roles.text || attr == roles.bar) return s;
    if (roles.text >= 0 && attr == roles.highlight) {
      s.reverse = !against(roles.text).reverse;
      s.underline = false;
      s.bold = true;
    } else if (roles.bar >= 0 && attr == roles.selectedTitle) {
      s.reverse = !against(roles.bar).reverse;
      s.underline = false;
      s.bold = true;
    } else if (roles.text >= 0 && attr == roles.disabled) {
      s.reverse = against(roles.text).reverse;
      s.underline = false;
      s.bold = false;
      s.dim = true;
    }
    return s;
  }
  s.fg = BiosToAnsiColor(fg);
  s.bg = BiosToAnsiColor(bg);
  if (bright) {
    if (depth == ColorDepth::kSixteen) {
      s.fg += 8;
    } else {
      s.bold = true;
    }
  }
  return s;
}

void TerminalColors::SetUp(bool dimAvailable) {
  depth_ = ColorDepth::kMonochrome;
  if (!NoColorRequested() && ::has_colors() && ::start_color() == OK && COLORS >= 8) {
    // The blank around the screen, and the state left between updates, keep the terminal's
    // own colours.
    ::use_default_colors();
    // Many terminals offer 64 colour pairs only: too few for the bright foregrounds, which
    // then become bold.
    depth_ = COLORS >= 16 && MakePairs(16) ? ColorDepth::kSixteen : ColorDepth::kEight;
    if (depth_ == ColorDepth::kEight) MakePairs(8);
  }
  // Dimmed where the terminal can, else underlined.
  dimAvailable_ = dimAvailable;
  BuildLooks();
}

void TerminalColors::BuildLooks() {
  for (int a = 0; a < 256; ++a) {
    const TerminalStyle s = StyleForAttribute(static_cast<std::uint8_t>(a), depth_, roles_);
    AttributeLook& look = looks_[static_cast<std::size_t>(a)];
    look = AttributeLook{};
    attr_t attrs = A_NORMAL;
    if (s.bold) attrs |= A_BOLD;
    if (s.blink) attrs |= A_BLINK;
    if (s.reverse) attrs |= A_REVERSE;
    if (s.underline) attrs |= A_UNDERLINE;
    if (s.dim) attrs |= dimAvailable_ ? A_DIM : A_UNDERLINE;
    look.attrs = attrs;
    if (s.fg < 0) continue;
    int pair = 1 + s.fg + pairForegrounds_ * s.bg;
    if (!pairMade_[static_cast<std::size_t>(pair)]) {
      // A terminal one pair short: the same colour on itself shows as its background.
      const int stand = 1 + (s.bg ^ 7) + pairForegrounds_ * s.bg;
      const bool sameColour = (s.fg & 7) == s.bg;
      pair = sameColour && pairMade_[static_cast<std::size_t>(stand)] ? stand : 0;
      look.blank = sameColour && !s.bold;
    }
    look.pair = static_cast<short>(pair);
  }
}

bool TerminalColors::SetRoles(const AttributeRoles& roles) {
  if (roles == roles_) return false;
  roles_ = roles;
  if (depth_ != ColorDepth::kMonochrome) return false;
  BuildLooks();
  return true;
}

// Makes the colour pair of every foreground below `foregrounds` on every background; false when
// the terminal refused any.
bool TerminalColors::MakePairs(int foregrounds) {
  pairForegrounds_ = foregrounds;
  pairMade_.fill(false);
  bool all = true;
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < foregrounds; ++fg) {
      const int pair = 1 + fg + foregrounds * bg;
      const bool made =
          pair < COLOR_PAIRS && ::init_pair(static_cast<short>(pair), static_cast<short>(fg),
                                            static_cast<short>(bg)) == OK;
      pairMade_[static_cast<std::size_t>(pair)] = made;
      all = all && made;
    }
  }
  return all;
}

}  // namespace gw
