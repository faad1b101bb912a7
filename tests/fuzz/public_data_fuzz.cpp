// Feeds arbitrary text to the reader of the public data exports. The first byte picks what the
// rest is: a games, team-statistics or lines table alone (0-2), or all three at once (3),
// separated by NUL bytes, joined game by game and planned as a season after an empty one. No
// text may crash, and a season planned holds only what the season files can: database teams
// 1-80, weeks 1-15, spreads within the widest line or none.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "domain/public_data.h"
#include "domain/public_season.h"

namespace {

void Expect(bool holds) {
  if (!holds) __builtin_trap();
}

std::optional<gw::PublicTable> Table(std::string_view text, gw::PublicShape shape,
                                     std::vector<std::string>& problems) {
  return gw::ParsePublicTable(text, "input", shape, problems);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::string> problems;
  const int selector = data[0] % 4;
  if (selector < 3) {
    const auto table = Table(input, static_cast<gw::PublicShape>(selector), problems);
    Expect(table.has_value() || !problems.empty());
    if (table) {
      for (const auto& row : table->rows) Expect(row.fields.size() == table->columns.size());
    }
    return 0;
  }
  std::string_view parts[3];
  std::string_view rest = input;
  for (std::string_view& part : parts) {
    const std::size_t end = rest.find('\0');
    part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  const auto games = Table(parts[0], gw::PublicShape::kGames, problems);
  const auto stats = Table(parts[1], gw::PublicShape::kTeamStats, problems);
  const auto lines = Table(parts[2], gw::PublicShape::kLines, problems);
  if (!games || !stats || !lines) return 0;
  const auto season = gw::GatherPublicSeason(*games, *stats, &*lines, {}, problems);
  if (!season) {
    Expect(!problems.empty());
    return 0;
  }
  gw::PublicSeason prior;
  prior.year = season->year - 1;
  const auto plan = gw::PlanSeason(*season, prior, {}, problems);
  if (!plan) return 0;
  for (const gw::SeasonTeam& t : plan->teams) {
    Expect(t.number >= 1 && t.number <= gw::kAllTeams);
    Expect(t.number > gw::kDatabaseTeams || (t.conference >= 1 && t.conference <= 10));
  }
  for (const gw::SeasonGame& g : plan->current.games) {
    Expect(g.record.week >= 1 && g.record.week <= gw::kWeeks);
    Expect(g.record.visitor <= gw::kDatabaseTeams || g.record.home <= gw::kDatabaseTeams);
    Expect(g.record.spreadTenths == gw::kNoLine ||
           (g.record.spreadTenths >= -995 && g.record.spreadTenths <= 995));
  }
  return 0;
}
