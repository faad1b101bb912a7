#include "platform/printer_output.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "test_support.h"

namespace gw {
namespace {

using test::TempDir;

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The characters a printer accepted of a text, as PrintText counts them (-1: all).
int Print(PrinterOutput& printer, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!printer.PutChar(static_cast<std::uint8_t>(text[i]))) return static_cast<int>(i);
  }
  return -1;
}

TEST(PrinterOutputTest, FilesAreAppendedTo) {
  TempDir dir;
  struct Case {
    const char* target;
    const char* file;
  };
  const Case cases[] = {{"", "PRINTER.TXT"}, {"report.out", "report.out"}};
  for (const Case& c : cases) {
    test::WriteString(dir.Path() / c.file, "old\n");
    {
      PrinterOutput printer(c.target);
      EXPECT_EQ(Print(printer, "line one\r\n\f"), -1);
      EXPECT_EQ(Print(printer, "line two\r\n"), -1);
    }
    EXPECT_EQ(ReadText(dir.Path() / c.file), "old\nline one\r\n\fline two\r\n") << c.file;
  }
}

TEST(PrinterOutputTest, AFileThatCannotBeWrittenRefusesTheCharacter) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path() / "adirectory");
  PrinterOutput printer("adirectory");
  EXPECT_EQ(Print(printer, "abc"), 0);
  if (std::filesystem::exists("/dev/full")) {
    PrinterOutput full("/dev/full");
    EXPECT_EQ(Print(full, "abc"), 0);
  }
}

TEST(PrinterOutputTest, ACommandGetsEachReportWhole) {
  TempDir dir;
  PrinterOutput printer("|cat >> reports.txt; echo job >> jobs.txt");
  EXPECT_EQ(Print(printer, "first\r\n\f"), -1);
  EXPECT_EQ(ReadText("jobs.txt"), "job\n");
  EXPECT_EQ(Print(printer, "second\r\n"), -1);
  EXPECT_EQ(ReadText("jobs.txt"), "job\n");  // not before its form feed
  EXPECT_EQ(Print(printer, "\f"), -1);
  EXPECT_EQ(ReadText("reports.txt"), "first\r\n\fsecond\r\n\f");
  EXPECT_EQ(ReadText("jobs.txt"), "job\njob\n");
}

TEST(PrinterOutputTest, AFailingCommandRefusesTheFormFeedAndARetrySendsTheReportAgain) {
  TempDir dir;
  // Fails until the file "ready" exists.
  PrinterOutput printer("|test -f ready && cat >> reports.txt");
  EXPECT_EQ(Print(printer, "report\r\n\f"), 8);
  test::WriteString(dir.Path() / "ready", "");
  EXPECT_EQ(Print(printer, "\f"), -1);
  EXPECT_EQ(ReadText("reports.txt"), "report\r\n\f");

  // A report given up after a failure is not sent with the next one.
  std::filesystem::remove(dir.Path() / "ready");
  EXPECT_EQ(Print(printer, "lost\f"), 4);
  test::WriteString(dir.Path() / "ready", "");
  EXPECT_EQ(Print(printer, "next\f"), -1);
  EXPECT_EQ(ReadText("reports.txt"), "report\r\n\fnext\f");
}

// A "|" that names no command is a printer that is never ready: the shell would take the report,
// print nothing and succeed.
TEST(PrinterOutputTest, APipeWithoutACommandAcceptsNothing) {
  TempDir dir;
  const struct {
    const char* name;
    const char* target;
  } cases[] = {{"a bare bar", "|"}, {"blanks after it", "|   "}, {"a tab and a blank", "|\t "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PrinterOutput printer(c.target);
    EXPECT_EQ(Print(printer, "report\r\n\f"), 0);
    EXPECT_EQ(Print(printer, "report\r\n\f"), 0);  // a retry is refused as well
    EXPECT_EQ(Print(printer, "\f"), 0);
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(PrinterOutputTest, ACommandThatStopsReadingFailsWithoutEndingTheProgram) {
  TempDir dir;
  PrinterOutput printer("|exit 0");
  EXPECT_EQ(Print(printer, std::string(1 << 20, 'x') + "\f"), 1 << 20);
}

// Once the program is to end, a printer that would hold it up is waited for no longer.
TEST(PrinterOutputTest, OnceTheProgramIsToEndABlockingPrinterIsNotWaitedFor) {
  TempDir dir;
  const auto ending = [] { return true; };
  // Until the file "go" exists, or ten seconds at most.
  const std::string waitForGo =
      "i=0; while [ ! -e go ] && [ $i -lt 1000 ]; do sleep 0.01; i=$((i+1)); done";
  {
    // A command that does not read a report too big for its pipe: the form feed is refused,
    // and the command stops rather than print the part it was given.
    PrinterOutput printer("|" + waitForGo + "; cat > cut.txt", ending);
    EXPECT_EQ(Print(printer, std::string(1 << 20, 'x') + "\f"), 1 << 20);
    EXPECT_EQ(Print(printer, "\f"), 0);  // not tried again
  }
  {
    // A slow command given the whole report: accepted at once, and it prints the report later.
    PrinterOutput printer("|" + waitForGo + "; cat > report.txt", ending);
    EXPECT_EQ(Print(printer, "report\r\n\f"), -1);
  }
  EXPECT_FALSE(std::filesystem::exists("report.txt"));
  {
    // A pipe nobody reads is not opened.
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    PrinterOutput printer("fifo", ending);
    EXPECT_EQ(Print(printer, "abc"), 0);
  }
  test::WriteString(dir.Path() / "go", "");
  for (int i = 0; i < 500 && ReadText("report.txt") != "report\r\n\f"; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(ReadText("report.txt"), "report\r\n\f");
  EXPECT_FALSE(std::filesystem::exists("cut.txt"));
}

}  // namespace
}  // namespace gw
