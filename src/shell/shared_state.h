// The state every command works on: filled by start-up, lives for the whole run, never reloaded.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "season/record_file.h"
#include "season/team_files.h"
#include "tui/colors.h"
#include "tui/screen.h"

namespace gw {

struct SharedState {
  ScreenColors screenColors;
  bool colorDisplay = true;
  int colorScheme = 3;          // 1-7
  int vigTenths = 100;          // tenths of a percent: 100 = 10 %
  bool autoVig = false;
  int previousGamesUsed = 11;   // 4-11
  bool deleteImportFile = false;
  bool lastYearStats = false;
  int currentWeek = 1;          // 1-16; 16 is the bowl season
  int selectedTeam = 0;         // 0 = none
  int helpTopic = 10;

  TeamNames names;              // teamNames (1-80) and otherTeamNames (81-137)
  // Index 0 is today, 1-15 the dates of the weeks, 16 stays 0; all YYMMDD.
  std::array<std::int32_t, 17> weekDates{};
  std::array<std::int16_t, 82> teamIndex{};  // idx[1..81]
  std::vector<HelpIndexEntry> helpIndex;

  CellBuffer teamListSave = CellBuffer(401);  // the team chooser's save area

  // The settings file stays open (and locked) from start-up to exit.
  std::optional<RecordFile> configFile;
};

}  // namespace gw
