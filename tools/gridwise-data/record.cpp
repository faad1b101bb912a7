// `gridwise-data record`: the method's record over a season and the user's own record, as the
// program's Method Record window and record report show them, as text, CSV or an SVG chart.
#include "record.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "domain/backtest.h"
#include "domain/settings.h"
#include "storage/data_files.h"
#include "storage/text_io.h"

namespace gw::data {

namespace {

// Formats with printf's "%.*f", so the number of decimals is chosen at run time and the value is
// rounded to it; for example, Fixed(0.52381, 4) gives "0.5238".
std::string Fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

// The settings the program would use: CONFIG.DAT's where the directory has one.
Settings StoredSettings() {
  // Starts from a default-constructed Settings, so if no settings file is found those defaults are
  // returned unchanged.
  Settings settings;
  const std::optional<std::string> name = FindDataFile(kSettingsFile);
  if (!name) return settings;
  std::ifstream in(*name, std::ios::binary);
  // Records are read in order, each kSettingsRecordBytes long. A short read stops the loop, so the
  // records already decoded keep their values and any later ones keep their defaults.
  for (int record = 1; record <= kSettingsRecords; ++record) {
    unsigned char bytes[kSettingsRecordBytes];
    if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes)) break;
    // Only the first two bytes of each record are used, as a low-byte-first 16-bit value; for
    // example, bytes 0x2C then 0x01 give 0x012C, which is 300.
    DecodeSettingsRecord(settings, record, static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8)));
  }
  return settings;
}

// Joins three counts with commas and no label, so the result fills exactly three CSV columns.
std::string WonLostPushCsv(const WonLostPush& r) {
  return std::to_string(r.won) + ',' + std::to_string(r.lost) + ',' + std::to_string(r.push);
}

std::string RateCsv(const WonLostPush& r) {
  // With no decided plays, three empty fields stand in for the rate and its interval, which keeps
  // the row's column count equal to the header's.
  if (r.Decided() == 0) return ",,";
  const RateInterval interval = WilsonInterval(r.won, r.Decided());
  return Fixed(r.WinRate(), 4) + ',' + Fixed(interval.low, 4) + ',' + Fixed(interval.high, 4);
}

// The column order must match the weekly header in PrintCsv: unsettled fills score_missing,
// noFigures fills no_games_before, and the home and visitor triples come last, for 20 columns in
// all.
std::string TallyCsv(const std::string& label, const MethodTally& t, int vigTenths,
                     double running) {
  return label + ',' + std::to_string(t.plays.Plays()) + ',' + WonLostPushCsv(t.plays) + ',' +
         std::to_string(t.noPlay) + ',' + std::to_string(t.noLine) + ',' +
         std::to_string(t.unsettled) + ',' + std::to_string(t.noFigures) + ',' + RateCsv(t.plays) +
         ',' + Fixed(t.plays.Units(vigTenths), 2) + ',' + Fixed(running, 2) + ',' +
         WonLostPushCsv(t.homePlays) + ',' + WonLostPushCsv(t.visitorPlays);
}

void PrintLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
}

// Prints the title, the weekly table and the notes. The games-used sweep appears only when
// options.sweep is set, and the user's own record only when own is non-null.
void PrintText(const RecordOptions& options, const Backtest& backtest,
               const std::vector<Backtest>& sweep, const OwnRecord* own) {
  std::printf("Method Record: %s\n\n",
              BacktestTitle(options.seasonYear, backtest.settings).c_str());
  PrintLines(BacktestTableLines(backtest));
  std::printf("\n");
  PrintLines(BacktestNoteLines(backtest));
  if (options.sweep) {
    std::printf("\nPrevious Games Used\n");
    PrintLines(SweepLines(sweep, backtest.settings.previousGamesUsed));
  }
  if (own != nullptr) {
    std::printf("\n");
    PrintLines(OwnRecordLines(*own));
  }
}

