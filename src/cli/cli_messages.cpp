/*
 * Formats drawlet-cli's error-stream lines, each prefixed with the program name, and adds a system
 * reason to a failure text.
 */
#include "cli/cli_messages.h"

#include <cstring>

namespace drawlet::cli {

void Say(std::ostream& err, std::string_view text) { err << ProgramName << ": " << text << '\n'; }

void Warn(std::ostream& err, std::string_view text) { err << ProgramName << ": warning: " << text << '\n'; }

std::string WithReason(std::string text, std::string_view reason) {
  // An empty reason, such as SystemReason gives for 0, adds no colon.
  if (!reason.empty()) text.append(": ").append(reason);
  return text;
}

std::string SystemReason(int error) { return error == 0 ? std::string() : std::string(std::strerror(error)); }

}  // namespace drawlet::cli
