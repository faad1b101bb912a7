#include "screens/picks_screen.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "domain/bet_entry.h"
#include "domain/game_selection.h"
#include "domain/matchup.h"
#include "domain/numbers.h"
#include "season/season_file.h"
#include "shell/keyboard.h"
#include "shell/list_runs.h"
#include "shell/settings_screens.h"
#include "shell/windows.h"
#include "tui/number_field.h"
#include "tui/screen.h"
#include "tui/system.h"
#include "wagers/wager_files.h"

namespace gw {

namespace {

// Help topics.
constexpr int kGameListTopic = 220;
constexpr int kBowlListTopic = 223;
constexpr int kBowlTeamsTopic = 225;
constexpr int kBowlTeamErrorTopic = 227;
constexpr int kGameWindowTopic = 170;
constexpr int kStoringTopic = 190;

// The game list.
constexpr int kListRow = 3, kListColumn = 31, kListWidth = 40, kListBottom = 20;

// The game window and its rows.
constexpr int kWindowTop = 4, kWindowLeft = 6, kWindowBottom = 24, kWindowRight = 74;
constexpr int kEntryRow = 5, kEntryColumn = 24;
constexpr int kDividerRows[] = {6, 22};
constexpr int kDateRow = 7;
constexpr int kSpreadRow = 8, kSpreadLabelColumn = 19, kVigorishColumn = 55;
constexpr int kLineRow = 9, kTotalsTextColumn = 18;
constexpr int kBetsRow = 10, kBetTextColumn = 19;
constexpr int kPromptRow = 23, kPromptColumn = 8;
constexpr int kLineFieldWidth = 5;
constexpr int kVigorishFieldWidth = 2;
constexpr int kAmountFieldWidth = 5;

constexpr char kTeeRight = static_cast<char>(199);
constexpr char kTeeLeft = static_cast<char>(182);
constexpr char kHorizontal = static_cast<char>(196);
constexpr int kDividerLength = 67;

constexpr const char* kSpreadPrompt = "Enter The Spread For ";
constexpr const char* kTotalsPrompt = "Enter The Under/Over (Totals) Line:       ";
constexpr int kTotalsFieldColumn = 44;
constexpr const char* kVigorishPrompt = "Enter Vigorish:                             ";
constexpr int kVigorishFieldColumn = 26;
constexpr const char* kYesNo = "YN";

// The bowl teams.
constexpr int kBowlTop = 6, kBowlLeft = 12, kBowlBottom = 10, kBowlRight = 68;
constexpr int kBowlTextColumn = 15, kBowlTitleRow = 7, kBowlTeamsRow = 9, kSecondTeamColumn = 35;
constexpr int kTeamListRow = 12, kTeamListWidth = 14, kTeamListBottom = 22;
constexpr const char* kBowlTeamsTitle = "Please Enter The Teams For The ";
constexpr const char* kVersusAfterFirst = "  vs.";
constexpr const char* kCorrectQuestion = "    Correct? (Y/N)";
constexpr const char* kTeamEntryError = "Team Entry Error!   < Press Any Key To Try Again >  ";
constexpr int kBowlTeamsRowWidth = 52;

// The bets.
constexpr const char* kFirstBetQuestion = "Place A";
constexpr const char* kNextBetQuestion = "Another";
constexpr const char* kBetQuestionEnd = " Bet?  (Y/N)";
constexpr const char* kBetTypePrompt = "Enter Bet Type:  1=Team  2=Under  3=Over";
constexpr const char* kTeamPrompt = "Select Your Team:  1=";
constexpr const char* kSecondTeamChoice = "  2=";
constexpr const char* kAmountPrompt = "Enter Amount Bet On ";
constexpr const char* kAmountPromptEnd = ":  $";
constexpr const char* kBetsRowStart = "  Bet(s):  ";
constexpr std::size_t kBetsRowKept = 11;  // "  Bet(s):  " stays when a bet is shown
constexpr std::size_t kBetRowLength = 45;
constexpr std::size_t kAmountPromptRoom = 42;

std::string Spaces(std::size_t n) {
  return std::string(n, ' ');
}

const std::string kConfirmPrompt = "Information Correct?  (Y/N)" + Spaces(26);

std::string NameColumn(const std::string& name) {
  std::string column = name.substr(0, std::min(name.size(), std::size_t{kTeamNameLength}));
  column.resize(kTeamNameLength, ' ');
  return column;
}

std::string HomeNameInCapitals(const SharedState& state, int team) {
  return UpperCaseName(TrimmedName(state.names.Name(team)));
}

void PutText(const std::string& text, int row, int col, const SharedState& state) {
  PutTextAt(text, row, col, state.screenColors.textAttr);
}

// A whole-screen picture, put back when a list shown beside a question is done with.
struct ScreenPicture {
  CellBuffer cells;
  ScreenPicture() { SaveRectangle(1, 1, kScreenRows, kScreenCols, cells); }
  void PutBack() const { RestoreRectangle(1, 1, kScreenRows, kScreenCols, cells); }
};

// Runs a list opened at (row, column) until Enter or Esc; answers whether it was Enter.
bool ChooseFromList(std::vector<std::string>& items, int& choice, int row, int col, int width,
                    int bottom, SharedState& state, ListEnd end = ListEnd::kClose) {
  SetCursor(row, col, false);
  return RunListToEnd(items, choice, width, bottom, state.screenColors, end) != kEscKey;
}

// A number field on the prompt row: the cells are blanked and the cursor hidden on them.
struct FieldAnswer {
  bool cancelled = false;
  bool empty = false;
  float value = 0;
};
FieldAnswer ReadField(int col, int width, int mode, const SharedState& state) {
  PutText(Spaces(static_cast<std::size_t>(width)), kPromptRow, col, state);
  SetCursor(kPromptRow, col, false);
  float value = 0;
  int status = mode;
  ReadNumberField(value, width, state.screenColors, status);
  FieldAnswer answer;
  answer.cancelled = status == kNumberFieldCancelled;
  answer.empty = status == kNumberFieldEmpty;
  answer.value = answer.empty ? 0 : value;
  return answer;
}

// --- the lists

std::vector<GameListEntry> RegularSeasonList(const SharedState& state) {
  const auto season = SeasonFile::Open(Season::kCurrent);
  if (!season) return {};
  const std::vector<GameListEntry> found = GatherWeekGames(*season, state.currentWeek, state.names);
  // A game between two database teams is found from both of its teams: ordered by visitor, the
  // two copies stand side by side and every second one is kept.
  const int count = static_cast<int>(found.size());
  std::vector<std::int16_t> visitors;
  for (const GameListEntry& entry : found)
    visitors.push_back(static_cast<std::int16_t>(entry.visitor));
  std::vector<int> index;
  FillSequence(index, 0, count);
  SortIndexByKey(visitors, index, count, false);
  std::vector<GameListEntry> list;
  for (int i = 0; i < count; i += 2)
    list.push_back(found[static_cast<std::size_t>(index[static_cast<std::size_t>(i)])]);
  return list;
}

std::array<GameRecord, kBowls + 1> ReadBowlGames() {
  std::array<GameRecord, kBowls + 1> games{};
  for (int b = 1; b <= kBowls; ++b) games[static_cast<std::size_t>(b)] = BowlFile::ReadBowlGame(b);
  return games;
}

std::vector<GameListEntry> BowlSeasonList(const SharedState& state) {
  const auto names = BowlFile::ReadBowlNames();
  return BowlList(names, ReadBowlGames(), state.names);
}

// --- the teams of a bowl

// Asks for the two teams until they are right and confirmed; false when the user leaves.
bool NameBowlTeams(GameListEntry& entry, int bowl, SharedState& state) {
  OpenWindow(kBowlTop, kBowlLeft, kBowlBottom, kBowlRight, state.screenColors);
  state.helpTopic = kBowlTeamsTopic;
  std::vector<std::string> teams = {""};
  for (int team = 1; team <= kDatabaseTeams; ++team) teams.push_back(state.names.Name(team));

  for (;;) {
    PutText(kBowlTeamsTitle + entry.bowlName + "...", kBowlTitleRow, kBowlTextColumn, state);
    PutText(Spaces(kBowlTeamsRowWidth), kBowlTeamsRow, kBowlTextColumn, state);
    int first = 1;
    if (!ChooseFromList(teams, first, kTeamListRow, kListColumn, kTeamListWidth, kTeamListBottom,
                        state)) {
      break;
    }
    PutText(NameColumn(state.names.Name(first)) + kVersusAfterFirst, kBowlTeamsRow, kBowlTextColumn,
            state);
    // The second list stays in sight while the choice is checked and confirmed.
    const ScreenPicture withoutList;
    int second = 1;
    if (!ChooseFromList(teams, second, kTeamListRow, kListColumn, kTeamListWidth, kTeamListBottom,
                        state, ListEnd::kKeepPicture)) {
      withoutList.PutBack();
      break;
    }
    PutText(NameColumn(state.names.Name(second)) + kCorrectQuestion, kBowlTeamsRow,
            kSecondTeamColumn, state);
    if (BowlTeamsWrong(first, second, ReadBowlGames())) {
      PutText(kTeamEntryError, kBowlTeamsRow, kBowlTextColumn, state);
      Tone(750, 2);
      Tone(480, 2);
      state.helpTopic = kBowlTeamErrorTopic;
      WaitForKey(state);
      withoutList.PutBack();
      continue;
    }
    const std::string answer = AskKey("", kYesNo, state);
    withoutList.PutBack();
    if (answer != "Y") continue;

    GameRecord game = BowlFile::ReadBowlGame(bowl);
    game.visitor = static_cast<std::int16_t>(first);
    game.home = static_cast<std::int16_t>(second);
    game.spreadTenths = kNoLine;
    BowlFile::WriteBowlGame(bowl, game);
    entry.visitor = first;
    entry.home = second;
    entry.spreadTenths = kNoLine;
    entry.text = MatchupText(state.names.Name(first), state.names.Name(second));
    entry.teamsKnown = true;
    CloseWindow(kBowlTop, kBowlLeft, kBowlBottom, kBowlRight);
    return true;
  }
  CloseWindow(kBowlTop, kBowlLeft, kBowlBottom, kBowlRight);
  return false;
}

// --- the game window

void DrawGameWindow(const GameListEntry& entry, const std::string& lineRow, SharedState& state) {
  const ScreenColors& colors = state.screenColors;
  OpenWindow(kWindowTop, kWindowLeft, kWindowBottom, kWindowRight, colors);
  PutText(entry.text, kEntryRow, kEntryColumn, state);
  const std::string divider = kTeeRight + std::string(kDividerLength, kHorizontal) + kTeeLeft;
  for (int row : kDividerRows) PutTextAt(divider, row, kWindowLeft, colors.frameAttr);
  const int week = state.currentWeek;
  const std::string date =
      week == kBowlWeek
          ? entry.bowlName
          : FormatWeekDate(
                state.weekDates[static_cast<std::size_t>(std::clamp(week, 0, kBowlWeek))]);
  PutText(GameDateRowText(date, week), kDateRow, kWindowTextColumn, state);
  PutText(SpreadRowText(), kSpreadRow, kWindowTextColumn, state);
  PutText(lineRow, kLineRow, kWindowTextColumn, state);
  PutText(kBetsRowStart, kBetsRow, kWindowTextColumn, state);
}

// Writes the spread into both teams' copies of the game, or into the bowl's game.
void StoreSpread(const GameListEntry& entry, int bowl, float spread, const SharedState& state) {
  const auto tenths = static_cast<std::int16_t>(RoundToInt(spread * 10.0f));
  if (state.currentWeek == kBowlWeek) {
    GameRecord game = BowlFile::ReadBowlGame(bowl);
    game.spreadTenths = tenths;
    BowlFile::WriteBowlGame(bowl, game);
    return;
  }
  auto season = SeasonFile::Open(Season::kCurrent, true);
  if (!season) return;
  for (int team : {entry.home, entry.visitor}) {
    const std::optional<int> n = season->FindGameOfWeek(team, state.currentWeek);
    if (!n) continue;
    GameRecord game = season->ReadGame(team, *n);
    game.spreadTenths = tenths;
    season->WriteGame(team, *n, game);
  }
}

// One visit of a game: the lines, the pick and the bets. False when the user left a line entry
// with Esc, which ends the command.
bool VisitGame(GameListEntry& entry, int bowl, SharedState& state) {
  std::int32_t weekBetTotal = BetFile::WeekBetTotal(state.currentWeek);
  std::string lineRow = LineRowText(weekBetTotal);
  DrawGameWindow(entry, lineRow, state);
  state.helpTopic = kGameWindowTopic;

  const std::string homeName = HomeNameInCapitals(state, entry.home);
  BetEntryGame game;
  game.homeTeam = entry.home;
  game.visitingTeam = entry.visitor;
  auto leave = [&] {
    CloseWindow(kWindowTop, kWindowLeft, kWindowBottom, kWindowRight);
    return false;
  };
  for (;;) {
    PutText(kSpreadPrompt + homeName + ":  ", kPromptRow, kPromptColumn, state);
    const FieldAnswer spread = ReadField(static_cast<int>(homeName.size()) + 31, kLineFieldWidth,
                                         kNumberHalfSigned, state);
    if (spread.cancelled) return leave();
    game.lines.spread = spread.value;
    game.lines.spreadEntered = !spread.empty;
    game.labels =
        MakeSideLabels(state.names.Name(entry.home), state.names.Name(entry.visitor), game.lines);
    PutText(SpreadLabelField(game.labels.homeSideLabel), kSpreadRow, kSpreadLabelColumn, state);

    PutText(kTotalsPrompt, kPromptRow, kPromptColumn, state);
    const FieldAnswer line =
        ReadField(kTotalsFieldColumn, kLineFieldWidth, kNumberHalfSigned, state);
    if (line.cancelled) return leave();
    game.lines.totalsLine = line.value;
    game.totalsEntered = !line.empty;
    game.totalsText = TotalsLineText(line.value, game.totalsEntered);
    // Row 9 is redrawn as bets are added: it keeps the line as well as the total.
    lineRow = WithTotalsLineText(lineRow, game.totalsText);
    PutText(TotalsLineField(game.totalsText), kLineRow, kTotalsTextColumn, state);

    if (state.autoVig) {
      game.gameVigTenths = state.vigTenths;
    } else {
      PutText(kVigorishPrompt, kPromptRow, kPromptColumn, state);
      const FieldAnswer vig =
          ReadField(kVigorishFieldColumn, kVigorishFieldWidth, kNumberWholeUnsigned, state);
      if (vig.cancelled) return leave();
      game.gameVigTenths = RoundToInt(vig.value * 10.0f);
    }
    PutText(VigorishField(game.gameVigTenths, state.autoVig), kSpreadRow, kVigorishColumn, state);

    if (AskKey(kConfirmPrompt, kYesNo, state) == "Y") break;
  }

  state.helpTopic = kStoringTopic;
  StoreSpread(entry, bowl, game.lines.spread, state);
  const Pick pick = MakePick(entry.home, entry.visitor, game.lines, state);
  game.labels = pick.labels;
  EnterBets(game, weekBetTotal, lineRow, state);

  CloseWindow(kWindowTop, kWindowLeft, kWindowBottom, kWindowRight);
  entry.spreadTenths = RoundToInt(game.lines.spread * 10.0f);
  entry.text = EntryAfterVisit(entry.text, game.lines.spread);
  return true;
}

}  // namespace

std::string AskKey(const std::string& prompt, const std::string& allowed, SharedState& state) {
  PutText(prompt, kPromptRow, kPromptColumn, state);
  for (;;) {
    std::string key = ReadKey();
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z')
      key[0] = static_cast<char>(key[0] - 'a' + 'A');
    HandleGlobalKeys(key, state);
    if (key == kEscKey) return key;
    if (key.size() == 1 && allowed.find(key[0]) != std::string::npos) return key;
  }
}

Pick MakePick(int homeTeam, int visitingTeam, const GameLines& lines, SharedState& state) {
  const MatchupSettings settings{state.currentWeek, state.previousGamesUsed, state.lastYearStats};
  MatchupFigures figures;
  if (const auto current = SeasonFile::Open(Season::kCurrent)) {
    const auto prior = SeasonFile::Open(Season::kPrior);
    const SeasonFileGames currentGames(*current);
    std::optional<SeasonFileGames> priorGames;
    if (prior) priorGames.emplace(*prior);
    figures = GatherMatchupFigures(homeTeam, visitingTeam, settings, currentGames,
                                   priorGames ? &*priorGames : nullptr);
  }
  const Pick pick = DecidePick(figures, homeTeam, visitingTeam, lines, state.names);
  StoreSidePick(pick.side, state.currentWeek, state.lastYearStats, state.previousGamesUsed);
  for (std::size_t i = 0; i < pick.rows.size(); ++i) {
    if (pick.rows[i].empty()) continue;  // the blank rows between
    PutText(pick.rows[i], kFirstPickRow + static_cast<int>(i), kPickColumn, state);
  }
  return pick;
}

void EnterBets(const BetEntryGame& game, std::int32_t& weekBetTotal, std::string& lineRow,
               SharedState& state) {
  // Row 9, 10 and 11 as they are redrawn: the total, then the bets of this visit.
  std::array<std::string, 3> kept = {lineRow, kBetsRowStart + Spaces(kBetRowLength - kBetsRowKept),
                                     Spaces(kBetRowLength)};
  const int limit = game.totalsEntered ? 2 : 1;
  const BetLines lines{game.lines.spread, game.lines.totalsLine, game.totalsText};
  const std::string homeName = HomeNameInCapitals(state, game.homeTeam);
  const std::string visitorName = NameColumn(state.names.Name(game.visitingTeam));
  int n = 1;
  while (n - 1 < limit) {
    const std::string more = n == 1 ? kFirstBetQuestion : kNextBetQuestion;
    if (AskKey(more + kBetQuestionEnd + Spaces(34), kYesNo, state) != "Y") break;

    BetChoice choice = BetChoice::kHomeSide;
    if (game.totalsEntered) {
      const std::string type = AskKey(kBetTypePrompt, "123", state);
      if (type == kEscKey) continue;
      if (type == "2") choice = BetChoice::kUnder;
      if (type == "3") choice = BetChoice::kOver;
    }
    if (choice == BetChoice::kHomeSide) {
      const std::string team =
          AskKey(kTeamPrompt + homeName + kSecondTeamChoice + visitorName, "12", state);
      if (team == kEscKey) continue;
      if (team == "2") choice = BetChoice::kVisitorSide;
    }
    const std::string label = BetLabel(choice, game.labels, lines);

    FieldAnswer amount;
    do {
      PutText(kAmountPrompt + label + kAmountPromptEnd +
                  Spaces(kAmountPromptRoom - std::min(label.size(), kAmountPromptRoom)),
              kPromptRow, kPromptColumn, state);
      amount = ReadField(static_cast<int>(label.size()) + 32, kAmountFieldWidth,
                         kNumberWholeUnsigned, state);
    } while (!amount.cancelled && amount.value > kMaxBetAmount);
    if (amount.cancelled) continue;

    const int dollars = RoundToInt(amount.value);
    const std::string text = BetText(dollars, label);
    const int row = kLineRow + n;
    PutText(text + Spaces(10), row, kBetTextColumn, state);
    if (AskKey(kConfirmPrompt, kYesNo, state) == "Y") {
      weekBetTotal += dollars;
      kept[0] = WithBetTotal(kept[0], weekBetTotal);
      PutText(kept[0], kLineRow, kWindowTextColumn, state);
      kept[static_cast<std::size_t>(n)] =
          kept[static_cast<std::size_t>(n)].substr(0, kBetsRowKept) + text;
      BetFile::AppendBet(MakeBetRecord(choice, state.currentWeek, game.homeTeam, game.visitingTeam,
                                       lines, dollars, game.gameVigTenths));
      ++n;
    } else {
      PutText(kept[static_cast<std::size_t>(n)], row, kWindowTextColumn, state);
    }
  }
  lineRow = kept[0];
}

void RunPicks(SharedState& state) {
  const bool bowlSeason = state.currentWeek == kBowlWeek;
  std::vector<GameListEntry> games = bowlSeason ? BowlSeasonList(state) : RegularSeasonList(state);
  std::vector<std::string> items = {""};
  for (const GameListEntry& entry : games) items.push_back(entry.text);

  int chosen = 1;
  for (;;) {
    state.helpTopic = bowlSeason ? kBowlListTopic : kGameListTopic;
    if (!ChooseFromList(items, chosen, kListRow, kListColumn, kListWidth, kListBottom, state)) {
      return;
    }
    if (chosen < 1 || chosen > static_cast<int>(games.size())) continue;  // an empty list
    GameListEntry& entry = games[static_cast<std::size_t>(chosen - 1)];
    if (!entry.teamsKnown) {
      if (!NameBowlTeams(entry, chosen, state)) return;
      items[static_cast<std::size_t>(chosen)] = entry.text;
    }
    if (!VisitGame(entry, chosen, state)) return;
    items[static_cast<std::size_t>(chosen)] = entry.text;
  }
}

}  // namespace gw
