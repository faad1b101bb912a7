#include "tui/number_field.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/keys.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/system.h"

namespace gw {

namespace {

constexpr char kMinus = '-';
constexpr char kPoint = '.';
constexpr char kHalf[] = ".5";

// The text being edited: always `width` characters, right-aligned, blank-padded on the left.
struct Field {
  std::string text;
  int count = 0;            // characters typed
  bool half = false;        // the last thing entered was the half point
  int countBeforeHalf = 0;  // what the count was before it
};

void Draw(const Field& f, int attr) {
  PutTextAtCursor(f.text, attr);
}

// The text loses its leftmost character and takes `c` at the right end.
void Append(Field& f, char c) {
  f.text.erase(0, 1);
  f.text.push_back(c);
  ++f.count;
}

// Removes the last entry: the whole ".5" when the half point was the last thing entered, so the
// field returns exactly to what it showed before the point, else the last character.
void DropLast(Field& f) {
  if (f.half) {
    const std::size_t n = std::char_traits<char>::length(kHalf);
    f.text.erase(f.text.size() - n);
    f.text.insert(0, n, ' ');
    f.count = f.countBeforeHalf;
    f.half = false;
    return;
  }
  f.text.pop_back();
  f.text.insert(f.text.begin(), ' ');
  --f.count;
}

// The field read as a decimal number, blanks ignored: an optional minus sign, digits, and an
// optional ".5" the field itself put there. A lone minus sign or a blank text reads as 0.
float FieldValue(const std::string& text) {
  bool negative = false;
  double magnitude = 0;
  double fraction = 0;
  double scale = 0;  // 0 while before the point
  for (char c : text) {
    if (c == kMinus) {
      negative = true;
    } else if (c == kPoint) {
      scale = 0.1;
    } else if (c >= '0' && c <= '9') {
      if (scale == 0) {
        magnitude = magnitude * 10 + (c - '0');
      } else {
        fraction += (c - '0') * scale;
        scale /= 10;
      }
    }
  }
  const double number = magnitude + fraction;
  return static_cast<float>(negative ? -number : number);
}

bool AllBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

}  // namespace

NumberEntry ReadNumberField(int width, NumberMode mode, const ScreenColors& colors) {
  const int cells = std::max(width, 0);
  const int attr = colors.frameAttr;
  const std::string blanks(static_cast<std::size_t>(cells), ' ');
  Field f{blanks};

  for (;;) {
    const std::string key = NextKey();
    if (key.empty()) continue;
    // Extended keys (function and cursor keys) are never part of a number.
    const char c = key.size() == 1 ? key[0] : '\0';

    if (c == kEsc) return {NumberOutcome::kCancelled, 0};
    if (c == kEnter) {
      return {AllBlank(f.text) ? NumberOutcome::kEmpty : NumberOutcome::kEntered,
              FieldValue(f.text)};
    }
    if (c == kBackspace) {
      if (f.count > 0) {
        DropLast(f);
        Draw(f, attr);
      }
      continue;
    }
    if (f.count >= cells) {
      // A full field takes nothing more: the user hears it and starts over.
      PlayAlertTune();
      f = Field{blanks};
      Draw(f, attr);
      continue;
    }
    if (c == kMinus) {
      if (f.count == 0 && mode != NumberMode::kWholeUnsigned) {
        Append(f, c);
        Draw(f, attr);
      }
    } else if (c == kPoint) {
      // A point always means one half, and it fills the field.
      if (mode == NumberMode::kHalfSigned && !f.half && f.count < cells - 1) {
        f.countBeforeHalf = f.count;
        f.text.erase(0, 2);
        f.text += kHalf;
        f.count = cells;
        f.half = true;
        Draw(f, attr);
      }
    } else if (c >= '0' && c <= '9') {
      Append(f, c);
      Draw(f, attr);
    }
  }
}

}  // namespace gw
