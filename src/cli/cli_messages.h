#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace drawlet::cli {

inline constexpr std::string_view ProgramName = "drawlet-cli";

// Writes one line of the error stream, "drawlet-cli: " and the text, as every message of drawlet-cli is.
void Say(std::ostream& err, std::string_view text);

// Writes "drawlet-cli: warning: " and the text: the work was done, but maybe not as the user thinks.
void Warn(std::ostream& err, std::string_view text);

// The text followed by ": " and the reason, or the text alone when there is no reason.
std::string WithReason(std::string text, std::string_view reason);

// The system's words for an errno value, such as "No such file or directory"; empty for 0.
std::string SystemReason(int error);

}  // namespace drawlet::cli
