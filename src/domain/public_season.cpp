/*
 * Maps a joined season of public data, together with the season before it, onto a SeasonPlan.
 * PlanSeason first has NumberTeams choose the conferences, number the database teams and the
 * outside opponents, and name them. That fills a Numbering (data name to team number), which
 * PlanGames then uses to turn each season's regular-season games into game records with dated
 * weeks, and PlanBowls uses to fill the bowls from the current postseason. Problems refuse the
 * whole plan, while notes only report what was dropped or shortened. The text helpers move names
 * into the code page Utf8ToCp437 converts to, shorten them to fixed widths, and turn them back
 * into UTF-8.
 */
#include "domain/public_season.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

#include "season/team_files.h"
#include "storage/csv.h"
#include "storage/text_io.h"

namespace gw {

// ShortTeamName applies these rules in this order, and each one only while the name is still too
// long, so the earlier words are shortened first.
const std::vector<ShortWord> kShortWords = {
    {"State", "St"},         {"Northern", "N"},   {"Southern", "S"},         {"Eastern", "E"},
    {"Western", "W"},        {"Central", "C"},    {"International", "Intl"}, {"University", "U"},
    {"Tennessee", "Tenn"},   {"Carolina", "Car"}, {"Atlantic", "Atl"},       {"Louisiana", "La"},
    {"Mississippi", "Miss"},
};

namespace {

namespace chrono = std::chrono;

std::string Num(long value) {
  return std::to_string(value);
}

// The UTF-8 text in the data files' code page: a character the code page lacks becomes its
// look-alike (curly quotes, the okina, dashes) or is dropped.
std::string InCodePage(std::string_view utf8) {
  // Reads one UTF-8 sequence at a time and converts it on its own, so one character that cannot be
  // converted loses only itself.
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length. Below 0x80 is one byte, 0xF0 and up is four, 0xE0 and up is
    // three, and 0xC0 and up is two. A stray continuation byte (0x80 to 0xBF) counts as one byte
    // and is dropped unless it converts.
    std::size_t length = lead < 0x80    ? 1
                         : lead >= 0xF0 ? 4
                         : lead >= 0xE0 ? 3
                         : lead >= 0xC0 ? 2
                                        : 1;
    // A sequence cut short by the end of the text is clamped, so substr never reaches past it.
    length = std::min(length, utf8.size() - i);
    const std::string_view character = utf8.substr(i, length);
    i += length;
    if (const auto converted = Utf8ToCp437(character)) {
      // A converted character is kept only when it is a single printable byte. Control bytes below
      // 0x20 and 0x7F are dropped.
      if (converted->size() == 1 && static_cast<unsigned char>((*converted)[0]) >= 0x20 &&
          (*converted)[0] != 0x7F) {
        out += *converted;
      }
      continue;
    }
    // These characters have no code-page form but have a plain look-alike. Any other character
    // that fails to convert adds nothing.
    static constexpr std::pair<std::string_view, char> kLookAlikes[] = {
        {"\u2018", '\''}, {"\u2019", '\''}, {"\u02BB", '\''}, {"\u02BC", '\''},
        {"\u201C", '"'},  {"\u201D", '"'},  {"\u2013", '-'},  {"\u2014", '-'},
    };
    for (const auto& [from, to] : kLookAlikes) {
      if (character == from) out += to;
    }
  }
  return out;
}

// Turns each run of spaces and tabs into one space and drops leading and trailing blanks, so " A
// \t B " gives "A B".
std::string CollapseBlanks(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// These characters bound a word for ReplaceWord, so "State" matches in "Kent State" or "(State)"
// but not in "Statesboro".
bool WordBreak(char c) {
  return c == ' ' || c == '-' || c == '(' || c == ')' || c == '.' || c == '/';
}

// `text` with every whole word `word` replaced by `by`.
std::string ReplaceWord(const std::string& text, std::string_view word, std::string_view by) {
  // Scans left to right. A match needs a break character (or the edge of the text) on both sides,
  // and after a replacement the scan jumps past the word, so the inserted text is never matched
  // again. For example, ("Kent State", "State", "St") gives "Kent St".
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const bool atStart = i == 0 || WordBreak(text[i - 1]);
    const std::size_t end = i + word.size();
    if (atStart && text.compare(i, word.size(), word) == 0 &&
        (end == text.size() || WordBreak(text[end]))) {
      out += by;
      i = end;
    } else {
      out += text[i++];
    }
  }
  return out;
}

// After the cut, trailing spaces, hyphens and open parentheses are stripped, so the result can be
// shorter than `width`. For example, "Abc (Def)" at width 5 gives "Abc (" and then "Abc".
std::string CutTo(std::string text, std::size_t width) {
  if (text.size() > width) text.resize(width);
  while (!text.empty() && (text.back() == ' ' || text.back() == '-' || text.back() == '(')) {
    text.pop_back();
  }
  return text;
}

// Splits on spaces only. Runs of spaces yield no empty words, so every word has a first character.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// Joins words [from, to) with single spaces, and gives an empty string when from equals to.
std::string Joined(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) out += (i == from ? "" : " ") + words[i];
  return out;
}

