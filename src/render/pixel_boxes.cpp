/*
 * Keeps a list of boxes free of overlaps by merging each overlap into the bounding box of both,
 * and rejoins boxes that a cut split side by side within one row.
 */
#include "render/pixel_boxes.h"

#include <algorithm>
#include <tuple>

namespace drawlet {

namespace {

bool Overlap(const platform::PixelBox& a, const platform::PixelBox& b) {
  // Shared edges do not count, so boxes that only touch stay apart.
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

}  // namespace

void AddJoined(std::vector<platform::PixelBox>& boxes, platform::PixelBox box) {
  if (box.Left >= box.Right || box.Top >= box.Bottom) return;
  for (auto other = boxes.begin(); other != boxes.end();) {
    if (!Overlap(*other, box)) {
      ++other;
      continue;
    }
    box = {std::min(box.Left, other->Left), std::min(box.Top, other->Top), std::max(box.Right, other->Right),
           std::max(box.Bottom, other->Bottom)};
    other = boxes.erase(other);
  }
  boxes.push_back(box);
}

std::vector<platform::PixelBox> RowsJoined(std::vector<platform::PixelBox> boxes) {
  // Top, bottom and then left puts the boxes of one row band next to each other, from left to
  // right, so one pass joins them.
  std::sort(boxes.begin(), boxes.end(), [](const platform::PixelBox& a, const platform::PixelBox& b) {
    return std::tie(a.Top, a.Bottom, a.Left) < std::tie(b.Top, b.Bottom, b.Left);
  });
  std::vector<platform::PixelBox> joined;
  for (const platform::PixelBox& box : boxes) {
    platform::PixelBox* last = joined.empty() ? nullptr : &joined.back();
    // Only exact abutment joins: {0,0,10,5} and {10,0,20,5} become {0,0,20,5}.
    if (last != nullptr && last->Top == box.Top && last->Bottom == box.Bottom && last->Right == box.Left) {
      last->Right = box.Right;
    } else {
      joined.push_back(box);
    }
  }
  return joined;
}

}  // namespace drawlet
