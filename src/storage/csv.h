// CSV tables as the readable sources and the import files hold them: a header line naming the
// columns, then one row per line; blank lines and lines starting with "#" are skipped, fields
// may be quoted, and a row may leave out empty fields at its end. Every problem is reported as
// one line naming the file, the line and the column.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

struct CsvRow {
  int line = 0;
  std::size_t fieldCount = 0;       // fields the line itself held
  std::vector<std::string> fields;  // as many as the header has columns
};

struct CsvTable {
  std::string name;  // the file's name as problems mention it, its control characters escaped
  std::vector<std::string> columns;
  std::vector<CsvRow> rows;
};

// Reads the CSV file `file`, naming it `name` in problems. The header must read as `columns`,
// or as their first `requiredColumns` or more (0: all of them are required); the table's
// columns are then those the header names. nullopt, with one line per problem in `errors`,
// when the file cannot be read or any line is malformed.
std::optional<CsvTable> ReadCsvTable(const std::filesystem::path& file, std::string_view name,
                                     const std::vector<std::string>& columns,
                                     std::vector<std::string>& errors,
                                     std::size_t requiredColumns = 0);

// The fields of one row, each reported with its file, line and column name when it is wrong.
class CsvFields {
 public:
  CsvFields(const CsvTable& table, const CsvRow& row, std::vector<std::string>& errors)
      : table_(table), row_(row), errors_(errors) {}

  const std::string& Raw(std::size_t column) const { return row_.fields[column]; }
  std::string Text(std::size_t column) const;
  bool Empty(std::size_t column) const { return Text(column).empty(); }
  int Line() const { return row_.line; }
  // No field of the row has been reported.
  bool Ok() const { return ok_; }

  void Error(std::size_t column, const std::string& message);
  // A problem of the whole row, reported with its line only.
  void RowError(const std::string& message);

  // A whole number in [low, high]; `emptyValue` when the field is empty and that is allowed.
  std::optional<long> Number(std::size_t column, long low, long high,
                             std::optional<long> emptyValue = std::nullopt);
  // Points with at most one decimal, in tenths ("-3.5" gives -35), within [low, high]; or the
  // word `noValueWord` (any case, or an empty field) for `noValue`. `what` names the figure in
  // the message ("a spread").
  std::optional<long> Points(std::size_t column, long low, long high, std::string_view what,
                             std::string_view noValueWord, long noValue);
  // A name in the data files' code page, at most `width` characters.
  std::optional<std::string> Name(std::size_t column, std::size_t width);

 private:
  const CsvTable& table_;
  const CsvRow& row_;
  std::vector<std::string>& errors_;
  bool ok_ = true;
};

// A text in double quotes, as the problems quote what they found.
std::string Quoted(std::string_view text);

}  // namespace gw
