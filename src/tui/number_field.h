// The one numeric input field of the program: a fixed-width, right-aligned line editor written in
// place at the cursor. It takes digits and, by mode, a leading minus sign and a half point, and
// says whether the user confirmed a number, confirmed an empty field or cancelled.
#pragma once

#include "tui/colors.h"

namespace gw {

enum class NumberMode {
  kWholeSigned,    // whole numbers, a leading minus allowed
  kHalfSigned,     // whole or half numbers, a leading minus allowed
  kWholeUnsigned,  // whole numbers, no minus sign
};

enum class NumberOutcome {
  kEntered,    // Enter on a field with something typed
  kEmpty,      // Enter on a blank field
  kCancelled,  // Esc
};

// What the user did with the field: the number typed (0 for a blank field or a lone minus sign;
// 0 and of no meaning when cancelled).
struct NumberEntry {
  NumberOutcome outcome = NumberOutcome::kCancelled;
  float value = 0;
};

// width: the field's cells, starting at the cursor, which the caller has placed and blanked.
// colors: the field is drawn in frameAttr.
// Returns only on Enter or Esc. Every key passes through the global keys first (F1 help, F10
// exit); a key served there is dropped. The cursor is never moved.
NumberEntry ReadNumberField(int width, NumberMode mode, const ScreenColors& colors);

}  // namespace gw
