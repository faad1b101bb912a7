/*
 * Reads the season's public data (a games table, a team statistics table and an optional lines
 * table) and joins them by game id into a PublicSeason. Each file may be CSV or a JSON array; both
 * become a PublicTable of named columns and rows that keep the line they came from, with nested
 * "teams" or "lines" arrays flattened to one row per child. GatherPublicSeason reads the games
 * first, because ReadGames builds the id index that ReadStatistics and ReadLines look every row up
 * in. Each fault becomes a message in the caller's problems list naming the file, line and column,
 * and reading goes on past faults so that all are listed. Any fault empties the result.
 */
#include "domain/public_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>
#include <utility>

#include "storage/csv.h"
#include "storage/text_io.h"

namespace gw {

// Asked before every other provider when no provider is named, whatever the number of games the
// others line; compared after Lower.
const std::vector<std::string> kPreferredProviders = {"consensus"};

namespace {

// Object members keep the order of the file, so that walking the parsed document meets the
// objects in the order their braces stand in the text.
using Json = nlohmann::ordered_json;

// The UTF-8 byte order mark, dropped before the format is chosen so that it cannot hide a leading
// "[" or "{".
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::string Num(long value) {
  return std::to_string(value);
}

// "home_points" as the services' JSON and camelCase CSV spell it: "homePoints".
std::string CamelCase(std::string_view snake) {
  std::string out;
  bool upper = false;
  for (char c : snake) {
    if (c == '_') {
      upper = true;
    } else {
      out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      upper = false;
    }
  }
  return out;
}

// A field as the tables keep it: blanks around it taken off, and each control character (a line
// break in a JSON string, a tab, an escape) made a blank, so that no name or note can break a
// line of the sources written from it.
std::string Clean(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) c = ' ';
  }
  // Trimming after the replacement also takes off a control character that stood at either edge.
  return Trim(out);
}

// --- CSV

std::optional<PublicTable> ParseCsv(std::string_view text, const std::string& name,
                                    std::vector<std::string>& problems) {
  PublicTable table;
  table.name = name;
  std::size_t lineCount = 0;
  bool ok = true;
  bool headerSeen = false;
  // Lines are split by hand and counted from 1, blank and "#" lines included, so that each row's
  // line matches the file; a last line without a line break is still read, and a final break adds
  // no empty line.
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // A CRLF file leaves a "\r" on each line, which would otherwise end up in the last field.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const int lineNumber = static_cast<int>(++lineCount);
    // The limit stops reading at once with a single problem, dropping whatever rows and faults
    // were gathered so far.
    if (lineCount > kMaxInputFileLines) {
      problems.push_back(TooLargeProblem(name, TextReadFailure::kTooManyLines));
      return std::nullopt;
    }
    const std::string trimmed = Trim(line);
    // Blank and "#" lines are skipped before the header too, so a comment may stand above it.
    if (trimmed.empty() || trimmed.front() == '#') continue;
    auto fields = SplitCsv(line);
    const std::string where = name + " line " + Num(lineNumber);
    // SplitCsv giving nothing is reported as an unclosed quote; the line is skipped and the table
    // fails, but later lines are still checked so that every fault is listed.
    if (!fields) {
      problems.push_back(where + ": a quoted field is not closed");
      ok = false;
      continue;
    }
    // The first line that is neither blank nor a comment is the header. The camelCase flag is set
    // only when no column holds "_" and some column holds a capital: "id,homePoints" sets it,
    // while "id,home_points" and the all-lower "id,season" do not.
    if (!headerSeen) {
      headerSeen = true;
      table.headerLine = lineNumber;
      for (const std::string& f : *fields) table.columns.push_back(Clean(f));
      const bool anyUnderscore = std::ranges::any_of(
          table.columns, [](const std::string& c) { return c.find('_') != std::string::npos; });
      const bool anyUpper = std::ranges::any_of(table.columns, [](const std::string& c) {
        return std::ranges::any_of(c, [](char ch) { return ch >= 'A' && ch <= 'Z'; });
      });
      table.camelCase = !anyUnderscore && anyUpper;
      continue;
    }
    // A row with more fields than the header fails; a shorter one is padded below with empty
    // fields, so a missing trailing field reads as empty.
    if (fields->size() > table.columns.size()) {
      problems.push_back(where + ": " + Num(static_cast<long>(fields->size())) +
                         " fields, but the header has " +
                         Num(static_cast<long>(table.columns.size())));
      ok = false;
      continue;
    }
    fields->resize(table.columns.size());
    for (std::string& f : *fields) f = Clean(f);
    table.rows.push_back({lineNumber, std::move(*fields)});
  }
  // A file of only blank or comment lines is reported this way even when no other fault was found.
  if (!headerSeen) {
    problems.push_back(name + ": no header line");
    return std::nullopt;
  }
  if (!ok) return std::nullopt;
  return table;
}

// --- JSON

