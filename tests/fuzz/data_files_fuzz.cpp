// Feeds arbitrary bytes to every reader of the data files: the first byte picks the file (0
// SCHED94C.DAT, 1 GRD1993.DAT, 2 TEAMS.DAT, 3 GRD.IDX, 4 bets, 5 picks, 6 BOWLS94.DAT, 7 the
// opening screen and the help text, 8 CONFIG.DAT), the rest is its content. No content may crash a
// reader or read outside its buffers.
#include <cstdint>

#include "domain/settings.h"
#include "fuzz_support.h"
#include "screens/opening_screen.h"
#include "season/screen_image.h"
#include "season/season_file.h"
#include "season/team_files.h"
#include "storage/text_file.h"
#include "wagers/wager_files.h"

namespace {

using gw::fuzz::WriteFile;

void ReadSeason(gw::Season season) {
  auto file = gw::SeasonFile::Open(season);
  if (!file) return;
  file->ReadWeekDates();
  for (int team = 0; team <= 81; ++team) {
    const int count = file->GameCount(team);
    for (int n = 1; n <= count && n <= 20; ++n) gw::SeenFrom(file->ReadGame(team, n), team);
    file->ReadHomeFieldAdvantage(team);
  }
  // A corrupt index lets a search walk tens of thousands of records: a few teams at the edges
  // keep the inputs fast.
  for (int team : {0, 1, 2, 79, 80, 81}) file->FindGameOfWeek(team, 7);
}

void ReadHelpText() {
  auto file = gw::TextFile::Open(gw::kHelpTextFile);
  if (!file) return;
  for (int line = 0; line < 100; ++line) file->ReadLine(512);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  gw::fuzz::Start(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t which = data[0] % 9;
  ++data;
  --size;
  const gw::fuzz::InScratch inScratch;
  switch (which) {
    case 0:
      WriteFile(gw::kCurrentSeasonFile, data, size);
      ReadSeason(gw::Season::kCurrent);
      break;
    case 1:
      WriteFile(gw::kPriorSeasonFile, data, size);
      ReadSeason(gw::Season::kPrior);
      break;
    case 2:
      WriteFile(gw::kTeamsFile, data, size);
      gw::ReadTeamNames();
      gw::ReadConferences();
      break;
    case 3:
      WriteFile(gw::kHelpIndexFile, data, size);
      gw::ReadHelpIndex();
      break;
    case 4:
      WriteFile("BETS94C.DAT", data, size);
      for (std::int64_t n = 0; n <= gw::BetFile::CountBets() + 1 && n < 50; ++n)
        gw::BetFile::ReadBet(n);
      gw::BetFile::WeekBetTotal(3);
      break;
    case 5:
      WriteFile("PICKS94C.DAT", data, size);
      for (std::int64_t n = 0; n <= gw::PickFile::CountPicks() + 1 && n < 50; ++n)
        gw::PickFile::ReadPick(n);
      break;
    case 6:
      WriteFile("BOWLS94.DAT", data, size);
      gw::BowlFile::ReadBowlNames();
      for (int b = 0; b <= 19; ++b) gw::BowlFile::ReadBowlGame(b);
      break;
    case 7:
      WriteFile(gw::kOpeningScreenFile, data, size);
      gw::LoadScreenImage(gw::kOpeningScreenFile);
      WriteFile(gw::kHelpTextFile, data, size);
      ReadHelpText();
      break;
    default: {
      WriteFile(gw::kSettingsFile, data, size);
      gw::Settings settings;
      gw::SettingsFile file;
      file.Load(settings);
      file.Save(settings);
      break;
    }
  }
  return 0;
}
