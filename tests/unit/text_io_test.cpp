// Texts echoed back to the user: what reaches the terminal can show the input but never act on it.
#include "storage/text_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "storage/csv.h"
#include "test_support.h"

namespace gw {
namespace {

// In each case, bytes below 0x20, 0x7f, a C1 control encoded in UTF-8, a stray continuation byte,
// a sequence cut short and an overlong form each become \xNN, one per byte, while well-formed
// multibyte letters pass unchanged.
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
  // The field is escaped first and then wrapped in double quotes.
  EXPECT_EQ(Quoted("\x1b[31mIowa"), "\"\\x1b[31mIowa\"");
}

TEST(ReadTextLines, AFileOverALimitIsRefusedAndOneAtTheLimitIsRead) {
  test::TempDir dir;
  namespace fs = std::filesystem;
  // Files of the given size without the disk space: every byte 0, no line end.
  auto sized = [](std::uintmax_t bytes) {
    // resize_file extends the empty file with zero bytes, so even a terabyte costs no disk space;
    // each case builds its file only when the loop calls it.
    return [bytes] {
      test::WriteString("input.csv", "");
      fs::resize_file("input.csv", bytes);
      return fs::path("input.csv");
    };
  };
  auto emptyLines = [](std::size_t count) {
    return [count] {
      // count newline characters make count empty lines, which is the number the reader must
      // return.
      test::WriteString("input.csv", std::string(count, '\n'));
      return fs::path("input.csv");
    };
  };
  using enum TextReadFailure;
  struct Case {
    const char* name;
    std::function<fs::path()> file;
    std::size_t lines = 0;  // the lines read (0: refused)
    std::size_t firstLineBytes = 0;
    TextReadFailure failure = kCannotRead;
  };
  // A file of exactly the byte limit reads as one line of that many zero bytes; /dev/zero reports
  // size 0 yet must still be refused as too large.
  const Case cases[] = {
      {"bytes at the limit", sized(kMaxInputFileBytes), 1, kMaxInputFileBytes},
      {"a byte over it", sized(kMaxInputFileBytes + 1), 0, 0, kTooLarge},
      {"a terabyte", sized(std::uintmax_t{1} << 40), 0, 0, kTooLarge},
      {"a device that never ends", [] { return fs::path("/dev/zero"); }, 0, 0, kTooLarge},
      {"lines at the limit", emptyLines(kMaxInputFileLines), kMaxInputFileLines},
      {"a line over it", emptyLines(kMaxInputFileLines + 1), 0, 0, kTooManyLines},
      {"missing", [] { return fs::path("missing.csv"); }, 0, 0, kCannotRead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set to another answer than the one expected, so that the reader must give it.
    TextReadFailure failure = c.failure == kCannotRead ? kTooLarge : kCannotRead;
    // c.file() creates the input just before the read, since every sized case reuses input.csv.
    const auto lines = ReadTextLines(c.file(), &failure);
    if (c.lines > 0) {
      ASSERT_TRUE(lines);
      ASSERT_EQ(lines->size(), c.lines);
      EXPECT_EQ(lines->front().size(), c.firstLineBytes);
    } else {
      EXPECT_FALSE(lines);
      EXPECT_EQ(failure, c.failure);
    }
  }
}

TEST(ReadTextLines, TheProblemNamesTheFileAndTheLimit) {
  // The file name is escaped in the message too, and the limits appear as 64 MiB and 100000 lines.
  EXPECT_EQ(TooLargeProblem("week\x1b.csv", TextReadFailure::kTooLarge),
            "week\\x1b.csv: larger than 64 MiB, the most an input file may hold");
  EXPECT_EQ(TooLargeProblem("help.txt", TextReadFailure::kTooManyLines),
            "help.txt: more than 100000 lines, the most an input file may hold");
}

}  // namespace
}  // namespace gw
