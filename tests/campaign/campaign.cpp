// The corrupt-data campaign: the real program, built with the sanitizers, started on many
// corrupted copies of the demo season and walked through every view, a pick, a data entry, an
// import, the method's record and every report, then F10, Y. Each run is classified as ok, a
// refusal at start-up (an error box and status 1, which corrupt data may rightly earn), a crash,
// a hang or a sanitizer report. Failing directories are kept, with the seed and the damage done,
// for reproduction:
//
//   gridwise_campaign --program build-asan/gridwise --data-tool build-asan/gridwise-data
//                     --demo data/demo --out build-asan/campaign [--dirs 200] [--seed 1]
//                     [--only SEED] [--jobs 2] [--keep 1] [--damage-only 1]
//
// Every corruption is drawn from a random generator seeded with the directory's seed, so
// `--only SEED` rebuilds and replays exactly the directory that failed (with the same standard
// library); `--keep 1` keeps every directory with its transcript (each key, its time and the
// bytes it drew), and `--damage-only 1` only makes the directories and prints their damage.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pseudo_terminal.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// ---------------------------------------------------------------------------------------------
// The keys, as an xterm-256color terminal in keypad mode sends them.

std::string KeyBytes(const std::string& name) {
  static const std::vector<std::pair<std::string, std::string>> kNamed = {
      {"Enter", "\r"},     {"Esc", "\x1b"},     {"Up", "\x1bOA"},   {"Down", "\x1bOB"},
      {"Right", "\x1bOC"}, {"Left", "\x1bOD"},  {"Home", "\x1bOH"}, {"End", "\x1bOF"},
      {"PgUp", "\x1b[5~"}, {"PgDn", "\x1b[6~"}, {"F1", "\x1bOP"},   {"F10", "\x1b[21~"},
  };
  for (const auto& [n, bytes] : kNamed) {
    if (n == name) return bytes;
  }
  if (name.size() == 3 && name.rfind("M-", 0) == 0) return std::string("\x1b") + name[2];
  return {};
}

// One step of the walk: its name, its keys, blank-separated, and a text its screen shows on the
// clean season (null when none is distinctive), by which the run tells how far it got. "Down*5"
// repeats a key; a token in quotes is typed a character at a time; a bare character is itself.
struct Step {
  const char* name;
  const char* keys;
  const char* marker;
};

const std::vector<Step>& Walk() {
  static const std::vector<Step> kWalk = {
      {"welcome", "x", nullptr},
      {"help", "M-d Home F1 PgDn End Esc Esc", nullptr},
      {"week 11", "M-s Home Enter End Up*5 Enter Esc", "Bowls"},
      {"missing data", "M-d Home m Enter Esc Esc Esc", nullptr},
      {"1994 schedules", "M-d Home t Enter Home Enter Enter Esc End Enter Esc Esc Esc Esc",
       "1994 Schedule For"},
      {"1993 schedules", "M-d Home t Enter End Enter Enter Esc Esc Esc Esc", "1993 Schedule For"},
      {"turnovers", "M-d Home t t Enter Enter Esc End Enter Esc Esc Esc", "Avg GA"},
      {"view database", "M-d Home v Enter Enter PgDn Esc End Enter Esc Esc Esc", "Database For"},
      {"pick",
       "M-p Home Enter Enter '21' Enter '45.' Enter '10' Enter y y 1 1 '50' Enter y n Esc Esc",
       "Enter The Spread"},
      {"data entry",
       "M-d Home Enter Down Enter Enter '180' Enter '220' Enter '140' Enter '250' Enter '28' Enter "
       "'21' Enter '1' Enter '2' Enter y Esc Esc Esc",
       "Data For:"},
      {"import", "M-d Home i Enter Enter y x Esc Esc", "Import Of"},
      {"method record", "M-p Home m Enter PgDn End Esc Esc", "Break-even"},
      {"report bets", "M-r Home Enter Home Enter PgDn End Esc Esc", "Bets For Weekend"},
      {"report picks", "M-r Home Enter Home Down Enter PgDn End Esc Esc", "Picks For Weekend"},
      {"report ytd bets", "M-r Home Enter Home Down*2 Enter PgDn End Esc Esc", "Lost         Vig"},
      {"report my record", "M-r Home Enter Home Down*3 Enter PgDn End Esc Esc", "Your Record"},
      {"report method", "M-r Home Enter Home Down*4 Enter PgDn End Esc Esc", "Break-even"},
      // The bowls' week: a pick and a bet on the first bowl, and the week's bets.
      {"bowl pick",
       "M-s Home Enter End Enter Esc M-p Home Enter Enter '3' Enter '40' Enter '10' Enter y y 1 1 "
       "'20' Enter y n Esc Esc",
       "Enter The Spread"},
      {"bowl bets report", "M-r Home Enter Home Enter PgDn End Esc Esc", "Bets For Weekend"},
      {"quit", "F10 y", "Exit Program"},
  };
  return kWalk;
}