// The key under which team names must differ: two names that differ only in case collide.
std::string NameKey(std::string_view name) {
  return Lower(name);
}

// Sorts by name as a reader would look one up: case aside first.
bool ByName(const std::string& a, const std::string& b) {
  // Names equal apart from case fall back to their exact spelling, so the order is strict and
  // sorts come out the same on every run.
  return std::tuple(Lower(a), a) < std::tuple(Lower(b), b);
}

std::string GameText(const PublicGame& g) {
  return g.away.team + " at " + g.home.team;
}

}  // namespace

// Takes the name into the code page, trims it and collapses its blanks, then shortens words until
// it fits. For example, "Middle Tennessee State" becomes "Middle Tennessee St" and then "Middle
// Tenn St" if it still does not fit. A final cut to kTeamNameLength catches whatever is left.
std::string ShortTeamName(std::string_view dataName) {
  std::string name = CollapseBlanks(Trim(InCodePage(dataName)));
  for (const ShortWord& rule : kShortWords) {
    if (name.size() <= static_cast<std::size_t>(kTeamNameLength)) break;
    name = ReplaceWord(name, rule.word, rule.shortened);
  }
  return Cp437ToUtf8Text(CutTo(name, kTeamNameLength));
}

std::string BowlName(std::string_view notes) {
  // The notes are split into words after conversion, and the first word equal to "bowl" in any
  // case marks the name. The word "Bowl" itself is not part of the result.
  const std::vector<std::string> words = Words(CollapseBlanks(InCodePage(notes)));
  std::size_t bowl = words.size();
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (Lower(words[i]) == "bowl") {
      bowl = i;
      break;
    }
  }
  std::string name;
  if (bowl < words.size()) {
    // The capitalised words before "Bowl" ("Hall of Fame" keeps its "of"), then the sponsor's
    // words dropped from the front until the rest fits.
    auto joining = [&](std::size_t i) {
      const std::string w = Lower(words[i]);
      return w == "of" || w == "the" || w == "and" || w == "&";
    };
    std::size_t first = bowl;
    // Walks back over the words that begin with a capital or a digit, or that are joining words.
    // In "Semifinal at the Rose Bowl Game", this stops at "at".
    while (first > 0) {
      const char c = words[first - 1][0];
      if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) && !joining(first - 1)) break;
      --first;
    }
    // Leading joining words and sponsor words are then dropped until the rest fits. In the example
    // above, "the" is dropped, which leaves "Rose".
    while (first < bowl && (joining(first) || Joined(words, first, bowl).size() > kBowlNameWidth)) {
      ++first;
    }
    name = Joined(words, first, bowl);
  } else {
    // Without "bowl", the name is as many leading words as fit in kBowlNameWidth. If even the
    // first word is too wide, that word is cut.
    std::size_t end = 0;
    while (end < words.size() && Joined(words, 0, end + 1).size() <= kBowlNameWidth) ++end;
    name = end > 0 ? Joined(words, 0, end) : CutTo(words.empty() ? "" : words[0], kBowlNameWidth);
  }
  return Cp437ToUtf8Text(CutTo(name, kBowlNameWidth));
}

