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
      if (unfinished_.size() + taken > maxLineBytes_) return Overlong();
      unfinished_.append(piece.substr(0, taken));
      if (end == std::string_view::npos) return true;
      const bool goOn = onLine(WithoutCr(unfinished_));
      unfinished_.clear();
      if (!goOn) return false;
      start = end + 1;
    }
    while (start < piece.size()) {
      const size_t end = piece.find('\n', start);
      if (end == std::string_view::npos) {
        if (piece.size() - start > maxLineBytes_) return Overlong();
        unfinished_.assign(piece.substr(start));
        return true;
      }
      if (end - start > maxLineBytes_) return Overlong();
      if (!onLine(WithoutCr(piece.substr(start, end - start)))) return false;
      start = end + 1;
    }
    return true;
  }

  // Calls onLine for the last line of a text that does not end with a line end.
  template <typename OnLine>
  void Finish(OnLine&& onLine) {
    if (!unfinished_.empty()) onLine(WithoutCr(unfinished_));
    unfinished_.clear();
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
