#pragma once

#include <cstdint>
#include <optional>

#include "document/editor_view.h"
#include "io/options.h"
#include "model/editor_state.h"
#include "model/records.h"
#include "platform/vector_canvas.h"
#include "render/render_workers.h"
#include "render/scene_click.h"

namespace drawlet {

// Repaints the whole canvas from the drawing at the zoom: the background, every shape of the
// shown objects with its back and front effects, then the editing aids. A redraw that carries
// a click is also the click selection at its mouse: the topmost shape whose figure holds it
// becomes current together with its object (Shift adds it to the selection instead), and the
// tools read back CurrentShape, the Selected flags, HitState, TransformState and the grab
// offsets. When the current shape changed, the panels are refreshed through the view once the
// drawing has ended. A canvas that cannot be drawn on keeps its last image. The shapes are
// painted in bands that the workers draw at once (the shared ones when none are given).
void RedrawCanvas(Document& doc, EditorState& state, const sVdOptions& options, platform::VectorCanvas& canvas,
                  EditorView& view, const std::optional<Click>& click);
void RedrawCanvas(Document& doc, EditorState& state, const sVdOptions& options, platform::VectorCanvas& canvas,
                  EditorView& view, const std::optional<Click>& click, RenderWorkers& workers);

}  // namespace drawlet