// Sunday and Monday belong to the Saturday before, and Tuesday through Saturday to the coming one.
// Monday goes back 2 days, and Tuesday goes forward 4.
chrono::sys_days SaturdayOf(chrono::sys_days day) {
  const unsigned weekday = chrono::weekday{day}.c_encoding();  // 0 Sunday ... 6 Saturday
  if (weekday <= 1) return day - chrono::days{weekday + 1};
  return day + chrono::days{6 - weekday};
}

std::optional<std::map<std::string, GivenName>> ReadGivenNames(const std::filesystem::path& file,
                                                               std::vector<std::string>& problems) {
  const std::string name = file.filename().string();
  // Reads a CSV of "name" and "short" columns into a map from the data's name to its given short
  // name and that name's line.
  const auto table = ReadCsvTable(file, name, {"name", "short"}, problems);
  if (!table) return std::nullopt;
  std::map<std::string, GivenName> names;
  bool ok = true;
  for (const CsvRow& csvRow : table->rows) {
    CsvFields row(*table, csvRow, problems);
    const std::string dataName = row.Text(0);
    // Every row is checked before the file is refused, so all of its problems are reported at
    // once.
    if (dataName.empty()) row.Error(0, "missing");
    const auto shortName = row.Name(1, kTeamNameLength);
    if (shortName && shortName->empty()) row.Error(1, "missing");
    if (!dataName.empty()) {
      const auto found = names.find(dataName);
      // A repeated data name is an error that points back to the line of its first use, and only
      // the first entry stays in the map.
      if (found != names.end()) {
        row.Error(0,
                  Quoted(dataName) + " is already given a name on line " + Num(found->second.line));
      }
    }
    // A row with any error is left out. Because `ok` is cleared, the whole file is refused once
    // every row has been read.
    if (!row.Ok() || !shortName) {
      ok = false;
      continue;
    }
    names.emplace(dataName, GivenName{Cp437ToUtf8Text(*shortName), row.Line()});
  }
  if (!ok) return std::nullopt;
  return names;
}

