// Key texts: empty (no key), one character (an ordinary key) or the character 0 followed by a
// scan code (an extended key). These are the keys the screens act on.
#pragma once

#include <string>
#include <string_view>

namespace gw {

constexpr char kEnter = 13;
constexpr char kEsc = 27;
constexpr char kBackspace = 8;

constexpr int kScanF1 = 59, kScanF10 = 68, kScanHome = 71, kScanUp = 72, kScanPgUp = 73,
              kScanLeft = 75, kScanRight = 77, kScanEnd = 79, kScanDown = 80, kScanPgDn = 81,
              kScanIns = 82, kScanDel = 83;

inline std::string ExtendedKeyText(int scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

// The scan code of an extended key; -1 for any other key text.
inline int ScanCodeOf(std::string_view key) {
  return key.size() == 2 && key[0] == '\0' ? static_cast<unsigned char>(key[1]) : -1;
}

}  // namespace gw
