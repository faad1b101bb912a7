// GRD-OPN.DAT, the opening screen: a memory image of the text screen, a 7-byte header followed
// by the character byte and the attribute byte of each cell, row after row.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace gw {

constexpr const char* kOpeningScreenFile = "GRD-OPN.DAT";
constexpr int kScreenImageHeaderBytes = 7;
constexpr int kScreenImageCells = 2000;
constexpr int kScreenImageBytes = kScreenImageHeaderBytes + 2 * kScreenImageCells;

// The bytes after the header that fall on the screen (at most 4,000); nullopt when the file
// cannot be opened or holds nothing past its header.
std::optional<std::vector<std::uint8_t>> ReadScreenImage(std::string_view fileName);

// A whole screen's image of the cell words (character low byte, attribute high byte).
std::vector<std::uint8_t> BuildScreenImage(
    const std::array<std::uint16_t, kScreenImageCells>& cells);

}  // namespace gw
