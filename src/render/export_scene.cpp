#include "render/export_scene.h"

#include <algorithm>
#include <string>

#include "render/scene_list.h"

namespace drawlet {

namespace {

std::string SizeText(int64_t w, int64_t h) { return std::to_string(w) + " x " + std::to_string(h) + " pixels"; }

// The most shapes the message about shapes that cannot be drawn names; it counts the rest.
constexpr size_t MaxNamedShapes = 10;

}  // namespace

ExportTarget ExportTargetOf(const sVdOptions& options, int32_t canvasWidth, int32_t canvasHeight) {
  // The target reaches the camera's far edge, so a camera away from the origin is never cut off.
  return {std::max<int32_t>(canvasWidth, std::max<int32_t>(0, options.CameraX) + options.CameraW),
          std::max<int32_t>(canvasHeight, std::max<int32_t>(0, options.CameraY) + options.CameraH)};
}

bool ExportSizeFits(int64_t w, int64_t h) {
  // The sides first, so that the product cannot overflow.
  return w <= MaxExportSide && h <= MaxExportSide && w * h <= MaxExportPixels;
}

void ReportTooLarge(platform::MessageBoxes& messages, int64_t w, int64_t h) {
  messages.Show("Error",
                "Unable to export an image of " + SizeText(w, h) + ": the largest export is " +
                    std::to_string(MaxExportSide) + " pixels on a side and " + std::to_string(MaxExportPixels) +
                    " pixels in all.",
                platform::MessageIcon::Error);
}

bool ExportTargetFits(const ExportTarget& target, platform::MessageBoxes& messages) {
  if (ExportSizeFits(target.W, target.H)) return true;
  ReportTooLarge(messages, target.W, target.H);
  return false;
}

std::string NothingDrawnText(const Document& doc, const EditorState& state) {
  std::vector<std::string> undrawn;
  bool drawable = false;
  if (state.HasShapes >= 1) {
    sVdOptions everyShape;
    everyShape.ShowOnlySel = 0;
    ForEachDrawnShape(doc, state, everyShape, [&](int64_t i, int64_t, const Shape& shape) {
      if (shape.Type == TypeImage && !shape.Image) {
        // The path is named by the read that could not load it.
        undrawn.push_back(shape.Name + " of " + doc.Objects[static_cast<size_t>(i)].Name);
      } else if (shape.Type != TypeRoundBox) {
        drawable = true;
      }
    });
  }
  const std::string lead = "Nothing to export: ";
  if (undrawn.size() == 1) {
    return lead + "the image shape " + undrawn[0] + " cannot be drawn: its image was not loaded.";
  }
  if (!undrawn.empty()) {
    std::string text = lead + std::to_string(undrawn.size()) + " image shapes cannot be drawn, their images were not loaded: ";
    for (size_t k = 0; k < undrawn.size() && k < MaxNamedShapes; ++k) text += (k == 0 ? "" : ", ") + undrawn[k];
    if (undrawn.size() > MaxNamedShapes) text += " and " + std::to_string(undrawn.size() - MaxNamedShapes) + " more";
    return text + ".";
  }
  if (!drawable) return lead + "the drawing is empty.";
  return lead + "no shape draws a visible pixel in the exported area.";
}

void ReportNothingDrawn(platform::MessageBoxes& messages, const Document& doc, const EditorState& state) {
  messages.Show("Info", NothingDrawnText(doc, state), platform::MessageIcon::Info);
}

void ReportNoMemory(platform::MessageBoxes& messages, int64_t w, int64_t h) {
  messages.Show("Error", "Unable to export an image of " + SizeText(w, h) + ": there is not enough memory.",
                platform::MessageIcon::Error);
}

void DrawExportScene(const Document& doc, const EditorState& state, platform::VectorCanvas& canvas) {
  // Every shape of the shown objects, whatever ShowOnlySel says, less those that miss the target.
  sVdOptions everyShape;
  everyShape.ShowOnlySel = 0;
  const ViewBox area = AreaOfPixels({0, 0, canvas.Width(), canvas.Height()}, 1);
  const std::vector<ListedShape> shapes = ListShapes(doc, state, everyShape, area);
  // An image is drawn in bands on every core; a recording or a page, which cannot be shared,
  // in one piece.
  if (SharesTarget(canvas)) {
    PaintScene(doc, state, shapes, {0, shapes.size()}, {0, {}}, 1, {}, canvas, SharedRenderWorkers(), {});
    return;
  }
  canvas.ResetTransform();
  PaintRun(doc, state, shapes, {0, shapes.size()}, area, canvas);
}

bool DrawExportTarget(const Document& doc, EditorState& state, platform::VectorCanvas& canvas) {
  const int16_t keptX = state.ViewOffsetX;
  const int16_t keptY = state.ViewOffsetY;
  state.ViewOffsetX = 0;
  state.ViewOffsetY = 0;
  const bool drawn = canvas.BeginDrawing();
  if (drawn) {
    DrawExportScene(doc, state, canvas);
    canvas.EndDrawing();
  }
  state.ViewOffsetX = keptX;
  state.ViewOffsetY = keptY;
  return drawn;
}

std::optional<CropBox> DrawnBox(const platform::Image* image) {
  if (image == nullptr) return std::nullopt;
  const int32_t w = image->Width();
  const int32_t h = image->Height();
  int64_t minX = w, minY = h, maxX = 0, maxY = 0;
  bool drawn = false;
  // Row by row, the order the pixels lie in memory.
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      if (image->AlphaAt(x, y) == 0) continue;
      drawn = true;
      minX = std::min<int64_t>(minX, x);
      minY = std::min<int64_t>(minY, y);
      maxX = std::max<int64_t>(maxX, x);
      maxY = std::max<int64_t>(maxY, y);
    }
  }
  if (!drawn) return std::nullopt;
  return CropBox{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

}  // namespace drawlet