std::vector<std::string> Keys(const std::string& text) {
  std::vector<std::string> keys;
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    if (token.size() >= 2 && token.front() == '\'' && token.back() == '\'') {
      for (char c : token.substr(1, token.size() - 2)) keys.emplace_back(1, c);
      continue;
    }
    int times = 1;
    if (const auto star = token.find('*'); star != std::string::npos && star > 0) {
      times = std::atoi(token.c_str() + star + 1);
      token.resize(star);
    }
    const std::string bytes = token.size() == 1 ? token : KeyBytes(token);
    if (bytes.empty()) {
      std::cerr << "unknown key " << token << "\n";
      std::exit(2);
    }
    for (int i = 0; i < times; ++i) keys.push_back(bytes);
  }
  return keys;
}

// ---------------------------------------------------------------------------------------------
// The damage.

using Bytes = std::vector<std::uint8_t>;
using Random = std::mt19937_64;

Bytes ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
void WriteAll(const fs::path& p, const Bytes& b) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}
void PutI16(Bytes& b, std::size_t at, int value) {
  if (at + 2 > b.size()) return;
  b[at] = static_cast<std::uint8_t>(value & 0xff);
  b[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xff);
}
void PutI32(Bytes& b, std::size_t at, std::int64_t value) {
  for (int i = 0; i < 4 && at + static_cast<std::size_t>(i) < b.size(); ++i) {
    b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xff);
  }
}
long Pick(Random& r, long lo, long hi) {
  return std::uniform_int_distribution<long>(lo, hi)(r);
}
template <typename T, std::size_t N>
T PickOf(Random& r, const T (&values)[N]) {
  return values[static_cast<std::size_t>(Pick(r, 0, static_cast<long>(N) - 1))];
}

const char* const kDataFiles[] = {"SCHED94C.DAT", "GRD1993.DAT", "TEAMS.DAT",         "GRD.IDX",
                                  "GRD.TXT",      "GRD-OPN.DAT", "BOWLS94.DAT",       "BETS94C.DAT",
                                  "PICKS94C.DAT", "CONFIG.DAT",  "week11-results.csv"};
const char* const kSeasonFiles[] = {"SCHED94C.DAT", "GRD1993.DAT"};
// Values that break a count, an index or a range.
const int kNastyI16[] = {32767, -32768, -1, 0, 30000, -30000, 1000, 5000, 16384, 255, 256};
const int kNastyTeams[] = {0, -1, 81, 82, 137, 138, 255, 1000, 32767, -32768};
const int kNastyWeeks[] = {0, -1, 16, 17, 31, 99, 255, 32767, -32768};
const int kNastyConferences[] = {0, -1, 11, 12, 255, 32767, -32768};

class Damage {
 public:
  Damage(const fs::path& dir, Random& r) : dir_(dir), r_(r) {}
  std::string Log() const { return log_.str(); }

  // A file cut at a random point; the season files half the time inside their header.
  void Truncate() {
    const std::string name = PickOf(r_, kDataFiles);
    Bytes b = ReadAll(dir_ / name);
    if (b.empty()) return;
    const bool inHeader = (name == "SCHED94C.DAT" || name == "GRD1993.DAT") && Pick(r_, 0, 1);
    const long last = inHeader ? std::min<long>(432, static_cast<long>(b.size()) - 1)
                               : static_cast<long>(b.size()) - 1;
    const long size = Pick(r_, 0, last);
    b.resize(static_cast<std::size_t>(size));
    WriteAll(dir_ / name, b);
    log_ << "truncate " << name << " to " << size << " bytes\n";
  }

  void RandomBytes() {
    const int ranges = static_cast<int>(Pick(r_, 1, 4));
    for (int i = 0; i < ranges; ++i) {
      const std::string name = PickOf(r_, kDataFiles);
      Bytes b = ReadAll(dir_ / name);
      if (b.empty()) continue;
      const long at = Pick(r_, 0, static_cast<long>(b.size()) - 1);
      const long length = std::min<long>(Pick(r_, 0, 3) == 0 ? Pick(r_, 1, 2000) : Pick(r_, 1, 32),
                                         static_cast<long>(b.size()) - at);
      for (long k = 0; k < length; ++k)
        b[static_cast<std::size_t>(at + k)] = static_cast<std::uint8_t>(r_());
      WriteAll(dir_ / name, b);
      log_ << "random bytes " << name << " [" << at << ", +" << length << ")\n";
    }
  }

