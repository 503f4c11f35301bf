/*
 * Checks that LinePieces, fed a text in pieces, hands its reader the same lines ForEachLine finds
 * in the whole text, stops on a line longer than its limit, and stops when the reader asks it to.
 * Each use builds a LinePieces with a maximum line length, calls Feed once per piece with a
 * callback, then calls Finish to hand over a last line that no line end closed. Feed and Finish
 * return false to tell the caller to stop.
 */
#include "io/line_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/fields.h"

namespace drawlet {
namespace {

// The reference result: ForEachLine over the whole text at once, each line kept as a string.
std::vector<std::string> WholeLines(std::string_view text) {
  std::vector<std::string> lines;
  ForEachLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

// The lines of a text handed over in pieces of a given size.
std::vector<std::string> PiecedLines(std::string_view text, size_t pieceSize, size_t maxLine = 100) {
  // A maxLine of 100 is longer than any line in the first test's texts, so no line stops the text
  // there.
  LinePieces pieces(maxLine);
  std::vector<std::string> lines;
  // Returning true asks for further lines.
  const auto take = [&lines](std::string_view line) {
    lines.emplace_back(line);
    return true;
  };
  // The last piece may be shorter than pieceSize because substr clamps it to the text's end:
  // "last\r" in pieces of 2 gives "la", "st" and "\r".
  for (size_t at = 0; at < text.size(); at += pieceSize) pieces.Feed(text.substr(at, pieceSize), take);
  // Without Finish, a last line with no line end, as in "no line end", would never reach the
  // reader.
  pieces.Finish(take);
  return lines;
}

// However a file's reads cut it, even inside a CR LF, the lines are those of the whole text.
TEST(LinePieces, GiveTheLinesOfTheWholeTextWhereverThePiecesEnd) {
  const std::vector<std::string> texts = {
      "obj,A\r\nshape,0\r\npt,0,1,1,\r\n", "no line end", "lf\nonly\n", "\r\n\r\n\n", "last\r", "a\r\n\r\nb", "",
  };
  for (const std::string& text : texts) {
    // Sizes run from 1 to one past the length, so every cut point is tried and one piece also
    // holds the whole text; the empty text gets size 1 and no piece at all.
    for (size_t size = 1; size <= text.size() + 1; ++size) {
      EXPECT_EQ(PiecedLines(text, size), WholeLines(text)) << "pieces of " << size << " of: " << text;
    }
  }
}

TEST(LinePieces, ALineLongerThanAllowedStopsTheText) {
  struct Case {
    const char* Name;
    std::string Text;
    size_t PieceSize;
    std::vector<std::string> LinesBefore;
  };
  // Eleven characters against the limit of 10 given to each LinePieces below.
  const std::string longLine(11, 'x');
  const std::vector<Case> cases = {
      {"in one piece", "ab\n" + longLine + "\nc\n", 100, {"ab"}},
      {"over several pieces", "ab\n" + longLine + "\nc\n", 3, {"ab"}},
      {"at the end, unfinished", "ab\n" + longLine, 4, {"ab"}},
      {"the first line", longLine, 2, {}},
  };
  for (const Case& c : cases) {
    LinePieces pieces(10);
    std::vector<std::string> lines;
    const auto take = [&lines](std::string_view line) {
      lines.emplace_back(line);
      return true;
    };
    bool fed = true;
    // Feeding stops at the first false, as a caller reading a file would.
    for (size_t at = 0; at < c.Text.size() && fed; at += c.PieceSize) {
      fed = pieces.Feed(std::string_view(c.Text).substr(at, c.PieceSize), take);
    }
    // Either some Feed returned false or, when the long line ends the text unfinished, Finish
    // must; && keeps Finish from being called once Feed has stopped.
    EXPECT_FALSE(fed && pieces.Finish(take)) << c.Name;
    // TooLong tells this stop apart from a reader that asked to stop.
    EXPECT_TRUE(pieces.TooLong()) << c.Name;
    EXPECT_EQ(lines, c.LinesBefore) << c.Name;
  }
  // Exactly the longest line is still a line.
  EXPECT_EQ(PiecedLines(std::string(10, 'y') + "\r\n", 3, 10), std::vector<std::string>{std::string(10, 'y')});
}

TEST(LinePieces, StopWhenTheReaderHasHadEnough) {
  LinePieces pieces(100);
  std::vector<std::string> lines;
  // The reader returns false on its second line, so "c" is never handed over and Feed returns
  // false.
  EXPECT_FALSE(pieces.Feed("a\nb\nc\n", [&lines](std::string_view line) {
    lines.emplace_back(line);
    return lines.size() < 2;
  }));
  // A stop the reader asked for is not reported as a line too long.
  EXPECT_FALSE(pieces.TooLong());
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace drawlet