// A scalar as the CSV exports would write it; nullopt for an object or an array.
std::optional<std::string> ScalarText(const Json& value) {
  // A JSON null becomes an empty field, the same as an empty CSV cell, so a required field holding
  // null reads as missing.
  if (value.is_string()) return value.get_ref<const std::string&>();
  if (value.is_null()) return std::string();
  if (value.is_boolean()) return std::string(value.get<bool>() ? "true" : "false");
  if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
  if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
  if (value.is_number_float()) {
    char text[64];
    // Fifteen significant digits give 0.1 as "0.1" rather than a long binary tail, and 7.0 as "7",
    // as a CSV export would write them.
    std::snprintf(text, sizeof text, "%.15g", value.get<double>());
    return std::string(text);
  }
  return std::nullopt;
}

// Where the parser gave up, as a line and a reason; the document itself is parsed again without
// this, since only the event interface reports the position.
class ErrorFinder : public nlohmann::json_sax<Json> {
 public:
  // Every value event is accepted and ignored; the only purpose of the pass is the position and
  // message that parse_error receives.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  // `at` is a byte offset in the text; returning false stops the pass at the first error.
  bool parse_error(std::size_t at, const std::string&,
                   const nlohmann::detail::exception& e) override {
    position = at;
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
    const std::string what = e.what();
    const auto column = what.find("column ");
    // The reason is the message after "column N: ", or the whole message when no column is named
    // in it.
    const auto colon = column == std::string::npos ? column : what.find(": ", column);
    reason = colon == std::string::npos ? what : what.substr(colon + 2);
    return false;
  }
  std::size_t position = 0;
  std::string reason;
};

int LineAt(std::string_view text, std::size_t position) {
  // Clamped so that a position at or past the end counts every line break in the text; the result
  // is 1-based.
  position = std::min(position, text.size());
  return 1 + static_cast<int>(
                 std::count(text.begin(), text.begin() + static_cast<long>(position), '\n'));
}

// The line of every "{" outside strings, in the order they stand.
std::vector<int> ObjectLines(std::string_view text) {
  // The line counter advances before the string test, so a line break inside a string still
  // counts.
  std::vector<int> lines;
  int line = 1;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') ++line;
    if (inString) {
      // A backslash inside a string skips the next character, so an escaped quote does not end the
      // string.
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '{') {
      lines.push_back(line);
    }
  }
  return lines;
}