  // Huge and negative entries of a season's team index, or of the help index's offsets.
  void BadIndex() {
    const int entries = static_cast<int>(Pick(r_, 1, 3));
    for (int i = 0; i < entries; ++i) {
      if (Pick(r_, 0, 3) == 0) {
        Bytes b = ReadAll(dir_ / "GRD.IDX");
        const long count = static_cast<long>(b.size() / 6);
        if (count == 0) continue;
        const long entry = Pick(r_, 0, count - 1);
        const std::int64_t offsets[] = {-1, -100000, 0x7fffffff, 0x40000000, 1000000, 24863};
        const std::int64_t offset = PickOf(r_, offsets);
        PutI32(b, static_cast<std::size_t>(6 * entry), offset);
        if (Pick(r_, 0, 1))
          PutI16(b, static_cast<std::size_t>(6 * entry + 4), PickOf(r_, kNastyI16));
        WriteAll(dir_ / "GRD.IDX", b);
        log_ << "help index entry " << entry << " offset " << offset << "\n";
        continue;
      }
      const std::string name = PickOf(r_, kSeasonFiles);
      Bytes b = ReadAll(dir_ / name);
      if (Pick(r_, 0, 5) == 0) {
        // Every other team's block as wide as it can be: the slowest search of a week's games.
        for (int team = 1; team <= 81; ++team)
          PutI16(b, static_cast<std::size_t>(2 * (team - 1)), team % 2 == 1 ? -32768 : 32767);
        WriteAll(dir_ / name, b);
        log_ << "index " << name << " alternating -32768 and 32767\n";
        continue;
      }
      if (Pick(r_, 0, 2) == 0) {
        // The widest block an index can give: 65,535 games for one team, the first two teams
        // (those the walk opens) most often.
        const long team = Pick(r_, 0, 1) ? Pick(r_, 1, 2) : Pick(r_, 1, 80);
        PutI16(b, static_cast<std::size_t>(2 * (team - 1)), -32768);
        PutI16(b, static_cast<std::size_t>(2 * team), 32767);
        WriteAll(dir_ / name, b);
        log_ << "index " << name << " team " << team << " from -32768 to 32767\n";
        continue;
      }
      const long team = Pick(r_, 1, 81);
      const int value = PickOf(r_, kNastyI16);
      PutI16(b, static_cast<std::size_t>(2 * (team - 1)), value);
      WriteAll(dir_ / name, b);
      log_ << "index " << name << " team " << team << " = " << value << "\n";
    }
  }

  // Team and week numbers out of range in game, bowl, bet and pick records, and conference
  // numbers out of range in the team file. Half the season's records hit are week 11's, which
  // the walk's pick, data entry and import all read.
  void OutOfRange() {
    const int records = static_cast<int>(Pick(r_, 1, 12));
    for (int i = 0; i < records; ++i) {
      struct Target {
        const char* file;
        std::size_t header, size, week, team1, team2;
      };
      static const Target kTargets[] = {
          {"SCHED94C.DAT", 432, 24, 0, 2, 12}, {"SCHED94C.DAT", 432, 24, 0, 2, 12},
          {"GRD1993.DAT", 264, 24, 0, 2, 12},  {"BOWLS94.DAT", 216, 24, 0, 2, 12},
          {"BETS94C.DAT", 0, 22, 0, 6, 10},    {"PICKS94C.DAT", 0, 20, 0, 4, 6},
          {"TEAMS.DAT", 0, 2, 0, 0, 0},
      };
      const Target& t = PickOf(r_, kTargets);
      Bytes b = ReadAll(dir_ / t.file);
      if (b.size() < t.header + t.size) continue;
      const long count = static_cast<long>((b.size() - t.header) / t.size);
      long record = Pick(r_, 0, count - 1);
      if (std::string(t.file) == "TEAMS.DAT") {
        record = Pick(r_, 0, 79);
        const int value = PickOf(r_, kNastyConferences);
        PutI16(b, static_cast<std::size_t>(2 * record), value);
        WriteAll(dir_ / t.file, b);
        log_ << "conference of team " << record + 1 << " = " << value << "\n";
        continue;
      }
      if (std::string(t.file) == "SCHED94C.DAT" && Pick(r_, 0, 1)) {
        std::vector<long> week11;
        for (long n = 0; n < count; ++n) {
          const std::size_t at = t.header + t.size * static_cast<std::size_t>(n);
          if (b[at] == 11 && b[at + 1] == 0) week11.push_back(n);
        }
        if (!week11.empty())
          record =
              week11[static_cast<std::size_t>(Pick(r_, 0, static_cast<long>(week11.size()) - 1))];
      }
      const std::size_t at = t.header + t.size * static_cast<std::size_t>(record);
      const long field = Pick(r_, 0, 2);
      const std::size_t offset = field == 0 ? t.week : field == 1 ? t.team1 : t.team2;
      const int value = field == 0 ? PickOf(r_, kNastyWeeks) : PickOf(r_, kNastyTeams);
      PutI16(b, at + offset, value);
      WriteAll(dir_ / t.file, b);
      log_ << "record " << t.file << " #" << record << " " << (field == 0 ? "week" : "team") << " @"
           << offset << " = " << value << "\n";
    }
  }

