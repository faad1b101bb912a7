// The system primitives: the printer with its retry and partial count, speaker tones, and the
// index sort of the game list. Files read as lines are storage/text_file.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

// --- printer, sound
// Hands the text to the printer a character at a time, each tried twice; answers how many
// characters were accepted before one was refused: the text's length when all were.
std::size_t PrintText(std::string_view text);
void Tone(int frequency, int ticks);
void PlayAlertTune();

// --- other
void FillSequence(std::vector<int>& values, int start, int count);
void SortIndexByKey(const std::vector<std::int16_t>& keys, std::vector<int>& index, int count,
                    bool descending);

}  // namespace gw
