// Code page 437, the PC's character set, as Unicode: all 256 codes, the control-range glyphs
// included (4 is the diamond, 24 the up arrow, 251 the check mark), and ASCII look-alikes for
// terminals without UTF-8.
#pragma once

#include <cstdint>
#include <string>

namespace gw {

char32_t Cp437ToUnicode(std::uint8_t code);
std::string Cp437ToUtf8(std::uint8_t code);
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
