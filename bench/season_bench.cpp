// A real season's sources made from the public data exports, as a user makes them each week:
// `gridwise-data season` on a full modern season and the season before (about 900 games each,
// generated here: 134 teams of the upper division in ten conferences, 100 of the lower, twelve
// regular-season games a team from week 0, the conference championships and 40 bowls; the
// games, the team statistics and three providers' lines; this season in CSV played through week
// 8, the season before in the services' JSON), then `gridwise-data build` of those sources. The
// pair must stay under a second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace gw {
namespace {

namespace fs = std::filesystem;

// Team indexes 0 to 133 are the upper division and 134 to 233 the lower; TeamName, ConferenceOf
// and the "fcs" classification all split on this count.
constexpr int kUpperTeams = 134;
constexpr int kLowerTeams = 100;
// Upper-division conference sizes in index order. They sum to 134, so each conference holds a run
// of consecutive teams starting at the sum of the sizes before it; conference 3, for example,
// starts at team 35.
constexpr int kConferenceSizes[10] = {18, 17, 16, 16, 14, 12, 12, 12, 10, 7};

// One scheduled game. Points are drawn for every game, but the writers emit them only when played
// is set.
struct Game {
  int id = 0, week = 0;
  bool postseason = false;
  int home = 0, away = 0;  // teams: 0-133 upper, 134-233 lower
  int homePoints = 0, awayPoints = 0;
  bool played = false;
};

// Upper teams are numbered from 1, and lower teams from 1 again, counted from kUpperTeams.
std::string TeamName(int team) {
  return team < kUpperTeams ? "University " + std::to_string(team + 1)
                            : "Lower State " + std::to_string(team - kUpperTeams + 1);
}

// Upper teams are placed by walking the running total of kConferenceSizes, so team 40 falls in
// conference 3 (teams 35 to 50). Lower teams go ten to a conference, so team 150 gives (150 - 134)
// / 10 + 1 = "Lower 2".
std::string ConferenceOf(int team) {
  if (team >= kUpperTeams) return "Lower " + std::to_string((team - kUpperTeams) / 10 + 1);
  int first = 0;
  for (int c = 0; c < 10; ++c) {
    if (team < first + kConferenceSizes[c]) return "Conference " + std::to_string(c + 1);
    first += kConferenceSizes[c];
  }
  // No upper-division index reaches this line, since the sizes add up to kUpperTeams.
  return "";
}

// A season's schedule: the lower division in week 0, eleven rounds of the circle method over the
// upper division, the championships, then the bowls; scores from a fixed sequence.
std::vector<Game> Schedule(int year, int playedThroughWeek) {
  // The schedule has 134 week-0 games, 11 rounds of 67, 10 championships and 40 bowls: 921 games.
  std::vector<Game> games;
  // Seeding from the year makes each season's scores the same on every run and different between
  // the two seasons.
  unsigned seed = static_cast<unsigned>(year);
  auto next = [&seed] {
    // A linear congruential step; the upper bits modulo 45 give 0 to 44 points, and the home side
    // gets 3 more, so 3 to 47.
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % 45);
  };
  auto add = [&](int week, int home, int away, bool postseason) {
    Game g;
    // Ids are unique across both seasons: the first game of 2026 is 20260001, and the first of
    // 2025 is 20250001.
    g.id = year * 10000 + static_cast<int>(games.size()) + 1;
    g.week = week;
    g.home = home;
    g.away = away;
    g.postseason = postseason;
    // Postseason games are never played whatever the week, so bowls get no points and no stats
    // rows.
    g.played = !postseason && week <= playedThroughWeek;
    g.homePoints = next() + 3;
    g.awayPoints = next();
    games.push_back(g);
  };
  // Week 0 pairs each upper team with lower team t % 100, so lower indexes 134 to 167 play twice
  // and the rest of the lower division once.
  for (int t = 0; t < kUpperTeams; ++t) add(0, t, kUpperTeams + t % kLowerTeams, false);
  std::vector<int> circle(kUpperTeams);
  for (int t = 0; t < kUpperTeams; ++t) circle[static_cast<std::size_t>(t)] = t;
  // Each round pairs position i with position 133 - i, 67 games, in weeks 2 to 12. Position 0
  // stays fixed while the rest turn, so no pairing repeats in eleven rounds, and circle[i] is
  // always the home side.
  for (int round = 1; round <= 11; ++round) {
    for (int i = 0; i < kUpperTeams / 2; ++i) {
      add(round + 1, circle[static_cast<std::size_t>(i)],
          circle[static_cast<std::size_t>(kUpperTeams - 1 - i)], false);
    }
    // Moves the last team to position 1 and shifts the others right, leaving team 0 in place.
    std::rotate(circle.begin() + 1, circle.end() - 1, circle.end());
  }
  // The first two teams of each conference meet in week 14. These are regular-season games, so
  // they are played only when playedThroughWeek reaches 14.
  for (int c = 0, first = 0; c < 10; first += kConferenceSizes[c], ++c)
    add(14, first, first + 1, false);
  // Forty bowls in week 1 pair team 2b with team 2b + 3, from 0 v 3 to 78 v 81. The writers date
  // them as week 17.
  for (int b = 0; b < 40; ++b) add(1, 2 * b, 2 * b + 3, true);
  return games;
}

