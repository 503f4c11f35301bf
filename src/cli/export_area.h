#pragma once

#include <ostream>
#include <string>

#include "cli/batch_session.h"
#include "render/export_scene.h"
#include "render/image_export.h"

namespace drawlet::cli {

// A box for a message: "40 x 20 pixels at (100, 50)".
std::string BoxText(const CropBox& box);

// The part of the drawing an export in mode keeps, drawing on the camera-sized canvas batch work
// uses: the rendered image from the origin to the camera's far edge, or the camera's part of it.
CropBox ExportedArea(const sVdOptions& options, ExportMode mode);

// Warns on err when an export in mode, drawing on the camera-sized canvas batch work uses, left
// some of the drawing out: what lies beyond the rendered image in ExportDrawn, or outside the
// camera's part of it in ExportCamera. ExportAll leaves nothing out.
void WarnOfCutDrawing(BatchSession& batch, ExportMode mode, std::ostream& err);

}  // namespace drawlet::cli