  // Week dates no calendar has: month 13, day 0, letters, blanks, minus signs.
  void BadDates() {
    static const char* const kDates[] = {"999999", "941399", "940000",
                                         "940231", "000000", "      ",
                                         "-1-1-1", "9412 1", "\xff\xff\xff\xff\xff\xff",
                                         "94009x", "001301"};
    const int dates = static_cast<int>(Pick(r_, 1, 4));
    for (int i = 0; i < dates; ++i) {
      const bool current = Pick(r_, 0, 2) != 0;
      const char* name = current ? "SCHED94C.DAT" : "GRD1993.DAT";
      Bytes b = ReadAll(dir_ / name);
      const long week = Pick(r_, 1, 15);
      const std::size_t at = (current ? 324 : 162) + 6 * static_cast<std::size_t>(week - 1);
      const std::string date = PickOf(r_, kDates);
      for (std::size_t k = 0; k < 6 && at + k < b.size(); ++k)
        b[at + k] = static_cast<std::uint8_t>(date[k]);
      WriteAll(dir_ / name, b);
      log_ << "date of week " << week << " in " << name << " = '" << date << "'\n";
    }
  }

  // Extreme figures: statistics, spreads, home-field advantages, bet amounts and vigorish,
  // pick fields.
  void ExtremeFigures() {
    const int fields = static_cast<int>(Pick(r_, 2, 10));
    for (int i = 0; i < fields; ++i) {
      struct Target {
        const char* file;
        std::size_t header, size;
        std::vector<std::size_t> offsets;
      };
      static const Target kTargets[] = {
          {"SCHED94C.DAT", 432, 24, {4, 6, 8, 10, 14, 16, 18, 20, 22}},
          {"GRD1993.DAT", 264, 24, {4, 6, 8, 10, 14, 16, 18, 20, 22}},
          {"SCHED94C.DAT", 162, 2, {0}},  // home-field advantages
          {"BETS94C.DAT", 0, 22, {2, 4, 8, 12, 14, 16, 18, 20}},
          {"PICKS94C.DAT", 0, 20, {2, 8, 10, 12, 14, 16, 18}},
          {"BOWLS94.DAT", 216, 24, {4, 6, 8, 10, 14, 16, 18, 20, 22}},
      };
      const Target& t = PickOf(r_, kTargets);
      Bytes b = ReadAll(dir_ / t.file);
      if (b.size() < t.header + t.size) continue;
      long count = static_cast<long>((b.size() - t.header) / t.size);
      if (t.size == 2) count = 80;
      const long record = Pick(r_, 0, count - 1);
      const std::size_t offset =
          t.offsets[static_cast<std::size_t>(Pick(r_, 0, static_cast<long>(t.offsets.size()) - 1))];
      const int value = PickOf(r_, kNastyI16);
      PutI16(b, t.header + t.size * static_cast<std::size_t>(record) + offset, value);
      WriteAll(dir_ / t.file, b);
      log_ << "figure " << t.file << " #" << record << " @" << offset << " = " << value << "\n";
    }
  }

  void GarbageConfig(long length) {
    Bytes b(static_cast<std::size_t>(length));
    for (auto& c : b) c = static_cast<std::uint8_t>(r_());
    WriteAll(dir_ / "CONFIG.DAT", b);
    log_ << "garbage CONFIG.DAT of " << length << " bytes\n";
  }

