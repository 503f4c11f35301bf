#pragma once

#include "model/editor_state.h"
#include "model/records.h"
#include "platform/vector_canvas.h"

namespace drawlet {

// Whether the shape's own figure, painted at the zoom, fills every pixel of the box with one
// opaque colour: a filled box or ellipse whose colour has full alpha, reaching past the box on
// every side. Whatever was painted under it there cannot show, so a paint may start with it.
bool CoversPixels(const Shape& shape, const EditorState& state, double zoom, const platform::PixelBox& box);

}  // namespace drawlet
