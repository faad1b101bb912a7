/*
 * Models a mouse driver in mouse units, 8 per text cell. Device-side calls update position and
 * buttons, and record each new press with where it happened; program-side calls do nothing until
 * Reset finds the device available. Every position change passes through Clamp, so the pointer
 * stays inside the confinement box. SaveState and RestoreState copy the level, box, style and
 * press records as raw bytes, but not the position or held buttons.
 */
#include "platform/mouse_driver.h"

#include <algorithm>
#include <cstring>

namespace gw {

void MouseDriver::DeviceMove(int x, int y) {
  x_ = x;
  y_ = y;
  Clamp();
}

void MouseDriver::DeviceButton(MouseButton button, bool down) {
  const auto b = static_cast<std::size_t>(button);
  if (b >= kMouseButtons) return;
  const int bit = ButtonBit(button);
  if (down) {
    // Only an up-to-down change counts as a press: a repeated down while held neither counts nor
    // moves the recorded position.
    if (!(buttons_ & bit)) {
      ++pressCount_[b];
      pressX_[b] = x_;
      pressY_[b] = y_;
    }
    buttons_ |= bit;
  } else {
    buttons_ &= ~bit;
  }
}

bool MouseDriver::Reset() {
  present_ = available_;
  if (!present_) return false;
  level_ = -1;
  pressCount_ = {};
  pressX_ = {};
  pressY_ = {};
  minX_ = 0;
  maxX_ = 79 * 8;
  minY_ = 0;
  maxY_ = 24 * 8;
  Clamp();
  return true;
}

void MouseDriver::Show() {
  // The level rises no higher than 0, while Hide lowers it without limit, so two Hides need two
  // Shows before the pointer shows again.
  if (present_ && level_ < 0) ++level_;
}

void MouseDriver::Hide() {
  if (present_) --level_;
}

MouseDriver::Presses MouseDriver::ReadPresses(MouseButton button) {
  Presses p;
  const auto b = static_cast<std::size_t>(button);
  if (!present_ || b >= kMouseButtons) return p;
  p.buttons = buttons_;
  p.count = pressCount_[b];
  p.x = pressX_[b];
  p.y = pressY_[b];
  // Reading clears the count of this button alone.
  pressCount_[b] = 0;
  return p;
}

void MouseDriver::Move(int x, int y) {
  if (!present_) return;
  x_ = x;
  y_ = y;
  Clamp();
}

void MouseDriver::Confine(int top, int left, int bottom, int right) {
  if (!present_) return;
  // Cells are 1-based: left 1 and right 80 give minX 0 and maxX 632.
  minX_ = (left - 1) * 8;
  maxX_ = (right - 1) * 8;
  minY_ = (top - 1) * 8;
  maxY_ = (bottom - 1) * 8;
  Clamp();
}

void MouseDriver::SetPointerStyle(int foreground, int background) {
  if (!present_) return;
  styleFg_ = foreground;
  styleBg_ = background;
}

int MouseDriver::StateSize() const {
  return present_ ? static_cast<int>(sizeof(Saved)) : 0;
}

bool MouseDriver::SaveState(std::string& buffer) const {
  if (!present_ || buffer.size() < sizeof(Saved)) return false;
  const Saved s{level_,   minX_,    maxX_,       minY_,   maxY_,
                styleFg_, styleBg_, pressCount_, pressX_, pressY_};
  std::memcpy(buffer.data(), &s, sizeof s);
  return true;
}

bool MouseDriver::RestoreState(const std::string& buffer) {
  if (!present_ || buffer.size() < sizeof(Saved)) return false;
  Saved s;
  std::memcpy(&s, buffer.data(), sizeof s);
  level_ = s.level;
  minX_ = s.minX;
  maxX_ = s.maxX;
  minY_ = s.minY;
  maxY_ = s.maxY;
  styleFg_ = s.styleFg;
  styleBg_ = s.styleBg;
  pressCount_ = s.pressCount;
  pressX_ = s.pressX;
  pressY_ = s.pressY;
  Clamp();
  return true;
}

std::uint8_t MouseDriver::PointerAttribute(std::uint8_t a) const {
  // A style of -2 inverts the colour, so with both at -2, attribute 0x07 becomes 0x70 and the
  // blink and intensity bits drop.
  if (styleFg_ == -2 && styleBg_ == -2) return static_cast<std::uint8_t>((a & 0x77) ^ 0x77);
  int fg = a & 0x0F, bg = (a >> 4) & 0x07;
  if (styleFg_ == -2)
    fg ^= 0x0F;
  else if (styleFg_ >= 0)
    fg = styleFg_ & 0x0F;
  if (styleBg_ == -2)
    bg ^= 0x07;
  else if (styleBg_ >= 0)
    bg = styleBg_ & 0x07;
  return static_cast<std::uint8_t>(fg | (bg << 4));
}

void MouseDriver::Clamp() {
  // Taking min and max first keeps std::clamp's low-at-most-high precondition even when a box is
  // given reversed.
  x_ = std::clamp(x_, std::min(minX_, maxX_), std::max(minX_, maxX_));
  y_ = std::clamp(y_, std::min(minY_, maxY_), std::max(minY_, maxY_));
}

}  // namespace gw
