#include "cli/input_check.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/cli_messages.h"
#include "io/document_format.h"
#include "io/fields.h"
#include "io/line_pieces.h"

namespace drawlet::cli {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsBinary(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 32 && c != '\t' && c != '\n' && c != '\r';
}

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// Looks through a document as it is read, piece by piece, for what makes it no drawing.
class InputScan {
 public:
  // False once the text is known to be damaged; the rest need not be read.
  bool Feed(std::string_view piece) {
    for (const char c : piece) {
      if (IsBinary(c)) {
        damage_ = "line " + std::to_string(line_) + " holds binary data";
        return false;
      }
      if (c == '\n') ++line_;
    }
    if (!lines_.Feed(piece, [this](std::string_view line) { return Take(line); })) {
      damage_ = LongLine();
      return false;
    }
    return true;
  }

  // Why the text is damaged; empty when it is not.
  const std::string& Damage() const { return damage_; }

  // Reads the last line; false when it is too long, which Damage then says.
  bool Finish() {
    if (lines_.Finish([this](std::string_view line) { return Take(line); })) return true;
    damage_ = LongLine();
    return false;
  }

  // Why the whole text holds no drawing; empty when it holds one.
  std::string NoDrawingReason() const {
    if (taken_) return {};
    if (blank_) return "the file is empty";
    return "no line is an \"obj\", \"shape\", \"shapefx\", \"pt\" or \"gen\" line";
  }

 private:
  std::string LongLine() const {
    return "line " + std::to_string(linesTaken_ + 1) + " is longer than " + std::to_string(MaxLineBytes) + " bytes";
  }

  bool Take(std::string_view line) {
    if (first_ && line.substr(0, ByteOrderMark.size()) == ByteOrderMark) line.remove_prefix(ByteOrderMark.size());
    first_ = false;
    ++linesTaken_;
    blank_ = blank_ && IsBlank(line);
    taken_ = taken_ || IsDocumentLine(line);
    return true;
  }

  LinePieces lines_{MaxLineBytes};
  int64_t line_ = 1;
  int64_t linesTaken_ = 0;
  bool first_ = true;
  bool blank_ = true;
  bool taken_ = false;
  std::string damage_;
};

}  // namespace

bool CheckInput(platform::LocalFiles& files, const std::string& path, std::ostream& err) {
  if (files.Kind(path) == platform::PathKind::Other) {
    Say(err, "cannot read " + path + ": it is not a regular file");
    return false;
  }
  InputScan scan;
  errno = 0;
  const platform::ReadStatus status =
      files.ReadPieces(path, MaxDocumentBytes, [&scan](std::string_view piece) { return scan.Feed(piece); });
  if (status == platform::ReadStatus::TooLarge) {
    Say(err, "cannot read " + path + ": the file is larger than 1 GB");
    return false;
  }
  if (status == platform::ReadStatus::Failed) {
    Say(err, WithReason("cannot read " + path, SystemReason(errno)));
    return false;
  }
  if (scan.Damage().empty()) scan.Finish();
  if (!scan.Damage().empty()) {
    Say(err, "cannot read " + path + ": the file is damaged: " + scan.Damage());
    return false;
  }
  if (const std::string reason = scan.NoDrawingReason(); !reason.empty()) {
    Say(err, "no drawing in " + path + ": " + reason);
    return false;
  }
  return true;
}

}  // namespace drawlet::cli
