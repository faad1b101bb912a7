// The year-to-date betting results: money won, money lost and vigorish paid over every settled
// bet of the season, per kind of bet and in total. Sums are single-precision reals and the
// vigorish is carried unrounded; only the report's masks round it for display.
#pragma once

#include <array>
#include <span>

#include "wagers/wager_files.h"

namespace gw {

struct YearToDateRow {
  float won = 0.0f;
  float lost = 0.0f;
  float vig = 0.0f;
  // What the row comes to: won less lost less vigorish.
  float Net() const { return won - lost - vig; }
};

// The cells are numbered by betType + 1: 0 side bets, 2 under, 3 over; cell 1 (deleted bets)
// never counts, and cell 4 holds the totals of cells 0, 2 and 3.
struct YearToDate {
  static constexpr int kSide = 0;
  static constexpr int kDeleted = 1;
  static constexpr int kUnder = 2;
  static constexpr int kOver = 3;
  static constexpr int kTotal = 4;
  std::array<YearToDateRow, 5> cells{};

  const YearToDateRow& Side() const { return cells[kSide]; }
  const YearToDateRow& Under() const { return cells[kUnder]; }
  const YearToDateRow& Over() const { return cells[kOver]; }
  const YearToDateRow& Total() const { return cells[kTotal]; }
};

// Sums the bets in file order: a won bet adds its amount to `won`, a lost bet its amount to
// `lost` and amount x vigorish / 1000 to `vig`; pushes, open and deleted bets add nothing, nor
// does a bet of a week the season does not have (outside 1-16).
YearToDate SumYearToDate(std::span<const BetRecord> bets);
// The same over every record of the bet file (an empty or missing file sums to zeros).
YearToDate SumYearToDate();

}  // namespace gw
