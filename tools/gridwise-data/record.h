// `gridwise-data record`: the method's record replayed over a season, the sweep of the
// previous-games-used setting, the user's own record, and a chart of them.
#pragma once

#include <filesystem>

namespace gw::data {

struct RecordOptions {
  int seasonYear = 1994;  // 1994 (SCHED94C.DAT) or 1993 (GRD1993.DAT)
  int gamesUsed = 0;      // 4-11; 0: the directory's setting (11 without CONFIG.DAT)
  bool lastYearStats = false;
  bool csv = false;
  bool sweep = false;
  std::filesystem::path svgFile;  // empty: no chart
};

// Works on the data files of the current directory; prints to standard output. Answers the
// exit status.
int RunRecord(const RecordOptions& options);

}  // namespace gw::data
