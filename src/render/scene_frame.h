#pragma once

#include <cstdint>
#include <optional>

#include "document/editor_view.h"
#include "io/options.h"
#include "model/editor_state.h"
#include "model/records.h"
#include "platform/vector_canvas.h"
#include "render/scene_click.h"

namespace drawlet {

// The start and the end every redraw shares, around the painting of the shapes.

// Makes the click selection at a click's mouse and takes the hit for the press, on a canvas whose
// drawing has begun, testing only the shapes the index files under the mouse when it is given;
// the drawing holds no path afterwards. Without a click it changes nothing. The selected shapes
// of the current object, when known, spare taking the hit a pass over every shape.
ClickOutcome BeginFrame(Document& doc, EditorState& state, const sVdOptions& options, platform::VectorCanvas& canvas,
                        const std::optional<Click>& click, const ShapeIndex* index = nullptr,
                        const std::vector<int64_t>* selected = nullptr);

// Draws the editing aids over the painted shapes, ends the drawing and, when the click selection
// changed the current shape or object, refreshes the panels through the view.
void EndFrame(const Document& doc, const EditorState& state, const sVdOptions& options, platform::VectorCanvas& canvas,
              EditorView& view, const ClickOutcome& outcome);

// EndFrame once the aids are drawn: ends the drawing and refreshes the panels the click changed.
void FinishFrame(platform::VectorCanvas& canvas, EditorView& view, const ClickOutcome& outcome);

}  // namespace drawlet
