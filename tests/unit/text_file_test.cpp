/*
 * Tests the file reader on files it writes first: reading a line splits at CR LF, returns an
 * over-long line in pieces and drops a trailing 0x1A byte, while reading bytes, seeking and
 * getting the size work by position, and a file that has been moved from no longer reads.
 */
#include "storage/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace gw::test {
namespace {

class TextFileTest : public ::testing::Test {
 protected:
  TempDir dir;
};

TEST_F(TextFileTest, ReadLineSplitsAtCarriageReturnsAndEndsEmpty) {
  WriteString("LINES.TXT", "AB\r\nC");
  // The file was written as LINES.TXT and is opened as lines.txt, and the open still finds it.
  auto file = TextFile::Open("lines.txt");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->ReadLine(10), "AB");
  EXPECT_EQ(file->ReadLine(10), "C");
  // Past the last line, a read gives an empty string and leaves a nonzero error.
  EXPECT_EQ(file->ReadLine(10), "");
  EXPECT_NE(file->LastError(), 0);
}

TEST_F(TextFileTest, ReadLineReturnsALongLineInPiecesAndDropsTheEndOfFileMark) {
  WriteString("LONG.TXT", "123456789012\r\nlast\x1a");
  auto file = TextFile::Open("LONG.TXT");
  ASSERT_TRUE(file);
  // With a limit of 10, the 12-character line comes back as its first 10 characters with an error
  // set, and the next call gives the remaining two.
  EXPECT_EQ(file->ReadLine(10), "1234567890");
  EXPECT_NE(file->LastError(), 0);
  EXPECT_EQ(file->ReadLine(10), "12");
  // The trailing 0x1A byte is not part of the last line.
  EXPECT_EQ(file->ReadLine(10), "last");
}

TEST_F(TextFileTest, SizeSeekAndBytes) {
  EXPECT_FALSE(TextFile::Open("NOPE.TXT"));
  WriteString("DATA.BIN", "0123456789");
  auto file = TextFile::Open("DATA.BIN");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Size(), 10);
  EXPECT_TRUE(file->Seek(6));
  EXPECT_EQ(file->Size(), 10);  // the position does not move
  std::vector<std::uint8_t> buffer;
  EXPECT_TRUE(file->ReadBytes(buffer, 4));
  // The read starts at the sought position 6, so the 4 bytes are "6789".
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 4), "6789");
  EXPECT_FALSE(file->ReadBytes(buffer, 0));
  EXPECT_FALSE(file->Seek(-1));
  // A file moved from is no file at all.
  TextFile moved = std::move(*file);
  // The moved-from file reports size -1 and its reads fail.
  EXPECT_EQ(file->Size(), -1);
  EXPECT_FALSE(file->ReadBytes(buffer, 4));
  EXPECT_EQ(moved.Size(), 10);
}

}  // namespace
}  // namespace gw::test
