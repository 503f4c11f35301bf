/*
 * Works out which part of the drawing an export keeps, and warns when the drawing reaches beyond
 * it. ExportedArea sizes the rendered image with ExportTargetOf at the camera's size and, for
 * ExportCamera, clips the camera rectangle to it. WarnOfCutDrawing tests the painted box first and
 * measures the drawn box only when the painted one does not fit.
 */
#include "cli/export_area.h"

#include <algorithm>
#include <optional>
#include <string>

#include "cli/cli_messages.h"
#include "render/export_scene.h"
#include "render/whole_drawing.h"

namespace drawlet::cli {

namespace {

bool Holds(const CropBox& outer, const CropBox& inner) {
  // Edges may touch: an inner box ending exactly at the outer edge is held.
  return inner.X >= outer.X && inner.Y >= outer.Y && inner.X + inner.W <= outer.X + outer.W &&
         inner.Y + inner.H <= outer.Y + outer.H;
}

}  // namespace

std::string BoxText(const CropBox& box) {
  return std::to_string(box.W) + " x " + std::to_string(box.H) + " pixels at (" + std::to_string(box.X) + ", " +
         std::to_string(box.Y) + ")";
}

CropBox ExportedArea(const sVdOptions& options, ExportMode mode) {
  const ExportTarget target = ExportTargetOf(options, options.CameraW, options.CameraH);
  CropBox area{0, 0, target.W, target.H};
  if (mode != ExportCamera) return area;
  const int64_t left = std::max<int64_t>(0, options.CameraX);
  const int64_t top = std::max<int64_t>(0, options.CameraY);
  // Computed in 64 bits. With a target 800 wide, CameraX -100 and CameraW 300, left is 0 and right
  // 200, so width 200.
  const int64_t right = std::min<int64_t>(target.W, int64_t{options.CameraX} + options.CameraW);
  const int64_t bottom = std::min<int64_t>(target.H, int64_t{options.CameraY} + options.CameraH);
  // A camera wholly outside the image gives a zero width or height, never a negative one.
  return {left, top, std::max<int64_t>(0, right - left), std::max<int64_t>(0, bottom - top)};
}

void WarnOfCutDrawing(BatchSession& batch, ExportMode mode, std::ostream& err) {
  if (mode == ExportAll) return;
  const CropBox area = ExportedArea(batch.Options, mode);
  // The painted box is quick to find and mostly answers; where it reaches out, what is drawn decides.
  const auto measuring = batch.Documents.Record(1, 1);
  // Without a record to measure with, no warning is given.
  if (!measuring) return;
  const std::optional<CropBox> painted = PaintedDrawingBox(batch.Doc, batch.State, measuring->Canvas());
  if (!painted || Holds(area, *painted)) return;
  const std::optional<CropBox> drawn = DrawingDrawnBox(batch.Doc, batch.State, batch.Documents);
  if (!drawn || Holds(area, *drawn)) return;
  Warn(err, "part of the drawing lies outside the exported area and is cut off: the drawing covers " +
                BoxText(*drawn) + ", the exported area " + BoxText(area) + "; --crop all exports all of it");
}

}  // namespace drawlet::cli
