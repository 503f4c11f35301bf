#pragma once

#include <string>
#include <string_view>

namespace drawlet {

// Joins the pieces of a text, as a file is read, into its lines without their CR LF or LF, so
// the text is never held whole. Only an unfinished line is kept between pieces, and only up to
// a longest line: past it the text is damage, which a reader need not read any further.
class LinePieces {
 public:
  explicit LinePieces(size_t maxLineBytes) : maxLineBytes_(maxLineBytes) {}

  // Calls onLine for each line the piece completes, until onLine returns false. False when onLine
  // stopped or a line grew longer than the longest allowed; nothing more may be fed then.
  template <typename OnLine>
  bool Feed(std::string_view piece, OnLine&& onLine) {
    size_t start = 0;
    if (!unfinished_.empty()) {
      const size_t end = piece.find('\n');
      const size_t taken = end == std::string_view::npos ? piece.size() : end;
      if (unfinished_.size() + taken > maxLineBytes_ + 1) return Overlong();
      unfinished_.append(piece.substr(0, taken));
      if (end == std::string_view::npos) return true;
      const std::string_view line = WithoutCr(unfinished_);
      if (line.size() > maxLineBytes_) return Overlong();
      const bool goOn = onLine(line);
      unfinished_.clear();
      if (!goOn) return false;
      start = end + 1;
    }
    while (start < piece.size()) {
      const size_t end = piece.find('\n', start);
      if (end == std::string_view::npos) {
        // One more byte may be the CR of its line end.
        if (piece.size() - start > maxLineBytes_ + 1) return Overlong();
        unfinished_.assign(piece.substr(start));
        return true;
      }
      const std::string_view line = WithoutCr(piece.substr(start, end - start));
      if (line.size() > maxLineBytes_) return Overlong();
      if (!onLine(line)) return false;
      start = end + 1;
    }
    return true;
  }

  // Calls onLine for the last line of a text that does not end with a line end. False when that
  // line is longer than the longest allowed.
  template <typename OnLine>
  bool Finish(OnLine&& onLine) {
    const std::string_view line = WithoutCr(unfinished_);
    if (line.size() > maxLineBytes_) return Overlong();
    if (!unfinished_.empty()) onLine(line);
    unfinished_.clear();
    return true;
  }

  // Whether a line grew longer than the longest allowed.
  bool TooLong() const { return tooLong_; }

 private:
  static std::string_view WithoutCr(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }

  bool Overlong() {
    tooLong_ = true;
    unfinished_.clear();
    return false;
  }

  size_t maxLineBytes_;
  std::string unfinished_;
  bool tooLong_ = false;
};

}  // namespace drawlet
