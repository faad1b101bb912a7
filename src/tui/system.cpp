#include "tui/system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "platform/data_files.h"
#include "tui/screen.h"

namespace gw {

namespace {

constexpr int kFirstUserHandle = 5;
std::map<int, int> g_handles;  // program handle -> descriptor
int g_lastError = 0;
int g_printerTimeout = 20;

int Descriptor(int handle) {
  auto it = g_handles.find(handle);
  return it == g_handles.end() ? -1 : it->second;
}

bool PrintCharacter(std::uint8_t ch) { return BoundConsole().PrinterPutChar(ch); }

}  // namespace

int DosVersion() { return 622; }

void OpenFile(std::string_view name, int& handle) {
  handle = -1;
  const auto actual = FindDataFile(name);
  if (!actual) {
    g_lastError = 2;
    return;
  }
  const int fd = ::open(actual->c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    g_lastError = errno;
    return;
  }
  int h = kFirstUserHandle;
  while (g_handles.count(h) != 0) ++h;
  g_handles[h] = fd;
  handle = h;
  g_lastError = 0;
}

std::int32_t FileSize(int handle) {
  const int fd = Descriptor(handle);
  if (fd < 0) return -1;
  const off_t here = ::lseek(fd, 0, SEEK_CUR);
  const off_t end = ::lseek(fd, 0, SEEK_END);
  ::lseek(fd, here, SEEK_SET);
  return end < 0 ? -1 : static_cast<std::int32_t>(end);
}

bool ReadBytes(int handle, std::vector<std::uint8_t>& destination, int count) {
  const int fd = Descriptor(handle);
  if (fd < 0 || count <= 0) {
    g_lastError = fd < 0 ? 6 : 30;
    return false;
  }
  if (destination.size() < static_cast<std::size_t>(count)) destination.resize(static_cast<std::size_t>(count));
  int got = 0;
  while (got < count) {
    const ssize_t n = ::read(fd, destination.data() + got, static_cast<std::size_t>(count - got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<int>(n);
  }
  g_lastError = got == count ? 0 : 30;
  return got == count;
}

bool SeekFile(int handle, std::int32_t position) {
  const int fd = Descriptor(handle);
  if (handle == 0 || fd < 0 || position < 0) return false;
  return ::lseek(fd, position, SEEK_SET) >= 0;
}

std::string ReadLine(int handle, int bufferLength) {
  const int fd = Descriptor(handle);
  if (fd < 0 || bufferLength <= 0) {
    g_lastError = 6;
    return {};
  }
  const off_t start = ::lseek(fd, 0, SEEK_CUR);
  std::string buffer(static_cast<std::size_t>(bufferLength), '\0');
  ssize_t got = 0;
  while (got < bufferLength) {
    const ssize_t n = ::read(fd, buffer.data() + got, static_cast<std::size_t>(bufferLength - got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += n;
  }
  if (got == 0) {  // end of file
    g_lastError = 38;
    return {};
  }
  buffer.resize(static_cast<std::size_t>(got));
  g_lastError = 0;
  std::string line;
  const std::size_t cr = buffer.find('\r');
  if (cr != std::string::npos) {
    // The carriage return and the byte after it (the line feed) are skipped.
    line = buffer.substr(0, cr);
    ::lseek(fd, start + static_cast<off_t>(cr) + 2, SEEK_SET);
  } else {
    line = buffer;
    if (got == bufferLength) g_lastError = 111;  // longer than the buffer: the rest comes next
  }
  if (!line.empty() && line.back() == 26) line.pop_back();  // end-of-file mark
  return line;
}

bool CloseFile(int handle) {
  if (handle >= 0 && handle <= 4) return false;
  auto it = g_handles.find(handle);
  if (it == g_handles.end()) return false;
  ::close(it->second);
  g_handles.erase(it);
  return true;
}

int LastFileError() { return g_lastError; }

void PrintText(int /*printer*/, std::string_view text, int& result) {
  int accepted = 0;
  for (char c : text) {
    const auto ch = static_cast<std::uint8_t>(c);
    if (!PrintCharacter(ch) && !PrintCharacter(ch)) {  // two tries a character
      result = accepted;
      return;
    }
    ++accepted;
  }
  result = -1;
}

int GetPrinterTimeout() { return g_printerTimeout; }
void SetPrinterTimeout(int value) { g_printerTimeout = value & 0xFF; }

void Tone(int frequency, int ticks) {
  if (frequency < 37) return;
  BoundConsole().Tone(frequency, ticks);
}

void PlayAlertTune() {
  // Starts at the beginning of a tick, then four notes with no pause between them.
  WaitTicks(1);
  for (int frequency : {659, 523, 659, 523}) BoundConsole().Tone(frequency, 1);
}

int FirstCharCode(std::string_view text) {
  return text.empty() ? -1 : static_cast<std::uint8_t>(text.front());
}

void FillSequence(std::vector<int>& values, int start, int count) {
  if (count <= 0) return;
  if (values.size() < static_cast<std::size_t>(count)) values.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) values[static_cast<std::size_t>(i)] = start + i;
}

namespace {

struct IndexSorter {
  const std::vector<std::int16_t>& keys;
  std::vector<int>& index;
  bool descending;

  int Key(int i) const {
    const int k = index[static_cast<std::size_t>(i)];
    return k >= 0 && static_cast<std::size_t>(k) < keys.size() ? keys[static_cast<std::size_t>(k)] : 0;
  }
  bool Before(int a, int b) const { return descending ? a > b : a < b; }

  void Sort(int lo, int hi) {
    if (lo >= hi) return;
    const int p = Key((lo + hi) / 2);
    int i = lo, j = hi;
    do {
      while (Before(Key(i), p) && i < hi) ++i;
      while (Before(p, Key(j)) && j > lo) --j;
      if (i <= j) {
        if (i < j) std::swap(index[static_cast<std::size_t>(i)], index[static_cast<std::size_t>(j)]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (lo < j) Sort(lo, j);
    if (i < hi) Sort(i, hi);
  }
};

}  // namespace

void SortIndexByKey(const std::vector<std::int16_t>& keys, std::vector<int>& index, int count,
                    bool descending) {
  if (count <= 1 || count > 32767 || static_cast<std::size_t>(count) > index.size()) return;
  IndexSorter{keys, index, descending}.Sort(0, count - 1);
}

}  // namespace gw
