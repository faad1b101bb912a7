#include "platform/key_decoder.h"

#include <curses.h>

#include <algorithm>
#include <array>
#include <optional>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace gw {

namespace {

constexpr char32_t kEscCode = 0x1B;

DecodedInput Key(std::string text, std::size_t consumed, bool alt = false) {
  DecodedInput d;
  d.kind = DecodedInput::Kind::kKey;
  d.key = std::move(text);
  d.consumed = consumed;
  d.alt = alt;
  return d;
}

DecodedInput Nothing(std::size_t consumed) {
  DecodedInput d;
  d.kind = DecodedInput::Kind::kNothing;
  d.consumed = consumed;
  return d;
}

DecodedInput NeedMore() {
  DecodedInput d;
  d.kind = DecodedInput::Kind::kNeedMore;
  return d;
}

int FunctionKeyScan(int n) {  // F1..F12
  if (n >= 1 && n <= 10) return kScanF1 + n - 1;
  if (n == 11) return kScanF11;
  if (n == 12) return kScanF12;
  return 0;
}

// Curses key codes and the key texts they stand for.
struct CodeKey {
  int code;
  int scan;        // extended key, or 0
  char character;  // ordinary key when scan is 0
};

const std::array<CodeKey, 19> kCodeKeys = {{
    {KEY_UP, kScanUp, 0},       {KEY_DOWN, kScanDown, 0},  {KEY_LEFT, kScanLeft, 0},
    {KEY_RIGHT, kScanRight, 0}, {KEY_HOME, kScanHome, 0},  {KEY_END, kScanEnd, 0},
    {KEY_PPAGE, kScanPgUp, 0},  {KEY_NPAGE, kScanPgDn, 0}, {KEY_IC, kScanIns, 0},
    {KEY_DC, kScanDel, 0},      {KEY_A1, kScanHome, 0},    {KEY_A3, kScanPgUp, 0},
    {KEY_B2, kScanCenter, 0},   {KEY_C1, kScanEnd, 0},     {KEY_C3, kScanPgDn, 0},
    {KEY_FIND, kScanHome, 0},   {KEY_SELECT, kScanEnd, 0}, {KEY_BTAB, kScanShiftTab, 0},
    {KEY_BACKSPACE, 0, '\b'},
}};

DecodedInput DecodeKeyCode(int code) {
  if (code == KEY_RESIZE) {
    DecodedInput d;
    d.kind = DecodedInput::Kind::kResize;
    d.consumed = 1;
    return d;
  }
  if (code == KEY_ENTER) return Key("\r", 1);
  if (code >= KEY_F(1) && code <= KEY_F(12))
    return Key(ExtendedKeyText(FunctionKeyScan(code - KEY_F0)), 1);
  for (const CodeKey& k : kCodeKeys) {
    if (k.code == code)
      return Key(k.scan != 0 ? ExtendedKeyText(k.scan) : std::string(1, k.character), 1);
  }
  return Nothing(1);
}

// An ordinary character typed alone: control keys as the PC keyboard gives them, other
// characters as their code page 437 code.
std::optional<std::string> CharacterKey(char32_t ch) {
  if (ch == '\n' || ch == '\r') return std::string("\r");
  if (ch == 0x7F || ch == '\b') return std::string("\b");
  if (ch == 0) return std::nullopt;
  if (ch < 0x80) return std::string(1, static_cast<char>(ch));
  const int code = UnicodeToCp437(ch);
  if (code < 0) return std::nullopt;
  return std::string(1, static_cast<char>(code));
}

// Keys of the "ESC [ n ~" form.
int TildeKeyScan(int n) {
  switch (n) {
    case 1:
    case 7:
      return kScanHome;
    case 2:
      return kScanIns;
    case 3:
      return kScanDel;
    case 4:
    case 8:
      return kScanEnd;
    case 5:
      return kScanPgUp;
    case 6:
      return kScanPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return FunctionKeyScan(n - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return FunctionKeyScan(n - 11);
    case 23:
    case 24:
      return FunctionKeyScan(n - 12);
    default:
      return 0;
  }
}

// Keys ending in a letter, as "ESC [ final" and "ESC O final" send them.
int LetterKeyScan(char32_t final) {
  switch (final) {
    case 'A':
      return kScanUp;
    case 'B':
      return kScanDown;
    case 'C':
      return kScanRight;
    case 'D':
      return kScanLeft;
    case 'E':
      return kScanCenter;
    case 'H':
      return kScanHome;
    case 'F':
      return kScanEnd;
    case 'P':
      return FunctionKeyScan(1);
    case 'Q':
      return FunctionKeyScan(2);
    case 'R':
      return FunctionKeyScan(3);
    case 'S':
      return FunctionKeyScan(4);
    case 'Z':
      return kScanShiftTab;
    default:
      return 0;
  }
}

// The numeric keypad in application mode ("ESC O p" is 0 ... "ESC O y" is 9).
std::optional<char> KeypadCharacter(char32_t final) {
  if (final >= 'p' && final <= 'y') return static_cast<char>('0' + (final - 'p'));
  switch (final) {
    case 'M':
      return '\r';
    case 'j':
      return '*';
    case 'k':
      return '+';
    case 'l':
      return ',';
    case 'm':
      return '-';
    case 'n':
      return '.';
    case 'o':
      return '/';
    case 'X':
      return '=';
    default:
      return std::nullopt;
  }
}

bool IsChar(const InputUnit& u, char32_t ch) {
  return !u.isKeyCode && u.value == static_cast<std::int32_t>(ch);
}

bool IsParameterChar(const InputUnit& u) {
  return !u.isKeyCode && ((u.value >= '0' && u.value <= '9') || u.value == ';' || u.value == ':');
}

bool IsFinalChar(const InputUnit& u) {
  return !u.isKeyCode && u.value >= 0x40 && u.value <= 0x7E;
}

std::vector<int> Parameters(std::span<const InputUnit> units) {
  std::vector<int> out{0};
  for (const InputUnit& u : units) {
    if (u.value == ';' || u.value == ':') {
      out.push_back(0);
    } else if (out.back() < 100000) {
      out.back() = out.back() * 10 + (u.value - '0');
    }
  }
  return out;
}

// "ESC [ < b ; x ; y M" (press, or a move with bit 32) and "... m" (release).
DecodedInput DecodeSgrMouse(const std::vector<int>& p, char32_t final, std::size_t consumed) {
  if (p.size() != 3) return Nothing(consumed);
  const int code = p[0];
  // The side buttons 8 to 11 (128 up) are not buttons the program knows: taken as the low two
  // bits they would pass for a left, middle or right press.
  if (code & 128) return Nothing(consumed);
  // The wheel (64 up; 64 away from the user, 65 towards) moves as the Up and Down keys do, so
  // every list, report and help text scrolls with it. Sideways turns (66, 67) and any report
  // of a wheel move or release do nothing.
  if (code & 64) {
    if (final != 'M' || (code & 32) != 0) return Nothing(consumed);
    if ((code & 3) == 0) return Key(kUpKey, consumed);
    if ((code & 3) == 1) return Key(kDownKey, consumed);
    return Nothing(consumed);
  }
  DecodedInput d;
  d.kind = DecodedInput::Kind::kMouse;
  d.consumed = consumed;
  // xterm numbers its buttons left, middle, right; 3 is none.
  static constexpr std::array<std::optional<MouseButton>, 4> kButton = {
      MouseButton::kLeft, MouseButton::kMiddle, MouseButton::kRight, std::nullopt};
  d.mouse.button = kButton[static_cast<std::size_t>(code & 3)];
  d.mouse.col = std::max(p[1], 1);
  d.mouse.row = std::max(p[2], 1);
  if (code & 32) {
    d.mouse.action = MouseReport::Action::kMove;
  } else if (final == 'm') {
    d.mouse.action = MouseReport::Action::kRelease;
  } else {
    d.mouse.action = d.mouse.button ? MouseReport::Action::kPress : MouseReport::Action::kRelease;
  }
  return d;
}

// After "ESC [": parameters and one final character.
DecodedInput DecodeCsi(std::span<const InputUnit> units, bool moreMayFollow) {
  std::size_t i = 2;
  if (units.size() == 2 && !moreMayFollow) return Key("\x1b", 1);  // Esc, then "[" as typed
  if (i < units.size() && IsChar(units[i], '[')) {  // the Linux console's F1..F5: "ESC [ [ A"
    if (i + 1 >= units.size()) return moreMayFollow ? NeedMore() : Nothing(units.size());
    const InputUnit& f = units[i + 1];
    if (!f.isKeyCode && f.value >= 'A' && f.value <= 'E')
      return Key(ExtendedKeyText(FunctionKeyScan(f.value - 'A' + 1)), 4);
    return Nothing(4);
  }
  const bool sgrMouse = i < units.size() && IsChar(units[i], '<');
  const bool privateMarker = i < units.size() && (IsChar(units[i], '?') || IsChar(units[i], '>'));
  if (sgrMouse || privateMarker) ++i;
  const std::size_t firstParam = i;
  while (i < units.size() && IsParameterChar(units[i])) ++i;
  if (i >= units.size()) return moreMayFollow ? NeedMore() : Nothing(units.size());
  if (!IsFinalChar(units[i])) return Nothing(i);  // broken sequence: drop what came so far
  const char32_t final = static_cast<char32_t>(units[i].value);
  const std::size_t consumed = i + 1;
  const std::vector<int> p = Parameters(units.subspan(firstParam, i - firstParam));
  if (sgrMouse) {
    if (final != 'M' && final != 'm') return Nothing(consumed);
    return DecodeSgrMouse(p, final, consumed);
  }
  if (privateMarker) return Nothing(consumed);
  if (final == '~') {
    const int scan = TildeKeyScan(p[0]);
    return scan != 0 ? Key(ExtendedKeyText(scan), consumed) : Nothing(consumed);
  }
  const int scan = LetterKeyScan(final);
  return scan != 0 ? Key(ExtendedKeyText(scan), consumed) : Nothing(consumed);
}

// After "ESC O": one final character (modifier digits may come between).
DecodedInput DecodeSs3(std::span<const InputUnit> units, bool moreMayFollow) {
  std::size_t i = 2;
  while (i < units.size() && IsParameterChar(units[i])) ++i;
  if (i >= units.size())
    return moreMayFollow ? NeedMore() : Key(ExtendedKeyText(AltScanCode('O')), 2, true);
  if (!IsFinalChar(units[i])) return Nothing(i);
  const char32_t final = static_cast<char32_t>(units[i].value);
  if (const int scan = LetterKeyScan(final); scan != 0) return Key(ExtendedKeyText(scan), i + 1);
  if (const auto ch = KeypadCharacter(final)) return Key(std::string(1, *ch), i + 1);
  return Nothing(i + 1);
}

// Alt with a digit: Alt+1 and Alt+0 stand in for F1 and F10, which many terminals keep for
// themselves; Alt+2..Alt+9 give their own scan codes.
DecodedInput AltDigit(char32_t digit) {
  if (digit == '1') return Key(ExtendedKeyText(kScanF1), 2);
  if (digit == '0') return Key(ExtendedKeyText(kScanF10), 2);
  return Key(ExtendedKeyText(AltScanCode(digit)), 2, true);
}

DecodedInput DecodeEscape(std::span<const InputUnit> units, bool moreMayFollow) {
  if (units.size() < 2) return moreMayFollow ? NeedMore() : Key("\x1b", 1);
  const InputUnit& next = units[1];
  if (next.isKeyCode) return Key("\x1b", 1);  // Esc, then the key on its own
  const char32_t ch = static_cast<char32_t>(next.value);
  if (ch == '[') return DecodeCsi(units, moreMayFollow);
  if (ch == 'O') return DecodeSs3(units, moreMayFollow);
  if (ch >= '0' && ch <= '9') return AltDigit(ch);
  if (const int scan = AltScanCode(ch); scan != 0) return Key(ExtendedKeyText(scan), 2, true);
  return Key("\x1b", 1);  // no Alt combination: Esc, then the character as typed
}

}  // namespace

DecodedInput DecodeInput(std::span<const InputUnit> units, bool moreMayFollow) {
  if (units.empty()) return moreMayFollow ? NeedMore() : Nothing(0);
  const InputUnit& first = units[0];
  if (first.isKeyCode) return DecodeKeyCode(first.value);
  if (static_cast<char32_t>(first.value) == kEscCode) return DecodeEscape(units, moreMayFollow);
  if (auto key = CharacterKey(static_cast<char32_t>(first.value))) return Key(*key, 1);
  return Nothing(1);
}

std::vector<DecodedInput> DecodeAll(std::span<const InputUnit> units) {
  std::vector<DecodedInput> out;
  while (!units.empty()) {
    DecodedInput d = DecodeInput(units, false);
    if (d.consumed == 0) break;
    units = units.subspan(d.consumed);
    if (d.kind != DecodedInput::Kind::kNothing) out.push_back(std::move(d));
  }
  return out;
}

std::vector<InputUnit> UnitsFromUtf8(std::string_view bytes) {
  std::vector<InputUnit> out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > bytes.size()) {
      ++i;
      continue;
    }
    char32_t ch = length == 1 ? b : static_cast<char32_t>(b & (0x7F >> length));
    bool ok = true;
    for (int k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80) ok = false;
      ch = (ch << 6) | (c & 0x3F);
    }
    i += ok ? static_cast<std::size_t>(length) : 1;
    if (ok) out.push_back(InputUnit::Char(ch));
  }
  return out;
}

}  // namespace gw