// In sweep mode the weekly table is replaced entirely. Each sweep row is one games-used setting,
// and its "current" column says "yes" on the row whose previousGamesUsed equals the main
// backtest's.
void PrintCsv(const RecordOptions& options, const Backtest& backtest,
              const std::vector<Backtest>& sweep) {
  if (options.sweep) {
    std::printf(
        "games_used,plays,won,lost,push,no_play,win_rate,wilson_low,wilson_high,units,"
        "current\n");
    for (const Backtest& b : sweep) {
      const MethodTally& t = b.season;
      std::printf(
          "%d,%d,%s,%d,%s,%s,%s\n", b.settings.previousGamesUsed, t.plays.Plays(),
          WonLostPushCsv(t.plays).c_str(), t.noPlay, RateCsv(t.plays).c_str(),
          Fixed(b.SeasonUnits(), 2).c_str(),
          b.settings.previousGamesUsed == backtest.settings.previousGamesUsed ? "yes" : "no");
    }
    return;
  }
  // Otherwise there is one row per week, followed by a "season" row whose running_units column
  // holds SeasonUnits().
  std::printf(
      "week,plays,won,lost,push,no_play,no_line,score_missing,no_games_before,win_rate,"
      "wilson_low,wilson_high,units,running_units,home_won,home_lost,home_push,visitor_won,"
      "visitor_lost,visitor_push\n");
  for (const BacktestWeek& w : backtest.weeks) {
    std::printf("%s\n", TallyCsv(std::to_string(w.week), w.tally, backtest.settings.vigTenths,
                                 w.runningUnits)
                            .c_str());
  }
  std::printf("%s\n", TallyCsv("season", backtest.season, backtest.settings.vigTenths,
                               backtest.SeasonUnits())
                          .c_str());
}

// Replaces the four characters that are special in XML text and in double-quoted attributes. Every
// attribute built in this file is double-quoted, and all other characters pass through unchanged.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '"') {
      out += "&quot;";
    } else {
      out += c;
    }
  }
  return out;
}

// One panel of the chart: a value per week on a scale from its lowest to its highest value,
// zero (break-even) included.
struct Panel {
  std::string title;
  // Drawn rotated along the panel's vertical axis.
  std::string unit;
  std::vector<std::pair<int, double>> values;  // week, value
  bool bars = true;                            // bars, or points joined by a line
};

// Chart geometry is in SVG user units. Each panel is kPanelHeight tall, and its plot area is inset
// by the margins, leaving 760-70-20 = 670 wide and 220-40-40 = 140 high.
constexpr int kChartWidth = 760;
constexpr int kPanelHeight = 220;
constexpr int kLeft = 70;
constexpr int kRight = 20;
constexpr int kTop = 40;
constexpr int kBottom = 40;

