/*
 * Tests the calculator screen on a scripted console: keys are queued in the script, the calculator
 * runs until the script runs dry, and the test then reads back the tape rows, the prompt on the
 * bottom border, the cursor and the tones. The fixture paints a known background and a hidden
 * cursor at row 2, column 3, so that closing can be checked to put both back. Table tests call
 * Fresh before each case, so every case starts on its own console with an empty script.
 * EditNumber, the field editor, is also driven on its own to check its editing keys, its ending
 * codes and its cursor shapes.
 */
#include "screens/calculator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "test_support.h"
#include "tui/screen.h"

namespace gw::test {
namespace {

// The single mark the tape shows as the result of a division by zero; the division case expects it
// right-aligned after the "=".
const std::string kInfinity(1, static_cast<char>(236));
// The tones an error plays, in order; a case that expects the error sound compares the whole
// recorded list with this one, and a field over the limit plays it once for each ending key.
const std::vector<std::pair<int, int>> kErrorSound = {{311, 2}, {246, 2}};

class CalculatorTest : public ConsoleTest {
 protected:
  // Each test starts on the painted background, so a closing test can compare the cells with a
  // snapshot taken before the run.
  CalculatorTest() { Paint(); }

  // A fresh machine for the next case of a table.
  void Fresh() {
    // Replacing the pointer destroys the previous fresh console; m and the console binding move to
    // the new one at once, so the helpers and the calculator both use it.
    fresh = std::make_unique<ScriptedConsole>();
    m = fresh.get();
    BindConsole(*m);
    // The new console gets the same background and cursor as the first, so each case of a table
    // starts from the same screen.
    Paint();
  }
  void Paint() {
    FillScreen();
    // The cursor starts hidden, and closing is expected to leave it hidden at this same place.
    SetCursor(2, 3, false);
  }

  // The tape row from the operator column to the field's last column.
  std::string Tape(int row) const { return m->Text(row, 19, 15); }
  // An operator (or "=", or a blank) and a number as the tape shows them.
  static std::string Line(const std::string& op, const std::string& number) {
    // Right-aligns the number in the 14 cells after the operator, e.g. Line("+", "30.00") is "+",
    // nine blanks, then "30.00", 15 cells in all; numbers here are at most 14 characters.
    return op + std::string(14 - number.size(), ' ') + number;
  }
  // The prompt sits on row 21, the window's bottom border, starting at column 19.
  bool PromptShown() const { return m->Text(21, 19, 16) == " (A)nother Calc "; }

  // Runs the calculator over the keys until the script runs dry.
  void RunKeys(const std::string& typed) {
    m->Type(typed);
    // A false result means the run did not end the program: the calculator came back or the script
    // ran out.
    EXPECT_FALSE(Run([&] { Calculator(colors); }));
  }