  void Missing() {
    const std::string name = PickOf(r_, kDataFiles);
    fs::remove(dir_ / name);
    log_ << "remove " << name << "\n";
  }

  void Empty() {
    const std::string name = PickOf(r_, kDataFiles);
    WriteAll(dir_ / name, {});
    log_ << "empty " << name << "\n";
  }

 private:
  fs::path dir_;
  Random& r_;
  std::ostringstream log_;
};

// The kinds of damage take turns; every odd directory also gets a garbage CONFIG.DAT, its length
// walking through 0..40.
std::string Corrupt(const fs::path& dir, std::uint64_t seed) {
  Random r(seed);
  Damage d(dir, r);
  const int kind = static_cast<int>(seed % 9);
  auto one = [&](int k) {
    switch (k) {
      case 0:
        d.Truncate();
        break;
      case 1:
        d.RandomBytes();
        break;
      case 2:
        d.BadIndex();
        break;
      case 3:
        d.OutOfRange();
        break;
      case 4:
        d.BadDates();
        break;
      case 5:
        d.ExtremeFigures();
        break;
      case 6:
        d.Missing();
        break;
      case 7:
        d.Empty();
        break;
      default:
        break;
    }
  };
  if (kind == 8) {
    const int n = static_cast<int>(Pick(r, 2, 4));
    for (int i = 0; i < n; ++i) one(static_cast<int>(Pick(r, 0, 5)));
  } else {
    one(kind);
  }
  if (seed % 2 == 1) d.GarbageConfig(static_cast<long>((seed / 2) % 41));
  return d.Log();
}

// ---------------------------------------------------------------------------------------------
// A run of the program on a directory.

enum class Outcome { kOk, kRefused, kCrash, kHang, kSanitizer };
const char* OutcomeName(Outcome o) {
  switch (o) {
    case Outcome::kOk:
      return "ok";
    case Outcome::kRefused:
      return "refused at start-up";
    case Outcome::kCrash:
      return "CRASH";
    case Outcome::kHang:
      return "HANG";
    case Outcome::kSanitizer:
      return "SANITIZER";
  }
  return "?";
}

struct Options {
  std::string program, dataTool, demo, out;
  int dirs = 200;
  std::uint64_t firstSeed = 1;
  long only = -1;
  int jobs = 1;
  bool keep = false;        // keep every directory, not only the failing ones
  bool damageOnly = false;  // make the directories and print their damage, run nothing
  int stepMs = 30000;       // a key the program has not settled after by then is a hang
  int exitMs = 20000;       // after F10, Y
};

struct RunResult {
  Outcome outcome = Outcome::kOk;
  long keys = 0;
  int reached = 0, markers = 0;  // the walk's screens seen, of those it looks for
  std::string detail;
};

class Run {
 public:
  Run(const Options& o, const fs::path& runDir) : o_(o), runDir_(runDir) {}

