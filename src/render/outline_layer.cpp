#include "render/outline_layer.h"

#include <exception>
#include <utility>

#include "render/overlays.h"
#include "render/scene_list.h"

namespace drawlet {

namespace {

int64_t CanvasBytes(const platform::VectorCanvas* canvas) {
  return canvas == nullptr ? 0 : int64_t{canvas->Width()} * canvas->Height() * 4;
}

}  // namespace

void OutlineLayer::Paint(const Document& doc, const EditorState& state, double zoom, std::vector<int64_t> shapes,
                         int32_t width, int32_t height, BackgroundPaint* painters) {
  const std::vector<ScenePiece> pieces =
      ColumnPieces({{0, 0, width, height}}, height, ViewTiles(state, zoom));
  // A painting none of whose tiles has begun takes the new outline over, with its image and
  // queued tasks: the moves of a drag made while the painters are busy elsewhere would otherwise
  // each leave a canvas-sized image waiting for them.
  if (job_ && painters != nullptr && !job_->Begun.load(std::memory_order_acquire) && SameTiles(*job_, pieces)) {
    job_->State = state;
    job_->Zoom = zoom;
    job_->Shapes = std::move(shapes);
    return;
  }
  Stop();
  failed_ = false;
  if (painters == nullptr) {
    PaintAtOnce(doc, state, zoom, shapes, width, height);
    return;
  }
  std::unique_ptr<platform::VectorCanvas> image = canvases_.Create(width, height, 0);
  if (!image) {
    failed_ = true;
    return;
  }
  auto job = std::make_unique<Job>();
  job->Doc = &doc;
  job->State = state;
  job->Zoom = zoom;
  job->Shapes = std::move(shapes);
  job->Image = std::move(image);
  for (const ScenePiece& piece : pieces) {
    auto tile = std::make_unique<Tile>();
    tile->Box = piece.Box;
    tile->Frame = piece.Frame;
    tile->Target = job->Image->Region(piece.Box, piece.Frame, true);
    if (!tile->Target) {
      failed_ = true;
      return;
    }
    job->Tiles.push_back(std::move(tile));
  }
  job_ = std::move(job);
  Queue(*job_, *painters);
}

// Drawn into the outline shown, cleared, so that each move of a drag does not make a new image.
void OutlineLayer::PaintAtOnce(const Document& doc, const EditorState& state, double zoom,
                               const std::vector<int64_t>& shapes, int32_t width, int32_t height) {
  std::unique_ptr<platform::VectorCanvas> image = std::move(shown_);
  if (image && (image->Width() != width || image->Height() != height)) image.reset();
  if (image && image->BeginDrawing()) {
    image->Clear(0);
    image->EndDrawing();
  } else {
    image = canvases_.Create(width, height, 0);
  }
  failed_ = !image || !PaintOutlineLayer(doc, state, shapes, zoom, *image);
  if (!failed_) shown_ = std::move(image);
}

void OutlineLayer::Queue(Job& job, BackgroundPaint& painters) {
  std::vector<BackgroundPaint::Task> tasks;
  for (const std::unique_ptr<Tile>& tile : job.Tiles) {
    if (tile->Done.load(std::memory_order_acquire)) continue;
    tasks.push_back([at = &job, tile = tile.get(), ticket = std::make_shared<PaintTicket>(job.Outstanding)](
                        const CarryOn& carryOn) { PaintTile(*at, *tile, carryOn); });
  }
  painters.Add(std::move(tasks));
}

void OutlineLayer::PaintTile(Job& job, Tile& tile, const CarryOn& carryOn) {
  // Asked after a hold too: the owner may have given the painting up while it held the painters.
  const CarryOn goOn = [&] { return carryOn() && !job.Stopped.load(std::memory_order_acquire); };
  if (!goOn()) return;
  // Past the hold: from here on the owner no longer hands this painting a newer outline.
  job.Begun.store(true, std::memory_order_release);
  try {
    if (!tile.Target->BeginDrawing()) {
      job.Failed.store(true, std::memory_order_release);
      return;
    }
    // A tile dropped halfway starts again from nothing.
    tile.Target->Clear(0);
    tile.Target->Scale(job.Zoom, job.Zoom);
    const bool painted = StrokeOutlines(*job.Doc, job.State, job.Shapes, *tile.Target, goOn);
    tile.Target->EndDrawing();
    if (painted) tile.Done.store(true, std::memory_order_release);
  } catch (const std::exception&) {
    job.Failed.store(true, std::memory_order_release);
  }
}

bool OutlineLayer::SameTiles(const Job& job, const std::vector<ScenePiece>& pieces) {
  if (job.Tiles.size() != pieces.size()) return false;
  for (size_t k = 0; k < pieces.size(); ++k) {
    if (!(job.Tiles[k]->Box == pieces[k].Box) || !(job.Tiles[k]->Frame == pieces[k].Frame)) return false;
  }
  return true;
}

bool OutlineLayer::AllDone(const Job& job) {
  for (const std::unique_ptr<Tile>& tile : job.Tiles) {
    if (!tile->Done.load(std::memory_order_acquire)) return false;
  }
  return true;
}

const platform::VectorCanvas* OutlineLayer::Shown(BackgroundPaint* painters) {
  std::erase_if(retired_, [](const std::unique_ptr<Job>& job) { return job->Outstanding.load() == 0; });
  if (job_ && job_->Failed.load(std::memory_order_acquire)) {
    failed_ = true;
    Stop();
  } else if (job_ && AllDone(*job_)) {
    // Letting the tiles' targets go puts their pixels into the image.
    job_->Tiles.clear();
    shown_ = std::move(job_->Image);
    job_.reset();
  } else if (job_ && painters != nullptr && job_->Outstanding.load(std::memory_order_acquire) == 0) {
    Queue(*job_, *painters);
  }
  return failed_ ? nullptr : shown_.get();
}

bool OutlineLayer::Ready() const {
  return job_ && (job_->Failed.load(std::memory_order_acquire) || AllDone(*job_) ||
                  job_->Outstanding.load(std::memory_order_acquire) == 0);
}

void OutlineLayer::Stop() {
  if (!job_) return;
  job_->Stopped.store(true, std::memory_order_release);
  Retire();
}

void OutlineLayer::Retire() {
  if (job_->Outstanding.load(std::memory_order_acquire) > 0) retired_.push_back(std::move(job_));
  job_.reset();
}

void OutlineLayer::Drop() {
  Stop();
  shown_.reset();
  failed_ = false;
}

int64_t OutlineLayer::JobBytes(const Job& job) {
  int64_t bytes = CanvasBytes(job.Image.get());
  for (const std::unique_ptr<Tile>& tile : job.Tiles) {
    bytes += int64_t{tile->Frame.Right - tile->Frame.Left} * (tile->Frame.Bottom - tile->Frame.Top) * 4;
  }
  return bytes;
}

int64_t OutlineLayer::Bytes() const {
  int64_t bytes = CanvasBytes(shown_.get()) + (job_ ? JobBytes(*job_) : 0);
  for (const std::unique_ptr<Job>& job : retired_) bytes += JobBytes(*job);
  return bytes;
}

}  // namespace drawlet
