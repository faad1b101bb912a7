/*
 * Imports game data from a chosen .csv file of the current directory; when there is none, the
 * import help topic is shown instead. After a file is chosen, the current season file is opened
 * for writing and PlanImport checks the file against the team names. A plan with problems lists
 * them in a scrolling window and ends the command. Otherwise a summary asks Y/N, and ApplyImport
 * runs with a callback that updates the counter line. The season file is then closed, the file is
 * deleted if the setting asks and every write succeeded, and the outcome lines stay until a key.
 */
#include "screens/import_data.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "domain/help_topics.h"
#include "domain/import.h"
#include "platform/keys.h"
#include "screens/help_viewer.h"
#include "storage/text_io.h"
#include "tui/keyboard.h"
#include "tui/lists.h"
#include "tui/popup_menu.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace gw {

namespace {

namespace fs = std::filesystem;

constexpr int kListTop = 3;
constexpr int kListLeft = 30;
constexpr int kListBottomRow = 21;
// The list grows with the longest shown name, from 12 up to this width.
constexpr std::size_t kWidestListedName = 40;

// The problems window: a page of lines between a heading and a line of keys.
constexpr Rect kProblemsFrame{5, 3, 21, 78};
constexpr int kProblemsFirstRow = 8;
constexpr int kProblemsPage = 11;
constexpr std::size_t kProblemsWidth = 71;

// The summary window, which later shows the account of the import.
constexpr Rect kSummaryFrame{6, 10, 20, 69};
constexpr int kTextColumn = 13;
constexpr int kFirstLineRow = 9;
constexpr int kQuestionRow = 16;
constexpr int kFileLineRow = 17;
constexpr int kLastRow = 19;
constexpr std::size_t kSummaryWidth = 55;

// The .csv files of the data directory (any case), newest first; names alike in age by name.
std::vector<std::string> ImportFiles() {
  std::vector<std::pair<fs::file_time_type, std::string>> found;
  std::error_code ec;
  // With the error-code forms, a directory that cannot be read yields fewer names instead of
  // throwing.
  for (const auto& entry : fs::directory_iterator(".", ec)) {
    const std::string name = entry.path().filename().string();
    // The extension is compared lowercased, so "GAMES.CSV" is listed too.
    if (!entry.is_regular_file(ec) || !Lower(name).ends_with(".csv")) continue;
    // A time that cannot be read comes back as file_time_type::min(), which sorts that file last.
    found.emplace_back(entry.last_write_time(ec), name);
  }
  // Newer times come first; equal times are ordered by name, ascending.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  std::vector<std::string> names;
  for (auto& f : found) names.push_back(std::move(f.second));
  return names;
}

// A text of the domain (UTF-8) as the screen's code page shows it, cut to `width`.
std::string ScreenText(const std::string& utf8, std::size_t width) {
  std::string text;
  std::size_t i = 0;
  while (i < utf8.size()) {
    // The sequence length comes from the lead byte alone: 4, 3 or 2 bytes, else 1, which also
    // covers stray continuation bytes.
    std::size_t length = 1;
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead >= 0xF0) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = 3;
    } else if (lead >= 0xC0) {
      length = 2;
    }
    // substr stops at the text's end, so a cut-off sequence passes only what remains. Anything
    // Utf8ToCp437 cannot convert shows as "?".
    const auto converted = Utf8ToCp437(std::string_view(utf8).substr(i, length));
    text += converted ? *converted : "?";
    i += length;
  }
  // The width counts screen characters after conversion; npos means no cut.
  if (text.size() > width) text.resize(width);
  return text;
}

// A file's name as the list, the title and the account show it: its control characters (and
// bytes that are not UTF-8) escaped, in the screen's code page.
std::string ShownName(const std::string& name, std::size_t width = std::string::npos) {
  // Escaping comes first, so control characters turn into visible text before the conversion.
  return ScreenText(EscapeControls(name), width);
}