// Rushing and net passing yards and turnovers from the score, so that every figure varies.
int Rush(const Game& g, bool home) {
  // Rushing grows with the side's own points, plus an id-based spread of 0 to 36.
  return 60 + (home ? g.homePoints : g.awayPoints) * 4 + g.id % 37;
}
int Pass(const Game& g, bool home) {
  // Passing grows with the opponent's points, so the side that scored less passes more.
  return 120 + (home ? g.awayPoints : g.homePoints) * 3 + g.id % 53;
}
int Turnovers(const Game& g, bool home) {
  // Ranges from 0 to 3; the two sides use offsets one apart, so their counts differ within a game.
  return (g.id + (home ? 1 : 2)) % 4;
}

// August 24 plus seven days a week. Week 2 of 2026 gives 2026-09-07, and the postseason's week 17
// gives 2026-12-21.
std::string DateOf(int year, int week) {
  // Week 0 on the last Saturday of August, or near it.
  const auto day = std::chrono::sys_days{std::chrono::year{year} / std::chrono::August / 24} +
                   std::chrono::days{7 * week};
  const std::chrono::year_month_day ymd{day};
  // The formatted date is 24 characters, within the 32 of the buffer.
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT19:30:00.000Z", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return text;
}

void WriteCsv(const fs::path& dir, int year, const std::vector<Game>& games) {
  const std::string y = std::to_string(year);
  // The names match the paths SeasonCommand passes for the current season.
  std::ofstream g(dir / ("games-" + y + ".csv")), s(dir / ("team-stats-" + y + ".csv")),
      l(dir / ("lines-" + y + ".csv"));
  g << "id,season,week,season_type,start_date,neutral_site,conference_game,attendance,venue_id,"
       "venue,home_id,home_team,home_conference,home_division,home_points,home_post_win_prob,"
       "away_id,away_team,away_conference,away_division,away_points,away_post_win_prob,notes\n";
  s << "game_id,school,conference,home_away,opponent,points,total_yards,rushing_yards,"
       "net_passing_yards,turnovers,first_downs,penalties\n";
  l << "id,season,week,home_team,away_team,provider,spread,spread_open,over_under,"
       "over_under_open\n";
  for (const Game& x : games) {
    const bool lower = x.away >= kUpperTeams;
    // An unplayed game leaves both points fields empty. The home side is always written as "fbs",
    // and the away side as "fcs" when it is a lower team.
    g << x.id << ',' << y << ',' << x.week << ',' << (x.postseason ? "postseason" : "regular")
      << ',' << DateOf(year, x.postseason ? 17 : x.week) << ",false,true,50000,1,Stadium," << x.home
      << ',' << TeamName(x.home) << ',' << ConferenceOf(x.home) << ",fbs,"
      << (x.played ? std::to_string(x.homePoints) : "") << ",0.5," << x.away << ','
      << TeamName(x.away) << ',' << ConferenceOf(x.away) << ',' << (lower ? "fcs" : "fbs") << ','
      << (x.played ? std::to_string(x.awayPoints) : "") << ",0.5,"
      << (x.postseason ? "Number " + std::to_string(x.id % 100) + " Bowl" : "") << '\n';
    // A played game gets two stats rows, home first, with total yards as rushing plus passing.
    if (x.played) {
      for (const bool home : {true, false}) {
        s << x.id << ',' << TeamName(home ? x.home : x.away) << ','
          << ConferenceOf(home ? x.home : x.away) << ',' << (home ? "home" : "away") << ','
          << TeamName(home ? x.away : x.home) << ',' << (home ? x.homePoints : x.awayPoints) << ','
          << Rush(x, home) + Pass(x, home) << ',' << Rush(x, home) << ',' << Pass(x, home) << ','
          << Turnovers(x, home) << ",20,5\n";
      }
    }
    // Every game gets three line rows, played or not. For game 20260007 the spread is -7.5 and the
    // total 47.5, with openers of -3 and 45.
    for (const char* provider : {"consensus", "Book One", "Book Two"}) {
      l << x.id << ',' << y << ',' << x.week << ',' << TeamName(x.home) << ',' << TeamName(x.away)
        << ',' << provider << ",-" << (x.id % 20) << ".5,-3,4" << (x.id % 10) << ".5,45\n";
    }
  }
}

