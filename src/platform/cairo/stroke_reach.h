#pragma once

#include <cairo.h>

#include "platform/cairo/far_path.h"

namespace drawlet::platform {

// cairo's own limit on a mitred join's length, in half widths, which the canvas leaves as it is.
inline constexpr double MiterLimit = 10;

// Whether a stroke of the path (user units, mapped to device pixels by the scales) with the
// width, mitred joins and flat or round ends, dashed or not, can put ink in the box of device
// pixels. Its ink lies within half the width of some segment (a little more along a curve), or
// within the miter of a join; a path that can reach the box only through an antialiased pixel
// still does.
bool StrokeReaches(const cairo_path_t* path, double sx, double sy, double width, const DeviceBox& box);

}  // namespace drawlet::platform
