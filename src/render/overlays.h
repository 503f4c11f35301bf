#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "io/options.h"
#include "model/editor_state.h"
#include "model/records.h"
#include "platform/vector_canvas.h"
#include "render/background_paint.h"

namespace drawlet {

// Draws the editing aids over the scene in the current drawing and transform: anchors and
// handles of the current shape, its pivot marker, the dashed selection outline, the grid and
// the camera border. selected, when given, holds the current object's selected shapes, ascending,
// which the outline then takes instead of a pass over every shape.
void DrawOverlays(const Document& doc, const EditorState& state, const sVdOptions& options,
                  platform::VectorCanvas& canvas, const std::vector<int64_t>* selected = nullptr);

// The same aids in their three steps, for a canvas that keeps the outline between frames.
// The shapes the dashed outline goes round, in drawing order: the current object's selected
// shapes and its current shape; none when no outline is shown.
// Whether the frame outlines the selected shapes: a current shape is shown and the option is on.
bool ShowsOutline(const Document& doc, const EditorState& state, const sVdOptions& options);
std::vector<int64_t> OutlinedShapes(const Document& doc, const EditorState& state, const sVdOptions& options,
                                    const std::vector<int64_t>* selected);
// The anchors, handles and pivot marker, which lie under the outline.
void DrawAidsBelowOutline(const Document& doc, const EditorState& state, const sVdOptions& options,
                          platform::VectorCanvas& canvas);
// The grid and the camera border, which lie over it.
void DrawAidsAboveOutline(const EditorState& state, const sVdOptions& options, platform::VectorCanvas& canvas);

// From this many shapes on, the outline is drawn on a transparent layer, tile by tile, and laid
// over the canvas: a layer kept between frames or painted in the background then gives the
// same pixels.
inline constexpr size_t LayeredOutlines = 64;

// Strokes the outlines of the shapes a few dozen at a time, in the canvas's transform, asking
// goOn before each stroke; false when stopped. Shapes no longer in the current object are passed
// over.
bool StrokeOutlines(const Document& doc, const EditorState& state, const std::vector<int64_t>& shapes,
                    platform::VectorCanvas& canvas, const CarryOn& goOn);

// Draws the outlines of the shapes on a layer at the zoom, tile by tile; false when the layer
// cannot lend its tiles.
bool PaintOutlineLayer(const Document& doc, const EditorState& state, const std::vector<int64_t>& shapes,
                       double zoom, platform::VectorCanvas& layer);

}  // namespace drawlet
