/*
 * Turns input files into text and lines under the size limits, moves text between UTF-8 and code
 * page 437 one character at a time, escapes text for the terminal, splits and writes CSV fields,
 * and parses and prints numbers in tenths. ReadTextLines builds on ReadInputText, and ParseTenths
 * on ParseInteger, so the limits and range checks of the lower function hold for the upper one.
 */
#include "storage/text_io.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <ios>
#include <iterator>

#include "platform/cp437.h"

namespace gw {

std::optional<std::string> ReadInputText(const std::filesystem::path& file,
                                         TextReadFailure* failure) {
  // Sets the reason when one is asked for and gives the nullopt that each failing return passes
  // on.
  auto fail = [failure](TextReadFailure why) {
    if (failure != nullptr) *failure = why;
    return std::nullopt;
  };
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail(TextReadFailure::kCannotRead);
  std::error_code ec;
  // The size is asked only of a regular file, and an error in asking is ignored, leaving the limit
  // to the reading loop below.
  if (std::filesystem::is_regular_file(file, ec)) {
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size > kMaxInputFileBytes) return fail(TextReadFailure::kTooLarge);
  }
  // Read with the limit whatever the size said: a device or a pipe has none, and a file may
  // grow while it is read.
  std::string text;
  std::vector<char> buffer(1 << 16);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    text.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
    // Checked after each 64 KiB chunk, so at most one chunk beyond the limit is held before the
    // refusal.
    if (text.size() > kMaxInputFileBytes) return fail(TextReadFailure::kTooLarge);
  }
  // The loop ends at the end of the file with failbit and eofbit set, the normal end; only badbit
  // marks a read that broke.
  if (in.bad()) return fail(TextReadFailure::kCannotRead);
  return text;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& file,
                                                      TextReadFailure* failure) {
  std::optional<std::string> text = ReadInputText(file, failure);
  if (!text) return std::nullopt;
  if (text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A file ending in a line feed gives no empty last line, since start then equals the size; an
  // empty file gives no lines at all.
  while (start < text->size()) {
    // Checked before a line is added, so a file of exactly kMaxInputFileLines lines passes and one
    // line more is refused.
    if (lines.size() == kMaxInputFileLines) {
      if (failure != nullptr) *failure = TextReadFailure::kTooManyLines;
      return std::nullopt;
    }
    std::size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::string TooLargeProblem(std::string_view name, TextReadFailure failure) {
  const std::string limit =
      failure == TextReadFailure::kTooManyLines
          ? "more than " + std::to_string(kMaxInputFileLines) + " lines"
          : "larger than " + std::to_string(kMaxInputFileBytes >> 20) + " MiB";
  return EscapeControls(name) + ": " + limit + ", the most an input file may hold";
}

namespace {

// Decodes one UTF-8 character at `i`, advancing it; nullopt on a malformed sequence.
std::optional<char32_t> NextChar(std::string_view s, std::size_t& i) {
  // The lead byte's high bits give how many continuation bytes follow; its low bits, then six bits
  // from each continuation byte, build the code point.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  int extra = 0;
  char32_t ch = 0;
  if (lead < 0x80) {
    ch = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    ch = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    ch = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    ch = lead & 0x07;
  } else {
    return std::nullopt;
  }
  // Every continuation byte must lie inside the text: a two-byte lead at the last index makes i +
  // 1 equal the size, and the character is refused.
  if (i + static_cast<std::size_t>(extra) >= s.size()) return std::nullopt;
  for (int k = 1; k <= extra; ++k) {
    const unsigned char next = byte(i + static_cast<std::size_t>(k));
    if ((next & 0xC0) != 0x80) return std::nullopt;
    ch = (ch << 6) | (next & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return ch;
}

}  // namespace

std::optional<std::string> Utf8ToCp437(std::string_view utf8, std::size_t* badAt) {
  std::string out;
  std::size_t i = 0;
  std::size_t position = 0;
  while (i < utf8.size()) {
    // Counts characters, not bytes, so badAt names the character where decoding or the code page
    // failed.
    ++position;
    const auto ch = NextChar(utf8, i);
    const int code = ch ? UnicodeToCp437(*ch) : -1;
    if (code < 0) {
      if (badAt != nullptr) *badAt = position;
      return std::nullopt;
    }
    out.push_back(static_cast<char>(code));
  }
  return out;
}

std::string Cp437ToUtf8Text(std::string_view cp437) {
  std::string out;
  for (char c : cp437) out += Cp437ToUtf8(static_cast<std::uint8_t>(c));
  return out;
}

std::size_t Utf8Length(std::string_view utf8) {
  std::size_t n = 0;
  for (char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

namespace {

void AppendEscapedByte(std::string& out, unsigned char byte) {
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

// The length of the well-formed UTF-8 sequence at `at`, 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  std::uint32_t lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, lowest = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  // Keeps the lead byte's payload bits: 0xFF >> 3 leaves five bits for a two-byte lead, >> 4 four
  // bits for three bytes, >> 5 three bits for four bytes.
  std::uint32_t code = lead & (0xFF >> (length + 1));
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  // A value below the least one its length needs, past U+10FFFF, or among the UTF-16 surrogates
  // makes the sequence count as not UTF-8, so its bytes are escaped.
  if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string EscapeControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c < 0x20 || c == 0x7F) {
        AppendEscapedByte(out, c);
      } else {
        out += static_cast<char>(c);
      }
      ++i;
      continue;
    }
    const std::size_t length = Utf8SequenceLength(text, i);
    // U+0080 to U+009F are the C1 controls: some terminals act on them as on ESC sequences.
    const bool c1 = length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
    // A bad byte is escaped alone and scanning resumes at the next byte; a C1 control has both its
    // bytes escaped.
    if (length == 0 || c1) {
      for (std::size_t k = 0; k < std::max<std::size_t>(length, 1); ++k)
        AppendEscapedByte(out, static_cast<unsigned char>(text[i + k]));
      i += std::max<std::size_t>(length, 1);
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

std::optional<std::vector<std::string>> SplitCsv(std::string_view line) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  // Once a field has been quoted, a later quote in it is kept as an ordinary character rather than
  // opening quotes again.
  bool wasQuoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      // Inside quotes, a doubled quote is one literal quote. A single quote closes the quotes, but
      // the field goes on, so any text after it is kept.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        field.push_back('"');
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field.push_back(c);
      }
    } else if (c == '"' && (Trim(field).empty() && !wasQuoted)) {
      // An opening quote may follow blanks; they are not part of the field.
      field.clear();
      quoted = true;
      wasQuoted = true;
    } else if (c == ',') {
      fields.push_back(std::move(field));
      field.clear();
      wasQuoted = false;
    } else {
      field.push_back(c);
    }
  }
  if (quoted) return std::nullopt;
  // The last field is added even when empty, so a line of n commas gives n + 1 fields and an empty
  // line gives one empty field.
  fields.push_back(std::move(field));
  return fields;
}

std::string CsvField(std::string_view text) {
  const bool needsQuotes = text.find_first_of(",\"") != std::string_view::npos ||
                           (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!needsQuotes) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::optional<long> ParseInteger(std::string_view text, long low, long high) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // At most nine digits after the sign, so the value stays below 10^9 and fits a long even of 32
  // bits. An empty text or a bare sign is refused.
  if (i == text.size() || text.size() - i > 9) return std::nullopt;
  long value = 0;
  for (; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  if (negative) value = -value;
  if (value < low || value > high) return std::nullopt;
  return value;
}

std::optional<long> ParseTenths(std::string_view text, long lowTenths, long highTenths) {
  const auto point = text.find('.');
  if (point == std::string_view::npos) {
    // Widened by one on each side so that ParseInteger does not refuse a whole number that
    // truncating division moved out; the exact check is then made in tenths. With -35 and 70 the
    // range is -4 to 8, and "8" is then refused as 80.
    const auto whole = ParseInteger(text, lowTenths / 10 - 1, highTenths / 10 + 1);
    if (!whole || *whole * 10 < lowTenths || *whole * 10 > highTenths) return std::nullopt;
    return *whole * 10;
  }
  const std::string_view wholeText = text.substr(0, point);
  const std::string_view fraction = text.substr(point + 1);
  if (fraction.size() != 1 || !std::isdigit(static_cast<unsigned char>(fraction[0]))) {
    return std::nullopt;
  }
  // The sign is taken from the text, not from the parsed whole, so "-0.5" gives -5 although its
  // whole part is 0.
  const bool negative = !wholeText.empty() && wholeText[0] == '-';
  long whole = 0;
  if (wholeText != "-" && wholeText != "+" && !wholeText.empty()) {
    const auto parsed = ParseInteger(wholeText, -100000, 100000);
    if (!parsed) return std::nullopt;
    whole = *parsed < 0 ? -*parsed : *parsed;
  }
  long tenths = whole * 10 + (fraction[0] - '0');
  if (negative) tenths = -tenths;
  if (tenths < lowTenths || tenths > highTenths) return std::nullopt;
  return tenths;
}

std::string TenthsText(long tenths) {
  // The sign is written apart from the magnitude, so -5 gives "-0" and then ".5", that is "-0.5".
  const long magnitude = tenths < 0 ? -tenths : tenths;
  std::string text = (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10);
  if (magnitude % 10 != 0) text += "." + std::to_string(magnitude % 10);
  return text;
}

}  // namespace gw
