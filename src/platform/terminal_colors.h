// The colours of the terminal: how each attribute byte of the cell grid is shown. The PC's
// sixteen colours become the terminal's (8 colours with bold for the bright ones, or 16), and a
// terminal without colours, or NO_COLOR set, shows them as video attributes, telling a menu's
// parts apart by their roles.
#pragma once

#include <array>
#include <cstdint>

#include "platform/console.h"

namespace gw {

// How many colours the terminal shows the attributes with.
enum class ColorDepth { kMonochrome, kEight, kSixteen };

// How one attribute byte is shown: colours in the terminal's (ANSI) order, -1 for the terminal's
// default, and the video attributes.
struct TerminalStyle {
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
  bool dim = false;
  bool operator==(const TerminalStyle&) const = default;
};

// The PC orders its colours blue, green, red; terminals red, green, blue (0..15, brightness kept).
int BiosToAnsiColor(int color);
// With `roles` set, a monochrome terminal shows the highlight as the opposite video of the
// text, bold (the selected title likewise against the bar), and an unavailable entry as the
// text dimmed, whatever colours they have.
TerminalStyle StyleForAttribute(std::uint8_t attr, ColorDepth depth,
                                const AttributeRoles& roles = {});

// How curses draws one attribute byte: its video attributes (curses' attribute bits) and colour
// pair. `blank`: a character in its background's own colour, of which only a blank shows.
struct AttributeLook {
  unsigned long attrs = 0;
  short pair = 0;
  bool blank = false;
};

// The colour set-up of a terminal that curses runs on: the colour pairs made, and the look of
// every attribute byte, worked out once.
class TerminalColors {
 public:
  // Once curses has started: the terminal's colours (none when NO_COLOR is set or it has fewer
  // than 8), its colour pairs, and every attribute's look. `dimAvailable`: the terminal can dim
  // text (else an unavailable entry is underlined).
  void SetUp(bool dimAvailable);
  ColorDepth Depth() const { return depth_; }
  // Which attributes play which part of a menu. True when the looks changed with them (only a
  // terminal without colours goes by the roles): the whole screen is then to be shown again.
  bool SetRoles(const AttributeRoles& roles);
  const AttributeLook& Look(std::uint8_t attr) const { return looks_[attr]; }

 private:
  // The largest colour pair number: 16 foregrounds on 8 backgrounds.
  static constexpr int kMaxPair = 16 * 8;

  void BuildLooks();
  bool MakePairs(int foregrounds);

  ColorDepth depth_ = ColorDepth::kMonochrome;
  AttributeRoles roles_;
  bool dimAvailable_ = false;
  std::array<AttributeLook, 256> looks_{};
  int pairForegrounds_ = 8;  // colour pair of (fg, bg) is 1 + fg + this * bg
  std::array<bool, kMaxPair + 1> pairMade_{};
};

}  // namespace gw