  RunResult Go() {
    RunResult result;
    gw::test::PseudoTerminal pty(80, 25);
    if (!pty.Open()) return Fail(result, Outcome::kCrash, "no pseudo-terminal");
    pid_ = Start(pty);
    if (pid_ < 0) return Fail(result, Outcome::kCrash, "fork failed");
    std::ofstream transcript(runDir_ / "transcript.txt");
    // The first frame, then the walk, a key at a time, each given time to settle.
    Settle(pty, 3000);
    bool exited = false;
    for (const Step& step : Walk()) {
      transcript << "step " << step.name << "\n";
      stepOutput_.clear();
      for (const std::string& key : Keys(step.keys)) {
        if (Exited()) {
          exited = true;
          break;
        }
        pty.Type(key);
        ++result.keys;
        const auto sent = Clock::now();
        const bool settled = Settle(pty, o_.stepMs);
        transcript
            << "  key " << Printable(key) << " "
            << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count()
            << " ms, " << lastBytes_ << " bytes\n";
        if (!settled) {
          Kill();
          return Fail(result, Outcome::kHang,
                      std::string("no rest after a key of step '") + step.name + "'");
        }
        // A bare Esc must reach the program alone, or the next key would make an Alt key of it.
        if (key == "\x1b") std::this_thread::sleep_for(std::chrono::milliseconds(30));
      }
      if (step.marker != nullptr) {
        ++result.markers;
        const bool seen = stepOutput_.find(step.marker) != std::string::npos;
        if (seen) ++result.reached;
        transcript << (seen ? "  reached " : "  NOT reached ") << step.marker << "\n";
      }
      if (exited) break;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(o_.exitMs);
    while (!Exited() && Clock::now() < deadline) pty.Drain(20);
    if (!Exited()) {
      Kill();
      return Fail(result, Outcome::kHang, "no exit after F10, Y");
    }
    return Classify(result);
  }

 private:
  RunResult& Fail(RunResult& r, Outcome o, const std::string& detail) {
    r.outcome = o;
    r.detail = detail;
    if (o != Outcome::kSanitizer) {
      if (const std::string summary = SanitizerSummary(); !summary.empty()) {
        r.outcome = Outcome::kSanitizer;
        r.detail += "; " + summary;
      }
    }
    return r;
  }

  pid_t Start(gw::test::PseudoTerminal& pty) {
    // Everything the child needs is made before the fork: after it, only system calls.
    const std::string data = (runDir_ / "data").string();
    const std::string errors = (runDir_ / "stderr.txt").string();
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string var = *e;
      const std::string name = var.substr(0, var.find('='));
      if (name != "TERM" && name != "LC_ALL" && name != "NO_COLOR" && name != "ESCDELAY" &&
          name != "ASAN_OPTIONS" && name != "UBSAN_OPTIONS" && name != "GRIDWISE_PRINTER") {
        env.push_back(var);
      }
    }
    env.push_back("TERM=xterm-256color");
    env.push_back("LC_ALL=C.UTF-8");
    env.push_back("GRIDWISE_PRINTER=PRINTER.TXT");
    env.push_back("ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:exitcode=86:log_path=" +
                  (runDir_ / "asan").string());
    env.push_back("UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=87:log_path=" +
                  (runDir_ / "ubsan").string());
    std::vector<char*> envp;
    for (std::string& var : env) envp.push_back(var.data());
    envp.push_back(nullptr);
    char* const argv[] = {const_cast<char*>(o_.program.c_str()), nullptr};

    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // a campaign stopped takes its program with it
    ::setsid();
    const int tty = pty.TerminalFd();
    ::ioctl(tty, TIOCSCTTY, 0);
    ::dup2(tty, 0);
    ::dup2(tty, 1);
    const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) ::dup2(err, 2);
    if (::chdir(data.c_str()) != 0) ::_exit(120);
    ::execve(argv[0], argv, envp.data());
    ::_exit(121);
  }

  // Waits until the program rests: it has read every key typed, sleeps (waiting for input) and
  // has written nothing for a moment. False when it does not rest within `limitMs`, or when
  // `output` fails and its output never stops.
  bool Settle(gw::test::PseudoTerminal& pty, int limitMs) {
    const auto start = Clock::now();
    const auto limit = start + std::chrono::milliseconds(limitMs);
    lastBytes_ = 0;
    auto lastOutput = start;
    char buf[16384];
    for (;;) {
      const auto now = Clock::now();
      if (now >= limit) return false;
      const auto sinceOutput =
          std::chrono::duration_cast<std::chrono::milliseconds>(now - lastOutput).count();
      int unread = 0;
      ::ioctl(pty.TerminalFd(), FIONREAD, &unread);
      if (sinceOutput >= 20 && unread == 0 && Sleeping()) return true;
      pollfd p{pty.MasterFd(), POLLIN, 0};
      if (::poll(&p, 1, 5) > 0) {
        const ssize_t n = ::read(pty.MasterFd(), buf, sizeof buf);
        if (n > 0) {
          output_.write(buf, n);
          stepOutput_.append(buf, static_cast<std::size_t>(n));
          lastBytes_ += n;
          lastOutput = Clock::now();
        }
      }
      if (Exited()) return true;
    }
  }

  // The program is asleep (in the kernel, waiting), not working on a key.
  bool Sleeping() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    const auto close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'S';
  }

  bool Exited() {
    if (done_) return true;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      done_ = true;
      status_ = status;
    }
    return done_;
  }

  void Kill() {
    if (done_) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status_, 0);
    done_ = true;
    killed_ = true;
  }

  // The summary line of a sanitizer's report, empty when there is none. A report goes to a log of
  // its own (AddressSanitizer's log_path) or to standard error, where UndefinedBehaviorSanitizer
  // writes when it runs beside AddressSanitizer.
  std::string SanitizerSummary() const {
    std::vector<fs::path> logs = {runDir_ / "stderr.txt"};
    for (const auto& e : fs::directory_iterator(runDir_)) {
      const std::string name = e.path().filename().string();
      if (name.rfind("asan.", 0) == 0 || name.rfind("ubsan.", 0) == 0) logs.push_back(e.path());
    }
    for (const fs::path& log : logs) {
      std::ifstream in(log);
      std::string line, first;
      while (std::getline(in, line)) {
        if (line.find("runtime error:") != std::string::npos ||
            line.find("SUMMARY: ") != std::string::npos) {
          return line;
        }
        if (first.empty() && line.find("Sanitizer") != std::string::npos) first = line;
      }
      if (!first.empty()) return first;
    }
    return {};
  }

  RunResult Classify(RunResult& r) {
    if (const std::string summary = SanitizerSummary(); !summary.empty()) {
      return Fail(r, Outcome::kSanitizer, summary);
    }
    if (WIFSIGNALED(status_)) {
      return Fail(r, Outcome::kCrash, "signal " + std::to_string(WTERMSIG(status_)));
    }
    const int code = WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    if (code == 0) return r;
    std::ifstream in(runDir_ / "stderr.txt");
    const std::string err((std::istreambuf_iterator<char>(in)), {});
    if (code == 1 && err.rfind("ERROR:  ", 0) == 0) {
      r.outcome = Outcome::kRefused;
      r.detail = err.substr(0, err.find('\n'));
      return r;
    }
    return Fail(r, Outcome::kCrash, "exit status " + std::to_string(code));
  }

  static std::string Printable(const std::string& key) {
    std::string p;
    for (char c : key)
      p += c == '\x1b' ? std::string("^[") : c == '\r' ? std::string("^M") : std::string(1, c);
    return p;
  }

  const Options& o_;
  fs::path runDir_;
  std::ofstream output_{runDir_ / "output.raw", std::ios::binary};
  long lastBytes_ = 0;
  std::string stepOutput_;
  pid_t pid_ = -1;
  bool done_ = false;
  bool killed_ = false;
  int status_ = 0;
};

