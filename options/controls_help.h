#pragma once
// What every control does, for the controls help page and the command line's --help: the
// sniper missions with mouse and keyboard and with touch, game pads, the first-person levels
// (from the input map in use, so that rebound keys read as they are), and the keys that work
// everywhere.
#include <string>
#include <vector>

#include "host/input/input_map.h"

namespace game::options {

struct HelpLine {
    std::string action, control;
};
struct HelpSection {
    std::string heading;
    std::vector<HelpLine> lines;
};

std::vector<HelpSection> controlsHelp(const host::InputMap& map);
// The same as plain text, one "  action: control" line each, headings flush left.
std::string controlsHelpText(const host::InputMap& map);

} // namespace game::options