// Each object of the document with the line its brace stands on: the objects met walking the
// document depth first, members and elements in order, are those braces in the same order.
std::unordered_map<const Json*, int> LinesOfObjects(const Json& document, std::string_view text) {
  const std::vector<int> lines = ObjectLines(text);
  std::unordered_map<const Json*, int> lineOf;
  std::vector<const Json*> stack = {&document};
  std::size_t next = 0;
  while (!stack.empty()) {
    const Json* value = stack.back();
    stack.pop_back();
    if (value->is_object()) {
      lineOf[value] = next < lines.size() ? lines[next] : 0;
      ++next;
    }
    if (value->is_structured()) {
      std::vector<const Json*> children;
      for (const auto& child : *value) children.push_back(&child);
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
  }
  return lineOf;
}

// Builds the table from JSON objects: a column is added the first time its key is met, and each
// row grows as fields are set. Begin must come before Set, since Set writes to the last row. Keys
// are matched exactly, so "home_points" and "homePoints" become two columns. This is why Columns
// keeps every matching column and Fields::Column picks the one a row fills.
class JsonRows {
 public:
  explicit JsonRows(PublicTable& table) : table_(table) {}

  void Begin(int line) { table_.rows.push_back({line, {}}); }
  void Set(const std::string& column, const std::string& value) {
    // The emplace returns the existing index of a known key, or claims the next index,
    // columns.size(), for a new one.
    auto [at, inserted] = columnOf_.emplace(column, table_.columns.size());
    if (inserted) table_.columns.push_back(Clean(column));
    auto& fields = table_.rows.back().fields;
    // A row begun before a new column appeared is shorter than that column's index and must grow
    // first.
    if (fields.size() <= at->second) fields.resize(at->second + 1);
    fields[at->second] = Clean(value);
  }
  // Every scalar member of `object`.
  void SetScalars(const Json& object, std::string_view except = {}) {
    for (const auto& [key, value] : object.items()) {
      if (key == except) continue;
      if (const auto text = ScalarText(value)) Set(key, *text);
    }
  }
  void Finish() {
    // Rows read before later keys appeared are padded with empty fields, so every row ends with
    // one field per column.
    for (auto& row : table_.rows) row.fields.resize(table_.columns.size());
  }

 private:
  PublicTable& table_;
  std::map<std::string, std::size_t> columnOf_;
};

const Json* Member(const Json& object, std::string_view key) {
  const auto found = object.find(std::string(key));
  return found == object.end() ? nullptr : &*found;
}

std::optional<PublicTable> ParseJson(std::string_view text, const std::string& name,
                                     PublicShape shape, std::vector<std::string>& problems) {
  // Parsing without exceptions gives a discarded value on any error, and the text is only read
  // again, by ErrorFinder, in that case.
  Json document = Json::parse(text.begin(), text.end(), nullptr, false);
  if (document.is_discarded()) {
    ErrorFinder finder;
    Json::sax_parse(text, &finder);
    problems.push_back(name + " line " + Num(LineAt(text, finder.position)) +
                       ": not JSON that can be read (" + EscapeControls(finder.reason) + ")");
    return std::nullopt;
  }
  const char* what = shape == PublicShape::kGames       ? "games"
                     : shape == PublicShape::kTeamStats ? "games with their teams' statistics"
                                                        : "games with their lines";
  // A document whose top level is an object also ends here, since ParsePublicTable sends text
  // starting with "{" to this function.
  if (!document.is_array()) {
    problems.push_back(name + ": the JSON is not an array of " + what);
    return std::nullopt;
  }
  const auto lineOf = LinesOfObjects(document, text);
  auto line = [&](const Json& object) {
    const auto found = lineOf.find(&object);
    return found == lineOf.end() ? 0 : found->second;
  };
  PublicTable table;
  table.name = name;
  table.json = true;
  // JSON fields are named in camelCase when a required one is missing.
  table.camelCase = true;
  JsonRows rows(table);
  bool ok = true;
  for (std::size_t i = 0; i < document.size(); ++i) {
    const Json& game = document[i];
    // A non-object element fails the table, but the remaining elements are still read so their
    // faults are reported too.
    if (!game.is_object()) {
      problems.push_back(name + ": element " + Num(static_cast<long>(i) + 1) +
                         " of the array is not an object");
      ok = false;
      continue;
    }
    const char* nested = shape == PublicShape::kTeamStats ? "teams"
                         : shape == PublicShape::kLines   ? "lines"
                                                          : nullptr;
    const Json* children = nested ? Member(game, nested) : nullptr;
    // A missing or non-array nested member gives one flat row from the game's scalars; in the
    // games shape there is no nested member, so every game is a flat row.
    if (children == nullptr || !children->is_array()) {
      // A flat row, as the games come, or as a client library writes the other shapes.
      rows.Begin(line(game));
      rows.SetScalars(game);
      continue;
    }
    // One row per child object, carrying the line of the child's own brace; a child that is not an
    // object gives no row.
    for (const Json& child : *children) {
      if (!child.is_object()) continue;
      rows.Begin(line(child));
      if (shape == PublicShape::kTeamStats) {
        // The game's id, the team's own fields, and each category of its statistics.
        if (const Json* id = Member(game, "id"); id && ScalarText(*id)) {
          rows.Set("gameId", *ScalarText(*id));
        }
        // Each {category, stat} pair becomes a column named by its category. For example,
        // {"category":"rushingYards","stat":"182"} gives "182" under rushingYards, which the
        // lookup "rushing_yards" finds because NormalColumnName drops case and underscores.
        rows.SetScalars(child, "stats");
        if (const Json* stats = Member(child, "stats"); stats && stats->is_array()) {
          for (const Json& stat : *stats) {
            if (!stat.is_object()) continue;
            const Json* category = Member(stat, "category");
            const Json* value = Member(stat, "stat");
            if (!category || !category->is_string() || !value) continue;
            if (const auto text = ScalarText(*value)) {
              rows.Set(category->get_ref<const std::string&>(), *text);
            }
          }
        }
      } else {
        // The game's fields, then the line's own.
        rows.SetScalars(game, "lines");
        rows.SetScalars(child);
      }
    }
  }
  rows.Finish();
  // Columns names this line when a field is missing; a table with no rows keeps the default and is
  // never asked to name it.
  if (!table.rows.empty()) table.headerLine = table.rows.front().line;
  if (!ok) return std::nullopt;
  return table;
}

}  // namespace

// Only letters and digits are kept, lowered: "Home_Points", "homePoints" and "home points" all
// give "homepoints".
std::string NormalColumnName(std::string_view name) {
  std::string out;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u)) out += static_cast<char>(std::tolower(u));
  }
  return out;
}

std::optional<std::size_t> PublicTable::Find(std::initializer_list<std::string_view> names) const {
  return Find(std::vector<std::string_view>(names));
}

// The names are tried in the order given, and for each the first matching column is returned, so
// an earlier name wins over an earlier column.
std::optional<std::size_t> PublicTable::Find(const std::vector<std::string_view>& names) const {
  for (std::string_view wanted : names) {
    const std::string key = NormalColumnName(wanted);
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (NormalColumnName(columns[c]) == key) return c;
    }
  }
  return std::nullopt;
}

