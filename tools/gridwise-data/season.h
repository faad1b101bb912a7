// `gridwise-data season`: the sources of a season made from the public college-football data
// exports (games, team game statistics and lines) of that season and the season before, ready
// for `build`.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace gw::data {

struct SeasonOptions {
  std::filesystem::path games, stats, lines;  // lines: empty when not given
  std::filesystem::path priorGames, priorStats, priorLines;
  std::vector<std::string> conferences;  // empty: the largest that fit
  std::string provider;                  // empty: the preference list
  std::filesystem::path names;           // empty: no names of the user's own
  std::filesystem::path outDir;
};

// Reads the exports, writes the sources into outDir all together or not at all, and tells what
// was made on standard output and what was approximated on standard error. Answers the exit
// status: 0, or 1 with every problem told (each with its file, line and column) and nothing
// written.
int MakeSeasonSources(const SeasonOptions& options);

}  // namespace gw::data
