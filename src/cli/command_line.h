#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace drawlet::cli {

// An option of a command that takes a value, such as "-o OUT" or "--crop drawn|camera|all".
struct OptionForm {
  std::string_view Flag;
  std::string_view Value;                 // the value as messages name it, such as "OUT", when any value goes
  std::vector<std::string_view> Choices;  // the values it takes, when only these go
  bool Required = false;
};

// What a command takes after its name.
struct CommandForm {
  std::string_view Name;
  std::vector<std::string_view> Inputs;  // the arguments it needs, in order, as messages name them
  bool MoreInputs = false;               // whether further arguments may follow them
  std::vector<OptionForm> Options;
  std::string_view Usage;  // "drawlet-cli resave IN OUT"
};

// A command line taken apart by its form.
struct ParsedArguments {
  std::vector<std::string> Inputs;
  std::map<std::string_view, std::string> Options;  // by flag, the options given
  std::string Problem;  // what is wrong, naming the argument; empty when nothing is
};

// Parses the arguments after the command's name. An argument that starts with "-" and is more
// than "-" is an option.
ParsedArguments ParseArguments(const CommandForm& form, const std::vector<std::string>& args);

}  // namespace drawlet::cli
