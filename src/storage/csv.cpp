/*
 * ReadCsvTable reads the file's lines, skips blank and "#" lines, checks the first remaining line
 * against the expected column names, and pads each later row to the header's width. CsvFields then
 * wraps one row of that table so callers convert its fields one by one. Each conversion appends
 * its failures to the caller's errors vector with file, line and column, and clears ok_. Problems
 * on separate lines are all collected before the table is refused, except a wrong header, which
 * stops reading at once.
 */
#include "storage/csv.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "storage/text_io.h"

namespace gw {

std::string Quoted(std::string_view text) {
  return "\"" + EscapeControls(text) + "\"";
}

std::optional<CsvTable> ReadCsvTable(const std::filesystem::path& file, std::string_view name,
                                     const std::vector<std::string>& columns,
                                     std::vector<std::string>& errors,
                                     std::size_t requiredColumns) {
  // Zero, or a count above the list's size, means the header must name every column in `columns`.
  if (requiredColumns == 0 || requiredColumns > columns.size()) requiredColumns = columns.size();
  // Stays kCannotRead unless ReadTextLines reports another failure, and only kCannotRead produces
  // the message naming the directory.
  TextReadFailure failure = TextReadFailure::kCannotRead;
  const auto lines = ReadTextLines(file, &failure);
  if (!lines) {
    errors.push_back(failure != TextReadFailure::kCannotRead
                         ? TooLargeProblem(EscapeControls(name), failure)
                         : EscapeControls(name) + ": cannot be read from " +
                               EscapeControls(file.parent_path().string()));
    return std::nullopt;
  }
  CsvTable table{EscapeControls(name), {}, {}};
  bool headerSeen = false;
  bool ok = true;
  for (std::size_t i = 0; i < lines->size(); ++i) {
    // Line numbers count every physical line, blank and comment lines included, so each message
    // points at the line as it sits in the file.
    const int lineNumber = static_cast<int>(i) + 1;
    const std::string& line = (*lines)[i];
    const std::string trimmed = Trim(line);
    // The trimmed copy only decides whether to skip the line; SplitCsv gets the line untrimmed,
    // and each field is trimmed later by Text.
    if (trimmed.empty() || trimmed.front() == '#') continue;
    const std::string where = table.name + " line " + std::to_string(lineNumber);
    auto fields = SplitCsv(line);
    if (!fields) {
      errors.push_back(where + ": a quoted field is not closed");
      ok = false;
      continue;
    }
    if (!headerSeen) {
      headerSeen = true;
      std::vector<std::string> header;
      // Names are trimmed and lower-cased before comparison, so " TEAM " matches a column given as
      // "team".
      for (const auto& f : *fields) header.push_back(Lower(Trim(f)));
      // The header must be a prefix of `columns` at least requiredColumns long: with columns a,b,c
      // and requiredColumns 2, "a,b" and "a,b,c" pass, but "a" and "a,c" fail.
      const bool fits = header.size() >= requiredColumns && header.size() <= columns.size() &&
                        std::equal(header.begin(), header.end(), columns.begin());
      if (!fits) {
        std::string expected;
        // Builds the expected header with the optional tail in brackets: columns a,b,c with
        // requiredColumns 2 give "a,b[,c]".
        for (std::size_t c = 0; c < columns.size(); ++c) {
          if (c == requiredColumns) {
            expected += "[,";
          } else if (c > 0) {
            expected += ",";
          }
          expected += columns[c];
        }
        if (requiredColumns < columns.size()) expected += "]";
        errors.push_back(where + ": the header must read " + expected);
        return std::nullopt;
      }
      table.columns = std::move(header);
      continue;
    }
    // The width is the header's own column count, which may be below columns.size() when optional
    // columns were left out.
    const std::size_t width = table.columns.size();
    if (fields->size() > width) {
      errors.push_back(where + ": " + std::to_string(fields->size()) +
                       " fields, but the header has " + std::to_string(width));
      ok = false;
      continue;
    }
    // Short rows are padded with empty fields so any header column can be indexed; a header of 5
    // columns and the line "x,y" give fieldCount 2 and fields x, y and three empty ones.
    const std::size_t count = fields->size();
    fields->resize(width);
    table.rows.push_back({lineNumber, count, std::move(*fields)});
  }
  // Reached when the file held only blank and comment lines.
  if (!headerSeen) {
    errors.push_back(table.name + ": no header line");
    return std::nullopt;
  }
  if (!ok) return std::nullopt;
  return table;
}

std::string CsvFields::Text(std::size_t column) const {
  // `column` must be below the header's width; the field is indexed without a check.
  return Trim(row_.fields[column]);
}

void CsvFields::Error(std::size_t column, const std::string& message) {
  errors_.push_back(table_.name + " line " + std::to_string(row_.line) + ", field " +
                    Quoted(table_.columns[column]) + ": " + message);
  ok_ = false;
}

void CsvFields::RowError(const std::string& message) {
  errors_.push_back(table_.name + " line " + std::to_string(row_.line) + ": " + message);
  ok_ = false;
}

std::optional<long> CsvFields::Number(std::size_t column, long low, long high,
                                      std::optional<long> emptyValue) {
  const std::string text = Text(column);
  // An allowed empty field returns emptyValue with no error and no range check.
  if (text.empty()) {
    if (emptyValue) return emptyValue;
    Error(column, "missing");
    return std::nullopt;
  }
  const auto value = ParseInteger(text, low, high);
  if (!value) {
    Error(column, Quoted(text) + " is not a whole number from " + std::to_string(low) + " to " +
                      std::to_string(high));
  }
  return value;
}

std::optional<long> CsvFields::Points(std::size_t column, long low, long high,
                                      std::string_view what, std::string_view noValueWord,
                                      long noValue) {
  const std::string text = Text(column);
  // An empty field or the word in any case gives noValue with no range check.
  if (text.empty() || Lower(text) == Lower(noValueWord)) return noValue;
  const auto tenths = ParseTenths(text, low, high);
  // Parsing again over a near-unbounded range tells a well-formed number outside [low, high] apart
  // from text that is no number: with high 500, "70" gets the range message and "7x" the format
  // message.
  if (!tenths && ParseTenths(text, std::numeric_limits<long>::min() / 10,
                             std::numeric_limits<long>::max() / 10)) {
    Error(column, Quoted(text) + " is not " + std::string(what) + " from " + TenthsText(low) +
                      " to " + TenthsText(high) + " (or " + std::string(noValueWord) + ")");
  } else if (!tenths) {
    Error(column, Quoted(text) + " is not " + std::string(what) +
                      " in points with at most one decimal (such as -3.5) or " +
                      std::string(noValueWord));
  }
  return tenths;
}

std::optional<std::string> CsvFields::Name(std::size_t column, std::size_t width) {
  // Trimmed like Text; the width limit applies after conversion, where each code-page character
  // takes one byte.
  const std::string text = Trim(Raw(column));
  std::size_t badAt = 0;
  const auto converted = Utf8ToCp437(text, &badAt);
  if (!converted) {
    Error(column, "character " + std::to_string(badAt) + " of " + Quoted(text) +
                      " has no place in the data files' character set");
    return std::nullopt;
  }
  if (converted->size() > width) {
    Error(column, Quoted(text) + " is " + std::to_string(converted->size()) +
                      " characters long; at most " + std::to_string(width) + " fit");
    return std::nullopt;
  }
  return converted;
}

}  // namespace gw
