#include "screens/help_viewer.h"

#include <array>
#include <optional>
#include <string>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "storage/text_file.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace gw {

namespace {

constexpr const char* kHelpFileMissing = " Help File < GRD.TXT > Is Not Found !";
constexpr const char* kNoHelpForTopic = " No Help Is Available For This Topic";

constexpr int kMaxTopicLines = 85;
constexpr int kLineBuffer = 512;
constexpr int kPageLines = 12;
constexpr int kBoxTop = 9;
constexpr int kBoxWidth = 58;
constexpr int kTextColumn = 11;
// The message box saves whole rows down to the one under its bottom border; a long line may run
// on past the box's right border, but never beyond what closing the box puts back.
constexpr int kLastSavedRow = kBoxTop + kPageLines + 2;

// Line n of a topic is element n - 1.
using TopicLines = std::array<std::string, kMaxTopicLines>;

// A topic made of one message on its fourth line, as the box's second text row shows it.
int MessageTopic(TopicLines& lines, const char* message) {
  lines.fill({});
  lines[3] = message;
  return 4;
}

// Reads the topic's lines from its offset up to the line that starts with "|"; the number kept.
int ReadTopic(TopicLines& lines, int topic, const std::vector<HelpIndexEntry>& index) {
  lines.fill({});
  std::optional<TextFile> file = TextFile::Open(kHelpTextFile);
  if (!file) return MessageTopic(lines, kHelpFileMissing);

  const HelpIndexEntry* entry = nullptr;
  for (const HelpIndexEntry& e : index) {
    if (e.topic == topic) {
      entry = &e;
      break;
    }
  }
  // Without an entry (or with one that points nowhere) the box must not show another topic.
  if (entry == nullptr || !file->Seek(entry->offset)) return MessageTopic(lines, kNoHelpForTopic);

  int kept = 0;
  for (int n = 1; n <= kMaxTopicLines; ++n) {
    std::string line = file->ReadLine(kLineBuffer);
    if (!line.empty() && line.front() == '|') break;
    lines[static_cast<std::size_t>(n - 1)] = std::move(line);
    kept = n;
  }
  return kept;
}

void DrawPage(const TopicLines& lines, int count, int top, int frameAttr) {
  HidePointer();
  ClearRectangle(kBoxTop + 1, kBoxTop + 1, kBoxTop + kPageLines, 69, frameAttr);
  ShowPointer();
  for (int k = 1; k <= kPageLines; ++k) {
    const int n = top + 2 + k;
    if (n > kMaxTopicLines) break;
    const std::string& line = lines[static_cast<std::size_t>(n - 1)];
    const int row = kBoxTop + k;
    const auto room = static_cast<std::size_t>((kLastSavedRow - row) * kScreenCols +
                                               (kScreenCols - kTextColumn + 1));
    PutTextAt(std::string_view(line).substr(0, room), row, kTextColumn, frameAttr);
  }
  if (top + 15 < count) PutTextAt(std::string(1, kArrowDown), 21, 69, frameAttr);
}

std::string WaitKey() {
  std::string key;
  while (key.empty()) key = NextKey(GlobalKeys::kPassThrough);
  return key;
}

}  // namespace

void ShowHelp(int helpTopic, const std::vector<HelpIndexEntry>& helpIndex,
              const ScreenColors& colors) {
  const int cursorRow = CursorRow();
  const int cursorCol = CursorColumn();

  TopicLines lines;
  const int count = ReadTopic(lines, helpTopic, helpIndex);

  SetCursor(kBoxTop, std::nullopt);
  MessageBox box = OpenMessageBox(kPageLines, kBoxWidth, colors);

  int top = 0;
  for (;;) {
    DrawPage(lines, count, top, colors.frameAttr);
    const std::string key = WaitKey();
    if (key.size() != 2) break;  // any ordinary key leaves
    const int scan = ScanCodeOf(key);
    if (scan == kScanUp || scan == kScanPgUp) {
      if (top > 0) top -= kPageLines;
    } else if (scan == kScanDown || scan == kScanPgDn) {
      if (top + 15 < count) top += kPageLines;
    } else if (scan == kScanHome) {
      top = 0;
    } else if (scan == kScanEnd) {
      top = kPageLines * ((count - 4) / kPageLines);  // truncates toward zero: 0 for short topics
    } else {
      break;
    }
  }

  box.Close();
  SetCursor(cursorRow, cursorCol);
}

}  // namespace gw
