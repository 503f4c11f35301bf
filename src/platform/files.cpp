/*
 * Builds the Files whole-content helpers on its piece-wise calls: ReadText gathers every piece
 * into one string, and WriteText hands the whole text over as one piece.
 */
#include "platform/files.h"

namespace drawlet::platform {

std::optional<std::string> Files::ReadText(const std::string& path, int64_t maxBytes) {
  std::string text;
  const ReadStatus status = ReadPieces(path, maxBytes, [&text](std::string_view piece) {
    text.append(piece);
    return true;
  });
  // TooLarge and Failed both become nullopt, so the caller cannot tell them apart.
  if (status != ReadStatus::Done) return std::nullopt;
  return text;
}

bool Files::WriteText(const std::string& path, std::string_view content) {
  return WritePieces(path, [content](const PieceSink& sink) { return sink(content); });
}

}  // namespace drawlet::platform
