// Key texts: empty (no key), one character (an ordinary key) or the character 0 followed by a
// scan code (an extended key). This is the one home of the key codes, the scan codes, the key
// texts the screens compare with, and the Alt table.
#pragma once

#include <string>
#include <string_view>

namespace gw {

// --- ordinary keys, as their character codes.
constexpr char kEnter = 13;
constexpr char kEsc = 27;
constexpr char kBackspace = 8;

// --- scan codes of the extended keys the program knows.
constexpr int kScanF1 = 59, kScanF10 = 68, kScanHome = 71, kScanUp = 72, kScanPgUp = 73,
              kScanLeft = 75, kScanCenter = 76, kScanRight = 77, kScanEnd = 79, kScanDown = 80,
              kScanPgDn = 81, kScanIns = 82, kScanDel = 83, kScanShiftTab = 15, kScanF11 = 133,
              kScanF12 = 134;

inline std::string ExtendedKeyText(int scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

// The scan code of an extended key; -1 for any other key text.
inline int ScanCodeOf(std::string_view key) {
  return key.size() == 2 && key[0] == '\0' ? static_cast<unsigned char>(key[1]) : -1;
}

// True for the extended key with the scan code.
inline bool IsExtendedKey(std::string_view key, int scanCode) {
  return ScanCodeOf(key) == scanCode;
}

// --- key texts.
inline const std::string kEnterKey(1, kEnter);
inline const std::string kEscKey(1, kEsc);
inline const std::string kBackspaceKey(1, kBackspace);
inline const std::string kF1Key = ExtendedKeyText(kScanF1);
inline const std::string kF10Key = ExtendedKeyText(kScanF10);
inline const std::string kUpKey = ExtendedKeyText(kScanUp);
inline const std::string kDownKey = ExtendedKeyText(kScanDown);
inline const std::string kLeftKey = ExtendedKeyText(kScanLeft);
inline const std::string kRightKey = ExtendedKeyText(kScanRight);
inline const std::string kHomeKey = ExtendedKeyText(kScanHome);
inline const std::string kEndKey = ExtendedKeyText(kScanEnd);
inline const std::string kPgUpKey = ExtendedKeyText(kScanPgUp);
inline const std::string kPgDnKey = ExtendedKeyText(kScanPgDn);
inline const std::string kInsKey = ExtendedKeyText(kScanIns);
inline const std::string kDelKey = ExtendedKeyText(kScanDel);

// A letter in capitals; any other character as it is.
inline constexpr char UpperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
inline constexpr char LowerCase(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// --- the Alt table: the character at position k (from 1) is the key whose Alt combination has
// scan code k; the digits sit at positions 1 to 10 and are reached by scan code minus 119.
inline constexpr std::string_view kAltTable = "1234567890     QWERTYUIOP    ASDFGHJKL     ZXCVBNM";
constexpr int kAltDigitBase = 119;

// The scan code of Alt with a letter (either case) or digit (Alt+Q 16, Alt+A 30, Alt+2 121);
// 0 when the character has none.
int AltScanCode(char32_t ch);
// The key of an Alt combination by its scan code; 0 outside the table or on one of its gaps.
char AltTableCharacter(int scanCode);

}  // namespace gw
