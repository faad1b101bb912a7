// What F1 shows at each place of the program: the topics of the help text, by the number that
// keys each in the help index. The numbers are those of every season's help files, so they stay.
#pragma once

#include <algorithm>
#include <array>

namespace gw {

// The menu bar: its titles (all but the two key titles share the main menu's topic) and entries.
constexpr int kMainMenuTopic = 10;  // also the welcome and "F1=Help"
constexpr int kDataEntryTopic = 20;
constexpr int kMissingDataTopic = 30;
constexpr int kTeamSchedulesTopic = 40;
constexpr int kTurnoversTopic = 50;
constexpr int kViewDatabaseTopic = 60;
constexpr int kImportDataTopic = 150;  // also the import's list of files
constexpr int kGameListTopic = 220;    // "Picks..." and its list of the week's games
constexpr int kMethodRecordTopic = 228;
constexpr int kViewReportsTopic = 230;
constexpr int kPrintReportsTopic = 240;
constexpr int kDateOfGamesTopic = 80;
constexpr int kVigorishTopic = 90;
constexpr int kHomeFieldTopic = 100;
constexpr int kPreviousGamesTopic = 105;
constexpr int kLastYearsStatsTopic = 107;
constexpr int kDeleteImportFileTopic = 106;
constexpr int kScreenColorsTopic = 108;
constexpr int kCurrentSettingsTopic = 109;
constexpr int kCalculatorTopic = 110;
constexpr int kCalendarTopic = 120;
constexpr int kDosAccessTopic = 130;
constexpr int kQuitTopic = 260;
constexpr int kNoTopic = 0;  // a separator, which is never highlighted

// The screens the commands open.
constexpr int kTeamListTopic = 33;          // choosing a team to enter the statistics of
constexpr int kWeekListTopic = 37;          // choosing the week to enter
constexpr int kStatisticsEntryTopic = 160;  // entering a game's statistics
constexpr int kDataCorrectTopic = 200;      // confirming them
constexpr int kGameWindowTopic = 170;       // a game's lines in the picks
constexpr int kPickAndBetsTopic = 190;      // its pick and bets
constexpr int kBowlListTopic = 223;         // choosing a bowl
constexpr int kBowlTeamsTopic = 225;        // naming its teams
constexpr int kBowlTeamErrorTopic = 227;    // teams it cannot have
constexpr int kPrinterNotReadyTopic = 210;
constexpr int kBetsReportTopic = 245;
constexpr int kPicksReportTopic = 250;
constexpr int kYearToDateTopic = 255;
constexpr int kOwnRecordTopic = 265;

// Every topic the program asks for, in ascending order: a season's help text must hold each.
constexpr std::array<int, 37> kHelpTopics = {
    kMainMenuTopic,         kDataEntryTopic,      kMissingDataTopic,  kTeamListTopic,
    kWeekListTopic,         kTeamSchedulesTopic,  kTurnoversTopic,    kViewDatabaseTopic,
    kDateOfGamesTopic,      kVigorishTopic,       kHomeFieldTopic,    kPreviousGamesTopic,
    kDeleteImportFileTopic, kLastYearsStatsTopic, kScreenColorsTopic, kCurrentSettingsTopic,
    kCalculatorTopic,       kCalendarTopic,       kDosAccessTopic,    kImportDataTopic,
    kStatisticsEntryTopic,  kGameWindowTopic,     kPickAndBetsTopic,  kDataCorrectTopic,
    kPrinterNotReadyTopic,  kGameListTopic,       kBowlListTopic,     kBowlTeamsTopic,
    kBowlTeamErrorTopic,    kMethodRecordTopic,   kViewReportsTopic,  kPrintReportsTopic,
    kBetsReportTopic,       kPicksReportTopic,    kYearToDateTopic,   kQuitTopic,
    kOwnRecordTopic};
static_assert(std::is_sorted(kHelpTopics.begin(), kHelpTopics.end()) &&
              std::adjacent_find(kHelpTopics.begin(), kHelpTopics.end()) == kHelpTopics.end());

}  // namespace gw
