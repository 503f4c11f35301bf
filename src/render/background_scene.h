#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "io/options.h"
#include "model/editor_state.h"
#include "model/records.h"
#include "platform/vector_canvas.h"
#include "render/background_paint.h"
#include "render/scene_list.h"
#include "render/shape_index.h"

namespace drawlet {

// Which shapes a background painting paints, and over what colour.
struct SceneLayer {
  int64_t Color = 0;
  std::function<bool(const ListedShape&)> Takes;  // none: every shape
};

// A scene image painted piece by piece on the background painters, in the order given. Each
// piece is painted on a target of its own; its pixels reach the image only when the owner
// collects them, so the painters never write pixels the owner reads. The painters read the
// drawing, the index and the image's target only while the owner lets them.
class BackgroundScene {
 public:
  // Paints the pieces into the image, which it keeps until the painting is whole; meanwhile the
  // image shows what it held where no piece is collected yet. Older paintings are dropped.
  static std::unique_ptr<BackgroundScene> Start(BackgroundPaint& painters, const Document& doc,
                                                const EditorState& state, const sVdOptions& options,
                                                const ShapeIndex& index,
                                                std::unique_ptr<platform::VectorCanvas> image,
                                                const std::vector<ScenePiece>& pieces);
  // Paints the layer's shapes of the pieces into an image the caller keeps, alongside the
  // paintings under way. A piece left uncollected when the scene goes still puts its pixels in.
  static std::unique_ptr<BackgroundScene> Alongside(BackgroundPaint& painters, const Document& doc,
                                                    const EditorState& state, const sVdOptions& options,
                                                    const ShapeIndex& index, platform::VectorCanvas& image,
                                                    const std::vector<ScenePiece>& pieces, SceneLayer layer);

  const platform::VectorCanvas& Image() const { return *image_; }
  // Hands the image over once every piece is collected.
  std::unique_ptr<platform::VectorCanvas> TakeImage() { return std::move(owned_); }
  // Stops the pieces at their next shape and starts no more.
  void Stop() { stopped_.store(true, std::memory_order_release); }

  // Puts the pixels of the pieces finished since into the image; true once all are there.
  bool Collect();
  // Whether a piece has finished since the last collection.
  bool Ready() const;
  // Whether every piece has finished, collected or not.
  bool Finished() const;
  // The boxes of the pieces not collected yet, where the image does not show the scene.
  std::vector<platform::PixelBox> Unfinished() const;
  // Whether a piece could not be painted, so the image will never be whole.
  bool Failed() const { return failed_.load(std::memory_order_acquire); }
  // Whether a task of this scene is still queued or running; the scene must outlive them.
  bool Busy() const { return outstanding_.load(std::memory_order_acquire) > 0; }

 private:
  struct Piece {
    platform::PixelBox Box;
    std::unique_ptr<platform::VectorCanvas> Target;
    std::atomic<bool> Done{false};
  };

  BackgroundScene(const Document& doc, const EditorState& state, const sVdOptions& options, const ShapeIndex& index,
                  SceneLayer layer)
      : doc_(doc), state_(state), options_(options), index_(index), layer_(std::move(layer)) {}
  static std::unique_ptr<BackgroundScene> Begin(BackgroundPaint& painters, std::unique_ptr<BackgroundScene> scene,
                                                const std::vector<ScenePiece>& pieces, bool alongside);
  void Paint(Piece& piece, const CarryOn& carryOn);

  const Document& doc_;
  const EditorState state_;
  const sVdOptions options_;
  const ShapeIndex& index_;
  const SceneLayer layer_;
  // The pieces' targets must go before the image they put their pixels into.
  std::unique_ptr<platform::VectorCanvas> owned_;
  platform::VectorCanvas* image_ = nullptr;
  std::vector<std::unique_ptr<Piece>> pieces_;
  size_t collected_ = 0;
  std::atomic<bool> failed_{false};
  std::atomic<bool> stopped_{false};
  std::atomic<int> outstanding_{0};
};

}  // namespace drawlet
