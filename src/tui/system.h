// The system primitives: DOS version, file handles with line reading (the help text), the
// printer with its retry and partial count, speaker tones, and the index sort of the game list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

// A fixed version that is not 1000, so the mouse row unit stays 8.
int DosVersion();

// --- file handles: small integers from 5 up; -1 is no file. Handles 0 to 4 are the system's.
void OpenFile(std::string_view name, int& handle);
std::int32_t FileSize(int handle);
// Reads `count` bytes at the current position; false on a count of 0 or a short read.
bool ReadBytes(int handle, std::vector<std::uint8_t>& destination, int count);
bool SeekFile(int handle, std::int32_t position);
// The next line of a text file, at most `bufferLength` bytes.
std::string ReadLine(int handle, int bufferLength);
bool CloseFile(int handle);
int LastFileError();

// --- printer, sound
// Result -1 when every character was accepted, else the count accepted before the failure.
void PrintText(int printer, std::string_view text, int& result);
int GetPrinterTimeout();
void SetPrinterTimeout(int value);
void Tone(int frequency, int ticks);
void PlayAlertTune();

// --- other
int FirstCharCode(std::string_view text);
void FillSequence(std::vector<int>& values, int start, int count);
void SortIndexByKey(const std::vector<std::int16_t>& keys, std::vector<int>& index, int count,
                    bool descending);

}  // namespace gw
