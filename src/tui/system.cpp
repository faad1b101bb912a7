/*
 * Sends text to the bound console's printer, plays speaker tones, and fills and sorts integer
 * index lists. Every routine here reaches the machine only through BoundConsole, so the console
 * must be bound before any of them runs.
 */
#include "tui/system.h"

#include <utility>

#include "tui/screen.h"

namespace gw {

namespace {

bool PrintCharacter(std::uint8_t ch) {
  return BoundConsole().PrinterPutChar(ch);
}

}  // namespace

std::size_t PrintText(std::string_view text) {
  std::size_t accepted = 0;
  for (char c : text) {
    const auto ch = static_cast<std::uint8_t>(c);
    // A character refused on both tries ends the loop, so the count leaves out it and everything
    // after it: printing "ABC" with B refused twice answers 1.
    if (!PrintCharacter(ch) && !PrintCharacter(ch)) break;  // two tries a character
    ++accepted;
  }
  return accepted;
}

void Tone(int frequency, int ticks) {
  // Any frequency under 37 returns silently, before the console is touched.
  if (frequency < 37) return;
  BoundConsole().Tone(frequency, ticks);
}

void PlayAlertTune() {
  // Starts at the beginning of a tick, then four notes with no pause between them.
  WaitTicks(1);
  for (int frequency : {659, 523, 659, 523}) BoundConsole().Tone(frequency, 1);
}

void FillSequence(std::vector<int>& values, int start, int count) {
  if (count <= 0) return;
  // The list only grows, never shrinks: start 5 and count 3 over a list of 6 gives 5, 6, 7 in the
  // first three entries and leaves the last three as they were.
  if (values.size() < static_cast<std::size_t>(count))
    values.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) values[static_cast<std::size_t>(i)] = start + i;
}

namespace {

struct IndexSorter {
  const std::vector<std::int16_t>& keys;
  std::vector<int>& index;
  bool descending;

  int Key(int i) const {
    const int k = index[static_cast<std::size_t>(i)];
    // An index entry outside the keys sorts as key 0 instead of being read out of range.
    return k >= 0 && static_cast<std::size_t>(k) < keys.size() ? keys[static_cast<std::size_t>(k)]
                                                               : 0;
  }
  bool Before(int a, int b) const { return descending ? a > b : a < b; }

  void Sort(int lo, int hi) {
    if (lo >= hi) return;
    // Partitions around the middle entry's key: each scan stops at an entry not strictly before or
    // after the pivot, so equal keys may be swapped across and their order is not kept.
    const int p = Key((lo + hi) / 2);
    int i = lo, j = hi;
    do {
      while (Before(Key(i), p) && i < hi) ++i;
      while (Before(p, Key(j)) && j > lo) --j;
      if (i <= j) {
        if (i < j)
          std::swap(index[static_cast<std::size_t>(i)], index[static_cast<std::size_t>(j)]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (lo < j) Sort(lo, j);
    if (i < hi) Sort(i, hi);
  }
};

}  // namespace

void SortIndexByKey(const std::vector<std::int16_t>& keys, std::vector<int>& index, int count,
                    bool descending) {
  // Counts of 0 or 1, over 32767, or past the index's length leave the index untouched; otherwise
  // only the first count entries are reordered, and the keys themselves never move.
  if (count <= 1 || count > 32767 || static_cast<std::size_t>(count) > index.size()) return;
  IndexSorter{keys, index, descending}.Sort(0, count - 1);
}

}  // namespace gw
