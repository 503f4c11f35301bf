/*
 * Splits the arguments after a command's name against its CommandForm. Options and their values go
 * into a map by flag, and other arguments fill the named inputs in order. ParseArguments walks the
 * arguments once and hands each option to TakeOption, which also takes the next argument as its
 * value. It then checks for missing inputs, then for missing required options. Only the first
 * problem found is kept.
 */
#include "cli/command_line.h"

#include <algorithm>

namespace drawlet::cli {

namespace {

std::string Quoted(const std::string& arg) { return "\"" + arg + "\""; }

// The names joined for a message: "IN", "IN and OUT", "drawn, camera or all".
std::string JoinNames(const std::vector<std::string_view>& names, std::string_view last) {
  std::string joined;
  for (size_t i = 0; i < names.size(); ++i) {
    // For names A, B, C and last "or": "A", then ", B", then " or C", giving "A, B or C".
    if (i > 0) joined += i + 1 == names.size() ? " " + std::string(last) + " " : ", ";
    joined += names[i];
  }
  return joined;
}

std::string ValueName(const OptionForm& option) {
  return option.Choices.empty() ? std::string(option.Value) : JoinNames(option.Choices, "or");
}

const OptionForm* FindOption(const CommandForm& form, const std::string& flag) {
  for (const OptionForm& option : form.Options) {
    if (option.Flag == flag) return &option;
  }
  return nullptr;
}

// Takes the option at args[i] and its value; a problem when either is wrong.
std::string TakeOption(const CommandForm& form, const std::vector<std::string>& args, size_t& i,
                       ParsedArguments& parsed) {
  const std::string& flag = args[i];
  const OptionForm* option = FindOption(form, flag);
  if (option == nullptr) return "unknown option " + Quoted(flag);
  // A repeated option is a problem; a later value never replaces an earlier one.
  if (parsed.Options.count(option->Flag) != 0) return flag + " given twice";
  if (i + 1 >= args.size()) return flag + " needs " + ValueName(*option);
  // The value is taken as it stands, even when it starts with "-".
  const std::string& value = args[++i];
  if (!option->Choices.empty() &&
      std::find(option->Choices.begin(), option->Choices.end(), value) == option->Choices.end()) {
    return flag + " takes " + ValueName(*option) + ", not " + Quoted(value);
  }
  parsed.Options[option->Flag] = value;
  return {};
}

// A lone "-" is not an option, so it is taken as an input.
bool IsOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

}  // namespace

ParsedArguments ParseArguments(const CommandForm& form, const std::vector<std::string>& args) {
  ParsedArguments parsed;
  // The loop stops at the first problem, so Problem names one argument.
  for (size_t i = 0; i < args.size() && parsed.Problem.empty(); ++i) {
    if (IsOption(args[i])) {
      parsed.Problem = TakeOption(form, args, i, parsed);
    } else if (parsed.Inputs.size() < form.Inputs.size() || form.MoreInputs) {
      parsed.Inputs.push_back(args[i]);
    } else {
      parsed.Problem = "unexpected argument " + Quoted(args[i]);
    }
  }
  if (!parsed.Problem.empty()) return parsed;
  if (parsed.Inputs.size() < form.Inputs.size()) {
    // Only the inputs not given are named: with Inputs IN and OUT and one argument, the message is
    // "missing OUT".
    const std::vector<std::string_view> missing(form.Inputs.begin() + static_cast<std::ptrdiff_t>(parsed.Inputs.size()),
                                                form.Inputs.end());
    parsed.Problem = "missing " + JoinNames(missing, "and");
    return parsed;
  }
  for (const OptionForm& option : form.Options) {
    if (option.Required && parsed.Options.count(option.Flag) == 0) {
      parsed.Problem = "missing " + std::string(option.Flag) + " " + ValueName(option);
      return parsed;
    }
  }
  return parsed;
}

}  // namespace drawlet::cli
