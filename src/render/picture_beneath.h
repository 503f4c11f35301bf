#pragma once

#include <memory>

#include "platform/vector_canvas.h"
#include "render/kept_scenes.h"
#include "render/shape_index.h"

namespace drawlet {

// What the kept picture showed in the box a shape added on top was painted over (a creation press
// paints its shape so), kept until the picture or the drawing changes otherwise. The first move of
// that shape's creation drag then has the picture without the shape there too, and its lower layer
// is copied rather than painted with every shape beneath.
class PictureBeneath {
 public:
  explicit PictureBeneath(platform::VectorCanvases& canvases) : canvases_(canvases) {}

  // Keeps the picture's pixels of the box, before the shape is painted over them.
  void Keep(const platform::VectorCanvas& picture, const platform::PixelBox& box, ShapeRef shape,
            const SceneKey& key);
  // Keeps what the shape painted, so a later change of those pixels can be told.
  void Painted(const platform::VectorCanvas& picture);
  void Forget();

  // The box and the pixels beneath the shape, when it alone changes and the picture there still
  // shows what its painting left; taken once. The pixels are null otherwise.
  struct Beneath {
    platform::PixelBox Box;
    std::unique_ptr<platform::VectorCanvas> Pixels;
  };
  Beneath Take(const platform::VectorCanvas& picture, const SceneKey& key, ShapeRef changing);

 private:
  platform::VectorCanvases& canvases_;
  platform::PixelBox box_;
  ShapeRef shape_;
  SceneKey key_;
  std::unique_ptr<platform::VectorCanvas> under_;
  std::unique_ptr<platform::VectorCanvas> over_;
};

}  // namespace drawlet
