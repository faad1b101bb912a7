/*
 * Wraps one read-only descriptor for a data file found by FindDataFile and reads from its current
 * offset. Each read sets lastError_ to 0 or one of the codes below, which callers read back
 * through LastError. A move hands the descriptor over and leaves -1 behind, so the moved-from
 * object closes nothing.
 */
#include "storage/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "storage/data_files.h"

namespace gw {

namespace {
constexpr int kErrorInvalidHandle = 6;
constexpr int kErrorReadFault = 30;
constexpr int kErrorEndOfFile = 38;
constexpr int kErrorLineTooLong = 111;
constexpr char kEndOfFileMark = 26;
}  // namespace

std::optional<TextFile> TextFile::Open(std::string_view name) {
  const auto actual = FindDataFile(name);
  if (!actual) return std::nullopt;
  const int fd = ::open(actual->c_str(), O_RDONLY | O_CLOEXEC);  // only ever read
  if (fd < 0) return std::nullopt;
  return TextFile(fd);
}

TextFile::TextFile(TextFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), lastError_(other.lastError_) {}

TextFile& TextFile::operator=(TextFile&& other) noexcept {
  if (this != &other) {
    // The descriptor held until now is closed before the other's is taken, so it does not stay
    // open with no owner.
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    lastError_ = other.lastError_;
  }
  return *this;
}

TextFile::~TextFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::int32_t TextFile::Size() const {
  if (fd_ < 0) return -1;
  // Reaches the end by seeking and then returns to the saved offset, which is why Size leaves the
  // reading position where it was.
  const off_t here = ::lseek(fd_, 0, SEEK_CUR);
  const off_t end = ::lseek(fd_, 0, SEEK_END);
  ::lseek(fd_, here, SEEK_SET);
  return end < 0 ? -1 : static_cast<std::int32_t>(end);
}

bool TextFile::ReadBytes(std::vector<std::uint8_t>& destination, int count) {
  if (fd_ < 0 || count <= 0) {
    lastError_ = fd_ < 0 ? kErrorInvalidHandle : kErrorReadFault;
    return false;
  }
  if (destination.size() < static_cast<std::size_t>(count)) {
    destination.resize(static_cast<std::size_t>(count));
  }
  int got = 0;
  // Loops because read may return fewer bytes than asked. A zero at the end of the file or an
  // error stops it, and the result counts as a short read.
  while (got < count) {
    const ssize_t n = ::read(fd_, destination.data() + got, static_cast<std::size_t>(count - got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<int>(n);
  }
  lastError_ = got == count ? 0 : kErrorReadFault;
  return got == count;
}

bool TextFile::Seek(std::int32_t position) {
  if (fd_ < 0 || position < 0) return false;
  return ::lseek(fd_, position, SEEK_SET) >= 0;
}

std::string TextFile::ReadLine(int bufferLength) {
  if (fd_ < 0 || bufferLength <= 0) {
    lastError_ = kErrorInvalidHandle;
    return {};
  }
  // The offset before reading, so the position can be set just past the line once its end is
  // known.
  const off_t start = ::lseek(fd_, 0, SEEK_CUR);
  std::string buffer(static_cast<std::size_t>(bufferLength), '\0');
  ssize_t got = 0;
  while (got < bufferLength) {
    const ssize_t n =
        ::read(fd_, buffer.data() + got, static_cast<std::size_t>(bufferLength - got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += n;
  }
  if (got == 0) {
    lastError_ = kErrorEndOfFile;
    return {};
  }
  buffer.resize(static_cast<std::size_t>(got));
  lastError_ = 0;
  std::string line;
  // Reads a whole buffer ahead, then moves back. With a buffer of 80 and the bytes "AB\r\n", cr is
  // 2 and the position goes to start + 4, the first byte of the next line.
  const std::size_t cr = buffer.find('\r');
  if (cr != std::string::npos) {
    line = buffer.substr(0, cr);
    ::lseek(fd_, start + static_cast<off_t>(cr) + 2, SEEK_SET);
  } else {
    line = buffer;
    if (got == bufferLength) lastError_ = kErrorLineTooLong;  // the rest comes next
  }
  if (!line.empty() && line.back() == kEndOfFileMark) line.pop_back();
  return line;
}

}  // namespace gw
