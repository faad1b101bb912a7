// The games a pick can be asked for and the texts of the game window: the week's list (or the
// bowls), each entry's line text, the rows that frame the line entries, and the check on the
// teams named for a bowl. Nothing is drawn.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "season/season_file.h"
#include "season/team_files.h"
#include "wagers/wager_files.h"

namespace gw {

// One line of the game list.
struct GameListEntry {
  int visitor = 0;
  int home = 0;
  int spreadTenths = 0;
  std::string text;
  bool teamsKnown = true;  // false: a bowl whose teams are still to be named
  std::string bowlName;    // bowls only: "Orange Bowl"
};

// Where the line text starts in an entry: after the two names, " vs. " and a space.
constexpr std::size_t kEntryLineStart = 34;

// "  NL" for no line, "  Pick" for a pick 'em, otherwise the spread through "+###.#".
std::string StoredLineText(int spreadTenths);

// The visitor's name as stored, " vs. ", the home team's name in capitals, both 14 characters.
std::string MatchupText(std::string_view visitorName, std::string_view homeName);
// The matchup, a space and the stored line text.
std::string GameEntryText(std::string_view visitorName, std::string_view homeName,
                          int spreadTenths);
// After a visit of the game the entry ends in the spread just entered ("  Pick" for 0).
std::string EntryAfterVisit(std::string_view entryText, float spread);

// The bowl's 12-character name without its trailing spaces, then " Bowl".
std::string BowlTitle(std::string_view storedName);

// Every game of the week between two database teams, as found walking each team's block (so a
// game is there twice, once from each of its teams), in team order.
std::vector<GameListEntry> GatherWeekGames(const SeasonFile& season, int week,
                                           const TeamNames& names);

// The 18 bowls: a bowl whose teams are known shows its game, the others their name alone.
std::vector<GameListEntry> BowlList(const std::array<std::string, kBowls + 1>& storedNames,
                                    const std::array<GameRecord, kBowls + 1>& games,
                                    const TeamNames& names);

// Teams named for a bowl are wrong when they are the same team or when either already plays in
// one of the bowls.
bool BowlTeamsWrong(int first, int second, const std::array<GameRecord, kBowls + 1>& games);

// --- the game window's rows, each written at column 8.
constexpr int kWindowTextColumn = 8;
// Row 7: the date of the games (or the bowl's name) and the week.
std::string GameDateRowText(std::string_view dateOrBowl, int week);
// Row 8 before anything is entered.
std::string SpreadRowText();
// Row 9 with the week's bet total.
std::string LineRowText(std::int32_t weekBetTotal);
// Row 9 with the totals line's text written in from column 18.
std::string WithTotalsLineText(std::string_view lineRow, std::string_view totalsText);
// Row 9 with a new bet total.
std::string WithBetTotal(std::string_view lineRow, std::int32_t weekBetTotal);

// Row 8 from column 19, and row 9 from column 18: the entered texts are held to the space before
// "Vig:" and "BTW:", so that a shorter text entered again leaves nothing of the longer one.
std::string SpreadLabelField(std::string_view homeSideLabel);
std::string TotalsLineField(std::string_view totalsText);
// Row 8 from column 55: the vigorish in whole percent and how it was set, held to the window's
// right edge.
std::string VigorishField(int gameVigTenths, bool autoVig);

// The totals line's text: its shortest decimal text, " No Line" when it was left empty.
std::string TotalsLineText(float totalsLine, bool entered);

}  // namespace gw