std::optional<PublicTable> ParsePublicTable(std::string_view text, std::string_view name,
                                            PublicShape shape, std::vector<std::string>& problems) {
  // The name is escaped once here, and that escaped form is used in every message about the file.
  const std::string shown = EscapeControls(name);
  if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
  // UTF-16 is recognised by either byte order mark, or by exactly one of the first two bytes being
  // zero: ASCII written as UTF-16 puts a zero beside each character, so "i\0d\0" is caught, while
  // two zeros together are not.
  if (text.size() >= 2 &&
      ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF') ||
       ((text[0] == 0) != (text[1] == 0)))) {
    problems.push_back(shown + ": the file is saved as UTF-16; save it as UTF-8");
    return std::nullopt;
  }
  const auto first = text.find_first_not_of(" \t\r\n");
  // Text that is all blank goes to the CSV reader, which reports that it has no header line.
  const bool json = first != std::string_view::npos && (text[first] == '[' || text[first] == '{');
  return json ? ParseJson(text, shown, shape, problems) : ParseCsv(text, shown, problems);
}

std::optional<PublicTable> ReadPublicTable(const std::filesystem::path& file, PublicShape shape,
                                           std::vector<std::string>& problems) {
  const std::string name = file.filename().string();
  // Preset so that, unless ReadInputText reports a size limit, the message is "cannot be read"
  // with the full path; a size limit is reported with the file name alone.
  TextReadFailure failure = TextReadFailure::kCannotRead;
  const auto text = ReadInputText(file, &failure);
  if (!text) {
    problems.push_back(failure != TextReadFailure::kCannotRead
                           ? TooLargeProblem(EscapeControls(name), failure)
                           : EscapeControls(file.string()) + ": cannot be read");
    return std::nullopt;
  }
  return ParsePublicTable(*text, name, shape, problems);
}

