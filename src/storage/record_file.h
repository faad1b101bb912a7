// Fixed-length record files: records numbered from 1, any record length on the same file
// (record n of length L occupies bytes (n-1)*L to n*L-1), little-endian signed integers and
// blank-padded text. Reading past the end gives zeros; every write is checked.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

// --- little-endian codecs over a byte span; offsets outside the span read as 0 / write nothing.
std::int16_t GetI16(std::span<const std::uint8_t> bytes, std::size_t offset);
std::int32_t GetI32(std::span<const std::uint8_t> bytes, std::size_t offset);
void PutI16(std::span<std::uint8_t> bytes, std::size_t offset, std::int16_t value);
void PutI32(std::span<std::uint8_t> bytes, std::size_t offset, std::int32_t value);
// A blank-padded text field of `width` bytes.
std::string GetText(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width);
void PutText(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t width,
             std::string_view text);

enum class FileAccess {
  kReadOnly,        // the file must exist
  kReadWrite,       // the file must exist
  kReadWriteCreate  // created empty (upper-case name as given) when missing
};

class RecordFile {
 public:
  // Opens a data file of the current directory by its bare name (any case).
  static std::optional<RecordFile> Open(std::string_view name, FileAccess access);

  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  // Length in bytes (0 on an error).
  std::int64_t Size() const;
  // Whole records of the given length in the file (a partial record at the end is not counted).
  std::int64_t RecordCount(int recordLength) const;

  // Reads record n (from 1) of the given length. Bytes past the end of the file read as 0.
  // Returns false when the record was not wholly in the file.
  bool ReadRecord(std::int64_t n, std::span<std::uint8_t> record) const;
  std::vector<std::uint8_t> ReadRecord(std::int64_t n, int recordLength) const;
  // Reads `out.size()` bytes at a byte offset; zeros past the end. False when not all present.
  bool ReadAt(std::int64_t offset, std::span<std::uint8_t> out) const;

  // Writes record n (from 1) of length record.size(); false when not all bytes were written.
  bool WriteRecord(std::int64_t n, std::span<const std::uint8_t> record);
  bool WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes);
  // Pushes written data to the disk (used by the settings and the bet file after a change).
  bool Sync();
  // Cuts the file (or lengthens it with zeros) to `size` bytes: takes back a record that could not
  // be wholly written and pushed to the disk.
  bool Truncate(std::int64_t size);

  // True when the directory entry that now bears `name` (any case) is this open file: false once
  // the file was deleted, or another was put in its place.
  bool IsNamed(std::string_view name) const;

  const std::string& Name() const { return name_; }

 private:
  RecordFile(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  int fd_ = -1;
  std::string name_;
};

}  // namespace gw