// ---------------------------------------------------------------------------------------------

// The clean season: the demo built by the data tool, the week's results to import, and a few open
// bets and a pick on week 11 so that the wager files have records to damage and to settle.
bool BuildBase(const Options& o, const fs::path& base) {
  fs::remove_all(base);
  fs::create_directories(base);
  const std::string build =
      "'" + o.dataTool + "' build '" + o.demo + "' '" + base.string() + "' >/dev/null";
  if (std::system(build.c_str()) != 0) return false;
  fs::copy_file(fs::path(o.demo) / "week11-results.csv", base / "week11-results.csv");
  auto records = [](std::initializer_list<std::vector<int>> rows) {
    Bytes b;
    for (const auto& row : rows) {
      for (int v : row) {
        b.push_back(static_cast<std::uint8_t>(v & 0xff));
        b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
      }
    }
    return b;
  };
  // week, type, result, team, points, opponent, points, side, line, amount, vigorish
  WriteAll(base / "BETS94C.DAT", records({{11, -1, 0, 22, 0, 1, 0, -1, -30, 100, 100},
                                          {11, 1, 0, 22, 0, 1, 0, 1, 455, 100, 100},
                                          {11, -1, 0, 2, 0, 5, 0, 0, -35, 50, 100},
                                          {10, -1, -1, 8, 28, 16, 21, 0, 30, 20, 100}}));
  // week, side, team, opponent, line, strength, last year's stats, games used, points, points
  WriteAll(base / "PICKS94C.DAT",
           records({{11, 0, 2, 5, -35, 0, 0, 11, 0, 0}, {11, -1, 22, 1, -30, 0, -1, 11, 0, 0}}));
  // The settings as the program writes them: a clean first run makes them.
  return true;
}

