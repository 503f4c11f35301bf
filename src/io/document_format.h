#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/editor_state.h"
#include "model/records.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/image.h"

namespace drawlet {

enum class LoadMode { Load = 0, Merge = 1, Insert = 2 };

// Indices above this in a "shape", "shapefx" or "pt" line are taken as damage and the
// line is skipped, so no sum of index and offset can overflow.
inline constexpr int64_t MaxFileIndex = 1000000;

// Records an index may skip over (a skipped shape counts with its six points and its
// effect): this many for the whole file and this many more per line read. Past that the
// file is damaged, so what a read creates stays proportional to the file's size.
inline constexpr int64_t SkippedRecordAllowance = 10000;
inline constexpr int64_t SkippedRecordsPerLine = 4;

// The longest line a document may hold; a longer one is damage (random bytes, a file of zeros),
// and the read stops there instead of holding it.
inline constexpr size_t MaxLineBytes = size_t{1} << 20;

// The largest document file read: about five million shapes, which take some four times that in
// memory. A larger file is refused before any of it is read.
inline constexpr int64_t MaxDocumentBytes = int64_t{1} << 30;

// The least stroke sizes a file without a version line, or of a version before 0.11, is read with:
// a shape's thinner strokes are raised to them, so a drawing that holds one says its version.
inline constexpr int16_t OldLeastLineWidth = 10;
inline constexpr int16_t OldLeastLineHeight = 5;
inline constexpr int16_t OldLeastLineDist = 5;

enum class ReadResult { Read, Damaged, OutOfMemory };

// The document as text: "obj", "shape", "shapefx" and "pt" lines, each ended by CR LF, after a
// "gen" version line when a shape's Alpha 0 would otherwise read back as 255, or a thin stroke as
// a thicker one. Objects that hold only their placeholder write no shape line.
std::string WriteDocumentText(const Document& doc);

// The same text handed to the sink in pieces as it is made; false when the sink refused one.
bool WriteDocument(const Document& doc, const platform::PieceSink& sink);

class DocumentReader;
class LinePieces;

// Reads document lines into the drawing in the given mode, from pieces of the text as a file is
// read, so the file is never held whole; a line longer than MaxLineBytes makes the file damaged.
// The caller has already reset the drawing for a load. Moves CurrentObject as object lines are
// placed; loads a font for every shape line and the image an image shape names. A leading
// byte-order mark is skipped; unknown or damaged lines are skipped. A file beyond the growth
// budget, or a read that runs out of memory, leaves the drawing and CurrentObject as they were;
// so does a read dropped before Finish.
class DocumentStream {
 public:
  DocumentStream(LoadMode mode, Document& doc, EditorState& state, platform::Fonts& fonts, platform::Images& images);
  ~DocumentStream();
  DocumentStream(const DocumentStream&) = delete;
  DocumentStream& operator=(const DocumentStream&) = delete;

  // Reads the lines the piece completes. False once the read has failed, when the rest of the
  // file need not be read.
  bool Feed(std::string_view piece);
  // Reads the last line and ends the read.
  ReadResult Finish();

 private:
  void Fail(ReadResult result);

  std::unique_ptr<DocumentReader> reader_;
  std::unique_ptr<LinePieces> lines_;
  ReadResult result_ = ReadResult::Read;
  bool ended_ = false;
};

// A DocumentStream fed the whole text at once.
ReadResult ReadDocumentText(std::string_view text, LoadMode mode, Document& doc, EditorState& state,
                            platform::Fonts& fonts, platform::Images& images);

// Whether a line is one a read takes: a "gen", "obj", "shape", "shapefx" or "pt" line.
bool IsDocumentLine(std::string_view line);

// The largest preset file read; a preset is two short lines, so anything larger is no preset.
inline constexpr int64_t MaxPresetBytes = int64_t{1} << 20;

// The two lines of an FX preset file for effect fxIndex saved under a name.
std::string WritePresetText(const std::string& name, int64_t fxIndex, const ShapeFx& fx);

// The effect a preset file holds, named after its "gen" line; Active stays 0, as a preset
// does not store it. Nothing when the text has no "gen" line followed by a "shapefx" line.
std::optional<ShapeFx> ReadPresetText(std::string_view text);

}  // namespace drawlet
