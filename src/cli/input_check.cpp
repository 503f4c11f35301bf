#include "cli/input_check.h"

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string_view>

#include "cli/cli_messages.h"
#include "io/document_format.h"
#include "io/fields.h"

namespace drawlet::cli {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsBinary(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 32 && c != '\t' && c != '\n' && c != '\r';
}

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// The first line, counted from 1, that holds a byte no text holds.
std::optional<int64_t> FirstBinaryLine(std::string_view text) {
  int64_t line = 1;
  for (const char c : text) {
    if (IsBinary(c)) return line;
    if (c == '\n') ++line;
  }
  return std::nullopt;
}

// Why the text holds no drawing; empty when it holds one.
std::string NoDrawingReason(std::string_view text) {
  if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark) text.remove_prefix(ByteOrderMark.size());
  bool blank = true;
  bool taken = false;
  ForEachLine(text, [&](std::string_view line) {
    blank = blank && IsBlank(line);
    taken = taken || IsDocumentLine(line);
  });
  if (taken) return {};
  if (blank) return "the file is empty";
  return "no line is an \"obj\", \"shape\", \"shapefx\", \"pt\" or \"gen\" line";
}

}  // namespace

bool CheckInput(platform::LocalFiles& files, const std::string& path, std::ostream& err) {
  if (files.Kind(path) == platform::PathKind::Other) {
    Say(err, "cannot read " + path + ": it is not a regular file");
    return false;
  }
  errno = 0;
  const std::optional<std::string> text = files.ReadText(path);
  if (!text) {
    Say(err, WithReason("cannot read " + path, SystemReason(errno)));
    return false;
  }
  if (const std::optional<int64_t> line = FirstBinaryLine(*text)) {
    Say(err, "cannot read " + path + ": the file is damaged: line " + std::to_string(*line) + " holds binary data");
    return false;
  }
  if (const std::string reason = NoDrawingReason(*text); !reason.empty()) {
    Say(err, "no drawing in " + path + ": " + reason);
    return false;
  }
  return true;
}

}  // namespace drawlet::cli