void CopyTree(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

int Main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--program") {
      o.program = fs::absolute(v).string();
    } else if (a == "--data-tool") {
      o.dataTool = fs::absolute(v).string();
    } else if (a == "--demo") {
      o.demo = fs::absolute(v).string();
    } else if (a == "--out") {
      o.out = fs::absolute(v).string();
    } else if (a == "--dirs") {
      o.dirs = std::atoi(v.c_str());
    } else if (a == "--seed") {
      o.firstSeed = std::strtoull(v.c_str(), nullptr, 10);
    } else if (a == "--only") {
      o.only = std::atol(v.c_str());
    } else if (a == "--jobs") {
      o.jobs = std::max(1, std::atoi(v.c_str()));
    } else if (a == "--keep") {
      o.keep = v != "0";
    } else if (a == "--damage-only") {
      o.damageOnly = v != "0";
    } else {
      std::cerr << "unknown option " << a << "\n";
      return 2;
    }
  }
  if (o.program.empty() || o.dataTool.empty() || o.demo.empty() || o.out.empty()) {
    std::cerr << "usage: gridwise_campaign --program P --data-tool T --demo DIR --out DIR"
                 " [--dirs N] [--seed S] [--only SEED] [--jobs J] [--keep 1] [--damage-only 1]\n";
    return 2;
  }
  ::signal(SIGPIPE, SIG_IGN);
  const auto started = Clock::now();
  const fs::path out = o.out;
  const fs::path base = out / "clean";
  if (!BuildBase(o, base)) {
    std::cerr << "could not build the clean season\n";
    return 2;
  }

  std::vector<std::uint64_t> seeds;
  if (o.only >= 0) {
    seeds.push_back(static_cast<std::uint64_t>(o.only));
  } else {
    // Seed 0 is the clean season itself: the walk must come through it.
    seeds.push_back(0);
    for (int i = 0; i < o.dirs; ++i) seeds.push_back(o.firstSeed + static_cast<std::uint64_t>(i));
  }

  std::mutex lock;
  std::atomic<std::size_t> next{0};
  long keys = 0, tried = 0, reached = 0, markers = 0;
  std::array<long, 5> counts{};
  std::vector<std::string> failures;
  auto worker = [&] {
    for (;;) {
      const std::size_t i = next++;
      if (i >= seeds.size()) return;
      const std::uint64_t seed = seeds[i];
      const fs::path runDir = out / ("seed-" + std::to_string(seed));
      fs::remove_all(runDir);
      CopyTree(base, runDir / "data");
      const std::string damage = seed == 0 ? std::string("none\n") : Corrupt(runDir / "data", seed);
      {
        std::ofstream note(runDir / "corruption.txt");
        note << "seed " << seed << "\n" << damage;
      }
      CopyTree(runDir / "data", runDir / "data-as-corrupted");
      if (o.damageOnly) {
        std::lock_guard<std::mutex> g(lock);
        std::printf("seed %-5llu %s", static_cast<unsigned long long>(seed), damage.c_str());
        continue;
      }
      const auto t0 = Clock::now();
      Run run(o, runDir);
      const RunResult r = run.Go();
      const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
      const bool failed = r.outcome == Outcome::kCrash || r.outcome == Outcome::kHang ||
                          r.outcome == Outcome::kSanitizer;
      {
        std::ofstream result(runDir / "result.txt");
        result << OutcomeName(r.outcome) << " " << r.detail << "\nkeys " << r.keys << "\n";
      }
      std::lock_guard<std::mutex> g(lock);
      ++tried;
      keys += r.keys;
      reached += r.reached;
      markers += r.markers;
      ++counts[static_cast<std::size_t>(r.outcome)];
      std::string firstDamage = damage.substr(0, damage.find('\n'));
      std::printf("seed %-5llu %-20s %5.1fs %2d/%-2d screens  %s%s%s\n",
                  static_cast<unsigned long long>(seed), OutcomeName(r.outcome), seconds, r.reached,
                  r.markers, firstDamage.c_str(), r.detail.empty() ? "" : "  -- ",
                  r.detail.c_str());
      std::fflush(stdout);
      if (failed) {
        failures.push_back("seed " + std::to_string(seed) + ": " + OutcomeName(r.outcome) + " " +
                           r.detail + " (" + runDir.string() + ")");
      } else if (!o.keep) {
        fs::remove_all(runDir);
      }
    }
  };
  std::vector<std::thread> threads;
  for (int j = 0; j < o.jobs; ++j) threads.emplace_back(worker);
  for (auto& t : threads) t.join();

  const double wall = std::chrono::duration<double>(Clock::now() - started).count();
  std::printf("\ndirectories tried:   %ld (the clean season and %ld corrupted)\n", tried,
              tried - (o.only >= 0 ? 0 : 1));
  std::printf("keys sent:           %ld\n", keys);
  std::printf("screens reached:     %ld of %ld looked for\n", reached, markers);
  std::printf("walked to the end:   %ld\n", counts[0]);
  std::printf("refused at start-up: %ld\n", counts[1]);
  std::printf("crashes:             %ld\n", counts[2]);
  std::printf("hangs:               %ld\n", counts[3]);
  std::printf("sanitizer reports:   %ld\n", counts[4]);
  std::printf("wall time:           %.0f s\n", wall);
  for (const std::string& f : failures) std::printf("kept %s\n", f.c_str());
  return failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  return Main(argc, argv);
}
