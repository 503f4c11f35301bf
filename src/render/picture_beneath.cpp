/*
 * Keeps the picture's pixels in a box from before a shape was painted there, and a copy of the
 * same box after it was painted. Take hands the "before" pixels back only when it is asked for the
 * same shape under the same scene key, and the picture's box still matches the "after" copy. The
 * calls run Keep, then Painted, then Take. Any failed copy or mismatch forgets both copies.
 */
#include "render/picture_beneath.h"

#include <cstring>
#include <utility>

namespace drawlet {

namespace {

// A copy of the box of a picture, the box's top-left corner at its origin.
std::unique_ptr<platform::VectorCanvas> CopyOfBox(const platform::VectorCanvas& picture, const platform::PixelBox& box,
                                                  platform::VectorCanvases& canvases) {
  std::unique_ptr<platform::VectorCanvas> copy = canvases.Create(box.Right - box.Left, box.Bottom - box.Top, 0);
  if (!copy || !copy->BeginDrawing()) return nullptr;
  // The negative corner moves the box's top-left onto the copy's origin: a box at (40,30) puts
  // picture pixel (40,30) at (0,0); Replace writes the pixels instead of blending them.
  copy->CompositeImage(picture.DrawnImage(), -box.Left, -box.Top, platform::ImageBlend::Replace);
  copy->EndDrawing();
  return copy;
}

// Whether the picture's pixels of the box are the copy's.
bool SameAsCopy(const platform::VectorCanvas& picture, const platform::PixelBox& box,
                const platform::VectorCanvas& copy) {
  const platform::PixelRows whole = picture.Pixels(), part = copy.Pixels();
  // Missing pixels, or a box past the picture's edge, count as a change, so Take gives nothing.
  if (whole.Data == nullptr || part.Data == nullptr || box.Right > whole.Width || box.Bottom > whole.Height) return false;
  // Four bytes per pixel: a box 10 wide compares 40 bytes per row.
  const auto bytes = static_cast<size_t>(box.Right - box.Left) * 4;
  for (int32_t y = box.Top; y < box.Bottom; ++y) {
    const uint8_t* row = whole.Data + static_cast<ptrdiff_t>(y) * whole.Stride + static_cast<ptrdiff_t>(box.Left) * 4;
    if (std::memcmp(row, part.Data + static_cast<ptrdiff_t>(y - box.Top) * part.Stride, bytes) != 0) return false;
  }
  return true;
}

}  // namespace

void PictureBeneath::Keep(const platform::VectorCanvas& picture, const platform::PixelBox& box, ShapeRef shape,
                          const SceneKey& key) {
  // A new Keep drops the earlier pair; after an empty box nothing is kept.
  Forget();
  if (box.Empty()) return;
  box_ = box;
  shape_ = shape;
  key_ = key;
  under_ = CopyOfBox(picture, box, canvases_);
}

void PictureBeneath::Painted(const platform::VectorCanvas& picture) {
  if (under_) over_ = CopyOfBox(picture, box_, canvases_);
  // With no "after" copy, the "before" pixels are dropped too, so Take can never return pixels it
  // cannot check.
  if (!over_) Forget();
}

void PictureBeneath::Forget() {
  under_.reset();
  over_.reset();
}

PictureBeneath::Beneath PictureBeneath::Take(const platform::VectorCanvas& picture, const SceneKey& key,
                                             ShapeRef changing) {
  Beneath beneath;
  if (under_ && over_ && changing == shape_ && key == key_ && SameAsCopy(picture, box_, *over_)) {
    beneath = {box_, std::move(under_)};
  }
  // Runs whatever the outcome, so the pixels are given out at most once.
  Forget();
  return beneath;
}

}  // namespace drawlet
