// Code page 437, the PC's character set, as Unicode: all 256 codes, the control-range glyphs
// included (4 is the diamond, 24 the up arrow, 251 the check mark), and ASCII look-alikes for
// terminals without UTF-8.
#pragma once

#include <cstdint>
#include <string>

namespace gw {

char32_t Cp437ToUnicode(std::uint8_t code);
std::string Cp437ToUtf8(std::uint8_t code);
// The characters the screens draw with, by name (their code page 437 codes).
inline constexpr char kDiamond = 4;
inline constexpr char kInverseBullet = 8;  // the scroll bar's thumb
inline constexpr char kArrowUp = 24;
inline constexpr char kArrowDown = 25;
inline constexpr char kDarkShade = static_cast<char>(178);
inline constexpr char kCheckMark = static_cast<char>(251);
inline constexpr char kNoCheckMark = '\0';  // where a check mark may stand: shown as a blank
// Box drawing: single lines, double lines, and the mixed corners and tees the menus use.
inline constexpr char kSingleHorizontal = static_cast<char>(196);
inline constexpr char kSingleVertical = static_cast<char>(179);
inline constexpr char kSingleTopLeft = static_cast<char>(218);
inline constexpr char kSingleTopRight = static_cast<char>(191);
inline constexpr char kSingleBottomLeft = static_cast<char>(192);
inline constexpr char kSingleBottomRight = static_cast<char>(217);
inline constexpr char kSingleTeeRight = static_cast<char>(195);  // a line leaving to the right
inline constexpr char kSingleTeeLeft = static_cast<char>(180);   // a line leaving to the left
inline constexpr char kDoubleHorizontal = static_cast<char>(205);
inline constexpr char kDoubleVertical = static_cast<char>(186);
inline constexpr char kDoubleTopLeft = static_cast<char>(201);
inline constexpr char kDoubleTopRight = static_cast<char>(187);
inline constexpr char kDoubleBottomLeft = static_cast<char>(200);
inline constexpr char kDoubleBottomRight = static_cast<char>(188);
inline constexpr char kDoubleAcrossSingleTopLeft =
    static_cast<char>(213);  // double across, single down
inline constexpr char kDoubleAcrossSingleTopRight = static_cast<char>(184);

// A printable ASCII stand-in for terminals that cannot show Unicode.
char Cp437ToAscii(std::uint8_t code);
// The code page 437 code of a Unicode character, or -1 when it has none.
int UnicodeToCp437(char32_t ch);

// The lines of a box-drawing character (179-218) as arms reaching out from the middle of its
// cell, single and double lines alike; 0 for any other code. A terminal's line-drawing set has
// one glyph for each shape.
enum BoxArm { kArmUp = 1, kArmDown = 2, kArmLeft = 4, kArmRight = 8 };
int Cp437BoxArms(std::uint8_t code);

}  // namespace gw
