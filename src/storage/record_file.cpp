/*
 * Encodes little-endian integers and blank-padded text inside record buffers, and wraps a
 * descriptor on a data file found through FindDataFile. Reads and writes use pread and pwrite at
 * absolute offsets, so no call depends on a file position left by another. Record n of length L
 * maps to byte offset (n-1)*L. When storage_faults is active, opening for writing, writing and
 * syncing can be made to fail on demand; otherwise each call goes straight to the system.
 */
#include "storage/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "storage/data_files.h"
#include "storage/storage_faults.h"

namespace gw {

std::int16_t GetI16(std::span<const std::uint8_t> b, std::size_t off) {
  if (off + 2 > b.size()) return 0;
  // The low byte comes first, and the cast through uint16 makes the bytes FF FF read as -1.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[off] | (b[off + 1] << 8)));
}

std::int32_t GetI32(std::span<const std::uint8_t> b, std::size_t off) {
  if (off + 4 > b.size()) return 0;
  const std::uint32_t v = static_cast<std::uint32_t>(b[off]) |
                          (static_cast<std::uint32_t>(b[off + 1]) << 8) |
                          (static_cast<std::uint32_t>(b[off + 2]) << 16) |
                          (static_cast<std::uint32_t>(b[off + 3]) << 24);
  return static_cast<std::int32_t>(v);
}

void PutI16(std::span<std::uint8_t> b, std::size_t off, std::int16_t value) {
  if (off + 2 > b.size()) return;
  const auto v = static_cast<std::uint16_t>(value);
  b[off] = static_cast<std::uint8_t>(v & 0xFF);
  b[off + 1] = static_cast<std::uint8_t>(v >> 8);
}

void PutI32(std::span<std::uint8_t> b, std::size_t off, std::int32_t value) {
  if (off + 4 > b.size()) return;
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) b[off + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

std::string GetText(std::span<const std::uint8_t> b, std::size_t off, std::size_t width) {
  // Starting from blanks pads a field that runs past the buffer's end with spaces.
  std::string text(width, ' ');
  for (std::size_t i = 0; i < width && off + i < b.size(); ++i) {
    text[i] = static_cast<char>(b[off + i]);
  }
  return text;
}

void PutText(std::span<std::uint8_t> b, std::size_t off, std::size_t width, std::string_view text) {
  for (std::size_t i = 0; i < width && off + i < b.size(); ++i) {
    // Longer text is cut at `width`, shorter text padded with spaces: width 4 and "AB" store "AB
    // ".
    b[off + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
  }
}

std::optional<RecordFile> RecordFile::Open(std::string_view name, FileAccess access) {
  // Injected failures hit only writable opens, before any file is touched.
  if (access != FileAccess::kReadOnly && storage_faults::Active() &&
      storage_faults::Fails(StorageOperation::kOpenForWriting, name)) [[unlikely]] {
    return std::nullopt;
  }
  std::optional<std::string> actual = FindDataFile(name);
  int flags = access == FileAccess::kReadOnly ? O_RDONLY : O_RDWR;
  if (!actual) {
    // Creation keeps the caller's spelling and is refused for any name holding a "/".
    if (access != FileAccess::kReadWriteCreate || name.find('/') != std::string_view::npos) {
      return std::nullopt;
    }
    actual = std::string(name);
    flags |= O_CREAT;
  }
  // The mode matters only when O_CREAT creates the file; O_CLOEXEC keeps the descriptor out of
  // started programs.
  const int fd = ::open(actual->c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0) return std::nullopt;
  return RecordFile(fd, *actual);
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), name_(std::move(other.name_)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    name_ = std::move(other.name_);
  }
  return *this;
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::int64_t RecordFile::Size() const {
  struct stat st {};
  // A closed or moved-from object also reports 0, so its RecordCount is 0 too.
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
  return st.st_size;
}

std::int64_t RecordFile::RecordCount(int recordLength) const {
  // A 250-byte file with records of length 100 holds 2 whole records.
  return recordLength > 0 ? Size() / recordLength : 0;
}

bool RecordFile::ReadAt(std::int64_t offset, std::span<std::uint8_t> out) const {
  // Zero-filling first makes any bytes not read come back as zeros; an empty request counts as
  // success even on a closed file.
  std::fill(out.begin(), out.end(), std::uint8_t{0});
  if (fd_ < 0 || offset < 0) return out.empty();
  std::size_t got = 0;
  while (got < out.size()) {
    const ssize_t n = ::pread(fd_, out.data() + got, out.size() - got,
                              static_cast<off_t>(offset + static_cast<std::int64_t>(got)));
    if (n < 0 && errno == EINTR) continue;
    // Zero bytes read means end of file, and the rest of `out` stays zero.
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got == out.size();
}

bool RecordFile::ReadRecord(std::int64_t n, std::span<std::uint8_t> record) const {
  if (n < 1) {
    std::fill(record.begin(), record.end(), std::uint8_t{0});
    return false;
  }
  // Record 3 of length 40 starts at byte 80.
  return ReadAt((n - 1) * static_cast<std::int64_t>(record.size()), record);
}

std::vector<std::uint8_t> RecordFile::ReadRecord(std::int64_t n, int recordLength) const {
  // A negative length gives an empty record, and whether the read succeeded is not reported.
  std::vector<std::uint8_t> record(static_cast<std::size_t>(std::max(recordLength, 0)));
  ReadRecord(n, record);
  return record;
}

namespace {

bool WriteAll(int fd, std::int64_t offset, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                               static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as failure so the loop cannot spin.
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool RecordFile::WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes) {
  if (fd_ < 0 || offset < 0) return false;
  if (storage_faults::Active()) [[unlikely]] {
    // `kept` bytes are written as a full disk would take them, then the write reports failure.
    if (const auto kept = storage_faults::FailingWrite(name_, bytes.size())) {
      // The bytes a full disk still took reach the file; the write fails all the same.
      WriteAll(fd_, offset, bytes.first(*kept));
      return false;
    }
  }
  return WriteAll(fd_, offset, bytes);
}

bool RecordFile::WriteRecord(std::int64_t n, std::span<const std::uint8_t> record) {
  if (n < 1) return false;
  return WriteAt((n - 1) * static_cast<std::int64_t>(record.size()), record);
}

bool RecordFile::Sync() {
  // The injected failure is checked before the descriptor, so it applies to a closed file too.
  if (storage_faults::Active() && storage_faults::Fails(StorageOperation::kSync, name_))
      [[unlikely]] {
    return false;
  }
  return fd_ >= 0 && ::fsync(fd_) == 0;
}

bool RecordFile::Truncate(std::int64_t size) {
  if (fd_ < 0 || size < 0) return false;
  int result;
  do {
    result = ::ftruncate(fd_, static_cast<off_t>(size));
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

bool RecordFile::IsNamed(std::string_view name) const {
  const std::optional<std::string> named = FindDataFile(name);
  struct stat opened {};
  struct stat atName {};
  // Device and inode identify the file itself, so a file deleted and replaced under the same name,
  // in any case, no longer matches.
  return fd_ >= 0 && named && ::fstat(fd_, &opened) == 0 && ::stat(named->c_str(), &atName) == 0 &&
         opened.st_dev == atName.st_dev && opened.st_ino == atName.st_ino;
}

}  // namespace gw
