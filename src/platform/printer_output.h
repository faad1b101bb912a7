// Where the printer's characters go on a machine without a printer port, chosen by the
// GRIDWISE_PRINTER environment variable:
//   unset or empty  appended to PRINTER.TXT in the current directory;
//   "|command"      each report is handed to the command on its standard input (e.g. "|lp");
//   anything else   appended to that file.
// A file takes each character as it comes, so a failed write refuses exactly that character.
// A command gets the whole report at once when the report's closing form feed arrives; the form
// feed is accepted only when the command took everything and succeeded, and handing the form feed
// over again retries the whole report. Every report the program prints ends with a form feed.
#pragma once

#include <cstdint>
#include <string>

namespace gw {

class PrinterOutput {
 public:
  // `target` is the GRIDWISE_PRINTER value (empty when unset).
  explicit PrinterOutput(std::string target);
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

  bool toCommand_ = false;
  std::string command_;
  std::string path_;
  int fd_ = -1;
  std::string report_;  // the report collected for the command, without its form feed
  bool lastSendFailed_ = false;
};

// Runs a shell command with `input` on its standard input and its output thrown away; true when
// it took all of the input and exited with status 0.
bool RunCommandWithInput(const std::string& command, const std::string& input);

}  // namespace gw
