// The mouse driver model the screens talk to: a pointer position in mouse units (8 per cell),
// a visibility level, buttons held, press counts per button, confinement, a text pointer style
// and a savable state. A console feeds it from its pointer device; the screen primitives read it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace gw {

// The one numbering of the mouse buttons. Where buttons are held together they are bits of a
// mask, bit ButtonBit(b) for button b: bit 0 left, bit 1 right, bit 2 middle.
enum class MouseButton { kLeft = 0, kRight = 1, kMiddle = 2 };
constexpr int kMouseButtons = 3;
constexpr int ButtonBit(MouseButton button) {
  return 1 << static_cast<int>(button);
}

class MouseDriver {
 public:
  // --- the device side (the console).
  void SetAvailable(bool available) { available_ = available; }
  bool Available() const { return available_; }
  void DeviceMove(int x, int y);
  void DeviceButton(MouseButton button, bool down);

  // --- the program side.
  bool Reset();  // true when a driver is present; pointer hidden, level -1
  bool Present() const { return present_; }
  void Show();
  void Hide();
  int Level() const { return level_; }
  int X() const { return x_; }
  int Y() const { return y_; }
  int Buttons() const { return present_ ? buttons_ : 0; }  // a mask of ButtonBit
  struct Presses {
    int buttons = 0;
    int count = 0;
    int x = 0;
    int y = 0;
  };
  Presses ReadPresses(MouseButton button);
  void Move(int x, int y);
  void Confine(int top, int left, int bottom, int right);
  void SetPointerStyle(int foreground, int background);
  int StateSize() const;
  bool SaveState(std::string& buffer) const;
  bool RestoreState(const std::string& buffer);

  // --- for showing the pointer.
  bool PointerShown() const { return present_ && level_ >= 0; }
  int PointerRow() const { return y_ / 8 + 1; }
  int PointerCol() const { return x_ / 8 + 1; }
  std::uint8_t PointerAttribute(std::uint8_t cellAttr) const;

 private:
  struct Saved {
    int level, minX, maxX, minY, maxY, styleFg, styleBg;
    std::array<int, 3> pressCount, pressX, pressY;
  };
  void Clamp();

  bool available_ = false;
  bool present_ = false;
  int level_ = -1;
  int x_ = 0, y_ = 0;
  int buttons_ = 0;
  int minX_ = 0, maxX_ = 79 * 8, minY_ = 0, maxY_ = 24 * 8;
  int styleFg_ = -2, styleBg_ = -2;
  std::array<int, 3> pressCount_{}, pressX_{}, pressY_{};
};

}  // namespace gw
