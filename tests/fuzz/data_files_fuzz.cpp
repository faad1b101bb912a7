// Feeds arbitrary bytes to every reader of the data files: the first byte picks the file, the
// rest is its content. No content may crash a reader or read outside its buffers.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/console.h"
#include "screens/opening_screen.h"
#include "season/screen_image.h"
#include "season/season_file.h"
#include "season/team_files.h"
#include "storage/text_file.h"
#include "tui/screen.h"
#include "wagers/wager_files.h"

namespace {

// A machine with nothing attached: the readers only need the cell grid.
class NullConsole : public gw::Console {
 public:
  void Present() override {}
  bool ColorCapable() const override { return true; }
  std::string PollKey() override { return {}; }
  bool AltDown() override { return false; }
  std::uint32_t TickCount() override { return 0; }
  void WaitTicks(int) override {}
  gw::TimeOfDay Now() override { return {}; }
  gw::CalendarDate Today() override { return {}; }
  void Tone(int, int) override {}
  bool PrinterPutChar(std::uint8_t) override { return true; }
  gw::ShellRun RunShell() override { return {}; }
  [[noreturn]] void EndProgram(int status) override { std::exit(status); }
};

void WriteFile(const char* name, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void ReadSeason(gw::Season season) {
  auto file = gw::SeasonFile::Open(season);
  if (!file) return;
  file->ReadWeekDates();
  for (int team = 0; team <= 81; ++team) {
    const int count = file->GameCount(team);
    for (int n = 1; n <= count && n <= 20; ++n) gw::SeenFrom(file->ReadGame(team, n), team);
    file->FindGameOfWeek(team, 7);
    file->ReadHomeFieldAdvantage(team);
  }
}

void ReadHelpText() {
  auto file = gw::TextFile::Open(gw::kHelpTextFile);
  if (!file) return;
  for (int line = 0; line < 100; ++line) file->ReadLine(512);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static NullConsole console;
  gw::BindConsole(console);
  const auto dir =
      std::filesystem::temp_directory_path() / ("gridwise-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t which = data[0] % 8;
  ++data;
  --size;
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
    default:
      WriteFile(gw::kOpeningScreenFile, data, size);
      gw::LoadScreenImage(gw::kOpeningScreenFile);
      WriteFile(gw::kHelpTextFile, data, size);
      ReadHelpText();
      break;
  }
  return 0;
}
