/*
 * Finds the box that the drawing's shapes paint by measuring every drawn shape, then uses it to
 * place the drawing for an export of the whole. A copy of the drawing is moved so that box starts
 * at the origin, and the box's size becomes the target. DrawingDrawnBox goes further: it records
 * that moved copy, asks the recording for its drawn part, and shifts the part back by the box's
 * corner. Coordinates are clamped before they become integers, so a far-off shape cannot overflow
 * the sizes.
 */
#include "render/whole_drawing.h"

#include <algorithm>
#include <cmath>

#include "render/scene_list.h"

namespace drawlet {

namespace {

// Far beyond any drawing that can be drawn, and near enough to zero that sizes between such
// coordinates still fit in 64 bits.
constexpr double FarthestCoordinate = 4e18;

int64_t WholeUnit(double value) {
  // Clamping comes before the cast, because a double beyond the int64 range has no defined cast.
  // At ±4e18 a size such as right - left stays under 8e18, below the int64 limit of about 9.2e18.
  return static_cast<int64_t>(std::clamp(value, -FarthestCoordinate, FarthestCoordinate));
}

}  // namespace

std::optional<CropBox> PaintedDrawingBox(const Document& doc, const EditorState& state,
                                         platform::VectorCanvas& measure) {
  sVdOptions everyShape;
  everyShape.ShowOnlySel = 0;
  ViewBox painted;
  ForEachDrawnShape(doc, state, everyShape, [&](int64_t, int64_t, const Shape& shape) {
    painted.Add(MeasuredPaintedBox(shape, state, measure));
  });
  if (painted.Empty) return std::nullopt;
  // A pixel more on each side holds the antialiased edges; the view offset is the editor's, not the drawing's.
  const int64_t left = WholeUnit(std::floor(painted.MinX)) - 1 - state.ViewOffsetX;
  const int64_t top = WholeUnit(std::floor(painted.MinY)) - 1 - state.ViewOffsetY;
  const int64_t right = WholeUnit(std::ceil(painted.MaxX)) + 1 - state.ViewOffsetX;
  const int64_t bottom = WholeUnit(std::ceil(painted.MaxY)) + 1 - state.ViewOffsetY;
  // Example: MinX 10.3 and MaxX 20.2 at offset 0 give left 9 and right 22, so W is 13.
  return CropBox{left, top, right - left, bottom - top};
}

Document MovedDrawing(const Document& doc, int64_t dx, int64_t dy) {
  Document moved = doc;
  for (ObjectLayer& object : moved.Objects) {
    for (Shape& shape : object.Shapes) {
      for (ShapePoint& point : shape.Points) {
        point.X += dx;
        point.Y += dy;
      }
    }
  }
  return moved;
}

std::optional<PlacedDrawing> PlaceWholeDrawing(const Document& doc, const EditorState& state,
                                              platform::VectorCanvas& measure, platform::MessageBoxes& messages) {
  const std::optional<CropBox> box = PaintedDrawingBox(doc, state, measure);
  if (!box) {
    ReportNothingDrawn(messages, doc, state);
    return std::nullopt;
  }
  if (!ExportSizeFits(box->W, box->H)) {
    ReportTooLarge(messages, box->W, box->H);
    return std::nullopt;
  }
  // Moving by the negated corner puts the box at (0, 0). The casts hold because ExportSizeFits has
  // just bounded W and H.
  return PlacedDrawing{MovedDrawing(doc, -box->X, -box->Y),
                      {static_cast<int32_t>(box->W), static_cast<int32_t>(box->H)}};
}

std::optional<CropBox> DrawingDrawnBox(const Document& doc, EditorState& state, platform::VectorDocuments& documents) {
  const auto measuring = documents.Record(1, 1);
  if (!measuring) return std::nullopt;
  const std::optional<CropBox> box = PaintedDrawingBox(doc, state, measuring->Canvas());
  // With no painted box, or one too large to record, the painted box is all there is to return.
  if (!box || !ExportSizeFits(box->W, box->H)) return box;
  const Document moved = MovedDrawing(doc, -box->X, -box->Y);
  const auto recording = documents.Record(static_cast<int32_t>(box->W), static_cast<int32_t>(box->H));
  // A failed recording or draw falls back to the larger painted box rather than to none.
  if (!recording || !DrawExportTarget(moved, state, recording->Canvas())) return box;
  const platform::DrawnPart drawn = recording->FindDrawnPart();
  if (!drawn.Measured) return box;
  if (!drawn.Box) return std::nullopt;
  // The drawn part is measured in the moved copy, so adding the box's corner brings it back to
  // document units.
  return CropBox{box->X + drawn.Box->X, box->Y + drawn.Box->Y, drawn.Box->W, drawn.Box->H};
}

}  // namespace drawlet
