// The state every command works on: filled by start-up, lives for the whole run, never reloaded.
// Beside it: the seven colour schemes and the settings file CONFIG.DAT.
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

  // The text after "ERROR:  " when start-up refused to run (empty otherwise); shown again on
  // standard error once the terminal is given back, since the screen's box goes with it.
  std::string startupError;
};

// --- colour schemes

constexpr int kColorSchemes = 7;

struct ColorScheme {
  const char* listText;  // as the Screen Colors setting lists it
  int barAttr, frameAttr, textAttr, disabledAttr, highlightAttr, alertAttr, desktopAttr;
};

// Element s (1-7) is scheme s; element 0 unused.
extern const std::array<ColorScheme, kColorSchemes + 1> kColorSchemeTable;

// The seven attributes before any scheme is applied: what the start-up error box shows and what
// a scheme number outside 1-7 leaves in force.
void SetStartupAttributes(ScreenColors& colors, bool colorDisplay);

// Sets the seven attributes from the scheme's row; a scheme outside 1-7 leaves them as they are.
void ApplyColorScheme(ScreenColors& colors, int colorScheme);
void ApplyColorScheme(SharedState& state);

// --- the settings file: five signed 16-bit records (colour scheme, vigorish, automatic
// vigorish, previous games used, delete import file), 10 bytes, no header.

constexpr const char* kSettingsFile = "CONFIG.DAT";

enum class SettingsClaim {
  kClaimed,      // open and locked for this run
  kInUse,        // another copy of the program holds it
  kUnavailable,  // could not be opened or created: the run goes on without saving settings
};

// Opens CONFIG.DAT, creating it empty when missing, and takes the lock that keeps a second copy
// of the program in the same directory from saving over this one's settings and bets.
SettingsClaim ClaimSettingsFile(SharedState& state);

// Claims the file when that has not been done, then reads the records the file wholly holds into
// the settings; the rest (all of them when the file is empty) keep their values.
void LoadSettings(SharedState& state);
// Writes the five records into the open file (nothing when there is none).
bool SaveSettings(SharedState& state);

}  // namespace gw
