// Feeds arbitrary text to the CSV reader as the import and the sources use it. The first byte
// picks the reader: even, the text is an import file planned against the demo season (and, when
// the plan has no problem, imported into it, settling a side bet, a total bet and a pick on
// every game of week 11); odd, it is a table read with the columns its own header names, and
// every field is read as a number, as points and as a name. No text may crash either.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "domain/import.h"
#include "fuzz_support.h"
#include "season/season_file.h"
#include "season/team_files.h"
#include "storage/csv.h"
#include "storage/text_io.h"
#include "wagers/wager_files.h"

namespace {

namespace fs = std::filesystem;

// The data files an import reads and writes, as they were before any input ran.
std::map<std::string, std::string> pristine;
bool changed = true;

std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr,
                 "import_csv_fuzz: cannot read %s (set GRIDWISE_FUZZ_SEASON to a built season)\n",
                 file.c_str());
    std::abort();
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Restore() {
  for (const auto& [name, bytes] : pristine) gw::fuzz::WriteFile(name, bytes);
  changed = false;
}

// A side bet, a total bet and a pick on every game of week 11, still open.
void PlaceWagersOnWeek11() {
  constexpr int kWeek = 11;
  const auto season = gw::SeasonFile::Open(gw::Season::kCurrent);
  if (!season) std::abort();
  for (int team = 1; team <= gw::kDatabaseTeams; ++team) {
    const auto position = season->FindGameOfWeek(team, kWeek);
    if (!position) continue;
    const gw::GameRecord game = season->ReadGame(team, *position);
    if (game.home != team) continue;  // once per game: from its home team
    gw::BetRecord side;
    side.betWeek = kWeek;
    side.betType = gw::BetType::kSide;
    side.betTeam = game.home;
    side.betOpponent = game.visitor;
    side.betSide = gw::BetSide::kHome;
    side.betLineTenths = -35;
    side.betAmount = 110;
    side.betVigTenths = 100;
    gw::BetRecord total = side;
    total.betType = gw::BetType::kOver;
    total.betSide = gw::BetSide::kTotal;
    total.betLineTenths = 475;
    gw::BetFile::AppendBet(side);
    gw::BetFile::AppendBet(total);
    gw::PickFile::StorePick(kWeek, gw::PickDecision::kVisitor, game.visitor, game.home, 35, false,
                            4);
  }
}

void PlanAndImport(std::string_view text) {
  if (changed) Restore();
  gw::fuzz::WriteFile("results.csv", text);
  auto season = gw::SeasonFile::Open(gw::Season::kCurrent, true);
  if (!season) std::abort();
  const gw::ImportPlan plan = gw::PlanImport("results.csv", gw::ReadTeamNames(), *season);
  gw::ImportSummaryLines(plan);
  if (!plan.Ok()) return;
  changed = true;
  const gw::ImportOutcome outcome = gw::ApplyImport(plan, *season);
  gw::ImportOutcomeLines(plan, outcome);
}

void ReadEveryField(std::string_view text, std::size_t requiredColumns) {
  gw::fuzz::WriteFile("table.csv", text);
  // The columns the header names, so that the rows of any table are read.
  std::vector<std::string> columns;
  const std::string header(text.substr(0, text.find('\n')));
  if (const auto fields = gw::SplitCsv(header)) {
    for (const auto& f : *fields) columns.push_back(gw::Lower(gw::Trim(f)));
  }
  std::vector<std::string> errors;
  const auto table = gw::ReadCsvTable("table.csv", "table.csv", columns, errors, requiredColumns);
  if (!table) return;
  for (const gw::CsvRow& row : table->rows) {
    gw::CsvFields fields(*table, row, errors);
    for (std::size_t c = 0; c < table->columns.size(); ++c) {
      fields.Number(c, -99, 999, 0);
      fields.Points(c, -995, 995, "a spread", "NL", 1000);
      fields.Name(c, 14);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  gw::fuzz::Start(argc, argv);
  const char* given = std::getenv("GRIDWISE_FUZZ_SEASON");
  const fs::path season = given != nullptr && given[0] != '\0' ? given : GRIDWISE_FUZZ_SEASON;
  const std::string schedule = ReadWhole(season / gw::kCurrentSeasonFile);
  const std::string teams = ReadWhole(season / gw::kTeamsFile);
  const gw::fuzz::InScratch inScratch;
  gw::fuzz::WriteFile(gw::kCurrentSeasonFile, schedule);
  gw::fuzz::WriteFile(gw::kTeamsFile, teams);
  PlaceWagersOnWeek11();
  for (const char* name : {gw::kCurrentSeasonFile, gw::kBetFile, gw::kPickFile}) {
    pristine[name] = ReadWhole(name);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t which = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const gw::fuzz::InScratch inScratch;
  if (which % 2 == 0) {
    PlanAndImport(text);
  } else {
    ReadEveryField(text, (which / 2) % 16);
  }
  return 0;
}
