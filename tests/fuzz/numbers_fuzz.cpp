// Feeds arbitrary text to the number texts and the pictures: the first line is a number (read
// as a double, and also handed to FormatPictureText as it stands), the rest is a mask. Besides
// not crashing, a picture is exactly as long as its mask.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "domain/numbers.h"
#include "domain/pictures.h"

namespace {

void Expect(bool holds) {
  if (!holds) __builtin_trap();
}

void Picture(const std::string& text, std::string_view mask) {
  Expect(text.size() == mask.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  const std::string numberText(input.substr(0, newline));
  const std::string_view mask =
      newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
  const double value = std::strtod(numberText.c_str(), nullptr);
  const auto single = static_cast<float>(value);

  gw::DecimalText(single);
  gw::DecimalText(value);
  gw::ExponentText(value, 1 + static_cast<int>(mask.size() % 17));
  gw::RoundToInt(value);
  gw::RightAligned(numberText, static_cast<int>(mask.size()) - 8);

  Picture(gw::FormatPicture(single, mask), mask);
  Picture(gw::FormatPicture(value, mask), mask);
  Picture(gw::FormatPicture(gw::RoundToInt(value), mask), mask);
  Picture(gw::FormatPictureText(numberText, mask), mask);
  gw::FormatFixed(value, mask);
  return 0;
}
