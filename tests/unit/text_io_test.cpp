// Texts echoed back to the user: what reaches the terminal can show the input but never act on it.
#include "storage/text_io.h"

#include <gtest/gtest.h>

#include <string>

#include "storage/csv.h"

namespace gw {
namespace {

TEST(EscapeControls, ShowsControlBytesAndBrokenUtf8AsHexAndKeepsTheRest) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"plain", "Notre Dame", "Notre Dame"},
      {"escape sequence", "\x1b]0;owned\x07Iowa", "\\x1b]0;owned\\x07Iowa"},
      {"nul and delete", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
      {"line ends", "a\r\nb\t", "a\\x0d\\x0ab\\x09"},
      {"accented letters kept", "Jos\xc3\xa9 \xe2\x80\x94", "Jos\xc3\xa9 \xe2\x80\x94"},
      {"C1 control", "x\xc2\x9b" "31m", "x\\xc2\\x9b31m"},
      {"lone continuation byte", "\x9b" "31m", "\\x9b31m"},
      {"cut sequence", "ab\xe2\x80", "ab\\xe2\\x80"},
      {"overlong", "\xc0\xaf", "\\xc0\\xaf"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeControls(c.in), c.out) << c.name;
}

TEST(EscapeControls, QuotedFieldsInProblemsAreEscaped) {
  EXPECT_EQ(Quoted("\x1b[31mIowa"), "\"\\x1b[31mIowa\"");
}

}  // namespace
}  // namespace gw
