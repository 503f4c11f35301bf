/*
 * During a drag, keeps two canvas-sized layers split around the changing shapes. The lower layer
 * holds the shapes drawn before the first of them, on the background; the upper layer holds those
 * drawn after the last, on transparency. Prepare asks for the tiles that boxes reach, tracked in
 * four per-tile flag grids; quiet tiles are copied from the scene, and the rest are painted here
 * or queued as Jobs on the painters, which Collect gathers. Compose queues boxes in waiting_, and
 * CatchUp composes them once every tile is ready, marking where the upper layer was laid over;
 * Settle repaints those. Start comes first, and Drop ends it.
 */
#include "render/gesture_layers.h"

#include <algorithm>
#include <utility>

#include "render/pixel_boxes.h"
#include "render/scene_list.h"

namespace drawlet {

namespace {

// The layers are painted in tiles of the canvas's own cells, whose pixels never depend on what else
// is painted at the same time.
constexpr int32_t TileSize = CellHeight;

ShapeRef RefOf(const ListedShape& shape) { return {shape.Object, shape.Shape}; }

// Division rounding down, so the pixels left of the first tile side fall in the tile before it.
int32_t FloorDiv(int32_t value, int32_t divisor) {
  // E.g. FloorDiv(-3, 16) is -1 and FloorDiv(-17, 16) is -2, where plain division would give 0 and
  // -1.
  return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

}  // namespace

bool GestureLayers::Start(const EditorState& state, const sVdOptions& options, const std::vector<int64_t>& changing,
                          int32_t width, int32_t height, const std::vector<platform::PixelBox>& unsure,
                          PictureBeneath::Beneath beneath, BackgroundPaint* painters) {
  // Drop first retires any earlier gesture's jobs and flags, so a Start that fails leaves the
  // layers inactive.
  Drop();
  painters_ = painters;
  if (changing.empty()) return false;
  beneath_ = std::move(beneath);
  below_ = canvases_.Create(width, height, 0);
  above_ = canvases_.Create(width, height, 0);
  if (!below_ || !above_) {
    Drop();
    return false;
  }
  object_ = state.CurrentObject;
  changing_ = changing;
  width_ = width;
  height_ = height;
  const CellGrid cells = ViewCells(state, options.Zoom * 0.01);
  // Column 0 is the partial tile left of phase_: with a tile size of 16 and phase 5, column 0
  // covers x 0..4 and column 1 covers x 5..20. The added column counts it.
  phase_ = cells.PhaseX % TileSize;
  phaseY_ = cells.PhaseY;
  columns_ = (width - phase_ + TileSize - 1) / TileSize + 1;
  rows_ = (height - phaseY_ + TileSize - 1) / TileSize + 1;
  // All four grids share one row-major layout, indexed row * columns_ + column, and start cleared.
  painted_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
  ready_ = painted_;
  composed_ = painted_;
  unsure_ = painted_;
  // Tiles the unsure boxes reach are never copied from the scene; the returned runs are not
  // needed.
  TakeRuns(unsure, unsure_);
  active_ = true;
  return true;
}

bool GestureLayers::Holds(const EditorState& state, const std::vector<int64_t>& changing) const {
  // The changing list must match element for element, so a drag that adds a shape needs a new
  // Start.
  return active_ && object_ == state.CurrentObject && changing_ == changing;
}

bool GestureLayers::LeavesOut(int64_t object, int64_t first, int64_t count) const {
  if (!active_ || object != object_ || count <= 0) return false;
  // binary_search needs changing_ ascending, as Start's contract asks; the check costs count times
  // the log of its size.
  for (int64_t j = first; j < first + count; ++j) {
    if (!std::binary_search(changing_.begin(), changing_.end(), j)) return false;
  }
  return true;
}

bool GestureLayers::Unsettled() const {
  return active_ && (!waiting_.empty() || std::find(composed_.begin(), composed_.end(), 1) != composed_.end());
}

bool GestureLayers::TilesCame() const {
  for (const Job& job : jobs_) {
    if (job.Below->Finished() && job.Above->Finished()) return true;
    // A job whose tasks were dropped is asked again.
    if (!job.Below->Busy() && !job.Above->Busy()) return true;
  }
  return false;
}

// Stops the jobs under way; their tiles are asked again when a box reaches them.
void GestureLayers::RetireJobs() {
  for (Job& job : jobs_) {
    // Clearing painted_ lets a later Prepare ask for these tiles again; ready_ was never set for
    // them.
    SetFlags(job.Runs, painted_, 0);
    // Its pieces put what they hold into the layers when they go, so their tiles are never copied.
    SetFlags(job.Runs, unsure_, 1);
    for (std::unique_ptr<BackgroundScene>* scene : {&job.Below, &job.Above}) {
      (*scene)->Stop();
      // A stopped scene may still have tasks running, so it is kept in retired_ rather than
      // destroyed.
      retired_.push_back(std::move(*scene));
    }
  }
  jobs_.clear();
}

void GestureLayers::Drop() {
  RetireJobs();
  std::erase_if(retired_, [](const std::unique_ptr<BackgroundScene>& scene) { return !scene->Busy(); });
  if (retired_.empty()) {
    retiredImages_.clear();
  } else {
    // Busy retired scenes still paint into these layers, so the images are kept with them until
    // Collect or a later Drop finds them idle.
    if (below_) retiredImages_.push_back(std::move(below_));
    if (above_) retiredImages_.push_back(std::move(above_));
  }
  active_ = false;
  below_.reset();
  above_.reset();
  painted_.clear();
  ready_.clear();
  composed_.clear();
  unsure_.clear();
  beneath_ = {};
  changing_.clear();
  waiting_.clear();
}

int64_t GestureLayers::Bytes() const {
  int64_t bytes = 0;
  for (const auto* image : {&below_, &above_}) {
    // Four bytes per pixel for each layer; images kept for retired scenes are not counted.
    if (*image) bytes += int64_t{(*image)->Width()} * (*image)->Height() * 4;
  }
  return bytes;
}

platform::PixelBox GestureLayers::TileBox(int32_t column, int32_t row) const {
  // Columns and rows are offset by one tile, so column 0 starts at phase_ - TileSize. The box is
  // clipped to the canvas and may be empty.
  const int32_t left = phase_ + (column - 1) * TileSize, top = phaseY_ + (row - 1) * TileSize;
  return {std::max(left, 0), std::max(top, 0), std::min(left + TileSize, width_), std::min(top + TileSize, height_)};
}

platform::PixelBox GestureLayers::RunBox(const TileRun& run) const {
  const platform::PixelBox first = TileBox(run.First, run.Row), last = TileBox(run.Last, run.Row);
  return {first.Left, first.Top, last.Right, first.Bottom};
}

std::vector<GestureLayers::TileRun> GestureLayers::TakeRuns(const std::vector<platform::PixelBox>& boxes,
                                                           std::vector<uint8_t>& flags) const {
  std::vector<TileRun> runs;
  for (const platform::PixelBox& box : boxes) {
    if (box.Left >= box.Right || box.Top >= box.Bottom) continue;
    // Box edges map to tiles by the inverse of TileBox, with Right and Bottom exclusive. They are
    // clamped, so boxes past the canvas reach the edge tiles.
    const int32_t c0 = std::clamp(FloorDiv(box.Left - phase_, TileSize) + 1, 0, columns_ - 1);
    const int32_t c1 = std::clamp(FloorDiv(box.Right - 1 - phase_, TileSize) + 1, 0, columns_ - 1);
    const int32_t r0 = std::clamp(FloorDiv(box.Top - phaseY_, TileSize) + 1, 0, rows_ - 1);
    const int32_t r1 = std::clamp(FloorDiv(box.Bottom - 1 - phaseY_, TileSize) + 1, 0, rows_ - 1);
    for (int32_t r = r0; r <= r1; ++r) {
      for (int32_t c = c0; c <= c1; ++c) {
        uint8_t& flag = flags[static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c)];
        if (flag != 0) continue;
        flag = 1;
        // Adjacent tiles of a row extend the last run. Tiles from separate boxes merge only when
        // they come right after each other.
        if (!runs.empty() && runs.back().Row == r && runs.back().Last == c - 1) {
          runs.back().Last = c;
        } else {
          runs.push_back({r, c, c});
        }
      }
    }
  }
  return runs;
}

void GestureLayers::SetFlags(const std::vector<TileRun>& runs, std::vector<uint8_t>& flags, uint8_t value) const {
  for (const TileRun& run : runs) {
    for (int32_t c = run.First; c <= run.Last; ++c) {
      flags[static_cast<size_t>(run.Row) * static_cast<size_t>(columns_) + static_cast<size_t>(c)] = value;
    }
  }
}

bool GestureLayers::AllReady(const std::vector<platform::PixelBox>& boxes) const {
  // TakeRuns sets flags as it goes, so it works on a copy; any run it returns holds a tile not yet
  // held.
  std::vector<uint8_t> missing = ready_;
  return TakeRuns(boxes, missing).empty();
}

// Puts the tiles the painters finished into the layers; those whose tasks were dropped (a newer
// painting started) are asked again.
void GestureLayers::Collect() {
  std::erase_if(retired_, [](const std::unique_ptr<BackgroundScene>& scene) { return !scene->Busy(); });
  if (retired_.empty()) retiredImages_.clear();
  std::erase_if(jobs_, [&](Job& job) {
    const bool below = job.Below->Collect(), above = job.Above->Collect();
    // Both layers' pieces came, so the tiles are held and the job's scenes are retired.
    if (below && above) {
      SetFlags(job.Runs, ready_, 1);
    } else if (job.Below->Busy() || job.Above->Busy() || job.Below->Failed() || job.Above->Failed()) {
      // Returning false keeps the job: it is still painting, or it failed, so that CatchUp sees
      // the failure.
      return false;
    } else {
      // Neither busy nor failed means the tasks were dropped, so the tiles are asked for again and
      // not copied.
      SetFlags(job.Runs, painted_, 0);
      SetFlags(job.Runs, unsure_, 1);
    }
    // A task may still be ending; the scenes go once none is.
    retired_.push_back(std::move(job.Below));
    retired_.push_back(std::move(job.Above));
    return true;
  });
}

// Fills at once the tiles of the runs where the scene image shows the lower layer, and the upper one
// holds nothing: tiles no changing shape reached while the scene was painted (a tile they reached
// since was composed, so it is painted already), which no other shape drawn from the first
// changing one on reaches. A shape on top, or a new one, is mostly dragged over such tiles. The
// runs of the other tiles are left to paint.
std::vector<GestureLayers::TileRun> GestureLayers::CopyQuietTiles(const Document& doc, const EditorState& state,
                                                                const sVdOptions& options, const ShapeIndex& index,
                                                                const std::vector<TileRun>& runs,
                                                                platform::VectorCanvas& scene) {
  const ShapeRef first{object_, changing_.front()};
  std::vector<TileRun> rest;
  for (const TileRun& run : runs) {
    for (int32_t c = run.First; c <= run.Last; ++c) {
      const platform::PixelBox box = TileBox(c, run.Row);
      const size_t tile = static_cast<size_t>(run.Row) * static_cast<size_t>(columns_) + static_cast<size_t>(c);
      // A tile is copied only where unsure_ is clear and no shape from the first changing one on
      // reaches it.
      if (unsure_[tile] == 0 && !AnyShapeAtFrom(index, doc, state, options, box, first, changing_)) {
        const std::unique_ptr<platform::VectorCanvas> below = below_->Region(box, box);
        const std::unique_ptr<platform::VectorCanvas> above = above_->Region(box, box);
        if (below && above && below->BeginDrawing() && above->BeginDrawing()) {
          // Replace sets the region to the scene's pixels, which there show the drawing without
          // the changing shapes; the beneath pixels are laid in where their box meets the tile.
          below->CompositeImage(scene.DrawnImage(), 0, 0, platform::ImageBlend::Replace);
          if (beneath_.Pixels && !platform::Common(box, beneath_.Box).Empty()) {
            below->CompositeImage(beneath_.Pixels->DrawnImage(), beneath_.Box.Left, beneath_.Box.Top,
                                  platform::ImageBlend::Replace);
          }
          // Clearing to 0 makes the upper layer transparent here; no shape after the last changing
          // one reaches this tile, as the test above covered them.
          above->Clear(0);
          below->EndDrawing();
          above->EndDrawing();
          ready_[tile] = 1;
          continue;
        }
      }
      // A tile that is not copied, including when a region or a drawing cannot begin, joins the
      // runs left to paint, merged as in TakeRuns.
      if (!rest.empty() && rest.back().Row == run.Row && rest.back().Last == c - 1) {
        rest.back().Last = c;
      } else {
        rest.push_back({run.Row, c, c});
      }
    }
  }
  return rest;
}

// Paints the layers in the tiles of the runs: here, or on the painters when there are any.
bool GestureLayers::PaintRuns(const Document& doc, const EditorState& state, const sVdOptions& options,
                              const ShapeIndex& index, const std::vector<TileRun>& asked,
                              platform::VectorCanvas& scene) {
  const std::vector<TileRun> runs = CopyQuietTiles(doc, state, options, index, asked, scene);
  // If every tile was copied, the flags TakeRuns set already count the tiles as asked, and ready_
  // was set per tile.
  if (runs.empty()) return true;
  const double zoom = options.Zoom * 0.01;
  const ShapeRef first{object_, changing_.front()}, last{object_, changing_.back()};
  if (painters_ != nullptr) {
    std::vector<platform::PixelBox> boxes;
    for (const TileRun& run : runs) boxes.push_back(RunBox(run));
    // The painters get the runs' boxes cut into scene pieces along the view's cells. ready_ is set
    // for these tiles only when Collect finds both scenes done.
    const std::vector<ScenePiece> pieces = ScenePieces(boxes, ViewCells(state, zoom));
    Job job;
    job.Below = BackgroundScene::Alongside(*painters_, doc, state, options, index, *below_, pieces,
                                           {options.BgColor, [first](const ListedShape& s) { return RefOf(s) < first; }});
    job.Above = BackgroundScene::Alongside(*painters_, doc, state, options, index, *above_, pieces,
                                           {0, [last](const ListedShape& s) { return last < RefOf(s); }});
    job.Runs = runs;
    jobs_.push_back(std::move(job));
    return true;
  }
  if (!below_->BeginDrawing()) return false;
  if (!above_->BeginDrawing()) {
    below_->EndDrawing();
    return false;
  }
  bool painted = true;
  for (const TileRun& run : runs) {
    const platform::PixelBox box = RunBox(run);
    std::vector<ListedShape> before, after;
    for (const ListedShape& shape : ListShapesAt(index, doc, state, options, box)) {
      if (RefOf(shape) < first) before.push_back(shape);
      if (last < RefOf(shape)) after.push_back(shape);
    }
    // After a failure, && skips painting the remaining runs, and ready_ is then set for none of
    // them.
    painted = painted &&
              PaintScene(doc, state, before, {0, before.size()}, {options.BgColor, {}}, zoom, box, *below_, workers_,
                         ViewCells(state, zoom)) &&
              PaintScene(doc, state, after, {0, after.size()}, {0, {}}, zoom, box, *above_, workers_,
                         ViewCells(state, zoom));
  }
  above_->EndDrawing();
  below_->EndDrawing();
  if (painted) SetFlags(runs, ready_, 1);
  return painted;
}

// Asks for the layers' tiles the boxes reach that they neither hold nor wait for.
bool GestureLayers::Prepare(const Document& doc, const EditorState& state, const sVdOptions& options,
                            const ShapeIndex& index, const std::vector<platform::PixelBox>& boxes,
                            platform::VectorCanvas& scene) {
  // TakeRuns on painted_ both picks the tiles neither held nor asked for and marks them asked, so
  // a tile reached by repeated boxes is asked for once.
  return PaintRuns(doc, state, options, index, TakeRuns(boxes, painted_), scene);
}

bool GestureLayers::Compose(const Document& doc, const EditorState& state, const sVdOptions& options,
                            const ShapeIndex& index, const std::vector<platform::PixelBox>& boxes,
                            platform::VectorCanvas& scene) {
  if (!active_) return false;
  // Joined as they come: the tiles asked for and waited for are those of the boxes composed.
  for (const platform::PixelBox& box : boxes) AddJoined(waiting_, box);
  return CatchUp(doc, state, options, index, scene, false);
}

bool GestureLayers::CatchUp(const Document& doc, const EditorState& state, const sVdOptions& options,
                            const ShapeIndex& index, platform::VectorCanvas& scene, bool now) {
  if (!active_ || waiting_.empty()) return true;
  Collect();
  for (const Job& job : jobs_) {
    // Collect keeps failed jobs, so CatchUp keeps returning false until Drop retires them.
    if (job.Below->Failed() || job.Above->Failed()) return false;
  }
  BackgroundPaint* painters = painters_;
  if (now) {
    // What the painters have not finished is painted here instead.
    RetireJobs();
    // With painters_ null, Prepare paints the retired jobs' tiles and any others here; the
    // painters are put back right after.
    painters_ = nullptr;
  }
  const bool asked = Prepare(doc, state, options, index, waiting_, scene);
  painters_ = painters;
  if (!asked) return false;
  // While tiles are still on the painters, the boxes keep waiting and the scene shows the last
  // composed frame.
  if (!AllReady(waiting_)) return true;
  const std::vector<platform::PixelBox> boxes = std::move(waiting_);
  // A moved-from vector is valid but not surely empty, so it is cleared before new boxes join.
  waiting_.clear();
  return ComposeBoxes(doc, state, options, index, boxes, scene);
}

bool GestureLayers::ComposeBoxes(const Document& doc, const EditorState& state, const sVdOptions& options,
                                 const ShapeIndex& index, const std::vector<platform::PixelBox>& boxes,
                                 platform::VectorCanvas& scene) {
  const double zoom = options.Zoom * 0.01;
  const ShapeRef first{object_, changing_.front()}, last{object_, changing_.back()};
  if (!scene.BeginDrawing()) return false;
  bool painted = true;
  for (const platform::PixelBox& box : boxes) {
    if (box.Left >= box.Right || box.Top >= box.Bottom) continue;
    // The lower layer's image is the base the listed shapes are painted on, so the box needs no
    // shape drawn before the first changing one.
    const std::vector<ListedShape> between = ListShapesAtBetween(index, doc, state, options, box, first, last);
    painted = painted && PaintScene(doc, state, between, {0, between.size()}, {0, below_->DrawnImage()}, zoom, box,
                                    scene, workers_, ViewCells(state, zoom));
    // Without shapes above, the box is already the full redraw's.
    if (!AnyShapeAtAfter(index, doc, state, options, box, last)) continue;
    std::unique_ptr<platform::VectorCanvas> region = scene.Region(box, box);
    if (!region || !region->BeginDrawing()) {
      painted = false;
      continue;
    }
    // Over blends the upper layer onto the box. Its antialiased edges may differ from a full
    // redraw, so these tiles are flagged composed for Settle.
    region->CompositeImage(above_->DrawnImage(), 0, 0, platform::ImageBlend::Over);
    region->EndDrawing();
    TakeRuns({box}, composed_);
  }
  scene.EndDrawing();
  return painted;
}

// The composed tiles, those side by side in a row as one box.
std::vector<platform::PixelBox> GestureLayers::ComposedBoxes() const {
  std::vector<platform::PixelBox> boxes;
  for (int32_t r = 0; r < rows_; ++r) {
    for (int32_t c = 0; c < columns_; ++c) {
      if (composed_[static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c)] == 0) continue;
      // Tiles scanned row by row merge when the last box has the same top and ends where this tile
      // starts.
      if (!boxes.empty() && boxes.back().Top == TileBox(c, r).Top && boxes.back().Right == TileBox(c, r).Left) {
        boxes.back().Right = TileBox(c, r).Right;
      } else {
        boxes.push_back(TileBox(c, r));
      }
    }
  }
  return boxes;
}

