/*
 * Splits a scene image into pieces, each painted by a background task on a region of the image
 * made apart, so painters never write the image's own pixels. Begin queues one task per piece in
 * the given order; Paint lists and paints the piece's shapes and marks it Done. The owner thread
 * polls Ready or Finished and calls Collect, which destroys each finished region so that its
 * pixels move into the image.
 */
#include "render/background_scene.h"

#include <exception>

namespace drawlet {

std::unique_ptr<BackgroundScene> BackgroundScene::Start(BackgroundPaint& painters, const Document& doc,
                                                        const EditorState& state, const sVdOptions& options,
                                                        const ShapeIndex& index,
                                                        std::unique_ptr<platform::VectorCanvas> image,
                                                        const std::vector<ScenePiece>& pieces) {
  // The background colour with no filter, so every listed shape is painted.
  std::unique_ptr<BackgroundScene> scene(new BackgroundScene(doc, state, options, index, {options.BgColor, {}}));
  scene->owned_ = std::move(image);
  scene->image_ = scene->owned_.get();
  return Begin(painters, std::move(scene), pieces, false);
}

std::unique_ptr<BackgroundScene> BackgroundScene::Alongside(BackgroundPaint& painters, const Document& doc,
                                                            const EditorState& state, const sVdOptions& options,
                                                            const ShapeIndex& index, platform::VectorCanvas& image,
                                                            const std::vector<ScenePiece>& pieces, SceneLayer layer) {
  std::unique_ptr<BackgroundScene> scene(new BackgroundScene(doc, state, options, index, std::move(layer)));
  scene->image_ = &image;
  return Begin(painters, std::move(scene), pieces, true);
}

std::unique_ptr<BackgroundScene> BackgroundScene::Begin(BackgroundPaint& painters,
                                                        std::unique_ptr<BackgroundScene> scene,
                                                        const std::vector<ScenePiece>& pieces, bool alongside) {
  std::vector<BackgroundPaint::Task> tasks;
  for (const ScenePiece& p : pieces) {
    auto piece = std::make_unique<Piece>();
    piece->Box = p.Box;
    // Made apart, the region leaves the image's pixels alone until collected, so the owner may
    // show the image meanwhile.
    piece->Target = scene->image_->Region(p.Box, p.Frame, true);
    if (!piece->Target) {
      scene->failed_ = true;
      // The failing piece is never listed; the pieces before it keep their regions but get no
      // task.
      break;
    }
    // The shared ticket keeps outstanding_ above zero until the task and its copies are destroyed,
    // whether run or dropped, which is what Busy reports; the raw pointers need the scene to live
    // that long.
    tasks.push_back([owner = scene.get(), at = piece.get(), ticket = std::make_shared<PaintTicket>(scene->outstanding_)](
                        const CarryOn& carryOn) { owner->Paint(*at, carryOn); });
    scene->pieces_.push_back(std::move(piece));
  }
  // When not alongside, Start with no tasks still drops the older paintings.
  if (scene->failed_) tasks.clear();
  if (alongside) {
    painters.Add(std::move(tasks));
  } else {
    painters.Start(std::move(tasks));
  }
  return scene;
}

void BackgroundScene::Paint(Piece& piece, const CarryOn& carryOn) {
  // Asked after the hold: the owner may stop the painting while it holds the painters, and the
  // shapes listed before may be gone once it lets them go.
  const CarryOn goOn = [&] { return carryOn() && !stopped_.load(std::memory_order_acquire); };
  if (!goOn()) return;
  try {
    if (!piece.Target->BeginDrawing()) {
      failed_.store(true, std::memory_order_release);
      return;
    }
    std::vector<ListedShape> shapes = ListShapesAt(index_, doc_, state_, options_, piece.Box);
    if (layer_.Takes) std::erase_if(shapes, [&](const ListedShape& shape) { return !layer_.Takes(shape); });
    // A Zoom of 200 passes a scale of 2.
    const bool painted = PaintScenePiece(doc_, state_, shapes, {0, shapes.size()}, layer_.Color, options_.Zoom * 0.01,
                                         piece.Box, *piece.Target, goOn);
    piece.Target->EndDrawing();
    // The release store pairs with the acquire loads in Ready and Collect, so the piece's pixels
    // are complete before its region is destroyed.
    if (painted) piece.Done.store(true, std::memory_order_release);
  } catch (const std::exception&) {
    failed_.store(true, std::memory_order_release);
  }
}

bool BackgroundScene::Ready() const {
  for (const std::unique_ptr<Piece>& piece : pieces_) {
    // A live Target means the piece is not collected yet.
    if (piece->Target && piece->Done.load(std::memory_order_acquire)) return true;
  }
  return Failed();
}

bool BackgroundScene::Finished() const {
  for (const std::unique_ptr<Piece>& piece : pieces_) {
    // A failed scene counts as finished, since its image can never be whole.
    if (piece->Target && !piece->Done.load(std::memory_order_acquire)) return Failed();
  }
  return true;
}

std::vector<platform::PixelBox> BackgroundScene::Unfinished() const {
  std::vector<platform::PixelBox> boxes;
  for (const std::unique_ptr<Piece>& piece : pieces_) {
    // Finished but uncollected pieces count too: their pixels are not in the image yet.
    if (piece->Target) boxes.push_back(piece->Box);
  }
  return boxes;
}

bool BackgroundScene::Collect() {
  for (const std::unique_ptr<Piece>& piece : pieces_) {
    if (piece->Target && piece->Done.load(std::memory_order_acquire)) {
      // Letting the piece's target go puts its pixels into the image.
      piece->Target.reset();
      ++collected_;
    }
  }
  return !Failed() && collected_ == pieces_.size();
}

}  // namespace drawlet
