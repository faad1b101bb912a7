/*
 * Turns in-memory records into the byte layouts that SeasonFile, ReadTeamNames, ReadConferences
 * and ReadHelpIndex read back. SeasonImage gathers each team's games in week order.
 * BuildSeasonBytes then derives the team index from the block sizes, writes the header fields at
 * their layout offsets and appends the blocks in team order, so the index and the order of the
 * records always agree. The local helpers grow the buffer first whenever a field would reach past
 * its end.
 */
#include "season/season_writer.h"

#include <algorithm>
#include <cstdio>

namespace gw {

namespace {

// The buffer is grown to at least offset + 2 so that the value is written within it.
void Put16At(std::vector<std::uint8_t>& bytes, std::size_t offset, std::int16_t value) {
  if (bytes.size() < offset + 2) bytes.resize(offset + 2);
  PutI16(bytes, offset, value);
}

void PutTextAt(std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t width,
               const std::string& text) {
  if (bytes.size() < offset + width) bytes.resize(offset + width);
  PutText(bytes, offset, width, text);
}

}  // namespace

// A game whose visitor and home are the same team goes into that block once. A team outside 1-80
// is skipped by AddGameToBlock.
void SeasonImage::AddGame(const GameRecord& game) {
  for (int team : {static_cast<int>(game.visitor), static_cast<int>(game.home)}) {
    AddGameToBlock(team, game);
    if (game.visitor == game.home) break;
  }
}

void SeasonImage::AddGameToBlock(int team, const GameRecord& game) {
  if (team < 1 || team > kDatabaseTeams) return;
  auto& block = games[static_cast<std::size_t>(team)];
  // upper_bound places the game after every game of the same week. Example: adding a week-3 game
  // to weeks 1,3,3,5 puts it after the second 3, so ties keep the order of insertion.
  auto at =
      std::upper_bound(block.begin(), block.end(), game,
                       [](const GameRecord& a, const GameRecord& b) { return a.week < b.week; });
  block.insert(at, game);
}

std::vector<std::uint8_t> BuildSeasonBytes(const SeasonImage& image) {
  const SeasonLayout& layout = LayoutOf(image.season);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(layout.headerBytes), 0);

  // Team index: team t owns game numbers idx[t] .. idx[t+1]-1, numbered from 1.
  int next = 1;
  // Entry 81 only closes team 80's block. Example: with 11 games for team 1 and 12 for team 2,
  // idx[1]=1, idx[2]=12 and idx[3]=24.
  for (int t = 1; t <= kTeamIndexEntries; ++t) {
    Put16At(bytes, static_cast<std::size_t>(2 * (t - 1)), static_cast<std::int16_t>(next));
    if (t <= kDatabaseTeams)
      next += static_cast<int>(image.games[static_cast<std::size_t>(t)].size());
  }
  if (layout.homeField) {
    for (int t = 1; t <= kDatabaseTeams; ++t) {
      Put16At(bytes, static_cast<std::size_t>(kHomeFieldOffset + 2 * (t - 1)),
              image.homeField[static_cast<std::size_t>(t)]);
    }
  }
  // A blank date stays six spaces, which ParseWeekDate reads back as 0. Otherwise the date is
  // zero-padded to six digits: 50110 becomes "050110".
  for (int w = 1; w <= kWeeks; ++w) {
    const std::int32_t date = image.weekDates[static_cast<std::size_t>(w)];
    char text[8] = "      ";
    if (date > 0) std::snprintf(text, sizeof text, "%06d", static_cast<int>(date % 1000000));
    PutTextAt(bytes, static_cast<std::size_t>(layout.weekDateOffset + kWeekDateBytes * (w - 1)),
              kWeekDateBytes, text);
  }
  // The records follow the header in team order, matching the index. With the current header of 18
  // records, game 1 is record 19.
  for (int t = 1; t <= kDatabaseTeams; ++t) {
    for (const GameRecord& game : image.games[static_cast<std::size_t>(t)]) {
      const auto record = EncodeGame(game);
      bytes.insert(bytes.end(), record.begin(), record.end());
    }
  }
  return bytes;
}

std::vector<std::uint8_t> BuildTeamsBytes(const TeamsImage& teams) {
  // Conferences take bytes 0-159 as 2-byte records 1-80. Name t lies at 168 + 14(t-1), which is
  // 14-byte record t+12 for teams 1-80 and k+92 for team 80+k. Team 137 ends at byte 2086.
  std::vector<std::uint8_t> bytes(2086, 0);
  for (int t = 1; t <= 80; ++t)
    Put16At(bytes, static_cast<std::size_t>(2 * (t - 1)),
            teams.conferences[static_cast<std::size_t>(t)]);
  for (int t = 1; t <= 137; ++t) {
    PutTextAt(bytes, static_cast<std::size_t>(168 + 14 * (t - 1)), kTeamNameLength,
              teams.names[static_cast<std::size_t>(t)]);
  }
  return bytes;
}

// Each index entry is the topic's byte offset in the text as a 32-bit value, then the topic
// number. Example: a first topic with lines "ab" and "c" takes 4+3+3 = 10 bytes, so the next
// topic's offset is 10.
HelpFiles BuildHelpFiles(const std::vector<HelpTopic>& topics) {
  HelpFiles files;
  for (const HelpTopic& topic : topics) {
    std::array<std::uint8_t, 6> entry{};
    PutI32(entry, 0, static_cast<std::int32_t>(files.text.size()));
    PutI16(entry, 4, topic.topic);
    files.index.insert(files.index.end(), entry.begin(), entry.end());
    for (const std::string& line : topic.lines) {
      files.text.insert(files.text.end(), line.begin(), line.end());
      files.text.push_back('\r');
      files.text.push_back('\n');
    }
    files.text.push_back('|');
    files.text.push_back('\r');
    files.text.push_back('\n');
  }
  return files;
}

}  // namespace gw
