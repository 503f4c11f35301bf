#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/vector_canvas.h"

namespace drawlet {

// What a redraw's kept image depends on besides the drawing's shapes.
struct SceneKey {
  int32_t Width = 0;
  int32_t Height = 0;
  int64_t Zoom = 0;
  int64_t Background = 0;
  uint8_t ShowOnlySel = 0;
  int16_t OffsetX = 0;
  int16_t OffsetY = 0;
  int64_t OnlyShape = -1;  // the current shape while only it is shown
  int8_t HasShapes = 0;
  bool operator==(const SceneKey&) const = default;
};

// Whether two keys name the same scene but for the view offset: one is the other panned.
bool SameButOffset(SceneKey a, const SceneKey& b);

// A kept picture that holds a box of a panned view, and where it lies in that view.
struct PannedPicture {
  const platform::VectorCanvas* Image = nullptr;
  int32_t X = 0;
  int32_t Y = 0;
};

// Scene images of earlier revisions of the drawing and of earlier views of it, so that an undo, a
// redo or a zoom back to one shows it at once instead of repainting every shape its change
// reaches. The most recently kept come first; the oldest go once the images pass the byte bound.
class KeptScenes {
 public:
  static constexpr int64_t MaxBytes = int64_t{48} * 1024 * 1024;
  static constexpr int MaxPanned = 4;

  // Keeps the image as the picture of the revisions in that view: one picture for revisions that
  // differ in the selection alone. Of the views one pan passes through (panned), only the latest
  // few stay, so that pans do not push the other pictures out.
  void Keep(const std::vector<uint64_t>& revisions, const SceneKey& key, std::unique_ptr<platform::VectorCanvas> image,
            bool panned = false);
  // A copy of an image to keep while the image itself is painted on; none when it cannot be made.
  static std::unique_ptr<platform::VectorCanvas> CopyOf(const platform::VectorCanvas& image,
                                                        platform::VectorCanvases& canvases);
  // Hands over the picture kept for the revision in that view, a copy while it stays the picture
  // of other revisions too; none when there is none.
  std::unique_ptr<platform::VectorCanvas> Take(uint64_t revision, const SceneKey& key,
                                               platform::VectorCanvases& canvases);
  // A picture of the revision in a view that is this one panned, at zoom 100 %, which holds the
  // whole box of this view; none when there is none.
  PannedPicture Covering(uint64_t revision, const SceneKey& key, const platform::PixelBox& box) const;
  int64_t Bytes() const;

 private:
  struct Kept {
    std::vector<uint64_t> Revisions;
    SceneKey Key;
    std::unique_ptr<platform::VectorCanvas> Image;
    bool Shows(uint64_t revision) const;
  };
  std::deque<Kept> kept_;
};

}  // namespace drawlet
