// Reading and writing the readable sources: UTF-8 text lines, CSV fields, the code page of the
// data files, and decimal numbers with their range checks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

// The most a text or CSV file read as input (a source of the build, an import file, the help
// text) may hold: far above any season, and low enough that a wrong file, a disk image or a
// device that never ends, is refused before it fills the memory. Lines are limited as well,
// since each line costs far more in memory than its bytes: a file of empty lines or bare commas
// within the byte limit would otherwise take many gigabytes.
inline constexpr std::uintmax_t kMaxInputFileBytes = 64 * 1024 * 1024;
inline constexpr std::size_t kMaxInputFileLines = 100000;

enum class TextReadFailure { kCannotRead, kTooLarge, kTooManyLines };

// The bytes of an input file; nullopt when it cannot be read or holds more than
// kMaxInputFileBytes (a regular file is refused by its size before anything is read, a device or
// a pipe once it has given that much); `failure`, when given, then says which.
std::optional<std::string> ReadInputText(const std::filesystem::path& file,
                                         TextReadFailure* failure = nullptr);
// The lines of an input file without their line ends (LF or CR LF); a leading byte-order mark is
// dropped. nullopt as ReadInputText, or when the file has more than kMaxInputFileLines lines.
std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& file,
                                                      TextReadFailure* failure = nullptr);
// The problem of an input file named `name` over one of the limits: "help.txt: larger than
// 64 MiB, the most an input file may hold".
std::string TooLargeProblem(std::string_view name, TextReadFailure failure);

// UTF-8 text to code page 437 bytes; nullopt when the text is not UTF-8 or holds a character
// the code page lacks (its position, counted in characters from 1, goes to `badAt`).
std::optional<std::string> Utf8ToCp437(std::string_view utf8, std::size_t* badAt = nullptr);
std::string Cp437ToUtf8Text(std::string_view cp437);
// The number of characters of a UTF-8 text (bytes that are not continuation bytes).
std::size_t Utf8Length(std::string_view utf8);

// One CSV line split into fields; double quotes enclose a field, "" inside them is a quote.
// nullopt on an unterminated quote.
std::optional<std::vector<std::string>> SplitCsv(std::string_view line);
// A field as CSV writes it: quoted when it holds a comma, a quote or outer blanks.
std::string CsvField(std::string_view text);

std::string Trim(std::string_view text);
// The text as it may be shown on a terminal: control characters (C0, DEL and the C1 range) and
// bytes that are not UTF-8 are written as \xHH, so that input echoed in a message can neither
// retitle nor recolour the user's terminal.
std::string EscapeControls(std::string_view text);
std::string Lower(std::string_view text);

// A whole decimal number within [low, high]; nullopt otherwise.
std::optional<long> ParseInteger(std::string_view text, long low, long high);
// A number of points with at most one decimal, in tenths: "-3.5" gives -35.
std::optional<long> ParseTenths(std::string_view text, long lowTenths, long highTenths);
// Tenths as points: -35 gives "-3.5", 70 gives "7".
std::string TenthsText(long tenths);

}  // namespace gw
