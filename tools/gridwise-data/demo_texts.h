// The demo season's help text and opening screen (help.txt, opening.txt, opening-colors.txt),
// built into the tool, so that a season made from the public data is complete wherever the tool
// is installed.
#pragma once

#include <string_view>

namespace gw::data {

std::string_view DemoHelpText();
std::string_view DemoOpeningText();
std::string_view DemoOpeningColors();

}  // namespace gw::data
