// The test machine: keys, mouse events and waits come from a script; time is virtual (an empty
// keyboard advances it one tick per look); tones, printed bytes and shell runs are recorded.
// A run whose script has run dry ends with ScriptExhausted instead of polling for ever.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/keys.h"

namespace gw::test {

// Thrown when the program keeps polling after the script has run dry.
struct ScriptExhausted {};

// Key texts for scripts: the program's own, by shorter names.
inline std::string ExtendedKey(int scanCode) {
  return ExtendedKeyText(scanCode);
}
inline const std::string &kF1 = kF1Key, &kF10 = kF10Key, &kUp = kUpKey, &kDown = kDownKey,
                         &kLeft = kLeftKey, &kRight = kRightKey, &kHome = kHomeKey, &kEnd = kEndKey,
                         &kPgUp = kPgUpKey, &kPgDn = kPgDnKey, &kIns = kInsKey, &kDel = kDelKey,
                         &kEnter = kEnterKey, &kEsc = kEscKey, &kBackspace = kBackspaceKey;
// The key text of Alt with a letter or digit (Alt+1 is F1, Alt+0 is F10, as the terminal gives).
std::string AltKey(char letterOrDigit);

class ScriptedConsole : public Console {
 public:
  ScriptedConsole();

  // --- the script, consumed in order.
  ScriptedConsole& Key(const std::string& keyText);
  ScriptedConsole& Keys(const std::vector<std::string>& keyTexts);
  ScriptedConsole& Type(const std::string& characters);  // one key per character
  // A key delivered with Alt down (AltDown is true for the look that delivers it).
  ScriptedConsole& AltKeyPress(const std::string& keyText);
  ScriptedConsole& Wait(int ticks);  // that many empty looks
  // At this point of the script the program is asked to end from outside, as SIGTERM or SIGHUP
  // do (the look answers empty), with the status given.
  ScriptedConsole& AskToEnd(int status);
  // Mouse at a cell (row, column).
  ScriptedConsole& MouseMove(int row, int col);
  ScriptedConsole& MousePress(int row, int col, MouseButton button = MouseButton::kLeft);
  ScriptedConsole& MouseRelease(int row, int col, MouseButton button = MouseButton::kLeft);
  // Press, a look, release.
  ScriptedConsole& Click(int row, int col, MouseButton button = MouseButton::kLeft);
  // Empty looks allowed after the script has run dry before ScriptExhausted is thrown.
  void SetIdleAllowance(int looks) { idleAllowance_ = looks; }
  bool ScriptDone() const { return script_.empty(); }

  // --- machine settings for a test.
  void SetColor(bool color) { color_ = color; }
  void SetMouseAvailable(bool available) { mouse_.SetAvailable(available); }
  void SetTime(TimeOfDay t) {
    time_ = t;
    timeBaseTicks_ = ticks_;
  }
  void SetToday(CalendarDate d) { today_ = d; }
  void SetTicks(std::uint32_t ticks) {
    ticks_ = ticks;
    timeBaseTicks_ = ticks;
  }
  // The shell that runs for DOS Access; a failing one cannot be run at all.
  void SetShell(std::string shell, bool fails) {
    shell_ = std::move(shell);
    shellFails_ = fails;
  }
  // The printer accepts this many characters, then refuses every one (-1: never fails).
  void FailPrinterAfter(int characters) { printerFailAfter_ = characters; }

  // --- what happened.
  const std::vector<std::pair<int, int>>& Tones() const { return tones_; }
  const std::string& Printed() const { return printed_; }
  int ShellRuns() const { return shellRuns_; }
  int Presents() const { return presents_; }
  int EndStatus() const { return endStatus_; }
  const AttributeRoles& Roles() const { return roles_; }

  // --- reading the screen.
  std::string RowText(int row) const;  // 80 characters, code page 437
  std::string Text(int row, int col, int count) const;
  int Attr(int row, int col) const;
  int Char(int row, int col) const;
  std::string ScreenUtf8() const;  // 25 lines, as a terminal shows them

  // --- Console
  void Present() override { ++presents_; }
  bool ColorCapable() const override { return color_; }
  void SetAttributeRoles(const AttributeRoles& roles) override { roles_ = roles; }
  std::string PollKey() override;
  bool AltDown() override;
  std::uint32_t TickCount() override { return ticks_; }
  void WaitTicks(int ticks) override;
  TimeOfDay Now() override;
  CalendarDate Today() override { return today_; }
  void Tone(int frequency, int ticks) override;
  bool PrinterPutChar(std::uint8_t ch) override;
  ShellRun RunShell() override {
    ++shellRuns_;
    return {!shellFails_, shell_};
  }
  [[noreturn]] void EndProgram(int status) override;

 private:
  enum class StepKind { kKey, kWait, kMouseMove, kMouseButton, kEndRequest };
  struct Step {
    StepKind kind = StepKind::kKey;
    std::string key;
    bool alt = false;
    int ticks = 0;
    int row = 0, col = 0;
    MouseButton button = MouseButton::kLeft;
    bool down = false;
  };
  void Tick() { ++ticks_; }

  std::deque<Step> script_;
  bool lastDeliveredAlt_ = false;
  int idleAllowance_ = 50;
  int idleLooks_ = 0;
  bool color_ = true;
  TimeOfDay time_{10, 0, 0};
  CalendarDate today_{1994, 9, 1};
  std::uint32_t ticks_ = 1000;
  std::uint32_t timeBaseTicks_ = 1000;
  int printerFailAfter_ = -1;
  std::vector<std::pair<int, int>> tones_;
  std::string printed_;
  int shellRuns_ = 0;
  std::string shell_ = "/bin/sh";
  bool shellFails_ = false;
  int presents_ = 0;
  int endStatus_ = -1;
  AttributeRoles roles_;
};

}  // namespace gw::test
