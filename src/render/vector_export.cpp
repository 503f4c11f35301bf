#include "render/vector_export.h"

#include <optional>

#include "render/export_scene.h"
#include "render/whole_drawing.h"

namespace drawlet {

namespace {

// Where the image ExportImage renders would hold some alpha; none, said in a box, when nothing
// is drawn or there is no memory to find it.
std::optional<platform::UnitBox> DrawnPage(const Document& doc, EditorState& state, const ExportTarget& target,
                                           const VectorExportPorts& ports) {
  const auto recording = ports.Documents.Record(target.W, target.H);
  const platform::DrawnPart drawn = recording && DrawExportTarget(doc, state, recording->Canvas())
                                        ? recording->FindDrawnPart()
                                        : platform::DrawnPart{false, std::nullopt};
  if (!drawn.Measured) {
    ReportNoMemory(ports.Messages, target.W, target.H);
  } else if (!drawn.Box) {
    ReportNothingDrawn(ports.Messages, doc, state);
  }
  return drawn.Measured ? drawn.Box : std::nullopt;
}

// Writes the camera's part of the target, or its drawn part without a camera, as a document.
void WritePart(const Document& doc, EditorState& state, const ExportTarget& target,
               const std::optional<platform::UnitBox>& camera, platform::VectorFormat format, const std::string& path,
               const VectorExportPorts& ports) {
  const std::optional<platform::UnitBox> page = camera ? camera : DrawnPage(doc, state, target, ports);
  if (!page) return;
  // A page holding no part of the target saves nothing, as the image's crop does.
  if (page->W <= 0 || page->H <= 0 || page->X >= target.W || page->Y >= target.H ||
      int64_t{page->X} + page->W <= 0 || int64_t{page->Y} + page->H <= 0) {
    return;
  }

  // A document that cannot be made, drawn or completed lacks memory; a partial page is never written.
  const auto document = ports.Documents.Create(format, target.W, target.H, *page);
  std::optional<std::string> bytes;
  if (document && DrawExportTarget(doc, state, document->Canvas())) bytes = document->Finish();
  if (!bytes) {
    ReportNoMemory(ports.Messages, page->W, page->H);
    return;
  }
  if (!ports.Files.WriteText(path, *bytes)) {
    ports.Messages.Show("Save image", "Cannot save image: " + path, platform::MessageIcon::Error);
  }
}

}  // namespace

std::optional<platform::VectorFormat> VectorFormatOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
  std::string extension = path.substr(dot + 1);
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (extension == "svg") return platform::VectorFormat::Svg;
  if (extension == "pdf") return platform::VectorFormat::Pdf;
  return std::nullopt;
}

void ExportVector(const Document& doc, EditorState& state, const sVdOptions& options, ExportMode mode,
                  platform::VectorFormat format, const std::string& path, int32_t canvasWidth, int32_t canvasHeight,
                  const VectorExportPorts& ports) {
  if (path.empty()) return;
  if (mode == ExportAll) {
    const auto measuring = ports.Documents.Record(1, 1);
    if (!measuring) {
      ReportNoMemory(ports.Messages, 1, 1);
      return;
    }
    const std::optional<PlacedDrawing> whole = PlaceWholeDrawing(doc, state, measuring->Canvas(), ports.Messages);
    if (whole) WritePart(whole->Doc, state, whole->Target, std::nullopt, format, path, ports);
    return;
  }
  const ExportTarget target = ExportTargetOf(options, canvasWidth, canvasHeight);
  if (!ExportTargetFits(target, ports.Messages)) return;
  std::optional<platform::UnitBox> camera;
  if (mode == ExportCamera) {
    camera = platform::UnitBox{options.CameraX, options.CameraY, options.CameraW, options.CameraH};
  }
  WritePart(doc, state, target, camera, format, path, ports);
}

}  // namespace drawlet
