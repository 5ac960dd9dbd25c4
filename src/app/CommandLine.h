#pragma once

#include <iosfwd>
#include <optional>
#include <span>

namespace app {

// The command line, answered on the terminal before the toolkit starts, so that it needs no
// display and opens no window. The program takes no arguments but --help and --version.
// Returns the exit status when the program is to end here, nothing when it is to start.
std::optional<int> answerCommandLine(std::span<char* const> arguments, std::ostream& out, std::ostream& err);

}  // namespace app