// Problems broken into lines of the window's width, a continuation indented.
std::vector<std::string> WrapProblems(const std::vector<std::string>& problems) {
  std::vector<std::string> lines;
  for (const std::string& problem : problems) {
    std::string rest = ScreenText(problem, std::string::npos);
    std::string indent;
    while (!rest.empty()) {
      // Continuation lines carry a two-space indent, which leaves them 69 cells.
      const std::size_t room = kProblemsWidth - indent.size();
      std::size_t cut = rest.size();
      if (cut > room) {
        // The cut falls at the last space within room; with no such space, or only one at position
        // 0, it is a hard cut at room. A 100-character problem with its last fitting space at 65
        // gives a 65-character line, then the rest, indented.
        cut = rest.rfind(' ', room);
        if (cut == std::string::npos || cut == 0) cut = room;
      }
      lines.push_back(indent + rest.substr(0, cut));
      rest.erase(0, cut);
      while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
      indent = "  ";
    }
  }
  return lines;
}

// Shows every problem of the file in a window that scrolls, until Esc or Enter.
void ShowProblems(const std::string& heading, const std::vector<std::string>& problems,
                  const ScreenColors& colors) {
  const Rect& f = kProblemsFrame;
  Window window = OpenWindow(f.top, f.left, f.bottom, f.right, colors);
  const std::vector<std::string> lines = WrapProblems(problems);
  // The highest top that still fills a page: 30 lines give 19, and 11 lines or fewer give 0.
  const int last = std::max(0, static_cast<int>(lines.size()) - kProblemsPage);
  const int column = f.left + 3;
  PutTextAt(ScreenText(heading, kProblemsWidth), f.top + 1, column, colors.textAttr);
  PutTextAt("Up/Down PgUp/PgDn: Scroll     Esc: Close", f.bottom - 1, column, colors.textAttr);
  int top = 0;
  // -1 forces the first draw; after that, the page is redrawn only when top changes.
  int shown = -1;
  for (;;) {
    if (shown != top) {
      ClearRectangle(kProblemsFirstRow, f.left + 1, kProblemsFirstRow + kProblemsPage - 1,
                     f.right - 1, colors.frameAttr);
      for (int r = 0; r < kProblemsPage && top + r < static_cast<int>(lines.size()); ++r) {
        PutTextAt(lines[static_cast<std::size_t>(top + r)], kProblemsFirstRow + r, column,
                  colors.frameAttr);
      }
      shown = top;
    }
    const std::string key = NextKey();
    if (key == kEscKey || key == kEnterKey) break;
    if (key == kUpKey) top = std::max(0, top - 1);
    if (key == kDownKey) top = std::min(last, top + 1);
    if (key == kPgUpKey) top = std::max(0, top - kProblemsPage);
    if (key == kPgDnKey) top = std::min(last, top + kProblemsPage);
    if (key == kHomeKey) top = 0;
    if (key == kEndKey) top = last;
  }
  window.Close();
}

// Y or N (Esc counts as N), each key through the global keys.
bool AskYesNo() {
  for (;;) {
    const std::string key = NextKey();
    if (key == "Y" || key == "y") return true;
    // Every other key is ignored.
    if (key == "N" || key == "n" || key == kEscKey) return false;
  }
}

void PutLines(const std::vector<std::string>& lines, int row, const ScreenColors& colors) {
  for (const std::string& line : lines) {
    // Each line is cut to the summary width, one row per line, starting at row.
    PutTextAt(ScreenText(line, kSummaryWidth), row++, kTextColumn, colors.textAttr);
  }
}

// "Importing game  12 of 39".
std::string CountLine(int done, int total) {
  std::string n = std::to_string(done);
  const std::string all = std::to_string(total);
  // The count is padded to the width of the total: 5 of 120 gives "  5 of 120".
  if (n.size() < all.size()) n.insert(0, all.size() - n.size(), ' ');
  return "Importing game " + n + " of " + all;
}

}  // namespace

