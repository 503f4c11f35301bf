#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "io/options.h"
#include "model/editor_state.h"
#include "model/records.h"
#include "platform/vector_canvas.h"
#include "render/background_paint.h"
#include "render/background_scene.h"
#include "render/picture_beneath.h"
#include "render/render_workers.h"
#include "render/shape_index.h"

namespace drawlet {

// While a drag changes some shapes of the current object: the shapes drawn before the first of
// them on the background, and those drawn after the last of them on a transparent layer, each
// painted tile by tile as the drag first reaches a tile. A frame composes the boxes the drag
// touches from the lower layer, the changing shapes (with any drawn between them) and the upper
// layer laid over, which may round an antialiased pixel one step otherwise than the full redraw;
// settling repaints the tiles so composed in drawing order, which gives the full redraw's pixels.
// With painters, the tiles are painted on them: the boxes of the moves made meanwhile wait, and
// the scene shows the last composed frame until every tile they reach has come.
class GestureLayers {
 public:
  GestureLayers(platform::VectorCanvases& canvases, RenderWorkers& workers) : canvases_(canvases), workers_(workers) {}
  ~GestureLayers() { Drop(); }
  GestureLayers(const GestureLayers&) = delete;
  GestureLayers& operator=(const GestureLayers&) = delete;

  // Starts layers for the changing shapes (their indices in the current object, ascending) on
  // a canvas of width by height, their tiles painted on the painters if given; false when the
  // images cannot be made. Outside the unsure boxes the scene image shows the full redraw of the
  // drawing without the changing shapes, and so does the beneath box with its pixels laid in:
  // where no shape drawn from the first of them on reaches, a tile of the lower layer is a copy.
  bool Start(const EditorState& state, const sVdOptions& options, const std::vector<int64_t>& changing, int32_t width,
             int32_t height, const std::vector<platform::PixelBox>& unsure, PictureBeneath::Beneath beneath = {},
             BackgroundPaint* painters = nullptr);
  bool Active() const { return active_; }
  // Whether the layers were started for these changing shapes of the current object.
  bool Holds(const EditorState& state, const std::vector<int64_t>& changing) const;
  // Whether the shapes first to first + count of an object are all changing shapes, which neither
  // layer holds: a change of them alone leaves both layers true.
  bool LeavesOut(int64_t object, int64_t first, int64_t count) const;
  // The scene image is now a picture the layers were not started from (an undo's), which may show
  // the changing shapes anywhere they once were: no tile is copied from it any more.
  void DistrustScene() { std::fill(unsure_.begin(), unsure_.end(), 1); }
  // Composes the boxes on the scene image once the layers' tiles they reach are painted; false
  // when a piece could not be painted.
  bool Compose(const Document& doc, const EditorState& state, const sVdOptions& options, const ShapeIndex& index,
               const std::vector<platform::PixelBox>& boxes, platform::VectorCanvas& scene);
  // Composes the boxes that wait, if their tiles have come; now, painting those still missing
  // here. False when a piece could not be painted.
  bool CatchUp(const Document& doc, const EditorState& state, const sVdOptions& options, const ShapeIndex& index,
               platform::VectorCanvas& scene, bool now);
  // Whether boxes wait for tiles the painters paint, and whether some of those have come.
  bool Waiting() const { return active_ && !waiting_.empty(); }
  bool TilesCame() const;
  // Whether some composed tile still waits to be settled.
  bool Unsettled() const;
  // The boxes the scene does not show right yet: those waiting for tiles and the composed tiles.
  std::vector<platform::PixelBox> Unfinished() const;
  // Repaints the composed tiles from the lower layer up in drawing order; the layers stay.
  bool Settle(const Document& doc, const EditorState& state, const sVdOptions& options, const ShapeIndex& index,
              platform::VectorCanvas& scene);
  void Drop();
  int64_t Bytes() const;

 private:
  struct TileRun {
    int32_t Row = 0;
    int32_t First = 0;
    int32_t Last = 0;  // inclusive
  };
  platform::PixelBox TileBox(int32_t column, int32_t row) const;
  platform::PixelBox RunBox(const TileRun& run) const;
  // The runs of tiles the boxes reach whose flag is not yet set, setting it.
  std::vector<TileRun> TakeRuns(const std::vector<platform::PixelBox>& boxes, std::vector<uint8_t>& flags) const;
  bool Prepare(const Document& doc, const EditorState& state, const sVdOptions& options, const ShapeIndex& index,
               const std::vector<platform::PixelBox>& boxes, platform::VectorCanvas& scene);
  bool PaintRuns(const Document& doc, const EditorState& state, const sVdOptions& options, const ShapeIndex& index,
                 const std::vector<TileRun>& runs, platform::VectorCanvas& scene);
  std::vector<TileRun> CopyQuietTiles(const Document& doc, const EditorState& state, const sVdOptions& options,
                                      const ShapeIndex& index, const std::vector<TileRun>& runs,
                                      platform::VectorCanvas& scene);
  void Collect();
  void RetireJobs();
  void SetFlags(const std::vector<TileRun>& runs, std::vector<uint8_t>& flags, uint8_t value) const;
  bool AllReady(const std::vector<platform::PixelBox>& boxes) const;
  std::vector<platform::PixelBox> ComposedBoxes() const;
  bool ComposeBoxes(const Document& doc, const EditorState& state, const sVdOptions& options, const ShapeIndex& index,
                    const std::vector<platform::PixelBox>& boxes, platform::VectorCanvas& scene);

  // Tiles being painted on the painters into the layers.
  struct Job {
    std::unique_ptr<BackgroundScene> Below;
    std::unique_ptr<BackgroundScene> Above;
    std::vector<TileRun> Runs;
  };

  platform::VectorCanvases& canvases_;
  RenderWorkers& workers_;
  bool active_ = false;
  int64_t object_ = -1;
  std::vector<int64_t> changing_;
  int32_t width_ = 0, height_ = 0;
  int32_t phase_ = 0, phaseY_ = 0, columns_ = 0, rows_ = 0;
  std::unique_ptr<platform::VectorCanvas> below_;
  std::unique_ptr<platform::VectorCanvas> above_;
  std::vector<uint8_t> painted_;   // by tile: the layers hold it or the painters paint it
  std::vector<uint8_t> ready_;     // by tile: the layers hold it
  std::vector<uint8_t> composed_;  // by tile: a frame composed it and it is not settled
  std::vector<uint8_t> unsure_;    // by tile: the scene image may show the changing shapes there
  PictureBeneath::Beneath beneath_;
  BackgroundPaint* painters_ = nullptr;
  std::vector<Job> jobs_;
  // Jobs given up whose tasks have not all ended; a layer they paint into goes with them.
  std::vector<std::unique_ptr<BackgroundScene>> retired_;
  std::vector<std::unique_ptr<platform::VectorCanvas>> retiredImages_;
  std::vector<platform::PixelBox> waiting_;
};

}  // namespace drawlet
