// The one numeric input field of the program: a fixed-width, right-aligned line editor written in
// place at the cursor. It takes digits and, by mode, a leading minus sign and a half point, and
// says whether the user confirmed a number, confirmed an empty field or cancelled.
#pragma once

#include "tui/colors.h"

namespace gw {

enum NumberFieldValue : int {
  // modes (in)
  kNumberWholeSigned = 0,    // whole numbers, a leading minus allowed
  kNumberHalfSigned = -1,    // whole or half numbers, a leading minus allowed
  kNumberWholeUnsigned = 1,  // whole numbers, no minus sign (so is any mode above 1)
  // status (out)
  kNumberFieldEmpty = -10,      // Enter on a blank field
  kNumberFieldCancelled = -20,  // Esc
};

// value: out, the number typed, written only when Enter ends the field (0 for a blank field).
// width: the field's cells, starting at the cursor, which the caller has placed and blanked.
// colors: the field is drawn in frameAttr.
// modeOrStatus: in, the mode; out, kNumberFieldCancelled on Esc, kNumberFieldEmpty on Enter over
// a blank field, else unchanged.
// Returns only on Enter or Esc. Every key passes through the global keys first (F1 help, F10
// exit); a key served there is dropped. The cursor is never moved.
void ReadNumberField(float& value, int width, const ScreenColors& colors, int& modeOrStatus);

}  // namespace gw