std::vector<platform::PixelBox> GestureLayers::Unfinished() const {
  std::vector<platform::PixelBox> boxes = ComposedBoxes();
  if (active_) boxes.insert(boxes.end(), waiting_.begin(), waiting_.end());
  return boxes;
}

bool GestureLayers::Settle(const Document& doc, const EditorState& state, const sVdOptions& options,
                           const ShapeIndex& index, platform::VectorCanvas& scene) {
  // With now true, every missing tile is painted here and the waiting boxes are composed before
  // the composed tiles are repainted.
  if (!CatchUp(doc, state, options, index, scene, true)) return false;
  if (!Unsettled()) return true;
  const double zoom = options.Zoom * 0.01;
  const ShapeRef first{object_, changing_.front()};
  const std::vector<platform::PixelBox> boxes = ComposedBoxes();
  std::fill(composed_.begin(), composed_.end(), 0);
  if (!scene.BeginDrawing()) return false;
  bool painted = true;
  for (const platform::PixelBox& box : boxes) {
    std::vector<ListedShape> rest;
    for (const ListedShape& shape : ListShapesAt(index, doc, state, options, box)) {
      // Every shape not before the first changing one, including those between and above, is
      // repainted over the lower layer; the upper layer is not used here.
      if (!(RefOf(shape) < first)) rest.push_back(shape);
    }
    painted = painted && PaintScene(doc, state, rest, {0, rest.size()}, {0, below_->DrawnImage()}, zoom, box, scene,
                                    workers_, ViewCells(state, zoom));
  }
  scene.EndDrawing();
  return painted;
}

}  // namespace drawlet
