#include "screens/weekly_data_entry.h"

#include <optional>
#include <string>
#include <vector>

#include "domain/help_topics.h"
#include "domain/numbers.h"
#include "domain/settlement.h"
#include "domain/weekly_data.h"
#include "platform/keys.h"
#include "season/season_file.h"
#include "tui/keyboard.h"
#include "tui/lists.h"
#include "tui/number_field.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace gw {

namespace {

constexpr const char* kDataCorrectText = "Data Correct? (Y/N)";
constexpr const char* kCorrectionsText = "Make Corrections...";
constexpr const char* kUpdatingText = "Updating DataBase..";
constexpr const char* kUpdateFailedText = "The DataBase Could Not Be Fully Updated";
constexpr const char* kCopySaysText = "'s Copy Says ";
constexpr const char* kSaveAnywayText = ": Save Anyway? (Y/N)";

constexpr int kWeekListRow = 3, kWeekListColumn = 56, kWeekListWidth = 5, kWeekListBottom = 21;

constexpr int kWindowTop = 7, kWindowLeft = 8, kWindowBottom = 19, kWindowRight = 69;
constexpr int kTitleRow = 8, kTitleColumn = 10;
constexpr int kFirstLineRow = 10;
constexpr int kLastLineRow = kFirstLineRow + kEntryLines - 1;
constexpr int kLabelColumn = 10;
constexpr int kFieldColumn = 41, kFieldLastColumn = 43, kFieldWidth = 3;
constexpr int kPointerLeftColumn = 40, kPointerRightColumn = 44;
constexpr char kPointerLeft = static_cast<char>(16);   // points right, at the value
constexpr char kPointerRight = static_cast<char>(17);  // points left, at the value
constexpr int kPromptRow = 18, kPromptColumn = 31;
constexpr int kClockRow = 24, kClockColumn = 70;
constexpr int kBoxRow = 16;

// The game being edited, read from the team's side: its `home…` fields are the team's figures.
struct EntryGame {
  int team = 0;
  int week = 0;
  int position = 0;
  GameRecord working;
};

// Opens the writable season file; read only when it cannot be written, so that the user still
// sees the weeks and the update reports its failure.
std::optional<SeasonFile> OpenSeason() {
  auto season = SeasonFile::Open(Season::kCurrent, /*writable=*/true);
  if (!season) season = SeasonFile::Open(Season::kCurrent);
  return season;
}

// Runs the week list until a week with a game is chosen (a bye week leaves it open) and closes
// it. Answers the week, or 0 for Esc.
int ChooseDataWeek(WeekList& weeks, RunState& run, const ScreenColors& colors) {
  run.helpTopic = kWeekListTopic;
  SetCursor(kWeekListRow, kWeekListColumn, false);
  ListRules rules;
  rules.choosable = [&weeks](int choice) {
    return choice >= 1 && choice <= kWeeks &&
           weeks.opponentOfWeek[static_cast<std::size_t>(choice)] != 0;
  };
  const ListResult week = RunListToEnd(weeks.items, weeks.preselectedWeek, kWeekListWidth,
                                       kWeekListBottom, colors, rules);
  return week.outcome == ListOutcome::kChosen ? week.choice : 0;
}

void ShowTitle(const EntryGame& game, int opponent, const TeamNames& names,
               const ScreenColors& colors) {
  PutTextAt("Week #" + IntegerText(game.week) +
                "  Data For:  " + names.teamNames[static_cast<std::size_t>(game.team)] + "  vs.  " +
                names.Name(opponent),
            kTitleRow, kTitleColumn, colors.textAttr);
}

int ClockAttribute(const ScreenColors& colors) {
  return colors.barAttr / 16 + 8;
}

// A value the user kept, shown again in the field's place, ending in its last column.
void ShowKeptValue(int row, int value, const ScreenColors& colors) {
  const std::string text = IntegerText(value);
  PutTextAt(text, row, kFieldLastColumn - static_cast<int>(text.size()) + 1, colors.frameAttr);
}

// Reads one statistic in the field of the row (whole numbers, a minus sign allowed).
NumberOutcome ReadStatistic(int row, std::int16_t& field, const ScreenColors& colors) {
  SetCursor(row, kFieldColumn, false);
  const NumberEntry entry = ReadNumberField(kFieldWidth, NumberMode::kWholeSigned, colors);
  if (entry.outcome == NumberOutcome::kEntered) {
    field = static_cast<std::int16_t>(RoundToInt(entry.value));
  }
  return entry.outcome;
}

// The first pass over the eight lines; false when the user abandons the entry with Esc.
bool FirstPass(EntryGame& game, RunState& run, const ScreenColors& colors) {
  run.helpTopic = kStatisticsEntryTopic;
  for (int i = 0; i < kEntryLines; ++i) {
    const EntryLine& line = kEntryLineTable[static_cast<std::size_t>(i)];
    const int row = kFirstLineRow + i;
    std::int16_t& field = game.working.*line.field;
    PutTextAt(std::string(line.label) + std::to_string(field) + "] ? ", row, kLabelColumn,
              colors.textAttr);
    const NumberOutcome outcome = ReadStatistic(row, field, colors);
    if (outcome == NumberOutcome::kCancelled) return false;
    if (outcome == NumberOutcome::kEmpty) ShowKeptValue(row, field, colors);
  }
  return true;
}

enum class Answer { kYes, kNo, kLeave };

// Asks "Data Correct? (Y/N)": Y, N, or Esc to leave the entry. Nothing is written yet, so an
// entry begun on the wrong game can be left here as in the first pass.
Answer DataCorrect(RunState& run, const ScreenColors& colors) {
  run.helpTopic = kDataCorrectTopic;
  PutTextAt(kDataCorrectText, kPromptRow, kPromptColumn, colors.textAttr);
  for (;;) {
    const std::string key = NextKey();
    if (key == "Y" || key == "y") return Answer::kYes;
    if (key == "N" || key == "n") return Answer::kNo;
    if (key == kEscKey) return Answer::kLeave;
  }
}

void DrawPointer(int row, int attr) {
  PutTextAt(std::string(1, kPointerLeft), row, kPointerLeftColumn, attr);
  PutTextAt(std::string(1, kPointerRight), row, kPointerRightColumn, attr);
}

// The pointer drawn in its background colour on its background: there, but not to be seen.
void ErasePointer(int row, const ScreenColors& colors) {
  DrawPointer(row, (colors.textAttr / 16) * 17);
}

// Lets the user move to one line and key its value again. Answers the key that was already
// waiting as the corrections ended (empty when none): the user typed ahead, and the update
// follows at once, unless that key is Esc, which leaves as it would at the question.
std::string MakeCorrections(EntryGame& game, const ScreenColors& colors) {
  PutTextAt(kCorrectionsText, kPromptRow, kPromptColumn, colors.textAttr);
  int row = kFirstLineRow;
  DrawPointer(row, colors.textAttr);
  for (;;) {
    const std::string key = NextKey();
    if (IsExtendedKey(key, kScanUp) || IsExtendedKey(key, kScanDown)) {
      ErasePointer(row, colors);
      if (IsExtendedKey(key, kScanUp)) {
        row = row == kFirstLineRow ? kLastLineRow : row - 1;
      } else {
        row = row == kLastLineRow ? kFirstLineRow : row + 1;
      }
      DrawPointer(row, colors.textAttr);
    } else if (key == kEscKey) {
      break;
    } else if (key == kEnterKey) {
      PutTextAt(std::string(1, kPointerLeft) + "   " + kPointerRight, row, kPointerLeftColumn,
                colors.textAttr);
      std::int16_t& field =
          game.working.*kEntryLineTable[static_cast<std::size_t>(row - kFirstLineRow)].field;
      if (ReadStatistic(row, field, colors) != NumberOutcome::kEntered)
        ShowKeptValue(row, field, colors);
      break;
    }
  }
  ErasePointer(row, colors);
  return NextKey(GlobalKeys::kPassThrough);
}

// When the opponent's copy of the game holds another final score, the two copies would settle
// the game's bets differently and the last one entered would win unseen: the user is asked
// first. True to save (Y, or nothing differs); N or Esc goes back without writing.
bool SaveDespiteOpponentCopy(const SeasonFile& season, const EntryGame& game,
                             const TeamNames& names, const ScreenColors& colors) {
  const GameRecord entered = OrientToTeam(game.working, game.team);
  const std::optional<GameRecord> copy = DifferingOpponentCopy(season, game.team, entered);
  if (!copy) return true;
  // The copy's score as the opponent's own side reads it, as its database view shows it.
  const int opponent = entered.visitor + entered.home - game.team;
  const GameFromSide theirs = SeenFrom(*copy, opponent);
  const std::string text = " " + TrimmedName(names.Name(opponent)) + kCopySaysText +
                           std::to_string(theirs.points) + "-" +
                           std::to_string(theirs.opponentPoints) + kSaveAnywayText;
  const int row = CursorRow();
  const int col = CursorColumn();
  SetCursor(kBoxRow, std::nullopt, false);
  MessageBox box = OpenMessageBox(1, static_cast<int>(text.size()) + 1, colors);
  PutTextAtCursor(text, colors.textAttr);
  bool save = false;
  for (;;) {
    const std::string key = NextKey();
    if (key == "Y" || key == "y") {
      save = true;
      break;
    }
    if (key == "N" || key == "n" || key == kEscKey) break;
  }
  box.Close();
  SetCursor(row, col);
  return save;
}

// Asks until the figures are to be saved (true) or the user leaves the entry (false). Nothing is
// written on the way.
bool ConfirmEntry(EntryGame& game, const SeasonFile& season, RunState& run, const TeamNames& names,
                  const ScreenColors& colors) {
  for (;;) {
    const Answer answer = DataCorrect(run, colors);
    if (answer == Answer::kLeave) return false;
    if (answer == Answer::kNo) {
      const std::string typedAhead = MakeCorrections(game, colors);
      if (typedAhead == kEscKey) return false;
      if (typedAhead.empty()) continue;
    }
    if (SaveDespiteOpponentCopy(season, game, names, colors)) return true;
  }
}

// Writes the team's copy of the game back in the file's orientation, then settles the game's
// bets and picks. True when every record was written.
bool UpdateDatabase(SeasonFile& season, const EntryGame& game, const ScreenColors& colors) {
  PutTextAt(kUpdatingText, kPromptRow, kPromptColumn, colors.textAttr);
  const GameRecord stored = OrientToTeam(game.working, game.team);
  return SettleGame(season, game.team, game.position, stored).AllWritten();
}

// A failed write must not pass for a stored game: the user is told and keys it in again.
void ReportUpdateFailure(const ScreenColors& colors) {
  const int row = CursorRow();
  const int col = CursorColumn();
  SetCursor(kBoxRow, std::nullopt, false);
  MessageBox box =
      OpenMessageBox(1, static_cast<int>(std::string(kUpdateFailedText).size()), colors);
  PutTextAtCursor(kUpdateFailedText, colors.textAttr);
  WaitForKey();
  box.Close();
  SetCursor(row, col);
}

}  // namespace

