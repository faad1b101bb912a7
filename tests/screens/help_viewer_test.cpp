/*
 * Tests the help viewer by writing a help text and index holding three topics, loading the index
 * as start-up does, running ShowHelp on a scripted key list and reading the console cells it
 * leaves. The fixture fills the screen first, so cells the viewer draws, restores or never touches
 * can all be told apart. WriteTopic must run before ShowWithKeys, because it sets both helpIndex
 * and helpTopic. The cases cover paging of the twelve text rows and the arrow mark, the keys that
 * leave, the box geometry, messages when there is no text, read-only files and lines too long for
 * a row.
 */
#include "screens/help_viewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "season_builder.h"
#include "test_support.h"
#include "tui/screen.h"

namespace gw::test {
namespace {

constexpr int kHelpTopic = 90;

class HelpViewerTest : public ConsoleTest {
 protected:
  HelpViewerTest() { FillScreen(); }

  // Writes the help files with one topic of the given lines and loads the index as start-up does.
  void WriteTopic(const HelpTopic& topic) {
    SeasonBuilder builder;
    // Topics 10 and 260, three lines each, sit on either side of the topic under test, so reading
    // from the wrong place or past the topic's end would put their lines on screen.
    builder.help = {SeasonBuilder::NumberedTopic(10, 3), topic,
                    SeasonBuilder::NumberedTopic(260, 3)};
    builder.WriteHelp();
    helpIndex = ReadHelpIndex();
    helpTopic = topic.topic;
  }

  // Opens the viewer, runs the keys and leaves it open for the screen to be read.
  void ShowWithKeys(const std::vector<std::string>& keys) {
    console.Keys(keys);
    Run([&] { ShowHelp(helpTopic, helpIndex, colors); });
  }

  // Row k of the box's text area: screen row 9 + k, 58 columns from column 11, so k = 1 is row 10
  // and k = 12 is row 21.
  std::string TextRow(int k) { return console.Text(9 + k, 11, 58); }
  // Pads to the 58 columns TextRow returns, so a blank row compares equal to 58 spaces.
  static std::string Padded(const std::string& s) { return s + std::string(58 - s.size(), ' '); }

