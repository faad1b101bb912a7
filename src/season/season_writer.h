// Builds the bytes of the supplied season data files from plain records: the two season files,
// the team file and the help text with its index. The data tool and the tests' fixture builder
// write their files through these, and through BuildBowlsBytes (wagers/wager_files.h) and
// BuildScreenImage (season/screen_image.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "season/screen_image.h"
#include "season/season_file.h"
#include "season/team_files.h"

namespace gw {

struct SeasonImage {
  Season season = Season::kCurrent;
  // Element t (1-80): team t's games in week order; element 0 unused.
  std::array<std::vector<GameRecord>, 81> games;
  // Element w (1-15): the date of week w as YYMMDD (0 = blank); element 0 unused.
  std::array<std::int32_t, 16> weekDates{};
  // Element t (1-80): home-field advantage; current season only.
  std::array<std::int16_t, 81> homeField{};

  // Adds a game to the block of each of its database teams, keeping the blocks in week order.
  void AddGame(const GameRecord& game);
  // Adds one copy of a game to one team's block only (after any game of the same week), for
  // the two copies of a game whose statistics differ.
  void AddGameToBlock(int team, const GameRecord& game);
};

std::vector<std::uint8_t> BuildSeasonBytes(const SeasonImage& image);

struct TeamsImage {
  std::array<std::string, 138> names;  // element t (1-137); cut or padded to 14 characters
  std::array<std::int16_t, 81> conferences{};
};
std::vector<std::uint8_t> BuildTeamsBytes(const TeamsImage& teams);

struct HelpTopic {
  std::int16_t topic = 0;
  std::vector<std::string> lines;  // the topic's lines, its first two lines included
};
struct HelpFiles {
  std::vector<std::uint8_t> text;   // GRD.TXT
  std::vector<std::uint8_t> index;  // GRD.IDX
};
// Each topic's lines end in CR LF and the topic is closed by a line starting with "|".
HelpFiles BuildHelpFiles(const std::vector<HelpTopic>& topics);

}  // namespace gw