namespace {

// Numbers 1 through kDatabaseTeams are the database teams, each with its own number. Numbers above
// that belong to outside opponents, and a shared number can stand for several outside teams.
// Number gives 0 for a team with no number.
struct Numbering {
  std::map<std::string, int> numberOf;  // the data's name -> team number
  bool IsDatabaseTeam(const std::string& team) const {
    const auto found = numberOf.find(team);
    return found != numberOf.end() && found->second <= kDatabaseTeams;
  }
  int Number(const std::string& team) const {
    const auto found = numberOf.find(team);
    return found == numberOf.end() ? 0 : found->second;
  }
};

// The conferences of the database: those asked, or the largest that fit. Each conference's
// teams come from the season's games.
std::optional<std::vector<std::string>> ChooseConferences(
    const std::map<std::string, std::set<std::string>>& teamsOf,
    const std::set<std::string>& lowerDivision, const SeasonChoices& choices,
    const PublicSeason& season, std::vector<std::string>& problems) {
  std::vector<std::string> chosen;
  // Only sides whose conference is not empty are counted, so this means no game names a conference
  // at all.
  if (teamsOf.empty()) {
    problems.push_back(season.gamesFile + ": names no conference; the database teams are " +
                       "those of the conferences");
    return std::nullopt;
  }
  // Builds each conference with its team count for the problem texts, in the order of the map.
  auto known = [&] {
    std::vector<std::pair<std::string, std::size_t>> all;
    for (const auto& [name, teams] : teamsOf) all.emplace_back(name, teams.size());
    std::string text;
    for (const auto& [name, size] : all) {
      text += (text.empty() ? "" : ", ") + name + " (" + Num(static_cast<long>(size)) + ")";
    }
    return text;
  };
  if (choices.conferences.empty()) {
    // A conference of the lower division is there only for the games its teams play against
    // the others: it is chosen only when asked.
    std::vector<std::pair<std::string, std::size_t>> bySize;
    for (const auto& [name, teams] : teamsOf) {
      if (!std::ranges::all_of(teams,
                               [&](const std::string& t) { return lowerDivision.contains(t); })) {
        bySize.emplace_back(name, teams.size());
      }
    }
    std::ranges::stable_sort(bySize, [](const auto& a, const auto& b) {
      return a.second != b.second ? a.second > b.second : ByName(a.first, b.first);
    });
    std::size_t total = 0;
    for (const auto& [name, size] : bySize) {
      if (chosen.size() == kMostConferences || total + size > kDatabaseTeams) break;
      chosen.push_back(name);
      total += size;
    }
    if (chosen.empty()) {
      problems.push_back(season.gamesFile + ": every conference holds more than the " +
                         Num(kDatabaseTeams) + " teams of the database: " + known());
      return std::nullopt;
    }
    return chosen;
  }
  if (choices.conferences.size() > kMostConferences) {
    problems.push_back("--conferences: " + Num(static_cast<long>(choices.conferences.size())) +
                       " conferences asked; the database holds at most " + Num(kMostConferences));
    return std::nullopt;
  }
  bool ok = true;
  // Asked names are trimmed. An exact match wins over a match that differs only in case, and the
  // conference keeps the spelling the data uses. The order in which conferences are asked becomes
  // their numbering.
  for (const std::string& asked : choices.conferences) {
    const std::string name = Trim(asked);
    std::optional<std::string> found;
    for (const auto& [conference, teams] : teamsOf) {
      if (conference == name) found = conference;
    }
    for (const auto& [conference, teams] : teamsOf) {
      if (!found && Lower(conference) == Lower(name)) found = conference;
    }
    if (name.empty()) {
      problems.push_back("--conferences: an empty name in the list");
      ok = false;
    } else if (!found) {
      problems.push_back("--conferences: " + Quoted(name) + " is no conference of " +
                         season.gamesFile + "; its conferences are " + known());
      ok = false;
    } else if (std::ranges::find(chosen, *found) != chosen.end()) {
      problems.push_back("--conferences: " + Quoted(name) + " is asked twice");
      ok = false;
    } else {
      chosen.push_back(*found);
    }
  }
  if (!ok) return std::nullopt;
  // The asked conferences must also fit together. Their sizes are listed so the message shows
  // where the teams come from.
  std::size_t total = 0;
  std::string sizes;
  for (const std::string& c : chosen) {
    total += teamsOf.at(c).size();
    sizes += (sizes.empty() ? "" : ", ") + c + " " + Num(static_cast<long>(teamsOf.at(c).size()));
  }
  if (total > kDatabaseTeams) {
    problems.push_back("--conferences: the conferences asked hold " +
                       Num(static_cast<long>(total)) + " teams (" + sizes +
                       "); the database holds " + Num(kDatabaseTeams));
    return std::nullopt;
  }
  return chosen;
}

// The database teams and the opponents outside, numbered and named.
bool NumberTeams(const PublicSeason& current, const PublicSeason& prior,
                 const SeasonChoices& choices, SeasonPlan& plan, Numbering& numbering,
                 std::vector<std::string>& problems) {
  // Conferences and the lower division come only from the current season's games. A team never
  // given a conference cannot become a database team.
  std::map<std::string, std::set<std::string>> teamsOf;
  std::set<std::string> lowerDivision;
  for (const PublicGame& g : current.games) {
    for (const PublicSide* side : {&g.home, &g.away}) {
      if (!side->conference.empty()) teamsOf[side->conference].insert(side->team);
      if (side->fcs) lowerDivision.insert(side->team);
    }
  }
  const auto conferences = ChooseConferences(teamsOf, lowerDivision, choices, current, problems);
  if (!conferences) return false;
  plan.conferences = *conferences;
  // Database teams are numbered from 1 without gaps: conference by conference in the chosen order,
  // and by name within each conference. Conference numbers also start at 1.
  for (std::size_t c = 0; c < conferences->size(); ++c) {
    std::vector<std::string> teams(teamsOf[(*conferences)[c]].begin(),
                                   teamsOf[(*conferences)[c]].end());
    std::ranges::sort(teams, ByName);
    for (const std::string& team : teams) {
      SeasonTeam t;
      t.number = static_cast<int>(plan.teams.size()) + 1;
      t.dataName = team;
      t.conference = static_cast<int>(c) + 1;
      numbering.numberOf[team] = t.number;
      plan.teams.push_back(t);
    }
  }

  // The opponents outside, by their regular-season games against database teams in both
  // seasons: the schedule is known from the start, so the numbers stay the same from week to
  // week, and when the bowls are added (an opponent met only there comes last).
  std::map<std::string, int> meetings, regular;
  std::set<std::string> fcs;
  // Counts only games where exactly one side is a database team; home == away means both sides are
  // database teams or neither is. `meetings` counts every such game, while `regular` leaves out
  // postseason games.
  auto count = [&](const PublicGame& g) {
    const bool home = numbering.IsDatabaseTeam(g.home.team);
    const bool away = numbering.IsDatabaseTeam(g.away.team);
    if (home == away) return;
    const PublicSide& other = home ? g.away : g.home;
    ++meetings[other.team];
    regular[other.team] += g.postseason ? 0 : 1;
    if (other.fcs) fcs.insert(other.team);
  };
  for (const PublicGame& g : current.games) count(g);
  // Prior postseason games are not counted.
  for (const PublicGame& g : prior.games) {
    if (!g.postseason) count(g);
  }
  std::vector<std::pair<std::string, int>> outside(meetings.begin(), meetings.end());
  // Opponents with more regular-season meetings come first, with ties broken by name. An opponent
  // met only in a current bowl has a count of 0 and so sorts last.
  std::ranges::stable_sort(outside, [&](const auto& a, const auto& b) {
    const int ra = regular[a.first], rb = regular[b.first];
    return ra != rb ? ra > rb : ByName(a.first, b.first);
  });
  std::size_t own = std::min<std::size_t>(outside.size(), kOtherTeams);
  bool sharedFcs = false, sharedOther = false;
  // Steps `own` down from kOtherTeams minus 1 until `own`, plus one shared number for each kind
  // present in the rest (lower division or other), fits. Were kOtherTeams 10 with 12 opponents of
  // both kinds, 9 gives 9 + 2 = 11 and is too many, so 8 is taken and gives exactly 10.
  if (outside.size() > static_cast<std::size_t>(kOtherTeams)) {
    // The last numbers stand for the rest: one for each kind the rest holds.
    for (own = kOtherTeams - 1;; --own) {
      sharedFcs = sharedOther = false;
      for (std::size_t i = own; i < outside.size(); ++i) {
        (fcs.contains(outside[i].first) ? sharedFcs : sharedOther) = true;
      }
      if (own + (sharedFcs ? 1 : 0) + (sharedOther ? 1 : 0) <= kOtherTeams) break;
    }
  }
  // Outside numbers follow on from kDatabaseTeams: first the opponents with their own number, then
  // the shared number for the lower division, then the shared number for the others.
  int number = kDatabaseTeams;
  for (std::size_t i = 0; i < own; ++i) {
    SeasonTeam t;
    t.number = ++number;
    t.dataName = outside[i].first;
    t.meetings = outside[i].second;
    numbering.numberOf[t.dataName] = t.number;
    plan.teams.push_back(t);
  }
  for (const auto& [shared, name, isFcs] : {std::tuple{sharedFcs, kFcsOpponent, true},
                                            std::tuple{sharedOther, kOtherOpponent, false}}) {
    if (!shared) continue;
    SeasonTeam t;
    t.number = ++number;
    t.name = name;
    // Each remaining opponent of the right kind points at the shared number, and the shared team's
    // meetings are their sum.
    for (std::size_t i = own; i < outside.size(); ++i) {
      if (fcs.contains(outside[i].first) != isFcs) continue;
      numbering.numberOf[outside[i].first] = t.number;
      t.meetings += outside[i].second;
    }
    plan.teams.push_back(t);
  }

  // Names: the user's, or the data's in 14 characters. Names are told apart in any case, as the
  // import finds teams by name; a shortened name that another team already has ends in a digit.
  bool ok = true;
  // Seeded with the shared teams' fixed names, so no other team can take those names.
  std::map<std::string, std::string> holder;  // name key -> whose
  for (const SeasonTeam& t : plan.teams) {
    if (t.dataName.empty()) holder.emplace(NameKey(t.name), t.name);
  }
  std::set<std::string> used;
  // A given name that collides is refused. It is not changed, unlike the shortened names below.
  for (SeasonTeam& t : plan.teams) {
    if (t.dataName.empty()) continue;
    const auto given = choices.names.find(t.dataName);
    if (given == choices.names.end()) continue;
    used.insert(t.dataName);
    t.name = given->second.name;
    const auto [at, inserted] = holder.emplace(NameKey(t.name), t.dataName);
    if (!inserted) {
      problems.push_back(choices.namesFile + " line " + Num(given->second.line) +
                         ", field \"short\": " + Quoted(t.name) + " is already the name of " +
                         at->second);
      ok = false;
    }
  }
  // Teams without a given name get ShortTeamName. On a collision, the name is cut to two
  // characters fewer and " 2" through " 9" are tried in turn, so a second "Miami" becomes "Miami
  // 2".
  for (SeasonTeam& t : plan.teams) {
    if (t.dataName.empty() || !t.name.empty()) continue;
    t.name = ShortTeamName(t.dataName);
    const std::string shortName = *Utf8ToCp437(t.name);
    for (int digit = 2; holder.contains(NameKey(t.name)) && digit <= 9; ++digit) {
      t.name = Cp437ToUtf8Text(CutTo(shortName, kTeamNameLength - 2) + " " + std::to_string(digit));
    }
    // An empty name, or a name still taken after "9", is a problem for the user to settle in a
    // names file.
    if (t.name.empty() || !holder.emplace(NameKey(t.name), t.dataName).second) {
      problems.push_back(Quoted(t.dataName) +
                         " has no name of its own in 14 characters: give it one in a names file");
      ok = false;
    }
  }
  // Given names that match no team with its own number are reported as notes, not as problems.
  for (const auto& [dataName, given] : choices.names) {
    if (!used.contains(dataName)) {
      plan.notes.push_back(choices.namesFile + " line " + Num(given.line) + ": " +
                           Quoted(dataName) + " is no team with a number: its name is not used");
    }
  }
  return ok;
}

// The kept games of one season, with their weeks and the weeks' dates.
bool PlanGames(const PublicSeason& season, const Numbering& numbering, PlannedSeason& out,
               std::vector<std::string>& notes, std::vector<std::string>& problems) {
  out.year = season.year;
  bool any = false;
  // Only the regular season's lowest week decides the start. The weeks start at 0 only when that
  // week is 0.
  int lowest = 0;
  for (const PublicGame& g : season.games) {
    if (g.postseason) continue;
    lowest = any ? std::min(lowest, g.week) : g.week;
    any = true;
  }
  out.firstWeek = any && lowest == 0 ? 0 : 1;
  // A season whose weeks start at 0 is moved up by one, so data weeks 0 through 15 become weeks 1
  // through 16.
  const int shift = 1 - out.firstWeek;
  bool ok = true;
  auto where = [&](const PublicGame& g) { return season.gamesFile + " line " + Num(g.line); };

  // Weeks the season has no room for, each named once.
  std::set<int> beyond;
  // Each week beyond kWeeks is reported once, at its first game. Any such week stops the season
  // before any game is built.
  for (const PublicGame& g : season.games) {
    const int week = g.week + shift;
    if (g.postseason || week <= kWeeks || !beyond.insert(g.week).second) continue;
    problems.push_back(
        where(g) + ", field \"week\": " + Quoted(Num(g.week)) + " is the regular season's week " +
        Num(week) + (shift ? " (its weeks start at 0)" : "") + "; a season holds " + Num(kWeeks));
    ok = false;
  }
  if (!ok) return false;

  // Maps a database team and a week to the line of the team's game that week, to catch a team that
  // plays twice in the same week.
  std::map<std::pair<int, int>, int> lineOfTeamWeek;
  std::array<std::map<chrono::sys_days, int>, kWeeks + 1> saturdays;
  for (const PublicGame& g : season.games) {
    if (g.postseason) continue;
    const int week = g.week + shift;
    // The date count comes before the outside-only skip, so every dated regular-season game helps
    // date its week.
    if (g.startDay) ++saturdays[static_cast<std::size_t>(week)][SaturdayOf(*g.startDay)];
    // Games between two outside teams are counted but never written.
    if (!numbering.IsDatabaseTeam(g.home.team) && !numbering.IsDatabaseTeam(g.away.team)) {
      ++out.betweenOutsideTeams;
      continue;
    }
    const int home = numbering.Number(g.home.team);
    const int visitor = numbering.Number(g.away.team);
    // Only the database teams' numbers are their own: an opponent outside may stand for
    // several teams.
    bool twice = false;
    for (const auto& [team, name] :
         {std::pair{home, &g.home.team}, std::pair{visitor, &g.away.team}}) {
      if (team < 1 || team > kDatabaseTeams) continue;
      const auto [at, inserted] = lineOfTeamWeek.emplace(std::pair{team, week}, g.line);
      if (!inserted) {
        problems.push_back(where(g) + ", field \"week\": " + *name + " already plays in week " +
                           Num(g.week) + " (line " + Num(at->second) + ")");
        twice = true;
      }
    }
    // A game with a double booking is dropped and the season refused. The loop goes on so that
    // every double booking is reported.
    if (twice) {
      ok = false;
      continue;
    }
    SeasonGame game;
    game.line = g.line;
    GameRecord& r = game.record;
    r.week = static_cast<std::int16_t>(week);
    r.visitor = static_cast<std::int16_t>(visitor);
    r.home = static_cast<std::int16_t>(home);
    // A game counts as played only when both scores are present. Statistics are copied even when a
    // side has none, and that side's fields are 0.
    if (g.Played()) {
      ++out.played;
      r.visitorPoints = static_cast<std::int16_t>(*g.away.points);
      r.homePoints = static_cast<std::int16_t>(*g.home.points);
      r.visitorRushYards = static_cast<std::int16_t>(g.away.rushingYards);
      r.visitorPassYards = static_cast<std::int16_t>(g.away.netPassingYards);
      r.visitorGiveaways = static_cast<std::int16_t>(g.away.turnovers);
      r.homeRushYards = static_cast<std::int16_t>(g.home.rushingYards);
      r.homePassYards = static_cast<std::int16_t>(g.home.netPassingYards);
      r.homeGiveaways = static_cast<std::int16_t>(g.home.turnovers);
      std::string lacking;
      for (const PublicSide* side : {&g.away, &g.home}) {
        if (!side->hasStatistics) lacking += (lacking.empty() ? "" : " and ") + side->team;
      }
      if (!lacking.empty()) {
        ++out.withoutStatistics;
        notes.push_back(where(g) + ": " + GameText(g) + " (" + Num(season.year) + ", week " +
                        Num(week) + ", " + Num(*g.away.points) + "-" + Num(*g.home.points) +
                        ") has no statistics for " + lacking +
                        ": written with its score and zeros");
      }
    }
    // A game without a closing spread is stored with kNoLine and does not count as lined.
    r.spreadTenths = static_cast<std::int16_t>(g.spreadTenths ? *g.spreadTenths : kNoLine);
    if (g.spreadTenths) ++out.lined;
    game.totalTenths = g.totalTenths;
    out.games.push_back(game);
  }
  // Each week's date: the Saturday most of its games belong to (the earlier one on a tie).
  for (int w = 1; w <= kWeeks; ++w) {
    int most = 0;
    for (const auto& [saturday, games] : saturdays[static_cast<std::size_t>(w)]) {
      // The map runs in date order and only a strictly larger count replaces the date, so on a tie
      // the earlier Saturday stays. A week with no dated game leaves its date untouched.
      if (games > most) {
        most = games;
        out.weekDates[static_cast<std::size_t>(w)] = saturday;
      }
    }
  }
  return ok;
}

void PlanBowls(const PublicSeason& season, const Numbering& numbering, SeasonPlan& plan) {
  struct Candidate {
    const PublicGame* game;
    bool bothDatabase;
  };
  std::vector<Candidate> candidates;
  // The candidates are postseason games with at least one database team. postseasonGames counts
  // all of them, including those left out later.
  for (const PublicGame& g : season.games) {
    if (!g.postseason) continue;
    const bool home = numbering.IsDatabaseTeam(g.home.team);
    const bool away = numbering.IsDatabaseTeam(g.away.team);
    if (home || away) candidates.push_back({&g, home && away});
  }
  plan.postseasonGames = static_cast<int>(candidates.size());
  // Games between two database teams come first, then by start day (undated games last), then by
  // their line in the file.
  std::ranges::stable_sort(candidates, [](const Candidate& a, const Candidate& b) {
    const auto far = chrono::sys_days::max();
    return std::tuple(!a.bothDatabase, a.game->startDay.value_or(far), a.game->line) <
           std::tuple(!b.bothDatabase, b.game->startDay.value_or(far), b.game->line);
  });
  // Keyed by number, so a shared outside number counts as one team and can fill only one bowl.
  std::map<int, int> bowlOf;  // team -> bowl
  int next = 0;
  for (const Candidate& c : candidates) {
    const PublicGame& g = *c.game;
    const int home = numbering.Number(g.home.team);
    const int visitor = numbering.Number(g.away.team);
    const std::string left = season.gamesFile + " line " + Num(g.line) + ": " + GameText(g) +
                             (g.notes.empty() ? "" : " (" + g.notes + ")") +
                             " is left out of the bowls: ";
    if (next == kBowls) {
      plan.notes.push_back(left + "the " + Num(kBowls) + " bowls are taken");
      continue;
    }
    std::string busy;
    // Only the first team already in a bowl is named, the visitor before the home team.
    for (const auto& [team, name] :
         {std::pair{visitor, &g.away.team}, std::pair{home, &g.home.team}}) {
      const auto found = bowlOf.find(team);
      if (found != bowlOf.end() && busy.empty()) {
        busy = *name + " already plays in bowl " + Num(found->second) + ", " +
               plan.bowls[static_cast<std::size_t>(found->second)].name;
      }
    }
    if (!busy.empty()) {
      plan.notes.push_back(left + busy);
      continue;
    }
    // Bowls are numbered from 1, so index 0 of plan.bowls is never filled here.
    PlannedBowl& bowl = plan.bowls[static_cast<std::size_t>(++next)];
    bowl.name = BowlName(g.notes);
    // A bowl whose notes yield no name falls back to "Bowl" and its number.
    if (bowl.name.empty()) bowl.name = "Bowl " + Num(next);
    bowl.visitor = visitor;
    bowl.home = home;
    bowl.spreadTenths = g.spreadTenths ? static_cast<int>(*g.spreadTenths) : kNoLine;
    bowlOf[visitor] = next;
    bowlOf[home] = next;
  }
  // Bowls left unfilled still get the name "Bowl" and their number.
  for (int b = next + 1; b <= kBowls; ++b) {
    plan.bowls[static_cast<std::size_t>(b)].name = "Bowl " + Num(b);
  }
}

}  // namespace

