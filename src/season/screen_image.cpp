#include "season/screen_image.h"

#include <algorithm>

#include "storage/record_file.h"

namespace gw {

namespace {
// The image header the program's own images carry: a memory-image mark, the colour screen's
// segment, offset 0 and the length of a whole screen.
constexpr std::array<std::uint8_t, kScreenImageHeaderBytes> kImageHeader = {0xFD, 0x00, 0xB8, 0x00,
                                                                            0x00, 0xA0, 0x0F};
// The most an image may hold past its header.
constexpr std::int64_t kLongestImageBody = 65535;
}  // namespace

std::optional<std::vector<std::uint8_t>> ReadScreenImage(std::string_view fileName) {
  auto file = RecordFile::Open(fileName, FileAccess::kReadOnly);
  if (!file) return std::nullopt;
  const std::int64_t body =
      std::min<std::int64_t>(file->Size() - kScreenImageHeaderBytes, kLongestImageBody);
  if (body <= 0) return std::nullopt;
  std::vector<std::uint8_t> bytes(
      static_cast<std::size_t>(std::min<std::int64_t>(body, 2 * kScreenImageCells)));
  file->ReadAt(kScreenImageHeaderBytes, bytes);
  return bytes;
}

std::vector<std::uint8_t> BuildScreenImage(
    const std::array<std::uint16_t, kScreenImageCells>& cells) {
  std::vector<std::uint8_t> bytes(kImageHeader.begin(), kImageHeader.end());
  for (std::uint16_t cell : cells) {
    bytes.push_back(static_cast<std::uint8_t>(cell & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(cell >> 8));
  }
  return bytes;
}

}  // namespace gw