void WriteJson(const fs::path& dir, int year, const std::vector<Game>& games) {
  const std::string y = std::to_string(year);
  std::ofstream g(dir / ("games-" + y + ".json")), s(dir / ("team-stats-" + y + ".json")),
      l(dir / ("lines-" + y + ".json"));
  g << "[\n";
  s << "[\n";
  l << "[\n";
  // The stats array holds only played games, so its last element is not known ahead of time; the
  // separator goes before each element after the first instead.
  bool firstStats = true;
  for (std::size_t i = 0; i < games.size(); ++i) {
    const Game& x = games[i];
    // The games and lines arrays have one element per game, so all but the last are followed by a
    // comma.
    const char* comma = i + 1 < games.size() ? ",\n" : "\n";
    g << "  {\"id\": " << x.id << ", \"season\": " << y << ", \"week\": " << x.week
      << ", \"seasonType\": \"" << (x.postseason ? "postseason" : "regular")
      << "\", \"startDate\": \"" << DateOf(year, x.postseason ? 17 : x.week)
      << "\", \"neutralSite\": false,\n   \"homeTeam\": \"" << TeamName(x.home)
      << "\", \"homeConference\": \"" << ConferenceOf(x.home)
      << "\", \"homePoints\": " << (x.played ? std::to_string(x.homePoints) : "null")
      << ",\n   \"awayTeam\": \"" << TeamName(x.away) << "\", \"awayConference\": \""
      << ConferenceOf(x.away) << "\", \"awayClassification\": \""
      << (x.away >= kUpperTeams ? "fcs" : "fbs")
      << "\", \"awayPoints\": " << (x.played ? std::to_string(x.awayPoints) : "null") << "}"
      << comma;
    if (x.played) {
      s << (firstStats ? "" : ",\n") << "  {\"id\": " << x.id << ", \"teams\": [";
      firstStats = false;
      for (const bool home : {true, false}) {
        s << (home ? "\n" : ",\n") << "    {\"school\": \"" << TeamName(home ? x.home : x.away)
          << "\", \"homeAway\": \"" << (home ? "home" : "away")
          << "\", \"points\": " << (home ? x.homePoints : x.awayPoints) << ", \"stats\": [\n"
          << "      {\"category\": \"totalYards\", \"stat\": \"" << Rush(x, home) + Pass(x, home)
          << "\"},\n      {\"category\": \"rushingYards\", \"stat\": \"" << Rush(x, home)
          << "\"},\n      {\"category\": \"netPassingYards\", \"stat\": \"" << Pass(x, home)
          << "\"},\n      {\"category\": \"turnovers\", \"stat\": \"" << Turnovers(x, home)
          << "\"},\n      {\"category\": \"firstDowns\", \"stat\": \"20\"}]}";
      }
      s << "]}";
    }
    l << "  {\"id\": " << x.id << ", \"season\": " << y << ", \"week\": " << x.week
      << ", \"homeTeam\": \"" << TeamName(x.home) << "\", \"awayTeam\": \"" << TeamName(x.away)
      << "\", \"lines\": [";
    bool firstLine = true;
    for (const char* provider : {"consensus", "Book One", "Book Two"}) {
      l << (firstLine ? "" : ", ") << "{\"provider\": \"" << provider << "\", \"spread\": -"
        << (x.id % 20) << ".5, \"overUnder\": 4" << (x.id % 10) << ".5}";
      firstLine = false;
    }
    l << "]}" << comma;
  }
  g << "]\n";
  // The last stats element ends without a newline, so the close adds one.
  s << "\n]\n";
  l << "]\n";
}

