/*
 * Converts between Alt combinations and their scan codes through the Alt table, with digits
 * shifted up by kAltDigitBase.
 */
#include "platform/keys.h"

namespace gw {

int AltScanCode(char32_t ch) {
  if (ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
  const bool digit = ch >= '0' && ch <= '9';
  // Rejecting every other character keeps a space from matching one of the table's gaps.
  if (!digit && (ch < 'A' || ch > 'Z')) return 0;
  const auto pos = kAltTable.find(static_cast<char>(ch));
  if (pos == std::string_view::npos) return 0;
  // For example, Alt+2 is found at index 1, giving 1 + 1 + 119 = 121.
  return static_cast<int>(pos) + 1 + (digit ? kAltDigitBase : 0);
}

char AltTableCharacter(int scanCode) {
  // Undoes the digit offset, so 121 becomes 2, the position of '2'.
  if (scanCode > kAltDigitBase) scanCode -= kAltDigitBase;
  if (scanCode < 1 || scanCode > static_cast<int>(kAltTable.size())) return 0;
  const char c = kAltTable[static_cast<std::size_t>(scanCode - 1)];
  return c == ' ' ? 0 : c;
}

}  // namespace gw
