// A data file read as text or bytes from a position that moves as it is read (the help text):
// the system's file handle in an object, closed when the object goes. Errors are kept as the
// DOS error codes the callers look at: 2 file not found, 6 invalid handle, 30 read fault,
// 38 end of file, 111 a line longer than the buffer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

class TextFile {
 public:
  // Opens a data file of the current directory by its bare name (any case); nullopt when there
  // is none.
  static std::optional<TextFile> Open(std::string_view name);

  TextFile(TextFile&& other) noexcept;
  TextFile& operator=(TextFile&& other) noexcept;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();

  // The length in bytes; the position does not move. -1 on an error.
  std::int32_t Size() const;
  // Reads `count` bytes at the position; false on a count of 0 or a short read.
  bool ReadBytes(std::vector<std::uint8_t>& destination, int count);
  bool Seek(std::int32_t position);
  // The next line, at most `bufferLength` bytes: up to a carriage return, which is skipped with
  // the byte after it (the line feed). A longer line comes in pieces; the end-of-file mark
  // (character 26) is dropped; empty at the end of the file.
  std::string ReadLine(int bufferLength);
  // The error of the last operation, 0 when it succeeded.
  int LastError() const { return lastError_; }

 private:
  explicit TextFile(int fd) : fd_(fd) {}
  int fd_ = -1;
  int lastError_ = 0;
};

}  // namespace gw