  ScreenColors colors = SchemeColors();
  // m points at the fixture's own console until the first Fresh, then at the one fresh owns.
  ScriptedConsole* m = &console;
  std::unique_ptr<ScriptedConsole> fresh;
};

TEST_F(CalculatorTest, TwelvePlusThirtyEnter) {
  // Enter ends the calculation like "=", so the tape shows both numbers with two decimals, "=" and
  // the sum, and no next field opens on row 9.
  console.Type("12+30").Key(kEnter);
  EXPECT_FALSE(Run([&] { Calculator(colors); }));
  EXPECT_EQ(console.Text(4, 20, 14),
            std::string(1, static_cast<char>(181)) + " Calculator " + static_cast<char>(198));
  EXPECT_EQ(Tape(6), Line(" ", "12.00"));
  EXPECT_EQ(Tape(7), Line("+", "30.00"));
  EXPECT_EQ(Tape(8), Line("=", "42.00"));
  EXPECT_EQ(Tape(9), Line(" ", ""));
  EXPECT_EQ(console.Text(21, 18, 18),
            std::string(1, static_cast<char>(181)) + " (A)nother Calc " + static_cast<char>(198));
  EXPECT_FALSE(CursorVisible());
  // The result's last cell is drawn in the frame attribute.
  EXPECT_EQ(console.Attr(8, 33), colors.frameAttr);
  EXPECT_TRUE(console.Tones().empty());
}

// Each case types a whole calculation on a fresh console and reads the tape from row 6 down; the
// calculator works strictly left to right, e.g. 2+3=5, 5*4=20, 20-.5=19.5, 19.5/2=9.75, with each
// partial result on its own "=" row.
TEST_F(CalculatorTest, TapesOfWholeCalculations) {
  struct Case {
    const char* name;
    std::string typed;
    std::vector<std::string> tape;  // rows 6, 7, ...
    bool errorSound;
  } cases[] = {
      {"an equals after the first number ends the calculation at the next number",
       "5=3+",
       {Line(" ", "5.00"), Line("=", "3.00"), Line("=", "5.00"), Line(" ", "")},
       false},
      {"a division by zero goes on from 0",
       "7/0+5=",
       {Line(" ", "7.00"), Line("/", "0.00"), "=" + std::string(13, ' ') + kInfinity,
        Line("+", "5.00"), Line("=", "5.00")},
       false},
      {"a result over the limit shows percent signs",
       "9999999999*10=",
       {Line(" ", "9999999999.00"), Line("*", "10.00"), "=" + std::string(14, '%')},
       true},
      {"strictly left to right",
       "2+3*4-.5/2=",
       {Line(" ", "2.00"), Line("+", "3.00"), Line("=", "5.00"), Line("*", "4.00"),
        Line("=", "20.00"), Line("-", "0.50"), Line("=", "19.50"), Line("/", "2.00"),
        Line("=", "9.75")},
       false},
      {"a negative result",
       "3-5=",
       {Line(" ", "3.00"), Line("-", "5.00"), Line("=", "-2.00")},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh console per case keeps one case's tape and tones out of the next.
    Fresh();
    RunKeys(c.typed);
    for (std::size_t i = 0; i < c.tape.size(); ++i)
      EXPECT_EQ(Tape(6 + static_cast<int>(i)), c.tape[i]) << "row " << 6 + i;
    EXPECT_TRUE(PromptShown());
    // Only the case over the limit may sound, and then with exactly the error tones.
    EXPECT_EQ(m->Tones().empty(), !c.errorSound);
    if (c.errorSound) {
      EXPECT_EQ(m->Tones(), kErrorSound);
    }
  }
}

TEST_F(CalculatorTest, TheNinthNumberScrollsTheTapeUpTwoRows) {
  std::string typed;
  // Seven "1+" make seven numbers; the first takes row 6 and every later one an operator row and a
  // result row, so the eighth lands on row 19 with its sum on row 20.
  for (int n = 1; n <= 7; ++n) typed += "1+";
  // The eighth number is keyed on the last row; the tape has not moved yet.
  RunKeys(typed + "1=");
  EXPECT_EQ(Tape(6), Line(" ", "1.00"));
  EXPECT_EQ(Tape(19), Line("+", "1.00"));
  EXPECT_EQ(Tape(20), Line("=", "8.00"));

  Fresh();
  // A ninth number would need rows 21 and 22, so the tape moves up two rows: row 6 now holds what
  // row 8 held, and row 5 above the tape stays blank.
  RunKeys(typed + "1+1=");
  EXPECT_EQ(Tape(5), Line(" ", ""));
  EXPECT_EQ(Tape(6), Line("=", "2.00"));
  EXPECT_EQ(Tape(7), Line("+", "1.00"));
  EXPECT_EQ(Tape(17), Line("+", "1.00"));
  EXPECT_EQ(Tape(18), Line("=", "8.00"));
  EXPECT_EQ(Tape(19), Line("+", "1.00"));
  EXPECT_EQ(Tape(20), Line("=", "9.00"));
  EXPECT_TRUE(PromptShown());
  EXPECT_EQ(m->Text(4, 20, 14).substr(1, 12), " Calculator ");  // the border stays
  // The border's corner cells at column 16 on rows 4 and 21 are unchanged by the scroll.
  EXPECT_EQ(m->Char(4, 16), 201);
  EXPECT_EQ(m->Char(21, 16), 200);

  // Every number after it scrolls again: the tenth is keyed on row 19 too.
  Fresh();
  RunKeys(typed + "1+1+1=");
  EXPECT_EQ(Tape(6), Line("=", "3.00"));
  EXPECT_EQ(Tape(18), Line("=", "9.00"));
  EXPECT_EQ(Tape(19), Line("+", "1.00"));
  EXPECT_EQ(Tape(20), Line("=", "10.00"));
}

TEST_F(CalculatorTest, AFieldOverTheLimitSoundsAndStaysOpen) {
  for (const std::string& ending : {kEnter, kEsc}) {
    SCOPED_TRACE(ending == kEnter ? "Enter" : "Esc");
    Fresh();
    // Thirteen nines are over the limit; each ending key, Enter or Esc, sounds and leaves the
    // field open and highlighted with the cursor on its last cell, column 33.
    m->Type(std::string(13, '9')).Key(ending).Key(ending);
    EXPECT_FALSE(Run([&] { Calculator(colors); }));
    EXPECT_EQ(m->Tones().size(), 2 * kErrorSound.size());
    EXPECT_EQ(m->Text(6, 21, 13), std::string(13, '9'));
    EXPECT_EQ(m->Attr(6, 21), colors.highlightAttr);
    EXPECT_TRUE(CursorVisible());
    EXPECT_EQ(CursorRow(), 6);
    EXPECT_EQ(CursorColumn(), 33);
  }
  // With three cells taken off, 9,999,999,999 is taken; the next number waits on row 7.
  Fresh();
  // Home and three Dels leave ten nines, which is within the limit; only the first Enter sounded,
  // and the next field opens on row 7.
  m->Type(std::string(13, '9')).Keys({kEnter, kHome, kDel, kDel, kDel, kEnter});
  EXPECT_FALSE(Run([&] { Calculator(colors); }));
  EXPECT_EQ(m->Tones(), kErrorSound);
  EXPECT_EQ(Tape(6), Line(" ", "9999999999.00"));
  EXPECT_EQ(m->Text(7, 19, 1), "=");
  EXPECT_EQ(CursorRow(), 7);
}

TEST_F(CalculatorTest, AnotherCalculationStartsAfreshAndEscPutsTheScreenBack) {
  // After the prompt, "a" clears the tape and opens a new first field on row 6 while the prompt
  // stays on the border.
  console.Type("12+30=").Wait(1).Type("a");
  EXPECT_FALSE(Run([&] { Calculator(colors); }));
  EXPECT_EQ(Tape(6), Line(" ", ""));
  EXPECT_EQ(Tape(8), Line(" ", ""));
  EXPECT_TRUE(PromptShown());  // the prompt stays on the border
  EXPECT_TRUE(CursorVisible());
  EXPECT_EQ(CursorRow(), 6);

  Fresh();
  const auto before = m->Cells();
  // At the prompt "x" is passed over and "a" starts another calculation, since the script still
  // runs to its end; Esc at the next prompt closes and restores the cells and the hidden cursor.
  m->Type("12+30=").Wait(1).Type("xa7+1=").Wait(1).Key(kEsc);
  EXPECT_FALSE(Run([&] { Calculator(colors); }));
  EXPECT_TRUE(m->ScriptDone());
  EXPECT_EQ(m->Cells(), before);
  EXPECT_EQ(CursorRow(), 2);
  EXPECT_EQ(CursorColumn(), 3);
  EXPECT_FALSE(CursorVisible());
}

// Every case runs on the same console without Fresh, because each one must close with the screen
// as it was before.
TEST_F(CalculatorTest, ClosesAtOnceOnAKeyTypedAheadOrEscOrTheRightButton) {
  const auto before = console.Cells();
  struct Case {
    const char* name;
    std::function<void(ScriptedConsole&)> script;
  } cases[] = {
      {"a key typed ahead of the prompt", [](ScriptedConsole& c) { c.Type("1+2=x"); }},
      {"Esc in the first field", [](ScriptedConsole& c) { c.Type("12").Key(kEsc); }},
      {"Esc in a later field", [](ScriptedConsole& c) { c.Type("1+2").Key(kEsc); }},
      {"the right button",
       [](ScriptedConsole& c) {
         c.Type("1+")
             .MousePress(10, 10, MouseButton::kRight)
             .Wait(1)
             .MouseRelease(10, 10, MouseButton::kRight);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The button state is cleared so the previous case's mouse events cannot affect this one.
    MouseReset();
    c.script(console);
    EXPECT_FALSE(Run([&] { Calculator(colors); }));
    EXPECT_TRUE(console.ScriptDone());
    EXPECT_EQ(console.Cells(), before);
  }
}

// The field is the 13 cells from column 21 on row 6; EditNumber writes back the field's text and
// the cursor's column through its references, e.g. four marks typed leave the cursor at 21 + 4 =
// 25.
TEST_F(CalculatorTest, EditingKeysOfTheField) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // Enter follows
    std::string field;
    int cursor;  // the cursor's column when Enter ended the edit
  } cases[] = {
      {"digits and a point", {"1", "2", ".", "5"}, "12.5         ", 25},
      {"overwrite from Home", {"1", "2", "3", kHome, "4"}, "423          ", 22},
      {"insert from Home", {"1", "2", "3", kHome, kIns, "4"}, "4123         ", 22},
      {"Del pulls the rest left", {"1", "2", "3", kHome, kDel}, "23           ", 21},
      {"Backspace blanks the cell before the cursor",
       {"1", "2", "3", kLeft, kBackspace},
       "1 3          ",
       22},
      {"Backspace at the first column does nothing", {"1", kHome, kBackspace}, "1            ", 21},
      {"End goes after the last mark", {"1", "2", kHome, kEnd, "3"}, "123          ", 24},
      {"End on a blank field", {kEnd}, "             ", 21},
      {"arrows stay in the field",
       {kLeft, "1", kRight, "2", kLeft, kLeft, kLeft, kLeft, "3"},
       "3 2          ",
       22},
      {"a letter is ignored", {"1", "x", "2"}, "12           ", 23},
      {"the last cell is overwritten",
       {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "2"},
       "0000000000002",
       33},
      {"Backspace at the last cell blanks it, then steps back",
       {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1", kBackspace, kBackspace,
        "5"},
       "000000000005 ",
       33},
      {"insert into the last cell pushes nothing",
       {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", kIns, "7"},
       "0000000000007",
       33},
      {"insert loses the last cell",
       {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1", kHome, kIns, "0"},
       "0000000000000",
       22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console.Keys(c.keys).Key(kEnter);
    int ending = 0;
    int col = 21;
    std::string text;
    EXPECT_FALSE(Run([&] { EditNumber(colors, ending, text, 6, col); }));
    EXPECT_TRUE(console.ScriptDone());
    // Enter always ends the edit with code 13.
    EXPECT_EQ(ending, 13);
    EXPECT_EQ(text, c.field);
    EXPECT_EQ(console.Text(6, 21, 13), c.field);
    EXPECT_EQ(col, c.cursor);
  }
}

// Each ending key gives its own code: the four operators 1 to 4, "=" 5, Enter 13 and Esc 27.
TEST_F(CalculatorTest, EndingCodesAndTheCursorShapes) {
  const std::vector<std::pair<std::string, int>> endings = {
      {"+", 1}, {"-", 2}, {"*", 3}, {"/", 4}, {"=", 5}, {kEnter, 13}, {kEsc, 27}};
  for (const auto& [key, code] : endings) {
    console.Type("4").Key(key);
    int ending = 0;
    int col = 21;
    std::string text;
    EXPECT_FALSE(Run([&] { EditNumber(colors, ending, text, 6, col); }));
    EXPECT_EQ(ending, code) << code;
  }
  // Overwrite shows an underline, insert a block.
  int ending = 0, col = 21;
  std::string text;
  console.Key("1");
  Run([&] { EditNumber(colors, ending, text, 6, col); });
  EXPECT_EQ(console.Cursor().firstScan, 7);
  EXPECT_EQ(console.Cursor().lastScan, 7);
  console.Key(kIns);
  col = 21;
  Run([&] { EditNumber(colors, ending, text, 6, col); });
  EXPECT_EQ(console.Cursor().firstScan, 0);
  EXPECT_EQ(console.Cursor().lastScan, 7);
}

}  // namespace
}  // namespace gw::test
