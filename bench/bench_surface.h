/*
 * Wraps a cairo vector canvas and a scene renderer as a tool canvas, so that tool events repaint
 * through the renderer. Redraw and Settle both end in Paint, which gives the renderer the undo
 * history's revision before each redraw and reads the drawn image so the benchmark keeps the work.
 * The session and the canvas are held by reference and must outlive the surface.
 */
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>

#include "document/history.h"
#include "document/session.h"
#include "platform/vector_canvas.h"
#include "render/scene_renderer.h"
#include "tools/tool_context.h"

namespace drawlet {

// The editor's main canvas without the window: the same cairo canvas, renderer and image handle.
class CairoSurface : public ToolCanvas {
 public:
  CairoSurface(Session& s, platform::VectorCanvas& canvas, platform::VectorCanvases& canvases)
      : s_(s), canvas_(canvas), renderer_(canvases, SharedRenderWorkers()) {}
  bool BeginDrawing() override { return canvas_.BeginDrawing(); }
  void EndDrawing() override { canvas_.EndDrawing(); }
  std::optional<std::vector<int64_t>> Redraw(int64_t x, int64_t y, CanvasChange change) override {
    return Paint(Click{x, y}, change);
  }
  void NoteShapes(int64_t object, int64_t first) override { renderer_.NoteShapes(object, first); }
  // A renderer with unsettled work gets a settle paint; otherwise only the current revision is
  // stamped and nothing is drawn.
  void Settle() override {
    if (renderer_.Unsettled()) {
      Paint(std::nullopt, CanvasChange::Settle);
    } else {
      renderer_.Stamp(Revision());
    }
  }

  std::optional<std::vector<int64_t>> Paint(const std::optional<Click>& click, CanvasChange change) {
    renderer_.SetRevision(Revision());
    std::optional<std::vector<int64_t>> selected = renderer_.Redraw(s_.Doc, s_.State, s_.Options, canvas_, s_.View, click, change);
    benchmark::DoNotOptimize(canvas_.DrawnImage());
    return selected;
  }
  SceneRenderer& Renderer() { return renderer_; }

 private:
  // Without an undo history the revision stays 0.
  uint64_t Revision() const { return s_.Undo != nullptr ? s_.Undo->Revision() : 0; }

  Session& s_;
  platform::VectorCanvas& canvas_;
  SceneRenderer renderer_;
};

}  // namespace drawlet
