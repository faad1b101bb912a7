/*
 * Implements the test console. The builder methods append steps to a queue, and PollKey consumes
 * that queue one look at a time. Every look advances the virtual tick count by one, and waits,
 * tones and the clock all read that same count. A key step returns its text. Wait, mouse-button
 * and end-request steps return an empty look, while mouse moves are applied without using a look.
 * Once the queue is empty, each further look counts against the idle allowance and throws
 * ScriptExhausted when it is exceeded. The screen cells held by the Console base are read back as
 * text, attributes or UTF-8.
 */
#include "scripted_console.h"

#include "platform/cp437.h"

namespace gw::test {

// A character with no Alt scan code gives an empty key text.
std::string AltKey(char c) {
  if (c == '1') return kF1;
  if (c == '0') return kF10;
  const int scan = AltScanCode(static_cast<char32_t>(c));
  return scan == 0 ? std::string() : ExtendedKey(scan);
}

ScriptedConsole::ScriptedConsole() {
  // The screen starts blank, every cell a space with attribute 0x07, and the mouse starts
  // available.
  cells_.fill(MakeCell(' ', 0x07));
  mouse_.SetAvailable(true);
}

ScriptedConsole& ScriptedConsole::Key(const std::string& keyText) {
  Step s;
  s.kind = StepKind::kKey;
  s.key = keyText;
  script_.push_back(s);
  return *this;
}

ScriptedConsole& ScriptedConsole::Keys(const std::vector<std::string>& keyTexts) {
  for (const auto& k : keyTexts) Key(k);
  return *this;
}

ScriptedConsole& ScriptedConsole::Type(const std::string& characters) {
  // Type("21") queues the keys "2" and then "1".
  for (char c : characters) Key(std::string(1, c));
  return *this;
}

ScriptedConsole& ScriptedConsole::AltKeyPress(const std::string& keyText) {
  Step s;
  s.kind = StepKind::kKey;
  s.key = keyText;
  s.alt = true;
  script_.push_back(s);
  return *this;
}

ScriptedConsole& ScriptedConsole::Wait(int ticks) {
  Step s;
  s.kind = StepKind::kWait;
  s.ticks = ticks;
  script_.push_back(s);
  return *this;
}

ScriptedConsole& ScriptedConsole::AskToEnd(int status) {
  Step s;
  s.kind = StepKind::kEndRequest;
  // The end status travels in the ticks field, which is read back when the step runs.
  s.ticks = status;
  script_.push_back(s);
  return *this;
}

ScriptedConsole& ScriptedConsole::MouseMove(int row, int col) {
  Step s;
  s.kind = StepKind::kMouseMove;
  s.row = row;
  s.col = col;
  script_.push_back(s);
  return *this;
}

ScriptedConsole& ScriptedConsole::MousePress(int row, int col, MouseButton button) {
  // The move comes first, so the pointer is already on the cell when the button changes; the move
  // itself costs no look.
  MouseMove(row, col);
  Step s;
  s.kind = StepKind::kMouseButton;
  s.row = row;
  s.col = col;
  s.button = button;
  s.down = true;
  script_.push_back(s);
  return *this;
}

ScriptedConsole& ScriptedConsole::MouseRelease(int row, int col, MouseButton button) {
  MouseMove(row, col);
  Step s;
  s.kind = StepKind::kMouseButton;
  s.row = row;
  s.col = col;
  s.button = button;
  s.down = false;
  script_.push_back(s);
  return *this;
}

ScriptedConsole& ScriptedConsole::Click(int row, int col, MouseButton button) {
  MousePress(row, col, button);
  // A click costs three looks: the press, one waited look and the release, so the program sees the
  // button down before it sees it up.
  Wait(1);
  return MouseRelease(row, col, button);
}

std::string ScriptedConsole::PollKey() {
  // Cleared on every look, so an Alt key counts as held only for the look that delivers it.
  lastDeliveredAlt_ = false;
  if (!script_.empty()) idleLooks_ = 0;  // each dry spell gets the whole allowance
  while (!script_.empty()) {
    Step& s = script_.front();
    switch (s.kind) {
      case StepKind::kKey: {
        std::string key = s.key;
        lastDeliveredAlt_ = s.alt;
        script_.pop_front();
        Tick();
        return key;
      }
      case StepKind::kWait:
        // A wait that reaches zero is dropped and the loop goes on: Wait(2) gives two empty looks
        // and the third look takes the next step, while Wait(0) gives none.
        if (s.ticks <= 0) {
          script_.pop_front();
          continue;
        }
        --s.ticks;
        Tick();
        return {};
      case StepKind::kMouseMove:
        // Each cell is 8 device units on a side: row 3, column 5 becomes (32, 16).
        mouse_.DeviceMove((s.col - 1) * 8, (s.row - 1) * 8);
        script_.pop_front();
        continue;
      case StepKind::kMouseButton:
        mouse_.DeviceButton(s.button, s.down);
        script_.pop_front();
        Tick();
        return {};  // one look sees each button change
      case StepKind::kEndRequest:
        RequestEnd(s.ticks);
        script_.pop_front();
        Tick();
        return {};
    }
  }
  Tick();
  // With the default allowance of 50, fifty empty looks after the script runs dry are answered and
  // the 51st throws; the tick still advances first.
  if (++idleLooks_ > idleAllowance_) throw ScriptExhausted{};
  return {};
}

bool ScriptedConsole::AltDown() {
  if (lastDeliveredAlt_) return true;
  // This is also true when the next queued step is an Alt key, so Alt already shows as held on the
  // look before that key arrives.
  return !script_.empty() && script_.front().kind == StepKind::kKey && script_.front().alt;
}

void ScriptedConsole::WaitTicks(int ticks) {
  // Waiting only advances the virtual count; nothing sleeps, and non-positive values change
  // nothing.
  if (ticks > 0) ticks_ += static_cast<std::uint32_t>(ticks);
}

TimeOfDay ScriptedConsole::Now() {
  // The time of day moves with the virtual ticks.
  const long elapsed = static_cast<long>((ticks_ - timeBaseTicks_) / kTicksPerSecond);
  long total = time_.hours * 3600L + time_.minutes * 60L + time_.seconds + elapsed;
  // This wraps past midnight: 23:59:59 plus 2 seconds is 86401, which becomes 1, so 00:00:01.
  total %= 86400;
  return {static_cast<int>(total / 3600), static_cast<int>(total / 60 % 60),
          static_cast<int>(total % 60)};
}

void ScriptedConsole::Tone(int frequency, int ticks) {
  tones_.emplace_back(frequency, ticks);
  // Every tone is recorded, but only frequencies of 37 or more spend their length in ticks.
  if (frequency >= 37) WaitTicks(ticks);
}

bool ScriptedConsole::PrinterPutChar(std::uint8_t ch) {
  // With FailPrinterAfter(3), three characters are accepted; the fourth and every later one is
  // refused and not recorded.
  if (printerFailAfter_ >= 0 && static_cast<int>(printed_.size()) >= printerFailAfter_) {
    return false;
  }
  printed_.push_back(static_cast<char>(ch));
  return true;
}

void ScriptedConsole::EndProgram(int status) {
  // The status is stored before the throw, so EndStatus can still be read after the test catches
  // ProgramEnd.
  endStatus_ = status;
  throw ProgramEnd{status};
}

std::string ScriptedConsole::RowText(int row) const {
  return Text(row, 1, kScreenCols);
}

std::string ScriptedConsole::Text(int row, int col, int count) const {
  std::string text;
  for (int i = 0; i < count; ++i) {
    const int at = (row - 1) * kScreenCols + (col - 1) + i;
    // The index runs on across rows, so Text(1, 79, 4) returns two cells of row 1 and two of row
    // 2; it stops short at either end of the screen.
    if (at < 0 || at >= kScreenCells) break;
    text.push_back(static_cast<char>(CellChar(cells_[at])));
  }
  return text;
}

int ScriptedConsole::Attr(int row, int col) const {
  // Unlike Text, Attr and Char check no bounds; row and column must be 1-based and inside the 80 x
  // 25 screen.
  return CellAttr(cells_[(row - 1) * kScreenCols + (col - 1)]);
}

int ScriptedConsole::Char(int row, int col) const {
  return CellChar(cells_[(row - 1) * kScreenCols + (col - 1)]);
}

std::string ScriptedConsole::ScreenUtf8() const {
  std::string out;
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c)
      out += Cp437ToUtf8(static_cast<std::uint8_t>(Char(r, c)));
    out += '\n';
  }
  return out;
}

}  // namespace gw::test
