/*
 * Keeps scene pictures newest first, each owning its image with the revisions it shows and the
 * view key it was drawn in, all within MaxBytes. Keep adds one and strips its revisions from older
 * pictures of that key; Take hands one out, and Covering lends one of a panned view. Every entry
 * holds an image and a non-zero revision.
 */
#include "render/kept_scenes.h"

#include <algorithm>

namespace drawlet {

namespace {

// Four bytes a pixel, multiplied in 64 bits: 1920 by 1080 counts 8,294,400.
int64_t BytesOf(const platform::VectorCanvas& image) { return int64_t{image.Width()} * image.Height() * 4; }

}  // namespace

bool KeptScenes::Kept::Shows(uint64_t revision) const {
  return std::find(Revisions.begin(), Revisions.end(), revision) != Revisions.end();
}

void KeptScenes::Keep(const std::vector<uint64_t>& revisions, const SceneKey& key,
                      std::unique_ptr<platform::VectorCanvas> image, bool panned) {
  Kept kept{revisions, key, std::move(image)};
  // Take and Covering never look up revision 0, so it is stripped; a picture left without
  // revisions, without an image or bigger than the whole bound is not kept.
  std::erase(kept.Revisions, uint64_t{0});
  if (kept.Revisions.empty() || !kept.Image || BytesOf(*kept.Image) > MaxBytes) return;
  // A revision has one picture in a view: the newest.
  for (Kept& k : kept_) {
    if (k.Key == key) std::erase_if(k.Revisions, [&](uint64_t r) { return kept.Shows(r); });
  }
  std::erase_if(kept_, [](const Kept& k) { return k.Revisions.empty(); });
  kept_.push_front(std::move(kept));
  if (panned) {
    // Only the revision the pan left loses its older views; a picture others show too stays theirs.
    const uint64_t revision = kept_.front().Revisions.front();
    // The new picture matches too and counts first, so it and the three newest older views of that
    // revision keep it.
    int count = 0;
    for (Kept& k : kept_) {
      if (k.Shows(revision) && SameButOffset(k.Key, key) && ++count > MaxPanned) std::erase(k.Revisions, revision);
    }
    std::erase_if(kept_, [](const Kept& k) { return k.Revisions.empty(); });
  }
  while (Bytes() > MaxBytes) kept_.pop_back();
}

std::unique_ptr<platform::VectorCanvas> KeptScenes::CopyOf(const platform::VectorCanvas& image,
                                                           platform::VectorCanvases& canvases) {
  if (BytesOf(image) > MaxBytes) return nullptr;
  std::unique_ptr<platform::VectorCanvas> copy = canvases.Create(image.Width(), image.Height(), 0);
  if (!copy || !copy->BeginDrawing()) return nullptr;
  copy->CompositeImage(image.DrawnImage(), 0, 0, platform::ImageBlend::Replace);
  copy->EndDrawing();
  return copy;
}

bool SameButOffset(SceneKey a, const SceneKey& b) {
  a.OffsetX = b.OffsetX;
  a.OffsetY = b.OffsetY;
  return a == b;
}

PannedPicture KeptScenes::Covering(uint64_t revision, const SceneKey& key, const platform::PixelBox& box) const {
  if (revision == 0 || key.Zoom != 100) return {};
  for (const Kept& k : kept_) {
    if (!k.Shows(revision) || !SameButOffset(k.Key, key)) continue;
    // A view unit u shows at pixel u + offset: the kept picture lies shifted by the offsets' difference.
    const int32_t x = key.OffsetX - k.Key.OffsetX, y = key.OffsetY - k.Key.OffsetY;
    // Kept at offset 10 and asked at 40, x is 30: kept pixel 0 lands at pixel 30, so a box from 35
    // to 100 needs a picture at least 70 wide.
    if (x <= box.Left && y <= box.Top && box.Right <= x + k.Image->Width() && box.Bottom <= y + k.Image->Height()) {
      return {k.Image.get(), x, y};
    }
  }
  return {};
}

std::unique_ptr<platform::VectorCanvas> KeptScenes::Take(uint64_t revision, const SceneKey& key,
                                                         platform::VectorCanvases& canvases) {
  if (revision == 0) return nullptr;
  const auto found =
      std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.Shows(revision) && k.Key == key; });
  if (found == kept_.end()) return nullptr;
  // A shared picture stays with its other revisions and this one gets a copy; a sole one is moved
  // out and its entry erased.
  if (found->Revisions.size() > 1) {
    std::erase(found->Revisions, revision);
    return CopyOf(*found->Image, canvases);
  }
  std::unique_ptr<platform::VectorCanvas> image = std::move(found->Image);
  kept_.erase(found);
  return image;
}

int64_t KeptScenes::Bytes() const {
  int64_t bytes = 0;
  for (const Kept& k : kept_) bytes += BytesOf(*k.Image);
  return bytes;
}

}  // namespace drawlet
