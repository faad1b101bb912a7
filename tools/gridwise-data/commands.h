// The tool's three commands. `check` and `export` read the data files of the current directory
// through the program's own record layer.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace gw::data {

// One line per problem found in the data files of the current directory.
std::vector<std::string> CheckDataFiles();

// Writes the season of the current directory as sources into `outDir`, plus bets.csv and
// picks.csv, all of them or none (the old files stay whole); false with one message per problem
// otherwise.
bool ExportDataFiles(const std::filesystem::path& outDir, std::vector<std::string>& errors);

}  // namespace gw::data