void ImportData(const Settings& settings, RunState& run, const TeamNames& names,
                const std::vector<HelpIndexEntry>& helpIndex, const ScreenColors& colors) {
  run.helpTopic = kImportDataTopic;
  const std::vector<std::string> files = ImportFiles();
  // With no file to list, the help topic stands in for the list.
  if (files.empty()) {
    ShowHelp(kImportDataTopic, helpIndex, colors);
    return;
  }

  std::vector<std::string> items = {""};
  std::size_t width = 12;
  for (const std::string& name : files) {
    items.push_back(ShownName(name));
    // The list width is capped at 40, but the item texts themselves are not cut.
    width = std::max(width, std::min(items.back().size(), kWidestListedName));
  }
  SetCursor(kListTop, kListLeft, false);
  const ListResult chosen = RunListToEnd(items, 1, static_cast<int>(width), kListBottomRow, colors);
  // Item 0 is the empty entry, so a choice below 1 names no file.
  if (chosen.outcome == ListOutcome::kCancelled || chosen.choice < 1) return;
  const std::string file = files[static_cast<std::size_t>(chosen.choice) - 1];
  // Escaped but not yet converted, because every text below goes through ScreenText.
  const std::string shown = EscapeControls(file);  // as the texts below mention it

  // The season file is opened before planning, because PlanImport reads it.
  auto season = SeasonFile::Open(Season::kCurrent, true);
  if (!season) {
    ShowProblems(shown + ": nothing was written.",
                 {std::string(kCurrentSeasonFile) + " cannot be opened for writing."}, colors);
    return;
  }
  const ImportPlan plan = PlanImport(file, names, *season);
  if (!plan.Ok()) {
    const auto n = plan.problems.size();
    ShowProblems(shown + ": " + std::to_string(n) + (n == 1 ? " problem" : " problems") +
                     "; nothing was written.",
                 plan.problems, colors);
    return;
  }

  const Rect& f = kSummaryFrame;
  Window window = OpenWindow(f.top, f.left, f.bottom, f.right, colors);
  PutTextAt("Import Of " + ShownName(file, kSummaryWidth - 10), f.top + 1, kTextColumn,
            colors.textAttr);
  PutLines(ImportSummaryLines(plan), kFirstLineRow, colors);
  PutTextAt("Import? (Y/N)", kQuestionRow, kTextColumn, colors.textAttr);
  // N or Esc closes the summary without ApplyImport being called.
  if (!AskYesNo()) {
    window.Close();
    return;
  }

  const int total = static_cast<int>(plan.games.size());
  // The question row is cleared and becomes the progress line.
  ClearRectangle(kQuestionRow, kTextColumn, kQuestionRow, f.right - 1, colors.frameAttr);
  PutTextAt(CountLine(0, total), kQuestionRow, kTextColumn, colors.textAttr);
  // Present runs after each update, so the count shows while the import goes on.
  const ImportOutcome outcome = ApplyImport(plan, *season, [&](int done) {
    PutTextAt(CountLine(done, total), kQuestionRow, kTextColumn, colors.textAttr);
    BoundConsole().Present();
  });
  // The season file object is destroyed before the import file may be deleted.
  season.reset();

  std::string fileLine;
  if (settings.deleteImportFile) {
    std::error_code ec;
    // An incomplete outcome keeps the file even when the setting asks for deletion.
    if (!outcome.Complete()) {
      fileLine = shown + " is kept: not every write succeeded.";
    } else if (fs::remove(file, ec)) {
      fileLine = shown + " is deleted.";
    } else {
      fileLine = shown + " could not be deleted.";
    }
  }
  // The plan's summary lines are cleared, so the outcome lines are not mixed with them.
  ClearRectangle(kFirstLineRow, f.left + 1, kLastRow, f.right - 1, colors.frameAttr);
  PutLines(ImportOutcomeLines(plan, outcome), kFirstLineRow, colors);
  if (!fileLine.empty()) {
    // The file's fate is written on its own row, below the outcome lines.
    PutTextAt(ScreenText(fileLine, kSummaryWidth), kFileLineRow, kTextColumn, colors.textAttr);
  }
  PutTextAt("Press Any Key To Continue", kLastRow, kTextColumn, colors.textAttr);
  WaitForKey();
  window.Close();
}

}  // namespace gw
