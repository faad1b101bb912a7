#include "screens/picks_screen.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "domain/bet_entry.h"
#include "domain/game_selection.h"
#include "domain/help_topics.h"
#include "domain/matchup.h"
#include "domain/numbers.h"
#include "domain/settlement.h"
#include "platform/keys.h"
#include "screens/date_of_games.h"
#include "screens/not_saved.h"
#include "season/season_file.h"
#include "tui/keyboard.h"
#include "tui/lists.h"
#include "tui/number_field.h"
#include "tui/popup_menu.h"
#include "tui/screen.h"
#include "tui/system.h"
#include "tui/windows.h"
#include "wagers/wager_files.h"

namespace gw {

namespace {

// Help topics.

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

std::string HomeNameInCapitals(const TeamNames& names, int team) {
  return UpperCaseName(TrimmedName(names.Name(team)));
}

void PutText(const std::string& text, int row, int col, const ScreenColors& colors) {
  PutTextAt(text, row, col, colors.textAttr);
}

// Runs `list` opened at (row, column) until Enter or Esc and leaves it on the screen for its
// owner to close; answers whether it was Enter. `choice` follows the highlight.
bool ChooseFromList(PopupMenu& list, const std::vector<std::string>& items, int& choice, int row,
                    int col, int width, int bottom, const ScreenColors& colors) {
  SetCursor(row, col, false);
  const ListResult result = RunList(list, items, choice, width, bottom, colors);
  choice = result.choice;
  return result.outcome == ListOutcome::kChosen;
}

// A number field on the prompt row: the cells are blanked and the cursor hidden on them.
NumberEntry ReadField(int col, int width, NumberMode mode, const ScreenColors& colors) {
  PutText(Spaces(static_cast<std::size_t>(width)), kPromptRow, col, colors);
  SetCursor(kPromptRow, col, false);
  return ReadNumberField(width, mode, colors);
}

// --- the lists

std::vector<GameListEntry> RegularSeasonList(int week, const TeamNames& names) {
  const auto season = SeasonFile::Open(Season::kCurrent);
  if (!season) return {};
  const std::vector<GameListEntry> found = GatherWeekGames(*season, week, names);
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

std::vector<GameListEntry> BowlSeasonList(const TeamNames& teamNames) {
  const auto names = BowlFile::ReadBowlNames();
  return BowlList(names, ReadBowlGames(), teamNames);
}

// --- the teams of a bowl

enum class BowlTeams { kNamed, kLeft, kNotSaved };

// Asks for the two teams until they are right and confirmed and writes them into the bowl's game.
BowlTeams NameBowlTeams(GameListEntry& entry, int bowl, RunState& run, const TeamNames& names,
                        const ScreenColors& colors) {
  const Window window = OpenWindow(kBowlTop, kBowlLeft, kBowlBottom, kBowlRight, colors);
  run.helpTopic = kBowlTeamsTopic;
  std::vector<std::string> teams = {""};
  for (int team = 1; team <= kDatabaseTeams; ++team) teams.push_back(names.Name(team));

  for (;;) {
    PutText(kBowlTeamsTitle + entry.bowlName + "...", kBowlTitleRow, kBowlTextColumn, colors);
    PutText(Spaces(kBowlTeamsRowWidth), kBowlTeamsRow, kBowlTextColumn, colors);
    int first = 1;
    {
      PopupMenu firstList;
      if (!ChooseFromList(firstList, teams, first, kTeamListRow, kListColumn, kTeamListWidth,
                          kTeamListBottom, colors)) {
        return BowlTeams::kLeft;
      }
    }
    PutText(NameColumn(names.Name(first)) + kVersusAfterFirst, kBowlTeamsRow, kBowlTextColumn,
            colors);
    // The second list stays in sight while the choice is checked and confirmed.
    PopupMenu secondList;
    int second = 1;
    if (!ChooseFromList(secondList, teams, second, kTeamListRow, kListColumn, kTeamListWidth,
                        kTeamListBottom, colors)) {
      return BowlTeams::kLeft;
    }
    PutText(NameColumn(names.Name(second)) + kCorrectQuestion, kBowlTeamsRow, kSecondTeamColumn,
            colors);
    if (BowlTeamsWrong(first, second, ReadBowlGames())) {
      PutText(kTeamEntryError, kBowlTeamsRow, kBowlTextColumn, colors);
      Tone(750, 2);
      Tone(480, 2);
      run.helpTopic = kBowlTeamErrorTopic;
      WaitForKey();
      continue;
    }
    const std::string answer = AskKey("", kYesNo, colors);
    if (answer != "Y") continue;

    GameRecord game = BowlFile::ReadBowlGame(bowl);
    game.visitor = static_cast<std::int16_t>(first);
    game.home = static_cast<std::int16_t>(second);
    game.spreadTenths = kNoLine;
    if (!BowlFile::WriteBowlGame(bowl, game)) {
      // The bowl keeps no teams, so there is no game to visit yet.
      SayNotSaved(NotSaved::kBowlTeams, colors);
      return BowlTeams::kNotSaved;
    }
    entry.visitor = first;
    entry.home = second;
    entry.spreadTenths = kNoLine;
    entry.text = MatchupText(names.Name(first), names.Name(second));
    entry.teamsKnown = true;
    return BowlTeams::kNamed;
  }
}

// --- the game window

// Rows 10 and 11 of the game window, each as it is drawn from column 8: the bets that stand on
// the game, in file order, drawn as each was when it was placed; blank past the last one.
std::array<std::string, 2> StandingBetRows(const GameListEntry& entry, int week,
                                           const TeamNames& names) {
  std::array<std::string, 2> rows = {kBetsRowStart, Spaces(kBetsRowKept)};
  std::size_t shown = 0;
  for (const BetRecord& bet : BetFile::ReadBets()) {
    if (shown == rows.size()) break;
    if (!StandsOnGame(bet, week, entry.home, entry.visitor)) continue;
    rows[shown++] += StoredBetText(bet, names.Name(entry.home), names.Name(entry.visitor));
  }
  for (std::string& row : rows) row.resize(std::max(row.size(), kBetRowLength), ' ');
  return rows;
}

[[nodiscard]] Window OpenGameWindow(const GameListEntry& entry, const std::string& lineRow,
                                    const std::array<std::string, 2>& betRows, int week,
                                    const SeasonTables& tables, const ScreenColors& colors) {
  Window window = OpenWindow(kWindowTop, kWindowLeft, kWindowBottom, kWindowRight, colors);
  PutText(entry.text, kEntryRow, kEntryColumn, colors);
  const std::string divider = kTeeRight + std::string(kDividerLength, kHorizontal) + kTeeLeft;
  for (int row : kDividerRows) PutTextAt(divider, row, kWindowLeft, colors.frameAttr);
  const std::string date =
      week == kBowlWeek
          ? entry.bowlName
          : FormatWeekDate(
                tables.weekDates[static_cast<std::size_t>(std::clamp(week, 0, kBowlWeek))]);
  PutText(GameDateRowText(date, week), kDateRow, kWindowTextColumn, colors);
  PutText(SpreadRowText(), kSpreadRow, kWindowTextColumn, colors);
  PutText(lineRow, kLineRow, kWindowTextColumn, colors);
  // The rows' texts without the blanks that pad them: the window is blank there already.
  for (std::size_t i = 0; i < betRows.size(); ++i) {
    const std::string& row = betRows[i];
    const std::size_t end = row.find_last_not_of(' ');
    if (end != std::string::npos)
      PutText(row.substr(0, end + 1), kBetsRow + static_cast<int>(i), kWindowTextColumn, colors);
  }
  return window;
}

// Writes the spread into both teams' copies of the game, or into the bowl's game, and pushes it to
// the disk; false when it could not be stored. Two copies that would disagree are not left
// behind: when the second cannot be written, or the disk will not take them, the copies written
// get their old records back.
bool StoreSpread(const GameListEntry& entry, int bowl, float spread, int week) {
  const auto tenths = static_cast<std::int16_t>(RoundToInt(spread * 10.0f));
  if (week == kBowlWeek) {
    GameRecord game = BowlFile::ReadBowlGame(bowl);
    game.spreadTenths = tenths;
    return BowlFile::WriteBowlGame(bowl, game);
  }
  auto season = SeasonFile::Open(Season::kCurrent, true);
  if (!season) return false;
  struct Written {
    int team, n;
    GameRecord before;
  };
  std::vector<Written> written;
  for (int team : {entry.home, entry.visitor}) {
    const std::optional<int> n = season->FindGameOfWeek(team, week);
    if (!n) continue;  // an opponent outside the database keeps no copy
    GameRecord game = season->ReadGame(team, *n);
    const GameRecord before = game;
    game.spreadTenths = tenths;
    if (!season->WriteGame(team, *n, game)) {
      for (const Written& w : written) season->WriteGame(w.team, w.n, w.before);
      return false;
    }
    written.push_back({team, *n, before});
  }
  if (season->Sync()) return true;
  for (const Written& w : written) season->WriteGame(w.team, w.n, w.before);
  return false;
}

// One visit of a game: the lines, the pick and the bets. False when the user left a line entry
// with Esc, which ends the command.
bool VisitGame(GameListEntry& entry, int bowl, RunState& run, const Settings& settings,
               const SeasonTables& tables, const ScreenColors& colors) {
  const TeamNames& names = tables.names;
  std::int32_t weekBetTotal = BetFile::WeekBetTotal(run.currentWeek);
  std::string lineRow = LineRowText(weekBetTotal);
  BetEntryGame game;
  game.homeTeam = entry.home;
  game.visitingTeam = entry.visitor;
  game.betRows = StandingBetRows(entry, run.currentWeek, names);
  Window window = OpenGameWindow(entry, lineRow, game.betRows, run.currentWeek, tables, colors);
  run.helpTopic = kGameWindowTopic;

  const std::string homeName = HomeNameInCapitals(names, entry.home);
  for (;;) {
    PutText(kSpreadPrompt + homeName + ":  ", kPromptRow, kPromptColumn, colors);
    const NumberEntry spread = ReadField(static_cast<int>(homeName.size()) + 31, kLineFieldWidth,
                                         NumberMode::kHalfSigned, colors);
    if (spread.outcome == NumberOutcome::kCancelled) return false;
    game.lines.spread = spread.value;
    game.lines.spreadEntered = spread.outcome == NumberOutcome::kEntered;
    game.labels = MakeSideLabels(names.Name(entry.home), names.Name(entry.visitor), game.lines);
    PutText(SpreadLabelField(game.labels.homeSideLabel), kSpreadRow, kSpreadLabelColumn, colors);

    PutText(kTotalsPrompt, kPromptRow, kPromptColumn, colors);
    const NumberEntry line =
        ReadField(kTotalsFieldColumn, kLineFieldWidth, NumberMode::kHalfSigned, colors);
    if (line.outcome == NumberOutcome::kCancelled) return false;
    game.lines.totalsLine = line.value;
    game.totalsEntered = line.outcome == NumberOutcome::kEntered;
    game.totalsText = TotalsLineText(line.value, game.totalsEntered);
    // Row 9 is redrawn as bets are added: it keeps the line as well as the total.
    lineRow = WithTotalsLineText(lineRow, game.totalsText);
    PutText(TotalsLineField(game.totalsText), kLineRow, kTotalsTextColumn, colors);

    if (settings.autoVig) {
      game.gameVigTenths = settings.vigTenths;
    } else {
      PutText(kVigorishPrompt, kPromptRow, kPromptColumn, colors);
      const NumberEntry vig =
          ReadField(kVigorishFieldColumn, kVigorishFieldWidth, NumberMode::kWholeUnsigned, colors);
      if (vig.outcome == NumberOutcome::kCancelled) return false;
      game.gameVigTenths = RoundToInt(vig.value * 10.0f);
    }
    PutText(VigorishField(game.gameVigTenths, settings.autoVig), kSpreadRow, kVigorishColumn,
            colors);

    if (AskKey(kConfirmPrompt, kYesNo, colors) == "Y") break;
  }

  run.helpTopic = kPickAndBetsTopic;
  // The pick and the bets carry their own lines: they are stored even when the spread is not.
  const bool spreadStored = StoreSpread(entry, bowl, game.lines.spread, run.currentWeek);
  if (!spreadStored) {
    SayNotSaved(run.currentWeek == kBowlWeek ? NotSaved::kBowlSpread : NotSaved::kSpread, colors);
  }
  // A game already entered settles its new bets and scores its pick at once; the bowls'
  // statistics are never entered, so their bets stay open.
  if (run.currentWeek != kBowlWeek) {
    if (const auto season = SeasonFile::Open(Season::kCurrent))
      game.entered = EnteredCopy(*season, run.currentWeek, entry.home, entry.visitor);
  }
  const Pick pick =
      MakePick(entry.home, entry.visitor, game.lines, run, settings, names, colors, game.entered);
  game.labels = pick.labels;
  EnterBets(game, weekBetTotal, lineRow, run.currentWeek, names, colors);

  window.Close();
  if (spreadStored) {  // the list shows the spread the file holds
    entry.spreadTenths = RoundToInt(game.lines.spread * 10.0f);
    entry.text = EntryAfterVisit(entry.text, game.lines.spread);
  }
  return true;
}

}  // namespace

std::string AskKey(const std::string& prompt, const std::string& allowed,
                   const ScreenColors& colors) {
  PutText(prompt, kPromptRow, kPromptColumn, colors);
  for (;;) {
    std::string key = NextKey();
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z')
      key[0] = static_cast<char>(key[0] - 'a' + 'A');
    if (key == kEscKey) return key;
    if (key.size() == 1 && allowed.find(key[0]) != std::string::npos) return key;
  }
}

Pick MakePick(int homeTeam, int visitingTeam, const GameLines& lines, const RunState& run,
              const Settings& settings, const TeamNames& names, const ScreenColors& colors,
              const std::optional<GameRecord>& entered) {
  const MatchupSettings matchupSettings{run.currentWeek, settings.previousGamesUsed,
                                        run.lastYearStats};
  MatchupFigures figures;
  if (const auto current = SeasonFile::Open(Season::kCurrent)) {
    const auto prior = SeasonFile::Open(Season::kPrior);
    const SeasonFileGames currentGames(*current);
    std::optional<SeasonFileGames> priorGames;
    if (prior) priorGames.emplace(*prior);
    figures = GatherMatchupFigures(homeTeam, visitingTeam, matchupSettings, currentGames,
                                   priorGames ? &*priorGames : nullptr);
  }
  const Pick pick = DecidePick(figures, homeTeam, visitingTeam, lines, names);
  const bool stored =
      StoreSidePick(pick.side, run.currentWeek, run.lastYearStats, settings.previousGamesUsed, entered);
  for (std::size_t i = 0; i < pick.rows.size(); ++i) {
    if (pick.rows[i].empty()) continue;  // the blank rows between
    PutText(pick.rows[i], kFirstPickRow + static_cast<int>(i), kPickColumn, colors);
  }
  // Shown all the same, so the user sees what was not kept.
  if (!stored) SayNotSaved(NotSaved::kPick, colors);
  return pick;
}

void EnterBets(const BetEntryGame& game, std::int32_t& weekBetTotal, std::string& lineRow, int week,
               const TeamNames& names, const ScreenColors& colors) {
  // Row 9, 10 and 11 as they are redrawn: the total, then the bets on the game, those of this
  // visit taking the rows from the first.
  std::array<std::string, 3> kept = {lineRow, game.betRows[0], game.betRows[1]};
  const int limit = game.totalsEntered ? 2 : 1;
  const BetLines lines{game.lines.spread, game.lines.totalsLine, game.totalsText};
  const std::string homeName = HomeNameInCapitals(names, game.homeTeam);
  const std::string visitorName = NameColumn(names.Name(game.visitingTeam));
  int n = 1;
  while (n - 1 < limit) {
    const std::string more = n == 1 ? kFirstBetQuestion : kNextBetQuestion;
    if (AskKey(more + kBetQuestionEnd + Spaces(34), kYesNo, colors) != "Y") break;

    BetChoice choice = BetChoice::kHomeSide;
    if (game.totalsEntered) {
      const std::string type = AskKey(kBetTypePrompt, "123", colors);
      if (type == kEscKey) continue;
      if (type == "2") choice = BetChoice::kUnder;
      if (type == "3") choice = BetChoice::kOver;
    }
    if (choice == BetChoice::kHomeSide) {
      const std::string team =
          AskKey(kTeamPrompt + homeName + kSecondTeamChoice + visitorName, "12", colors);
      if (team == kEscKey) continue;
      if (team == "2") choice = BetChoice::kVisitorSide;
    }
    const std::string label = BetLabel(choice, game.labels, lines);

    NumberEntry amount;
    do {
      PutText(kAmountPrompt + label + kAmountPromptEnd +
                  Spaces(kAmountPromptRoom - std::min(label.size(), kAmountPromptRoom)),
              kPromptRow, kPromptColumn, colors);
      amount = ReadField(static_cast<int>(label.size()) + 32, kAmountFieldWidth,
                         NumberMode::kWholeUnsigned, colors);
    } while (amount.outcome != NumberOutcome::kCancelled && amount.value > kMaxBetAmount);
    if (amount.outcome == NumberOutcome::kCancelled) continue;

    const int dollars = RoundToInt(amount.value);
    const std::string text = BetText(dollars, label);
    const int row = kLineRow + n;
    PutText(text + Spaces(10), row, kBetTextColumn, colors);
    const bool confirmed = AskKey(kConfirmPrompt, kYesNo, colors) == "Y";
    BetRecord bet = MakeBetRecord(choice, week, game.homeTeam, game.visitingTeam, lines, dollars,
                                  game.gameVigTenths);
    if (game.entered) SettleBet(bet, game.entered->homePoints, game.entered->visitorPoints);
    // A bet the file would not take is not placed: it leaves the total and its row as they were.
    const bool placed = confirmed && BetFile::AppendBet(bet);
    if (confirmed && !placed) SayNotSaved(NotSaved::kBet, colors);
    if (placed) {
      weekBetTotal += dollars;
      kept[0] = WithBetTotal(kept[0], weekBetTotal);
      PutText(kept[0], kLineRow, kWindowTextColumn, colors);
      kept[static_cast<std::size_t>(n)] =
          kept[static_cast<std::size_t>(n)].substr(0, kBetsRowKept) + text;
      ++n;
    } else {
      PutText(kept[static_cast<std::size_t>(n)], row, kWindowTextColumn, colors);
    }
  }
  lineRow = kept[0];
}

void RunPicks(RunState& run, const Settings& settings, const SeasonTables& tables,
              const ScreenColors& colors) {
  const bool bowlSeason = run.currentWeek == kBowlWeek;
  std::vector<GameListEntry> games =
      bowlSeason ? BowlSeasonList(tables.names) : RegularSeasonList(run.currentWeek, tables.names);
  std::vector<std::string> items = {""};
  for (const GameListEntry& entry : games) items.push_back(entry.text);

  // One list for the whole command, taken off the screen while a game is visited.
  PopupMenu list;
  int chosen = 1;
  for (;;) {
    run.helpTopic = bowlSeason ? kBowlListTopic : kGameListTopic;
    const bool picked =
        ChooseFromList(list, items, chosen, kListRow, kListColumn, kListWidth, kListBottom, colors);
    list.Close();
    if (!picked) return;
    if (chosen < 1 || chosen > static_cast<int>(games.size())) continue;  // an empty list
    GameListEntry& entry = games[static_cast<std::size_t>(chosen - 1)];
    if (!entry.teamsKnown) {
      const BowlTeams named = NameBowlTeams(entry, chosen, run, tables.names, colors);
      if (named == BowlTeams::kLeft) return;
      if (named == BowlTeams::kNotSaved) continue;
      items[static_cast<std::size_t>(chosen)] = entry.text;
    }
    if (!VisitGame(entry, chosen, run, settings, tables, colors)) return;
    items[static_cast<std::size_t>(chosen)] = entry.text;
  }
}

}  // namespace gw
