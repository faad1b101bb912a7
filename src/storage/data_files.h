// Data files are named bare, without a path, and live in the current directory. Names are
// matched without regard to case, so "sched94c.dat" serves for "SCHED94C.DAT"; a file the
// program creates gets the name as the program spells it (upper case).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gw {

// The name of the existing directory entry that matches `name` (exact spelling first, then any
// case), or nullopt when there is none. Names holding a '/' are refused: data files are bare.
std::optional<std::string> FindDataFile(std::string_view name);

// The name to open for writing: the existing entry's spelling, or `name` itself when none exists.
std::string DataFileNameForWriting(std::string_view name);

}  // namespace gw
