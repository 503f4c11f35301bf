#pragma once

#include <vector>

#include "platform/vector_canvas.h"

namespace drawlet {

// Adds a box to boxes that do not overlap, joining those it overlaps into one; an empty box is
// left out.
void AddJoined(std::vector<platform::PixelBox>& boxes, platform::PixelBox box);

// Boxes side by side in one row, as the tile columns cut a strip, joined again.
std::vector<platform::PixelBox> RowsJoined(std::vector<platform::PixelBox> boxes);

}  // namespace drawlet
