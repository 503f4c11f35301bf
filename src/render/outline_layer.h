#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/editor_state.h"
#include "model/records.h"
#include "platform/vector_canvas.h"
#include "render/background_paint.h"
#include "render/scene_list.h"

namespace drawlet {

// The dashed outline of many selected shapes, kept between frames as a transparent layer and
// painted tile by tile on the painters. A frame lays the last whole outline over the canvas
// while a newer one paints, so selecting thousands of shapes answers at once and their outline
// follows when its tiles are done; once they are, the canvas shows what a full redraw does.
class OutlineLayer {
 public:
  explicit OutlineLayer(platform::VectorCanvases& canvases) : canvases_(canvases) {}
  ~OutlineLayer() { Stop(); }
  OutlineLayer(const OutlineLayer&) = delete;
  OutlineLayer& operator=(const OutlineLayer&) = delete;

  // Paints the outline of the shapes of the state's current object at the zoom on a layer of
  // width by height: on the painters when given, else at once; a painting under way is given up,
  // or, when none of its tiles has begun, takes the new outline over. Called with the painters
  // held, as every change of what they read.
  void Paint(const Document& doc, const EditorState& state, double zoom, std::vector<int64_t> shapes, int32_t width,
             int32_t height, BackgroundPaint* painters);
  // Gives up the painting under way, before the drawing it reads changes.
  void Stop();
  // Stops and forgets the outline shown too.
  void Drop();
  // Takes in the painting once all its tiles are done, and hands the painters again the tiles a
  // newer painting of theirs dropped. The outline to show; null when none is whole yet.
  const platform::VectorCanvas* Shown(BackgroundPaint* painters);
  // Whether a painting is under way, and whether a redraw would now show it or hand it on.
  bool Painting() const { return job_ != nullptr; }
  bool Ready() const;
  // Whether the last painting could not be made, so its outline is to be stroked on the frame.
  bool Failed() const { return failed_; }
  int64_t Bytes() const;

 private:
  struct Tile {
    platform::PixelBox Box;
    platform::PixelBox Frame;
    std::unique_ptr<platform::VectorCanvas> Target;
    std::atomic<bool> Done{false};
  };
  struct Job {
    const Document* Doc = nullptr;
    EditorState State;
    double Zoom = 1;
    std::vector<int64_t> Shapes;
    // The tiles' targets must go before the image they put their pixels into.
    std::unique_ptr<platform::VectorCanvas> Image;
    std::vector<std::unique_ptr<Tile>> Tiles;
    std::atomic<bool> Stopped{false};
    std::atomic<bool> Begun{false};  // a tile has passed the hold
    std::atomic<bool> Failed{false};
    std::atomic<int> Outstanding{0};
  };

  static void PaintTile(Job& job, Tile& tile, const CarryOn& carryOn);
  void PaintAtOnce(const Document& doc, const EditorState& state, double zoom, const std::vector<int64_t>& shapes,
                   int32_t width, int32_t height);
  static bool AllDone(const Job& job);
  static bool SameTiles(const Job& job, const std::vector<ScenePiece>& pieces);
  static int64_t JobBytes(const Job& job);
  void Queue(Job& job, BackgroundPaint& painters);
  void Retire();

  platform::VectorCanvases& canvases_;
  std::unique_ptr<platform::VectorCanvas> shown_;
  std::unique_ptr<Job> job_;
  bool failed_ = false;
  // Paintings given up whose tasks have not all ended.
  std::vector<std::unique_ptr<Job>> retired_;
};

}  // namespace drawlet
