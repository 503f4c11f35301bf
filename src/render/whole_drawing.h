#pragma once

#include <cstdint>
#include <optional>

#include "model/editor_state.h"
#include "model/records.h"
#include "platform/dialogs.h"
#include "platform/vector_canvas.h"
#include "platform/vector_documents.h"
#include "render/export_scene.h"

namespace drawlet {

// The box, in whole document units, that holds all the shown objects' shapes paint with their
// effects at no view offset, texts measured on the canvas; none when no shape has a figure. It
// may be larger than what is drawn: strokes are allowed their longest mitred join, texts an em.
std::optional<CropBox> PaintedDrawingBox(const Document& doc, const EditorState& state,
                                         platform::VectorCanvas& measure);

// A copy of the drawing with every shape moved by (dx, dy) document units.
Document MovedDrawing(const Document& doc, int64_t dx, int64_t dy);

// The drawing moved so that its painted box starts at the target's origin, and that box's size as
// the target: what an export of the whole drawing renders.
struct PlacedDrawing {
  Document Doc;
  ExportTarget Target;
};

// Places the whole drawing for an export; none, said in a box, when nothing has a figure or the
// painted box is beyond MaxExportSide or MaxExportPixels.
std::optional<PlacedDrawing> PlaceWholeDrawing(const Document& doc, const EditorState& state,
                                              platform::VectorCanvas& measure, platform::MessageBoxes& messages);

// The smallest box, in document units, holding every pixel an export of the whole drawing gives
// some alpha, wherever it lies; none when it draws nothing. A drawing whose painted box is beyond
// the largest export, or cannot be recorded, gets its painted box instead.
std::optional<CropBox> DrawingDrawnBox(const Document& doc, EditorState& state, platform::VectorDocuments& documents);

}  // namespace drawlet
