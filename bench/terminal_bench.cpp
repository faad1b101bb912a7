// What the terminal console sends to the terminal: bytes for a menu highlight moving one row,
// bytes for a full repaint, and the time to present a frame in which every cell changed. The
// console runs on a pseudo-terminal (TERM=xterm-256color); a reader thread counts every byte.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "tui/screen.h"

namespace gw {
namespace {

// A desktop with a menu bar, a framed pull-down of 20 columns and a status row.
void DrawDesktop(int highlighted) {
  ClearRectangle(1, 1, 25, 80, 0x17);
  PutTextAt("  Data   Prediction   Reports   Settings   Tools   F1=Help   F10=Quit          ", 1, 1,
            0x70);
  DrawFrame(2, 10, 12, 31, 2, 0x70);
  for (int i = 0; i < 9; ++i) {
    PutTextAt(" Menu item number " + std::to_string(i) + " ", 3 + i, 11,
              i == highlighted ? 0x0F : 0x70);
  }
  PutTextAt(" Choose an item with the arrow keys and press Enter                            ", 25,
            1, 0x30);
}

// Every cell different from the frame before: the characters and colours shift each time.
void DrawChangingFrame(int frame) {
  auto& cells = BoundConsole().Cells();
  for (int i = 0; i < kScreenCells; ++i) {
    const int v = i + frame;
    cells[static_cast<std::size_t>(i)] =
        MakeCell(static_cast<std::uint8_t>('A' + v % 26),
                 static_cast<std::uint8_t>(0x10 + (v / 7 + frame) % 0x60 + 1));
  }
}

// Presents one frame per iteration, drawn by `draw`, after `prepare` has presented the first,
// and reports the bytes the terminal received per frame.
template <typename Prepare, typename Draw>
void MeasurePresents(benchmark::State& state, Prepare prepare, Draw draw, bool timeTheDrawing) {
  MeasuredTerminal t;
  if (!t.Ready()) {
    state.SkipWithError("no terminal");
    return;
  }
  SetCursorVisible(false);
  prepare(t);
  const std::uint64_t start = t.SettledBytes();
  int frames = 0;
  for (auto _ : state) {
    if (!timeTheDrawing) state.PauseTiming();
    draw(t, frames);
    if (!timeTheDrawing) state.ResumeTiming();
    t.Console().Present();
    ++frames;
  }
  state.counters["bytes_per_frame"] = static_cast<double>(t.SettledBytes() - start) / frames;
}

void BM_MenuHighlightMovesOneRow(benchmark::State& state) {
  MeasurePresents(
      state,
      [](MeasuredTerminal& t) {
        DrawDesktop(2);
        t.Console().Present();
      },
      [](MeasuredTerminal&, int frame) { DrawDesktop(frame % 2 == 0 ? 3 : 2); }, true);
}
BENCHMARK(BM_MenuHighlightMovesOneRow);

void BM_FullRepaint(benchmark::State& state) {
  MeasurePresents(
      state,
      [](MeasuredTerminal& t) {
        DrawDesktop(2);
        t.Console().Present();
      },
      [](MeasuredTerminal& t, int) { t.Console().Redraw(); }, true);
}
BENCHMARK(BM_FullRepaint);

void BM_PresentFullyChangedFrame(benchmark::State& state) {
  MeasurePresents(
      state, [](MeasuredTerminal&) {},
      [](MeasuredTerminal&, int frame) { DrawChangingFrame(frame); }, false);
}
BENCHMARK(BM_PresentFullyChangedFrame)->UseRealTime();

}  // namespace
}  // namespace gw