void EnterWeeklyData(RunState& run, const TeamNames& names, const ScreenColors& colors,
                     SavedArea& underTeamList) {
  const int team = run.selectedTeam;
  std::optional<SeasonFile> season = OpenSeason();
  if (!season || team < 1 || team > kDatabaseTeams) {
    underTeamList.Restore();
    return;
  }

  std::vector<GameRecord> games;
  for (int n = 1; n <= season->GameCount(team); ++n) games.push_back(season->ReadGame(team, n));
  WeekList weeks = BuildWeekList(games, team);

  const int week = ChooseDataWeek(weeks, run, colors);
  underTeamList.Restore();
  if (week == 0) return;

  EntryGame game;
  game.team = team;
  game.week = week;
  game.position = season->FindGameOfWeek(team, week).value_or(0);
  const GameRecord loaded = season->ReadGame(team, game.position);
  const int opponent = weeks.opponentOfWeek[static_cast<std::size_t>(week)];

  Window window = OpenWindow(kWindowTop, kWindowLeft, kWindowBottom, kWindowRight, colors);
  ShowTitle(game, opponent, names, colors);
  StartClock(kClockRow, kClockColumn, ClockAttribute(colors));
  game.working = OrientToTeam(loaded, team);

  if (FirstPass(game, run, colors) && ConfirmEntry(game, *season, run, names, colors)) {
    if (!UpdateDatabase(*season, game, colors)) ReportUpdateFailure(colors);
  }

  season.reset();
  StopClock();
  PutTextAt(std::string(11, ' '), kClockRow, kClockColumn, ClockAttribute(colors));
  window.Close();
}

}  // namespace gw
