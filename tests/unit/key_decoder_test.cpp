/*
 * Tests the decoding of terminal input into key texts, Alt combinations, mouse events and resizes.
 * Raw turns UTF-8 bytes into input units and Codes wraps curses key codes. DecodeAll yields events
 * that Describe renders as short strings, so each case compares a list of strings. DecodeInput's
 * flag saying more input may follow decides whether an unfinished escape sequence waits or decodes
 * as it stands. The Alt scan-code table is checked in both directions.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/keys.h"

// curses last: it defines macros such as OK and ERR.
#include <curses.h>

namespace gw {
namespace {

std::vector<InputUnit> Raw(std::string_view bytes) {
  // Each character becomes one unit, so "é♦£" gives three units.
  return UnitsFromUtf8(bytes);
}
std::vector<InputUnit> Codes(std::initializer_list<int> codes) {
  std::vector<InputUnit> out;
  for (int c : codes) out.push_back(InputUnit::KeyCode(c));
  return out;
}

// One event in words: "00 3B" for a key text in hex, "alt 00 2D" for an Alt combination,
// "press 0 at 5,10" for a mouse report, "resize".
std::string Describe(const DecodedInput& d) {
  // A key prints each byte of d.key as two hex digits, led by "alt" when set: bytes 00 and 2D with
  // Alt give "alt 00 2D".
  switch (d.kind) {
    case DecodedInput::Kind::kKey: {
      std::string out = d.alt ? "alt" : "";
      // Two hex digits and the terminator fit in four chars.
      char hex[4];
      for (unsigned char c : d.key) {
        std::snprintf(hex, sizeof hex, "%02X", c);
        out += (out.empty() ? "" : " ") + std::string(hex);
      }
      return out;
    }
    case DecodedInput::Kind::kMouse: {
      // Indexed by the action's integer value, so these names follow the action enum's order.
      static const char* kAction[] = {"press", "release", "move"};
      return std::string(kAction[static_cast<int>(d.mouse.action)]) + " " +
             (d.mouse.button ? std::to_string(static_cast<int>(*d.mouse.button)) : "-1") + " at " +
             std::to_string(d.mouse.row) + "," + std::to_string(d.mouse.col);
    }
    case DecodedInput::Kind::kResize:
      return "resize";
    // Any other kind, such as kNeedMore, prints "?".
    default:
      return "?";
  }
}

std::vector<std::string> DescribeAll(const std::vector<InputUnit>& units) {
  std::vector<std::string> out;
  for (const auto& d : DecodeAll(units)) out.push_back(Describe(d));
  return out;
}

struct Case {
  const char* name;
  std::vector<InputUnit> input;
  std::vector<std::string> expected;
};

TEST(KeyDecoderTest, DecodesTerminalInputIntoKeyTexts) {
  // Input may yield no event (an unknown key code, a character outside code page 437, a malformed
  // report) or a different key (Alt+1 gives F1's text without alt). In these reports, button 2
  // prints as 1 and button 1 as 2, and wheel codes 64 and 65 become the Up and Down key texts.
  const Case cases[] = {
      // curses key codes
      {"F1", Codes({KEY_F(1)}), {"00 3B"}},
      {"F10", Codes({KEY_F(10)}), {"00 44"}},
      {"F12", Codes({KEY_F(12)}), {"00 86"}},
      {"arrows",
       Codes({KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT}),
       {"00 48", "00 50", "00 4B", "00 4D"}},
      {"paging",
       Codes({KEY_HOME, KEY_END, KEY_PPAGE, KEY_NPAGE}),
       {"00 47", "00 4F", "00 49", "00 51"}},
      {"insert and delete", Codes({KEY_IC, KEY_DC}), {"00 52", "00 53"}},
      {"keypad corners", Codes({KEY_A1, KEY_C3}), {"00 47", "00 51"}},
      {"keypad enter", Codes({KEY_ENTER}), {"0D"}},
      {"backspace key", Codes({KEY_BACKSPACE}), {"08"}},
      {"shift tab", Codes({KEY_BTAB}), {"00 0F"}},
      {"resize", Codes({KEY_RESIZE}), {"resize"}},
      {"unknown key code", Codes({KEY_F(40)}), {}},
      // ordinary characters
      {"letters and digits", Raw("aZ7"), {"61", "5A", "37"}},
      {"enter as CR or LF", Raw("\r\n"), {"0D", "0D"}},
      {"backspace as DEL or BS", Raw("\x7f\b"), {"08", "08"}},
      {"tab", Raw("\t"), {"09"}},
      {"lone Esc", Raw("\x1b"), {"1B"}},
      {"code page 437 characters", Raw("é♦£"), {"82", "04", "9C"}},
      {"a character outside code page 437", Raw("€x"), {"78"}},
      // Alt combinations: Esc then the character
      {"Alt+letter", Raw("\x1bx"), {"alt 00 2D"}},
      {"Alt+shifted letter", Raw("\x1bQ"), {"alt 00 10"}},
      {"Alt+A and Alt+Z",
       Raw("\x1b"
           "a\x1bz"),
       {"alt 00 1E", "alt 00 2C"}},
      {"Alt+1 is F1",
       Raw("\x1b"
           "1"),
       {"00 3B"}},
      {"Alt+0 is F10",
       Raw("\x1b"
           "0"),
       {"00 44"}},
      {"Alt+2 and Alt+9",
       Raw("\x1b"
           "2\x1b"
           "9"),
       {"alt 00 79", "alt 00 80"}},
      {"Esc then a non-letter", Raw("\x1b-"), {"1B", "2D"}},
      {"Esc Esc", Raw("\x1b\x1b"), {"1B", "1B"}},
      {"Esc then a key code", {InputUnit::Char(0x1B), InputUnit::KeyCode(KEY_UP)}, {"1B", "00 48"}},
      // raw sequences curses passed on
      {"CSI arrows", Raw("\x1b[A\x1b[B\x1b[C\x1b[D"), {"00 48", "00 50", "00 4D", "00 4B"}},
      {"SS3 arrows and F1", Raw("\x1bOA\x1bOP"), {"00 48", "00 3B"}},
      {"modified arrow", Raw("\x1b[1;3A"), {"00 48"}},
      {"tilde keys", Raw("\x1b[2~\x1b[3~\x1b[5~\x1b[6~"), {"00 52", "00 53", "00 49", "00 51"}},
      {"tilde function keys",
       Raw("\x1b[11~\x1b[15~\x1b[17~\x1b[21~"),
       {"00 3B", "00 3F", "00 40", "00 44"}},
      {"Linux console F1", Raw("\x1b[[A"), {"00 3B"}},
      {"keypad digits in application mode", Raw("\x1bOp\x1bOy\x1bOM"), {"30", "39", "0D"}},
      {"unknown sequence is dropped", Raw("\x1b[99zq"), {"71"}},
      {"Esc [ alone", Raw("\x1b["), {"1B", "5B"}},
      // xterm SGR mouse reports
      {"left press and release",
       Raw("\x1b[<0;10;5M\x1b[<0;10;5m"),
       {"press 0 at 5,10", "release 0 at 5,10"}},
      {"right and middle",
       Raw("\x1b[<2;80;25M\x1b[<1;1;1M"),
       {"press 1 at 25,80", "press 2 at 1,1"}},
      {"drag with the left button", Raw("\x1b[<32;12;6M"), {"move 0 at 6,12"}},
      {"move with no button", Raw("\x1b[<35;3;4M"), {"move -1 at 4,3"}},
      {"press with shift held", Raw("\x1b[<4;2;3M"), {"press 0 at 3,2"}},
      {"wheel turns are Up and Down", Raw("\x1b[<64;2;3M\x1b[<65;2;3M"), {"00 48", "00 50"}},
      {"wheel with Ctrl held", Raw("\x1b[<80;2;3M\x1b[<81;2;3M"), {"00 48", "00 50"}},
      {"sideways wheel, wheel release and wheel drag do nothing",
       Raw("\x1b[<66;2;3M\x1b[<67;2;3M\x1b[<64;2;3m\x1b[<96;2;3Mq"),
       {"71"}},
      {"side buttons are ignored",
       Raw("\x1b[<128;2;3M\x1b[<128;2;3m\x1b[<129;2;3M\x1b[<160;2;4Mq"),
       {"71"}},
      {"malformed report", Raw("\x1b[<0;5M"), {}},
      {"report then a key", Raw("\x1b[<0;1;2Mx"), {"press 0 at 2,1", "78"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DescribeAll(c.input), c.expected) << c.name;
  }
}

TEST(KeyDecoderTest, IncompleteSequencesWaitForTheRest) {
  const char* incomplete[] = {"\x1b", "\x1b[", "\x1b[<0;10", "\x1b[1;3", "\x1bO", "\x1b[["};
  for (const char* bytes : incomplete) {
    const auto units = Raw(bytes);
    // With more input possible each prefix waits; bytes + 1 skips the leading Esc so the failure
    // message stays printable.
    EXPECT_EQ(DecodeInput(units, true).kind, DecodedInput::Kind::kNeedMore) << bytes + 1;
    EXPECT_NE(DecodeInput(units, false).kind, DecodedInput::Kind::kNeedMore) << bytes + 1;
    // With nothing more to come, the prefix must still decode and consume at least one unit, so
    // the decoder cannot stall on it.
    EXPECT_GT(DecodeInput(units, false).consumed, 0u) << bytes + 1;
  }
  // The complete sequence decodes the same whether more may follow or not.
  EXPECT_EQ(Describe(DecodeInput(Raw("\x1b[<0;10;5M"), true)), "press 0 at 5,10");
}

TEST(KeyDecoderTest, AltScanCodesFollowTheAltTable) {
  const std::pair<char32_t, int> cases[] = {{'q', 16}, {'P', 25},  {'a', 30},  {'L', 38}, {'z', 44},
                                            {'m', 50}, {'1', 120}, {'0', 129}, {'-', 0},  {'[', 0}};
  for (const auto& [ch, scan] : cases) {
    // Characters outside the table, such as '-' and '[', give 0.
    EXPECT_EQ(AltScanCode(ch), scan) << static_cast<char>(ch);
    // The table read the other way gives the key back, in capitals.
    if (scan != 0) {
      EXPECT_EQ(AltTableCharacter(scan), UpperCase(static_cast<char>(ch)));
    }
  }
  // Scan codes on the table's gaps and past its ends stand for no key.
  for (int scan : {0, 11, 15, 26, 40, 51, 119, 200}) EXPECT_EQ(AltTableCharacter(scan), 0) << scan;
}

}  // namespace
}  // namespace gw
