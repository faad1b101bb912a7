// What the program knows for one run and forgets at its end: the week being handicapped, the
// team last chosen, whether last season's statistics are used, the help topic, what screens
// remember from one use to the next; and the season's tables that start-up loads once.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "domain/help_topics.h"
#include "season/season_file.h"
#include "season/team_files.h"

namespace gw {

struct RunState {
  int currentWeek = 1;             // 1-16; 16 is the bowl season
  int selectedTeam = 0;            // the team last chosen in a team list; 0 = none
  bool lastYearStats = false;      // last season's statistics are used
  int helpTopic = kMainMenuTopic;  // what F1 shows

  // --- remembered by screens for the rest of the run.
  int vigorishModeChoice = 1;  // the vigorish mode list starts on the entry last left on
  int lastReport = 1;          // the report list starts on the report chosen last
  int scheduleSeason = 0;      // the schedules' season list starts on the season chosen last
  int conferenceChoice = 1;    // the turnover table's list starts on the conference chosen last
  // The missing-data report found every game of the current week entered; its menu entry is
  // unavailable until the week changes.
  bool weekDataComplete = false;
};

// Loaded at start-up and never again during the run.
struct SeasonTables {
  TeamNames names;  // teamNames (1-80) and otherTeamNames (81-137)
  // Index 0 is today, 1-15 the dates of the weeks, 16 stays 0; all YYMMDD.
  std::array<std::int32_t, kBowlWeek + 1> weekDates{};
  std::array<std::int16_t, kTeamIndexEntries + 1> teamIndex{};  // idx[1..81]
  std::vector<HelpIndexEntry> helpIndex;
};

// The first week 1-15 whose date is today (element 0) or later; 16 when all are past. Dates are
// compared as full dates, so the season's 19YY dates lie before a 20YY today.
int ComputeCurrentWeek(const std::array<std::int32_t, kBowlWeek + 1>& weekDates);

// Early in the season the figures always lean on last season's games.
constexpr int kFirstWeekWithoutLastYear = 4;
// Whether last season's statistics are used when a run starts in the week.
bool LastYearStatsAtStart(int currentWeek);

// The week of the games has been chosen (it was `previousWeek`): a new week may have games to
// enter again, and early weeks switch last season's statistics on.
void SettleWeekChange(RunState& run, int previousWeek);

// A week's date as the lists and tables show it: MM/DD from YYMMDD ("00/00" for no date).
std::string MonthDay(std::int32_t yymmdd);

// The Last Year's Stats switch: from week 4 on it toggles; before, nothing changes.
void ToggleLastYearStats(RunState& run);

}  // namespace gw