std::optional<SeasonPlan> PlanSeason(const PublicSeason& current, const PublicSeason& prior,
                                     const SeasonChoices& choices,
                                     std::vector<std::string>& problems) {
  // The prior season must be exactly the year before the current one, because both share one
  // numbering.
  if (prior.year != current.year - 1) {
    problems.push_back(prior.gamesFile + ": the games of " + Num(prior.year) +
                       ", but the season before " + current.gamesFile + "'s " + Num(current.year) +
                       " is " + Num(current.year - 1));
    return std::nullopt;
  }
  SeasonPlan plan;
  Numbering numbering;
  // The numbering must exist before either season's games are planned, and it is built from both
  // seasons.
  if (!NumberTeams(current, prior, choices, plan, numbering, problems)) return std::nullopt;
  bool ok = PlanGames(current, numbering, plan.current, plan.notes, problems);
  // The prior season is planned even when the current one fails, so the problems of both are
  // reported in one run.
  ok = PlanGames(prior, numbering, plan.prior, plan.notes, problems) && ok;
  if (!ok) return std::nullopt;
  // Bowls come only from the current season.
  PlanBowls(current, numbering, plan);
  // The seasons' own notes follow the plan's notes, current season first.
  for (const PublicSeason* season : {&current, &prior}) {
    plan.notes.insert(plan.notes.end(), season->notes.begin(), season->notes.end());
  }
  return plan;
}

}  // namespace gw