void DrawPanel(std::ostringstream& svg, const Panel& panel, int top) {
  // Both bounds start at zero, so zero always lies within the scale and the break-even line stays
  // inside the plot; for example, values 3 and 8 give low 0 and high 8.
  double high = 0;
  double low = 0;
  for (const auto& [week, value] : panel.values) {
    high = std::max(high, value);
    low = std::min(low, value);
  }
  // When every value is zero, or there are none, high equals low and y would divide by zero.
  // Widening the range to low+1 avoids that.
  if (high == low) high = low + 1;
  const double plotTop = top + kTop;
  const double plotHeight = kPanelHeight - kTop - kBottom;
  const double plotWidth = kChartWidth - kLeft - kRight;
  // Maps high to plotTop and low to the plot's bottom edge. For a panel at top 0 with high 8 and
  // low 0, a value of 4 lands at 40 + 0.5*140 = 110.
  auto y = [&](double value) { return plotTop + (high - value) / (high - low) * plotHeight; };
  // Each week gets an equal slot across the plot width, and x returns the slot's centre, so week 1
  // sits half a slot to the right of kLeft.
  const double slot = plotWidth / kWeeks;
  auto x = [&](int week) { return kLeft + (week - 0.5) * slot; };

  svg << "<g class=\"panel\">\n";
  svg << "<text x=\"" << kLeft << "\" y=\"" << top + 22 << "\" class=\"title\">"
      << Escaped(panel.title) << "</text>\n";
  // Axes and their labels.
  svg << "<line x1=\"" << kLeft << "\" y1=\"" << plotTop << "\" x2=\"" << kLeft << "\" y2=\""
      << plotTop + plotHeight << "\" class=\"axis\"/>\n";
  // Only the scale's two ends are labelled. The +4 lowers the baseline so the 12px text sits
  // roughly centred on its value.
  for (double value : {high, low}) {
    svg << "<text x=\"" << kLeft - 6 << "\" y=\"" << Fixed(y(value) + 4, 1)
        << "\" class=\"tick\" text-anchor=\"end\">" << Fixed(value, 2) << "</text>\n";
  }
  // The unit label is rotated -90 degrees about its own anchor point, so it reads bottom to top to
  // the left of the axis.
  svg << "<text x=\"14\" y=\"" << Fixed(plotTop + plotHeight / 2, 1)
      << "\" class=\"label\" transform=\"rotate(-90 14 " << Fixed(plotTop + plotHeight / 2, 1)
      << ")\" text-anchor=\"middle\">" << Escaped(panel.unit) << "</text>\n";
  // Every week from 1 to kWeeks gets a label, whether or not it has a value.
  for (int week = 1; week <= kWeeks; ++week) {
    svg << "<text x=\"" << Fixed(x(week), 1) << "\" y=\"" << Fixed(plotTop + plotHeight + 16, 1)
        << "\" class=\"tick\" text-anchor=\"middle\">" << week << "</text>\n";
  }
  svg << "<text x=\"" << kLeft + plotWidth / 2 << "\" y=\"" << top + kPanelHeight - 4
      << "\" class=\"label\" text-anchor=\"middle\">Week</text>\n";
  // Break-even: no money won or lost.
  svg << "<line x1=\"" << kLeft << "\" y1=\"" << Fixed(y(0), 1) << "\" x2=\"" << kLeft + plotWidth
      << "\" y2=\"" << Fixed(y(0), 1) << "\" class=\"break-even\"/>\n";
  svg << "<text x=\"" << kLeft + plotWidth - 2 << "\" y=\"" << Fixed(y(0) - 4, 1)
      << "\" class=\"tick\" text-anchor=\"end\">break-even</text>\n";

  // Bars grow from the break-even line. The smaller of y(0) and y(value) is the bar's top edge,
  // because SVG y increases downward, and the bar is 70% of a slot wide and centred in it.
  // Negative values get the "below" class, which the stylesheet colours differently.
  if (panel.bars) {
    for (const auto& [week, value] : panel.values) {
      const double from = std::min(y(0), y(value));
      const double height = std::abs(y(value) - y(0));
      svg << "<rect class=\"bar " << (value < 0 ? "below" : "above") << "\" data-week=\"" << week
          << "\" data-value=\"" << Fixed(value, 2) << "\" x=\"" << Fixed(x(week) - slot * 0.35, 1)
          << "\" y=\"" << Fixed(from, 1) << "\" width=\"" << Fixed(slot * 0.7, 1) << "\" height=\""
          << Fixed(height, 1) << "\"/>\n";
    }
  } else {
    // The polyline joins the points in the order they are stored in values. It is skipped when
    // there are no values, since it would otherwise have an empty points list.
    if (!panel.values.empty()) {
      svg << "<polyline class=\"line\" points=\"";
      for (const auto& [week, value] : panel.values) {
        svg << Fixed(x(week), 1) << ',' << Fixed(y(value), 1) << ' ';
      }
      svg << "\"/>\n";
    }
    for (const auto& [week, value] : panel.values) {
      svg << "<circle class=\"point\" data-week=\"" << week << "\" data-value=\"" << Fixed(value, 2)
          << "\" cx=\"" << Fixed(x(week), 1) << "\" cy=\"" << Fixed(y(value), 1)
          << "\" r=\"4\"/>\n";
    }
  }
  // An empty panel still gets its axes, week labels and break-even line, plus this note.
  if (panel.values.empty()) {
    svg << "<text x=\"" << kLeft + plotWidth / 2 << "\" y=\"" << Fixed(plotTop + 20, 1)
        << "\" class=\"tick\" text-anchor=\"middle\">nothing to show yet</text>\n";
  }
  svg << "</g>\n";
}

