// What building new data files over a season in use would throw away. The program writes the
// results entered or imported into SCHED94C.DAT, and keeps the bets and picks in BETS94C.DAT and
// PICKS94C.DAT, which a build leaves as they are: results the new season file lacks or changes
// is lost, and a bet or pick on a game the new files drop, or whose results they change, would
// stand against a game that is no longer the one it was placed and settled on.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sources.h"

namespace gw::data {

struct SeasonLoss {
  struct Kind {
    int count = 0;
    std::vector<std::string> games;  // the games concerned, in order, each named once
  };
  Kind results;      // games with statistics entered that the new files lack or change
  Kind openBets;     // bets still open on games the new files drop or change
  Kind settledBets;  // bets won, lost or pushed on such games
  Kind picks;        // picks on such games
  bool Any() const { return results.count + openBets.count + settledBets.count + picks.count > 0; }
};

// Compares the season of `dataDir` (nothing, when there is none) with the files `sources` build.
// nullopt, with the reason in `error`, when the season there cannot be read: what would be lost
// then cannot be told.
std::optional<SeasonLoss> WhatABuildWouldLose(const std::filesystem::path& dataDir,
                                              const SourceSet& sources, std::string& error);

// The loss told one line for each kind: its count and the first few games.
std::vector<std::string> SeasonLossLines(const SeasonLoss& loss);

}  // namespace gw::data