class PublicSeasonDirectory {
 public:
  PublicSeasonDirectory() {
    char pattern[] = "/tmp/gridwise-bench-season-XXXXXX";
    // mkdtemp replaces the X's and creates the directory, giving each run a directory of its own.
    path_ = mkdtemp(pattern);
    current_ = Schedule(2026, 9);  // through the data's week 8
    WriteCsv(path_, 2026, current_);
    // A playedThroughWeek of 99 passes every week, so all regular-season games of 2025,
    // championships included, have scores; the bowls still do not.
    WriteJson(path_, 2025, Schedule(2025, 99));
  }
  // Removes the sources, the built data and the generated files together.
  ~PublicSeasonDirectory() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }
  // The current season's game count, 921 with this schedule.
  std::size_t Games() const { return current_.size(); }

  std::string SeasonCommand(const fs::path& out) const {
    const std::string p = path_.string() + "/";
    // The output path is quoted for the shell, and the tool's output is discarded so that it does
    // not mix with the benchmark's report.
    return std::string(GRIDWISE_BINARY_DIR) + "/gridwise-data season --games " + p +
           "games-2026.csv --stats " + p + "team-stats-2026.csv --lines " + p +
           "lines-2026.csv --prior-games " + p + "games-2025.json --prior-stats " + p +
           "team-stats-2025.json --prior-lines " + p + "lines-2025.json '" + out.string() +
           "' > /dev/null 2>&1";
  }
  std::string BuildCommand(const fs::path& sources, const fs::path& data) const {
    return std::string(GRIDWISE_BINARY_DIR) + "/gridwise-data build '" + sources.string() + "' '" +
           data.string() + "' > /dev/null 2>&1";
  }

 private:
  fs::path path_;
  std::vector<Game> current_;
};

// `season` alone, and `season` followed by `build` into a new directory, each run as the user
// runs them.
void BM_SeasonFromPublicData(benchmark::State& state) {
  const PublicSeasonDirectory dir;
  // Argument 0 times `season` alone, and argument 1 times `season` followed by `build`.
  const bool andBuild = state.range(0) == 1;
  const fs::path sources = dir.Path() / "sources";
  const fs::path data = dir.Path() / "data";
  for (auto _ : state) {
    // Clears the previous iteration's output outside the timed part, so every timed run writes
    // into directories that do not yet exist.
    state.PauseTiming();
    fs::remove_all(sources);
    fs::remove_all(data);
    state.ResumeTiming();
    // `build` runs only after `season` has succeeded. Any nonzero exit skips the benchmark with an
    // error.
    if (std::system(dir.SeasonCommand(sources).c_str()) != 0 ||
        (andBuild && std::system(dir.BuildCommand(sources, data).c_str()) != 0)) {
      state.SkipWithError("season or build failed");
      return;
    }
  }
  state.counters["games_this_season"] = static_cast<double>(dir.Games());
  state.SetLabel(andBuild ? "season + build" : "season");
}
// Real time is used because the work runs in child processes, whose time the default CPU-time
// measure of this process would not count.
BENCHMARK(BM_SeasonFromPublicData)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace gw