std::optional<double> ParseDecimal(std::string_view text) {
  std::string trimmed = Trim(text);
  std::string_view t = trimmed;
  // from_chars takes no leading "+", so one is dropped first, giving " +3.5 " as 3.5; "+-3" keeps
  // its "+" and fails, as does "+" alone.
  if (t.size() > 1 && t[0] == '+' && t[1] != '-') t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  // Trailing text such as "3.5x" fails, and so do the infinity and NaN spellings that from_chars
  // accepts.
  if (error != std::errc() || end != t.data() + t.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::chrono::sys_days> ParseStartDay(std::string_view text) {
  const std::string t = Trim(text);
  // Takes "YYYY-MM-DD", optionally followed by a time after "T", "t" or a blank; the rest is
  // ignored, so "2026-08-29T23:30:00Z" gives the day as written, with no shift for its zone.
  if (t.size() < 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  if (t.size() > 10 && t[10] != 'T' && t[10] != ' ' && t[10] != 't') return std::nullopt;
  const auto year = ParseInteger(std::string_view(t).substr(0, 4), 1900, 2099);
  const auto month = ParseInteger(std::string_view(t).substr(5, 2), 1, 12);
  const auto day = ParseInteger(std::string_view(t).substr(8, 2), 1, 31);
  if (!year || !month || !day) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{static_cast<int>(*year)},
                                         std::chrono::month{static_cast<unsigned>(*month)},
                                         std::chrono::day{static_cast<unsigned>(*day)}};
  // Each part is range-checked alone, so 2025-02-30 passes those checks and is rejected only here.
  if (!date.ok()) return std::nullopt;
  return std::chrono::sys_days{date};
}

// --- joining the three tables

namespace {

// The aliases are tried in order. A needed column with no alias present is reported as missing; an
// optional one is simply left without columns.
struct WantedColumn {
  const char* name;  // snake_case, as problems name a missing column of a snake_case file
  std::vector<std::string_view> aliases;
  bool needed;
};

// The columns of a table that each of `wanted` names, in the order of its names (a JSON file may
// spell a field one way in one object and another way in the next). A needed column that is
// missing is one problem naming the file and the column; a JSON table without any rows needs
// nothing, since it gives no fields at all.
using WantedColumns = std::vector<std::vector<std::size_t>>;

std::optional<WantedColumns> Columns(const PublicTable& table,
                                     const std::vector<WantedColumn>& wanted,
                                     std::vector<std::string>& problems) {
  WantedColumns found;
  bool ok = true;
  for (const WantedColumn& which : wanted) {
    found.emplace_back();
    for (std::string_view alias : which.aliases) {
      // Each alias is looked up alone so that every spelling's column is kept, not just the first
      // one found.
      if (const auto column = table.Find({alias})) found.back().push_back(*column);
    }
    if (!found.back().empty() || !which.needed || (table.json && table.rows.empty())) continue;
    // A missing "home_points" is shown as "homePoints" for JSON or a camelCase CSV.
    const std::string shown = table.camelCase ? CamelCase(which.name) : which.name;
    problems.push_back(table.name + " line " + Num(table.headerLine) + ": the " +
                       (table.json ? "field" : "column") + " \"" + shown + "\" is missing");
    ok = false;
  }
  // Every missing column is reported before the table fails.
  if (!ok) return std::nullopt;
  return found;
}

// The fields of one row, each problem naming the file, the line and the column.
class Fields {
 public:
  // Made once per row; it keeps references to the table, row, columns and problems, so it must not
  // outlive the loop iteration that made it. ok_ turns false at the first Error.
  Fields(const PublicTable& table, const PublicTable::Row& row, const WantedColumns& columns,
         std::vector<std::string>& problems)
      : table_(table), row_(row), columns_(columns), problems_(problems) {}

  bool Ok() const { return ok_; }
  // The first of the columns of `which` that the row fills, else the first of them.
  std::optional<std::size_t> Column(std::size_t which) const {
    // With "id" at column 0 and "game_id" at column 5, a row with an empty id and "401" in game_id
    // reads column 5. When all are empty the first is returned, so Where still names a column;
    // when none exists, Text gives "".
    for (std::size_t c : columns_[which]) {
      if (!row_.fields[c].empty()) return c;
    }
    if (columns_[which].empty()) return std::nullopt;
    return columns_[which].front();
  }
  std::string Text(std::size_t which) const {
    const auto column = Column(which);
    return column ? row_.fields[*column] : std::string();
  }
  std::string Where(std::size_t which) const {
    const auto column = Column(which);
    return table_.name + " line " + Num(row_.line) + ", field " +
           Quoted(column ? table_.columns[*column] : std::string());
  }
  void Error(std::size_t which, const std::string& message) {
    problems_.push_back(Where(which) + ": " + message);
    ok_ = false;
  }
  // A whole number within [low, high]; nullopt for an empty field (when `required` is false).
  std::optional<long> Whole(std::size_t which, long low, long high, bool required) {
    const std::string text = Text(which);
    if (text.empty()) {
      if (required) Error(which, "missing");
      return std::nullopt;
    }
    const auto value = ParseDecimal(text);
    if (!value || *value != std::floor(*value) || *value < static_cast<double>(low) ||
        *value > static_cast<double>(high)) {
      Error(which, Quoted(text) + " is not a whole number from " + Num(low) + " to " + Num(high));
      return std::nullopt;
    }
    return static_cast<long>(*value);
  }
  // A figure rounded to whole units, 0 when empty.
  int Figure(std::size_t which) {
    const std::string text = Text(which);
    if (text.empty()) return 0;
    const auto value = ParseDecimal(text);
    // The range is checked before rounding; lround rounds halves away from zero, so 2.5 gives 3
    // and -2.5 gives -3.
    if (!value || std::fabs(*value) > 32767) {
      Error(which, Quoted(text) + " is not a number from -32767 to 32767");
      return 0;
    }
    return static_cast<int>(std::lround(*value));
  }
  // Points of a line in tenths, rounded; nullopt for an empty field.
  std::optional<long> Tenths(std::size_t which, const char* what) {
    const std::string text = Text(which);
    if (text.empty()) return std::nullopt;
    const auto value = ParseDecimal(text);
    // The bound keeps the tenths well inside a long; -3.5 gives -35, and 7.25 gives 73. Spreads
    // wider than kWidestSpread are passed over later in ReadLines rather than failed here.
    if (!value || std::fabs(*value) > 100000) {
      Error(which, Quoted(text) + " is not " + what + " in points (such as -3.5)");
      return std::nullopt;
    }
    return std::lround(*value * 10);
  }
  std::string Required(std::size_t which) {
    std::string text = Text(which);
    if (text.empty()) Error(which, "missing");
    return text;
  }

 private:
  const PublicTable& table_;
  const PublicTable::Row& row_;
  const WantedColumns& columns_;
  std::vector<std::string>& problems_;
  bool ok_ = true;
};

// Indexes into kGameColumns; the order must match that vector, since Fields looks up columns by
// these values. The same holds for StatColumn and LineColumn below.
enum GameColumn : std::size_t {
  kId,
  kSeason,
  kWeek,
  kSeasonType,
  kStartDate,
  kHomeTeam,
  kHomeConference,
  kHomePoints,
  kAwayTeam,
  kAwayConference,
  kAwayPoints,
  kNotes,
  kHomeClass,
  kAwayClass,
};

// home_points and away_points are needed as columns, but their values may be empty, as for games
// not yet played.
const std::vector<WantedColumn> kGameColumns = {
    {"id", {"id", "game_id"}, true},
    {"season", {"season"}, true},
    {"week", {"week"}, true},
    {"season_type", {"season_type"}, false},
    {"start_date", {"start_date"}, true},
    {"home_team", {"home_team"}, true},
    {"home_conference", {"home_conference"}, true},
    {"home_points", {"home_points"}, true},
    {"away_team", {"away_team"}, true},
    {"away_conference", {"away_conference"}, true},
    {"away_points", {"away_points"}, true},
    {"notes", {"notes"}, false},
    {"home_classification", {"home_classification", "home_division"}, false},
    {"away_classification", {"away_classification", "away_division"}, false},
};

enum StatColumn : std::size_t {
  kStatGame,
  kStatTeam,
  kStatHomeAway,
  kStatPoints,
  kStatRushing,
  kStatPassing,
  kStatTurnovers,
};

// Points are optional here and are only checked against the games table's points when both are
// given.
const std::vector<WantedColumn> kStatColumns = {
    {"game_id", {"game_id", "id"}, true},       {"school", {"school", "team"}, true},
    {"home_away", {"home_away"}, false},        {"points", {"points"}, false},
    {"rushing_yards", {"rushing_yards"}, true}, {"net_passing_yards", {"net_passing_yards"}, true},
    {"turnovers", {"turnovers"}, true},
};

enum LineColumn : std::size_t { kLineGame, kLineProvider, kLineSpread, kLineTotal };

const std::vector<WantedColumn> kLineColumns = {
    {"id", {"id", "game_id"}, true},
    {"provider", {"provider"}, true},
    {"spread", {"spread"}, true},
    {"over_under", {"over_under"}, false},
};

// 995 tenths is 99.5 points: -99.5 is kept, while -100.0 is passed over with a note.
constexpr long kWidestSpread = 995;  // tenths: the widest line the season's sources take

// For example, "game 401 (Away at Home)".
std::string GameLabel(const PublicGame& g) {
  return "game " + g.id + " (" + g.away.team + " at " + g.home.team + ")";
}

// Games of another season type stand in the id index as passed over: the statistics and the
// lines of such a game are passed over with it.
constexpr std::size_t kPassedOver = static_cast<std::size_t>(-1);

// Builds one PublicGame per row and checks it. Only rows without faults and of a counted season
// type join season.games, and indexOfId maps each id to its index there. A games table with no
// rows fails, while the other two tables may be empty.
bool ReadGames(const PublicTable& table, PublicSeason& season,
               std::map<std::string, std::size_t>& indexOfId, std::vector<std::string>& problems) {
  const auto columns = Columns(table, kGameColumns, problems);
  if (!columns) return false;
  if (table.rows.empty()) {
    problems.push_back(table.name + ": holds no games");
    return false;
  }
  bool ok = true;
  std::map<std::string, int> lineOfId;
  int yearLine = 0;
  // Each team's conference and the line that first gave it.
  std::map<std::string, std::pair<std::string, int>> conferenceOf;
  for (const PublicTable::Row& row : table.rows) {
    Fields f(table, row, *columns, problems);
    PublicGame g;
    g.line = row.line;
    g.id = f.Required(kId);
    const auto year = f.Whole(kSeason, 1900, 2099, true);
    const auto week = f.Whole(kWeek, 0, 99, true);
    // An empty type, "regular" or "postseason" is counted; any other type is checked like the rest
    // but then passed over.
    const std::string type = Lower(f.Text(kSeasonType));
    g.postseason = type == "postseason";
    const bool counted = type.empty() || type == "regular" || g.postseason;
    g.home.team = f.Required(kHomeTeam);
    g.away.team = f.Required(kAwayTeam);
    g.home.conference = f.Text(kHomeConference);
    g.away.conference = f.Text(kAwayConference);
    g.home.fcs = Lower(f.Text(kHomeClass)) == "fcs";
    g.away.fcs = Lower(f.Text(kAwayClass)) == "fcs";
    if (const auto points = f.Whole(kHomePoints, 0, 999, false)) g.home.points = *points;
    if (const auto points = f.Whole(kAwayPoints, 0, 999, false)) g.away.points = *points;
    // Points come both or neither: home 24 with away empty is an error on the away points.
    if (g.home.points.has_value() != g.away.points.has_value()) {
      f.Error(g.home.points ? kAwayPoints : kHomePoints,
              "missing, though the other team's points are given");
    }
    const std::string date = f.Text(kStartDate);
    if (!date.empty()) {
      g.startDay = ParseStartDay(date);
      if (!g.startDay) f.Error(kStartDate, Quoted(date) + " is not a date such as 2026-08-29");
    }
    g.notes = f.Text(kNotes);
    if (!g.home.team.empty() && g.home.team == g.away.team) {
      f.Error(kAwayTeam, "a team cannot play itself");
    }
    // The first line to use an id is kept, and each later duplicate names it.
    if (!g.id.empty()) {
      const auto [at, inserted] = lineOfId.emplace(g.id, row.line);
      if (!inserted) {
        f.Error(kId, "game " + g.id + " is already listed on line " + Num(at->second));
      }
    }
    if (year) {
      // A season of 0 means not yet set, which the 1900 to 2099 range can never produce; the first
      // valid season fixes the year, and later rows must match it.
      if (season.year == 0) {
        season.year = static_cast<int>(*year);
        yearLine = row.line;
      } else if (*year != season.year) {
        f.Error(kSeason, Num(*year) + ", but line " + Num(yearLine) + " is of " + Num(season.year) +
                             ": a file holds the games of one season");
      }
    }
    for (const auto& [side, column] :
         {std::pair{&g.home, kHomeConference}, std::pair{&g.away, kAwayConference}}) {
      // A team's conference is fixed by the first counted row that gives one; rows that are passed
      // over are not compared.
      if (side->team.empty() || side->conference.empty() || !counted) continue;
      const auto [at, inserted] =
          conferenceOf.emplace(side->team, std::pair{side->conference, row.line});
      if (!inserted && at->second.first != side->conference) {
        f.Error(column, side->team + " is in " + Quoted(side->conference) + " here but in " +
                            Quoted(at->second.first) + " on line " + Num(at->second.second) +
                            ": a team belongs to one conference in a season");
      }
    }
    // A row with any fault is dropped and fails the table, but the loop goes on so that every row
    // is checked.
    if (!f.Ok() || !week) {
      ok = false;
      continue;
    }
    g.week = static_cast<int>(*week);
    if (!counted) {
      ++season.otherSeasonTypes;
      // A passed-over game still claims its id, so its statistics and lines rows are skipped
      // instead of being reported as naming an unknown game.
      indexOfId.emplace(g.id, kPassedOver);
      continue;
    }
    // The index is taken before push_back, so it is the position the game is about to take.
    indexOfId.emplace(g.id, season.games.size());
    season.games.push_back(std::move(g));
  }
  return ok;
}

// The game an id of another table names, or a problem; kPassedOver for a game of another
// season type.
std::optional<std::size_t> GameOf(Fields& f, std::size_t which,
                                  const std::map<std::string, std::size_t>& indexOfId,
                                  const std::string& gamesFile) {
  // A missing id is reported by Required; an id that is not in the index is reported naming the
  // games file.
  const std::string id = f.Required(which);
  if (id.empty()) return std::nullopt;
  const auto found = indexOfId.find(id);
  if (found == indexOfId.end()) {
    f.Error(which, "game " + id + " is not in " + gamesFile);
    return std::nullopt;
  }
  return found->second;
}

bool ReadStatistics(const PublicTable& table, PublicSeason& season,
                    const std::map<std::string, std::size_t>& indexOfId,
                    std::vector<std::string>& problems) {
  const auto columns = Columns(table, kStatColumns, problems);
  if (!columns) return false;
  bool ok = true;
  // Catches two rows for the same side of one game, and names the line of the first.
  std::map<std::pair<std::size_t, bool>, int> lineOfSide;  // (game, home) -> line
  for (const PublicTable::Row& row : table.rows) {
    Fields f(table, row, *columns, problems);
    const auto index = GameOf(f, kStatGame, indexOfId, season.gamesFile);
    const std::string team = f.Required(kStatTeam);
    const auto points = f.Whole(kStatPoints, 0, 999, false);
    // Every field is parsed before the test below, so all the bad fields of a row are reported
    // together.
    const int rushing = f.Figure(kStatRushing);
    const int passing = f.Figure(kStatPassing);
    const int turnovers = f.Figure(kStatTurnovers);
    if (!index || team.empty() || !f.Ok()) {
      ok = false;
      continue;
    }
    // Rows of passed-over games are checked first and only then skipped.
    if (*index == kPassedOver) continue;
    PublicGame& g = season.games[*index];
    // The team by its name, then by the side the row says it played on.
    std::optional<bool> home;
    // The team is matched first exactly, then after Lower on both names, and last by the row's
    // home_away value when its name matches neither side.
    if (team == g.home.team || team == g.away.team) {
      home = team == g.home.team;
    } else if (Lower(team) == Lower(g.home.team) || Lower(team) == Lower(g.away.team)) {
      home = Lower(team) == Lower(g.home.team);
    } else if (const std::string side = Lower(f.Text(kStatHomeAway));
               side == "home" || side == "away") {
      home = side == "home";
    }
    if (!home) {
      f.Error(kStatTeam, Quoted(team) + " plays neither side of " + GameLabel(g));
      ok = false;
      continue;
    }
    PublicSide& s = *home ? g.home : g.away;
    const auto [at, inserted] = lineOfSide.emplace(std::pair{*index, *home}, row.line);
    if (!inserted) {
      f.Error(kStatTeam, s.team + "'s statistics of game " + g.id + " are already given on line " +
                             Num(at->second));
      ok = false;
      continue;
    }
    if (points && s.points && *points != *s.points) {
      f.Error(kStatPoints, Num(*points) + ", but " + season.gamesFile + " line " + Num(g.line) +
                               " gives " + s.team + " " + Num(*s.points));
      ok = false;
      continue;
    }
    // A side's figures are set only when every check passes; a side with no row keeps its
    // hasStatistics as it was.
    s.hasStatistics = true;
    s.rushingYards = rushing;
    s.netPassingYards = passing;
    s.turnovers = turnovers;
  }
  return ok;
}

struct OfferedLine {
  std::string provider;  // as first spelled
  std::optional<long> spread, total;
};

bool ReadLines(const PublicTable& table, const LineChoice& choice, PublicSeason& season,
               const std::map<std::string, std::size_t>& indexOfId,
               std::vector<std::string>& problems) {
  const auto columns = Columns(table, kLineColumns, problems);
  if (!columns) return false;
  bool ok = true;
  // Each game's lines, one per provider (the first row a provider gives for it).
  std::map<std::size_t, std::map<std::string, OfferedLine>> offered;
  std::map<std::string, std::string> spelling;  // provider key -> first spelling
  std::map<std::string, int> gamesLined;        // provider key -> games with a spread
  for (const PublicTable::Row& row : table.rows) {
    Fields f(table, row, *columns, problems);
    const auto index = GameOf(f, kLineGame, indexOfId, season.gamesFile);
    // The provider is not required: an empty one is kept under the empty key.
    const std::string provider = f.Text(kLineProvider);
    auto spread = f.Tenths(kLineSpread, "a spread");
    const auto total = f.Tenths(kLineTotal, "a totals line");
    if (!index || !f.Ok()) {
      ok = false;
      continue;
    }
    if (*index == kPassedOver) continue;
    // A spread that is too wide becomes a note rather than a problem, and the row's total is still
    // kept.
    if (spread && std::abs(*spread) > kWidestSpread) {
      season.notes.push_back(f.Where(kLineSpread) + ": " + Quoted(f.Text(kLineSpread)) +
                             " is wider than the 99.5 a season takes: passed over");
      spread.reset();
    }
    const std::string key = Lower(provider);
    spelling.emplace(key, provider);
    auto [at, inserted] = offered[*index].emplace(key, OfferedLine{provider, spread, total});
    if (inserted && spread) ++gamesLined[key];
  }
  // Any faulty row stops the function here, before lines are chosen for any game.
  if (!ok) return false;

  // The providers in the order they are asked: the one named, or the preferred ones, then by
  // the games they line.
  std::vector<std::string> order;
  // A named provider is matched after Trim and Lower; when the file has no such provider, every
  // provider it does have is listed by its first spelling.
  if (!choice.provider.empty()) {
    const std::string key = Lower(Trim(choice.provider));
    if (!spelling.contains(key)) {
      std::string known;
      for (const auto& [k, spelled] : spelling) known += (known.empty() ? "" : ", ") + spelled;
      problems.push_back(table.name + ": no line comes from the provider " +
                         Quoted(choice.provider) +
                         (known.empty() ? std::string("; the file names no provider")
                                        : "; its providers are " + known));
      return false;
    }
    order.push_back(key);
  } else {
    for (const std::string& preferred : kPreferredProviders) {
      if (spelling.contains(Lower(preferred))) order.push_back(Lower(preferred));
    }
    // The remaining providers are ordered by games lined, most first, using the negated count;
    // ties go by key. For example, "a" lining 10 games and "b" lining 12 gives "b" then "a".
    std::vector<std::pair<int, std::string>> rest;
    for (const auto& [key, spelled] : spelling) {
      if (std::ranges::find(order, key) == order.end()) rest.emplace_back(-gamesLined[key], key);
    }
    std::ranges::sort(rest);
    for (const auto& [count, key] : rest) order.push_back(key);
  }
  for (auto& [index, lines] : offered) {
    PublicGame& g = season.games[index];
    // The spread and the total are chosen separately, each from the first provider in order that
    // gives one, so the total may come from another provider than spreadProvider. When a provider
    // is named, the order holds only that one.
    for (const std::string& key : order) {
      const auto found = lines.find(key);
      if (found == lines.end()) continue;
      if (!g.spreadTenths && found->second.spread) {
        g.spreadTenths = found->second.spread;
        g.spreadProvider = found->second.provider;
      }
      if (!g.totalTenths && found->second.total) g.totalTenths = found->second.total;
    }
  }
  return true;
}

}  // namespace

std::optional<PublicSeason> GatherPublicSeason(const PublicTable& games, const PublicTable& stats,
                                               const PublicTable* lines, const LineChoice& choice,
                                               std::vector<std::string>& problems) {
  PublicSeason season;
  // Set first, because GameOf names this file when a statistics or lines row names an unknown
  // game.
  season.gamesFile = games.name;
  std::map<std::string, std::size_t> indexOfId;
  if (!ReadGames(games, season, indexOfId, problems)) return std::nullopt;
  bool ok = ReadStatistics(stats, season, indexOfId, problems);
  // `&& ok` comes second so that ReadLines runs, and reports its faults, even when the statistics
  // failed; with no lines table, no game gets a line.
  if (lines) ok = ReadLines(*lines, choice, season, indexOfId, problems) && ok;
  if (!ok) return std::nullopt;
  return season;
}

}  // namespace gw