  int helpTopic = 10;
  std::vector<HelpIndexEntry> helpIndex;
  ScreenColors colors = SchemeColors();
};

TEST_F(HelpViewerTest, PagesTwelveLinesWithTheArrowMarkAndTheMoveRules) {
  struct Case {
    int lines;
    std::vector<std::string> keys;
    int firstLine;  // the topic line on the first text row; 0 for none
    int lastLine;   // the last topic line on the page
    bool arrow;
  } cases[] = {
      {14, {}, 3, 14, false},
      {14, {kPgDn}, 3, 14, false},
      {14, {kDown, kEnd}, 3, 14, false},
      {15, {}, 3, 14, false},
      {15, {kEnd}, 3, 14, false},
      {15, {kPgDn}, 3, 14, false},
      {16, {}, 3, 14, true},
      {16, {kPgDn}, 15, 16, false},
      {16, {kDown, kDown}, 15, 16, false},
      {16, {kEnd}, 15, 16, false},
      {16, {kPgDn, kPgUp}, 3, 14, true},
      {16, {kEnd, kUp, kUp}, 3, 14, true},
      {40, {kEnd}, 39, 40, false},
      {40, {kEnd, kHome}, 3, 14, true},
      {40, {kPgDn, kPgDn}, 27, 38, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lines << " lines, " << c.keys.size() << " keys");
    WriteTopic(SeasonBuilder::NumberedTopic(kHelpTopic, c.lines));
    ShowWithKeys(c.keys);
    for (int k = 1; k <= 12; ++k) {
      const int n = c.firstLine + k - 1;
      EXPECT_EQ(TextRow(k), Padded(n <= c.lastLine ? "Topic 90 line " + std::to_string(n) : ""))
          << "row " << 9 + k;
    }
    // The mark cell is written in the frame colour whether it holds the arrow or a blank.
    EXPECT_EQ(console.Char(21, 69), c.arrow ? 25 : ' ');
    EXPECT_EQ(console.Attr(21, 69), colors.frameAttr);
  }
}

// Any key that is not a paging key closes the viewer, even after PgDn has moved it; ScriptDone
// shows the leaving key was taken and nothing more was waited for.
TEST_F(HelpViewerTest, LeavesOnEveryOtherKeyWithScreenAndCursorAsTheyWere) {
  WriteTopic(SeasonBuilder::NumberedTopic(kHelpTopic, 40));
  for (const std::string& leave : {kEsc, kEnter, std::string("q"), kF1, kF10, kLeft}) {
    SetCursor(4, 33);
    const auto before = console.Cells();
    console.Keys({kPgDn, leave});
    Run([&] { ShowHelp(helpTopic, helpIndex, colors); });
    EXPECT_TRUE(console.ScriptDone());
    EXPECT_EQ(console.Cells(), before);
    EXPECT_EQ(CursorRow(), 4);
    EXPECT_EQ(CursorColumn(), 33);
  }
}

// The box spans rows 9 to 22 and columns 9 to 70, with 60 frame characters between the corners.
// Text starts at column 11 after one blank column, and the shadow falls on column 71.
TEST_F(HelpViewerTest, BoxGeometryAndFrameColour) {
  WriteTopic(SeasonBuilder::NumberedTopic(kHelpTopic, 14));
  ShowWithKeys({});
  EXPECT_EQ(
      AreaText(console, 9, 9, 10, 70),
      Lines({"╔" + Repeated("═", 60) + "╗", "║ Topic 90 line 3" + std::string(44, ' ') + "║"}));
  EXPECT_EQ(AreaText(console, 22, 9, 22, 70), "╚" + Repeated("═", 60) + "╝");
  EXPECT_EQ(console.Attr(10, 11), colors.frameAttr);
  EXPECT_EQ(console.Text(10, 10, 1), " ");
  EXPECT_EQ(console.Attr(10, 71), kShadowAttr);
}

// Every failure shows its message on the second text row (row 11) with no arrow, and no paging key
// changes that.
TEST_F(HelpViewerTest, OneMessageLineWhenThereIsNoTextToShow) {
  struct Case {
    const char* what;
    bool writeText;
    bool emptyIndex;
    int topic;
    std::string message;
  } cases[] = {
      {"help file missing", false, false, kHelpTopic, " Help File < GRD.TXT > Is Not Found !"},
      {"topic not in the index", true, false, 77, " No Help Is Available For This Topic"},
      {"empty index", true, true, kHelpTopic, " No Help Is Available For This Topic"},
      {"an entry pointing before the file", true, false, 91,
       " No Help Is Available For This Topic"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteTopic(SeasonBuilder::NumberedTopic(kHelpTopic, 40));
    // Removing the text after the index has been loaded leaves a topic that is found but whose
    // text cannot be read.
    if (!c.writeText) std::filesystem::remove("GRD.TXT");
    if (c.emptyIndex) helpIndex.clear();
    // Adds an index entry for topic 91 whose position, -6, lies before the start of the text file.
    if (c.topic == 91) helpIndex.push_back({-6, 91});
    helpTopic = c.topic;
    for (const std::vector<std::string>& keys :
         {std::vector<std::string>{}, {kPgDn}, {kEnd}, {kDown, kDown, kHome}}) {
      ShowWithKeys(keys);
      for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(TextRow(k), Padded(k == 2 ? c.message : "")) << "row " << 9 + k;
      }
      EXPECT_EQ(console.Char(21, 69), ' ');
    }
  }
}

// The help files are only read: a user who may not write them still gets the help.
TEST_F(HelpViewerTest, HelpFilesWithoutWritePermissionAreRead) {
  WriteTopic(SeasonBuilder::NumberedTopic(kHelpTopic, 20));
  for (const char* name : {"GRD.TXT", "GRD.IDX"}) {
    std::filesystem::permissions(name, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
  }
  const std::string shown = InUnprivilegedChild([&] {
    ShowWithKeys({});
    return TextRow(1) + "|" + TextRow(12);
  });
  EXPECT_EQ(shown, Padded("Topic 90 line 3") + "|" + Padded("Topic 90 line 14"));
}

// A 59-character line fills columns 11 to 69 and leaves the frame at column 70. A 75-character
// line runs 70 characters to column 80 and puts its last 5 on row 12 from column 1. The
// 600-character line starts on row 21: 70 characters there, 80 on row 22 and 80 on row 23, where
// the restored area ends.
TEST_F(HelpViewerTest, LongLinesRunOnIntoTheNextRowButNotPastTheSavedRows) {
  HelpTopic topic = SeasonBuilder::NumberedTopic(kHelpTopic, 14);
  const std::string line59 = std::string(58, 'x') + "Y";
  const std::string line75 = std::string(70, 'w') + "12345";
  topic.lines[2] = line59;                  // first text row
  topic.lines[3] = line75;                  // second text row
  topic.lines[13] = std::string(600, 'z');  // last text row, longer than the line buffer
  WriteTopic(topic);
  const auto before = console.Cells();
  ShowWithKeys({});
  EXPECT_EQ(console.Char(10, 69), 'Y');
  EXPECT_EQ(console.Char(10, 70), 186);
  EXPECT_EQ(console.Char(11, 70), 'w');
  EXPECT_EQ(console.Text(11, 71, 10), std::string(10, 'w'));
  // The rest of the 75 characters continues on the next row from column 1.
  EXPECT_EQ(console.Text(12, 1, 5), "12345");
  EXPECT_EQ(console.Text(12, 11, 14), "Topic 90 line ");
  // The over-long last line stops at the end of the rows the box puts back.
  EXPECT_EQ(console.Char(23, 80), 'z');
  EXPECT_EQ(console.RowText(24), FilledRow(24));
  EXPECT_EQ(console.RowText(25), FilledRow(25));
  // Leaving puts every cell back, the run-on cells included.
  console.Cells() = before;
  ShowWithKeys({kEsc});
  EXPECT_EQ(console.Cells(), before);
}

}  // namespace
}  // namespace gw::test
