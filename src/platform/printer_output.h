// Where the printer's characters go on a machine without a printer port, chosen by the
// GRIDWISE_PRINTER environment variable:
//   unset or empty  appended to PRINTER.TXT in the current directory;
//   "|command"      each report is handed to the command on its standard input (e.g. "|lp");
//                   a "|" with nothing but blanks after it names no command: a printer that is
//                   never ready, rather than one that takes every report and prints none;
//   anything else   appended to that file.
// A file takes each character as it comes, so a failed write refuses exactly that character.
// A command gets the whole report at once when the report's closing form feed arrives; the form
// feed is accepted only when the command took everything and succeeded, and handing the form feed
// over again retries the whole report. Every report the program prints ends with a form feed.
//
// A printer that blocks (a command that takes its time, a device or pipe nobody reads) holds the
// program only until it is asked to end (`endRequested`): then it waits no longer. A report
// handed to a command whole is printed all the same: the command runs on in its own process
// group, out of reach of the terminal's hang-up and suspend key. A report the command had not
// taken whole is not printed at all (its command is stopped), and not tried again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace gw {

class PrinterOutput {
 public:
  // `target` is the GRIDWISE_PRINTER value (empty when unset); `endRequested` says whether the
  // program has been asked to end (never, when empty).
  explicit PrinterOutput(std::string target, std::function<bool()> endRequested = {});
  ~PrinterOutput();
  PrinterOutput(const PrinterOutput&) = delete;
  PrinterOutput& operator=(const PrinterOutput&) = delete;

  bool PutChar(std::uint8_t ch);
  // Sends or closes whatever is still open (a report without its form feed); called at the end.
  void Flush();

  static constexpr std::uint8_t kFormFeed = 12;

 private:
  bool PutCharToFile(std::uint8_t ch);
  bool PutCharToCommand(std::uint8_t ch);
  void CloseFile();
  bool EndRequested() const { return endRequested_ && endRequested_(); }

  bool toCommand_ = false;
  std::string command_;  // empty: "|" named no command
  std::string path_;
  int fd_ = -1;
  std::string report_;  // the report collected for the command, without its form feed
  bool lastSendFailed_ = false;
  std::function<bool()> endRequested_;
};

// Runs a shell command with `input` on its standard input and its output thrown away; true when
// it took all of the input and exited with status 0. Once `endRequested` answers true the command
// is waited for no longer: true when it had been given all of the input, which it goes on with.
bool RunCommandWithInput(const std::string& command, const std::string& input,
                         const std::function<bool()>& endRequested = {});

}  // namespace gw