// The method panel, drawn as bars, always comes first. The user's bets panel, drawn as a line, is
// added only when own is non-null. The SVG height is kPanelHeight per panel, and panel i is drawn
// at vertical offset i*kPanelHeight.
std::string Svg(const RecordOptions& options, const Backtest& backtest, const OwnRecord* own) {
  std::vector<Panel> panels;
  Panel method{"Method: running units, " + BacktestTitle(options.seasonYear, backtest.settings),
               "units",
               {},
               true};
  for (const BacktestWeek& w : backtest.weeks) method.values.emplace_back(w.week, w.runningUnits);
  panels.push_back(method);
  if (own != nullptr) {
    Panel bets{"Your bets: running net after vigorish", "dollars", {}, false};
    for (const BetWeekSums& w : own->weeks) bets.values.emplace_back(w.week, w.running);
    panels.push_back(bets);
  }
  const int height = kPanelHeight * static_cast<int>(panels.size());
  std::ostringstream svg;
  // The stylesheet classes match the ones DrawPanel emits. The white background rect is written
  // before the panels, so it sits behind them.
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kChartWidth << "\" height=\""
      << height << "\" viewBox=\"0 0 " << kChartWidth << ' ' << height << "\">\n"
      << "<title>Gridwise: Method Record " << options.seasonYear << "</title>\n"
      << "<style>\n"
      << "text { font-family: sans-serif; font-size: 12px; fill: #222; }\n"
      << ".title { font-size: 14px; font-weight: bold; }\n"
      << ".axis { stroke: #444; stroke-width: 1; }\n"
      << ".break-even { stroke: #888; stroke-width: 1; stroke-dasharray: 6 4; }\n"
      << ".bar.above { fill: #2a7ab9; }\n"
      << ".bar.below { fill: #c0392b; }\n"
      << ".line { fill: none; stroke: #2e8b57; stroke-width: 2; }\n"
      << ".point { fill: #2e8b57; }\n"
      << "</style>\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  for (std::size_t i = 0; i < panels.size(); ++i) {
    DrawPanel(svg, panels[i], static_cast<int>(i) * kPanelHeight);
  }
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace

int RunRecord(const RecordOptions& options) {
  const Settings stored = StoredSettings();
  BacktestSettings settings;
  // A nonzero games-used option overrides the stored setting. The vigorish always comes from the
  // stored settings.
  settings.previousGamesUsed =
      options.gamesUsed != 0 ? options.gamesUsed : stored.previousGamesUsed;
  settings.lastYearStats = options.lastYearStats;
  settings.vigTenths = stored.vigTenths;

  // A seasonYear of 1993 selects the prior-season file, and any other year selects the current
  // one.
  const Season which = options.seasonYear == 1993 ? Season::kPrior : Season::kCurrent;
  const std::optional<BacktestSeasons> seasons = LoadBacktestSeasons(which);
  if (!seasons) {
    std::fprintf(stderr, "gridwise-data: %s cannot be read\n",
                 which == Season::kPrior ? kPriorSeasonFile : kCurrentSeasonFile);
    return 1;
  }
  // The earlier season is optional; when it is absent, the backtest receives null.
  const SeasonGames* earlier = seasons->earlier ? &*seasons->earlier : nullptr;
  const Backtest backtest = RunBacktest(seasons->season, earlier, settings);
  std::vector<Backtest> sweep;
  // The sweep runs only when requested; otherwise the printers receive an empty vector.
  if (options.sweep) sweep = SweepBacktest(seasons->season, earlier, settings);
  // The stored picks and bets are this season's.
  std::optional<OwnRecord> own;
  // The user's own record is read only for the current season, so prior-season reports and charts
  // leave out both its text block and its chart panel.
  if (which == Season::kCurrent) own = ReadOwnRecord();

  // CSV and text output go to stdout and exclude each other. The SVG file is written in addition
  // to either one.
  if (options.csv) {
    PrintCsv(options, backtest, sweep);
  } else {
    PrintText(options, backtest, sweep, own ? &*own : nullptr);
  }
  if (!options.svgFile.empty()) {
    std::ofstream out(options.svgFile, std::ios::binary);
    out << Svg(options, backtest, own ? &*own : nullptr);
    // Closing before the check flushes the stream, so a failed write or a failed open both leave
    // the stream in a failed state, and one test catches either.
    out.close();
    if (!out) {
      // The path goes through EscapeControls before it reaches stderr.
      std::fprintf(stderr, "gridwise-data: %s cannot be written\n",
                   EscapeControls(options.svgFile.string()).c_str());
      // Returns 1 even though the text or CSV output has already been printed.
      return 1;
    }
  }
  return 0;
}

}  // namespace gw::data
