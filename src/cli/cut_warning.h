#pragma once

#include <ostream>

#include "cli/batch_session.h"
#include "render/image_export.h"

namespace drawlet::cli {

// Warns on err when an export in mode, drawing on the camera-sized canvas batch work uses, left
// some of the drawing out: what lies beyond the rendered image in ExportDrawn, or outside the
// camera's part of it in ExportCamera. ExportAll leaves nothing out.
void WarnOfCutDrawing(BatchSession& batch, ExportMode mode, std::ostream& err);

}  // namespace drawlet::cli
