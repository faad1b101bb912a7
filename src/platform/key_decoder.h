// Turns what a terminal sends into the program's key texts and mouse reports. Curses has already
// turned the key sequences its terminal description knows into key codes; what it passes on as
// plain characters (Esc-prefixed Alt combinations, xterm mouse reports, sequences the terminal
// description lacks) is decoded here. Pure: no terminal, no clock, so every case is testable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mouse_driver.h"

namespace gw {

// One unit of input as curses reads it: a curses key code (KEY_UP, KEY_F(1)...) or a character.
struct InputUnit {
  bool isKeyCode = false;
  std::int32_t value = 0;

  static InputUnit Char(char32_t ch) { return {false, static_cast<std::int32_t>(ch)}; }
  static InputUnit KeyCode(int code) { return {true, code}; }
  bool operator==(const InputUnit&) const = default;
};

// An xterm mouse report. A move carries the button held, or none; a release without a button
// lets go of every button.
struct MouseReport {
  enum class Action { kPress, kRelease, kMove };
  Action action = Action::kMove;
  std::optional<MouseButton> button;
  int row = 1;  // from 1
  int col = 1;  // from 1
  bool operator==(const MouseReport&) const = default;
};

struct DecodedInput {
  enum class Kind {
    kNeedMore,  // the units so far begin a sequence that is not complete yet
    kNothing,   // units consumed that make no key (an unknown sequence, a sideways wheel turn)
    kKey,
    kMouse,
    kResize,  // the terminal changed its size
  };
  Kind kind = Kind::kNothing;
  std::size_t consumed = 0;
  std::string key;   // kKey: "", one character, or "\0" + scan code
  bool alt = false;  // kKey: an Alt combination (Alt was held for it)
  MouseReport mouse;
};

// Decodes the first event of `units`. With `moreMayFollow`, an incomplete sequence answers
// kNeedMore (consuming nothing) so the caller can wait a moment for the rest; without it, the
// units are taken as all there is (a lone Esc is the Esc key).
DecodedInput DecodeInput(std::span<const InputUnit> units, bool moreMayFollow);

// Every event of a complete input, in order (kNothing steps left out).
std::vector<DecodedInput> DecodeAll(std::span<const InputUnit> units);

// The characters of UTF-8 text as input units, as a terminal that curses does not decode would
// deliver them. Malformed bytes are dropped.
std::vector<InputUnit> UnitsFromUtf8(std::string_view bytes);

}  // namespace gw
