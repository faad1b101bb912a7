/*
 * Fills a SeasonBuilder with defaults that a test changes before writing. The defaults are both
 * seasons' week dates, numbered team names, conference numbers for teams 1 to 80, named bowls with
 * no line, a fixed list of help topics, and an opening screen with a banner. Each Write method
 * encodes its part with the matching Build function and writes those bytes under the part's file
 * name; WriteAll writes every part. ScheduledGame and PlayedGame make game records. WriteBetFile
 * and WritePickFile write a whole file by concatenating each record's encoding.
 */
#include "season_builder.h"

#include "test_support.h"

namespace gw::test {

// Element 0 is unused so that a week number indexes directly: k1994WeekDates[11] is 941112.
const std::array<std::int32_t, 16> k1994WeekDates = {0,      940903, 940910, 940917, 940924, 941001,
                                                     941008, 941015, 941022, 941029, 941105, 941112,
                                                     941119, 941126, 941203, 941210};

namespace {
const std::array<std::int32_t, 16> k1993WeekDates = {0,      930904, 930911, 930918, 930925, 931002,
                                                     931009, 931016, 931023, 931030, 931106, 931113,
                                                     931120, 931127, 931204, 931211};

void Write(const char* name, const std::vector<std::uint8_t>& bytes) {
  WriteBytes(name, bytes);
}
}  // namespace

SeasonBuilder::SeasonBuilder() {
  current.season = Season::kCurrent;
  current.weekDates = k1994WeekDates;
  prior.season = Season::kPrior;
  prior.weekDates = k1993WeekDates;
  // Teams 1 to 137 are named "Team 1" to "Team 137"; element 0 is left as it was.
  for (int t = 1; t <= 137; ++t)
    teams.names[static_cast<std::size_t>(t)] = "Team " + std::to_string(t);
  for (int t = 1; t <= 80; ++t)
    teams.conferences[static_cast<std::size_t>(t)] = static_cast<std::int16_t>((t - 1) / 8 + 1);
  for (int b = 1; b <= kBowls; ++b) {
    bowls.names[static_cast<std::size_t>(b)] = "Bowl" + std::to_string(b);
    // Every bowl starts with kNoLine as its spread.
    bowls.games[static_cast<std::size_t>(b)].spreadTenths = kNoLine;
  }
  for (int topic : {10,  20,  30,  33,  37,  40,  50,  60,  80,  90,  100, 105, 106,
                    107, 108, 109, 110, 120, 130, 150, 160, 170, 190, 200, 210, 220,
                    223, 225, 227, 228, 230, 240, 245, 250, 255, 260, 265}) {
    // Each listed topic gets six numbered lines, as NumberedTopic builds them.
    help.push_back(NumberedTopic(topic, 6));
  }
  // A cell holds the character in its low byte and the attribute in its high byte; the whole
  // screen becomes spaces in 0x17.
  for (auto& cell : opening) cell = static_cast<std::uint16_t>(' ' | (0x17 << 8));
  const std::string banner = "GRIDWISE OPENING SCREEN";
  for (std::size_t i = 0; i < banner.size(); ++i) {
    // The 2000 cells form an 80 x 25 screen, so 20 * 80 + 28 puts the banner at row 21, column 29
    // (counting from 1), in attribute 0x1E.
    opening[20 * 80 + 28 + i] =
        static_cast<std::uint16_t>(static_cast<std::uint8_t>(banner[i]) | (0x1E << 8));
  }
}

HelpTopic SeasonBuilder::NumberedTopic(int topic, int lines) {
  HelpTopic t;
  t.topic = static_cast<std::int16_t>(topic);
  for (int k = 1; k <= lines; ++k)
    t.lines.push_back("Topic " + std::to_string(topic) + " line " + std::to_string(k));
  return t;
}

void SeasonBuilder::WriteAll() const {
  WriteCurrent();
  WritePrior();
  WriteTeams();
  WriteBowls();
  WriteHelp();
  WriteOpening();
}

void SeasonBuilder::WriteCurrent() const {
  Write(kCurrentSeasonFile, BuildSeasonBytes(current));
}
void SeasonBuilder::WritePrior() const {
  Write(kPriorSeasonFile, BuildSeasonBytes(prior));
}
void SeasonBuilder::WriteTeams() const {
  Write(kTeamsFile, BuildTeamsBytes(teams));
}
void SeasonBuilder::WriteBowls() const {
  Write(kBowlsFile, BuildBowlsBytes(bowls));
}
void SeasonBuilder::WriteHelp() const {
  // One build yields two files, the text and its index, and both are written.
  const HelpFiles files = BuildHelpFiles(help);
  Write(kHelpTextFile, files.text);
  Write(kHelpIndexFile, files.index);
}
void SeasonBuilder::WriteOpening() const {
  Write(kOpeningScreenFile, BuildScreenImage(opening));
}

GameRecord ScheduledGame(int week, int visitor, int home, int spreadTenths) {
  GameRecord g;
  g.week = static_cast<std::int16_t>(week);
  g.visitor = static_cast<std::int16_t>(visitor);
  g.home = static_cast<std::int16_t>(home);
  g.spreadTenths = static_cast<std::int16_t>(spreadTenths);
  return g;
}

GameRecord PlayedGame(int week, int visitor, SideFigures v, int home, SideFigures h,
                      int spreadTenths) {
  // Starts from the scheduled game and then fills in both sides' figures.
  GameRecord g = ScheduledGame(week, visitor, home, spreadTenths);
  g.visitorPoints = static_cast<std::int16_t>(v.points);
  g.visitorRushYards = static_cast<std::int16_t>(v.rush);
  g.visitorPassYards = static_cast<std::int16_t>(v.pass);
  g.visitorGiveaways = static_cast<std::int16_t>(v.giveaways);
  g.homePoints = static_cast<std::int16_t>(h.points);
  g.homeRushYards = static_cast<std::int16_t>(h.rush);
  g.homePassYards = static_cast<std::int16_t>(h.pass);
  g.homeGiveaways = static_cast<std::int16_t>(h.giveaways);
  return g;
}

namespace {

template <typename Record, typename Encode>
void WriteRecords(const char* name, const std::vector<Record>& records, Encode encode) {
  std::vector<std::uint8_t> bytes;
  for (const Record& r : records) {
    // Encodings are appended in vector order, so an empty vector hands WriteBytes no bytes at all.
    const auto e = encode(r);
    bytes.insert(bytes.end(), e.begin(), e.end());
  }
  WriteBytes(name, bytes);
}

}  // namespace

void WriteBetFile(const std::vector<BetRecord>& bets) {
  WriteRecords(kBetFile, bets, EncodeBet);
}

void WritePickFile(const std::vector<PickRecord>& picks) {
  WriteRecords(kPickFile, picks, EncodePick);
}

}  // namespace gw::test
