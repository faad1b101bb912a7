#include "domain/year_to_date.h"

#include <cstdint>
#include <vector>

namespace gw {

namespace {

// The cell of a bet's kind, or -1 for a kind that is not summed.
int CellOf(BetType type) {
  switch (type) {
    case BetType::kSide:
      return YearToDate::kSide;
    case BetType::kUnder:
      return YearToDate::kUnder;
    case BetType::kOver:
      return YearToDate::kOver;
    default:
      return -1;
  }
}

}  // namespace

YearToDate SumYearToDate(std::span<const BetRecord> bets) {
  YearToDate ytd;
  for (const BetRecord& bet : bets) {
    const int cell = CellOf(bet.betType);
    if (cell < 0 || !IsWagerWeek(bet.betWeek)) continue;
    YearToDateRow& row = ytd.cells[static_cast<std::size_t>(cell)];
    const float amount = static_cast<float>(bet.betAmount);
    if (bet.betResult == BetResult::kWon) {
      row.won += amount;
    } else if (bet.betResult == BetResult::kLost) {
      row.lost += amount;
      row.vig += amount * static_cast<float>(bet.betVigTenths) / 1000.0f;
    }
  }
  // The totals are added category by category, in the order the rows are shown.
  YearToDateRow& total = ytd.cells[YearToDate::kTotal];
  for (int cell : {YearToDate::kSide, YearToDate::kUnder, YearToDate::kOver}) {
    const YearToDateRow& row = ytd.cells[static_cast<std::size_t>(cell)];
    total.won += row.won;
    total.lost += row.lost;
    total.vig += row.vig;
  }
  return ytd;
}

YearToDate SumYearToDate() {
  std::vector<BetRecord> bets;
  const std::int64_t count = BetFile::CountBets();
  bets.reserve(static_cast<std::size_t>(count));
  for (std::int64_t n = 1; n <= count; ++n) bets.push_back(BetFile::ReadBet(n));
  return SumYearToDate(bets);
}

}  // namespace gw
