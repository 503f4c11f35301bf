/*
 * Writes a PNG of the drawing. ExportImage fixes the file name, then either places the whole
 * drawing with the help of a 1 by 1 canvas, or takes the export target from the options and the
 * canvas size. SaveRenderedPart then renders the target, crops it to the camera rectangle or to
 * the drawn pixels, and saves it. Problems are shown through the ports' messages.
 */
#include "render/image_export.h"

#include <algorithm>
#include <optional>

#include "render/export_scene.h"
#include "render/whole_drawing.h"

namespace drawlet {

std::string PngFileName(const std::string& chosen) {
  const size_t slash = chosen.find_last_of('/');
  const size_t fileStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = chosen.find_last_of('.');
  // The last dot must lie in the final path part and be followed by exactly "png",
  // case-sensitively: "a.b/pic" gives "a.b/pic.png", and "pic.PNG" gives "pic.PNG.png".
  const bool hasPngExtension = dot != std::string::npos && dot >= fileStart && chosen.compare(dot + 1, std::string::npos, "png") == 0;
  return hasPngExtension ? chosen : chosen + ".png";
}

namespace {

// Renders the target and saves the camera's part of it, or its drawn pixels without a camera.
void SaveRenderedPart(const Document& doc, EditorState& state, const ExportTarget& target,
                      const std::optional<CropBox>& camera, const std::string& path, const ExportPorts& ports) {
  const int32_t w = target.W;
  const int32_t h = target.H;
  const auto canvas = ports.Canvases.Create(w, h, 0);
  if (!canvas) {
    ReportNoMemory(ports.Messages, w, h);
    return;
  }

  // With no view offset, image pixel (x, y) is document position (x, y).
  DrawExportTarget(doc, state, *canvas);

  const platform::ImageHandle rendered = canvas->DrawnImage();
  CropBox crop;
  if (camera) {
    crop = *camera;
  } else {
    // Without a camera, the crop is the bounds of the drawn pixels; an image with nothing drawn is
    // reported, and nothing is saved.
    const std::optional<CropBox> drawn = DrawnBox(rendered.get());
    if (!drawn) {
      ReportNothingDrawn(ports.Messages, doc, state);
      return;
    }
    crop = *drawn;
  }
  if (!rendered) return;
  const platform::ImageHandle cut =
      ports.Images.Copy(*rendered, static_cast<int32_t>(crop.X), static_cast<int32_t>(crop.Y),
                        static_cast<int32_t>(crop.W), static_cast<int32_t>(crop.H));
  if (!cut) {
    // A rectangle that holds pixels of the image can only fail to copy for want of memory.
    const bool holdsPixels = crop.W > 0 && crop.H > 0 && crop.X < w && crop.Y < h && crop.X + crop.W > 0 &&
                             crop.Y + crop.H > 0;
    if (holdsPixels) ReportNoMemory(ports.Messages, crop.W, crop.H);
    return;
  }
  if (!ports.Images.SavePng(*cut, path)) {
    ports.Messages.Show("Save image", "Cannot save image: " + path, platform::MessageIcon::Error);
  }
}

}  // namespace

void ExportImage(const Document& doc, EditorState& state, const sVdOptions& options, ExportMode mode,
                 const std::string& chosen, int32_t canvasWidth, int32_t canvasHeight, const ExportPorts& ports) {
  if (chosen.empty()) return;
  const std::string path = PngFileName(chosen);
  if (mode == ExportAll) {
    const auto measure = ports.Canvases.Create(1, 1, 0);
    if (!measure) {
      ReportNoMemory(ports.Messages, 1, 1);
      return;
    }
    const std::optional<PlacedDrawing> whole = PlaceWholeDrawing(doc, state, *measure, ports.Messages);
    // The whole drawing is cropped to its drawn pixels, as no camera is passed.
    if (whole) SaveRenderedPart(whole->Doc, state, whole->Target, std::nullopt, path, ports);
    return;
  }
  const ExportTarget target = ExportTargetOf(options, canvasWidth, canvasHeight);
  if (!ExportTargetFits(target, ports.Messages)) return;
  std::optional<CropBox> camera;
  // Only camera mode crops to the options' camera rectangle, in document positions; other modes
  // crop to the drawn pixels.
  if (mode == ExportCamera) camera = CropBox{options.CameraX, options.CameraY, options.CameraW, options.CameraH};
  SaveRenderedPart(doc, state, target, camera, path, ports);
}

}  // namespace drawlet
