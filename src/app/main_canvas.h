#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "render/scene_renderer.h"
#include "tools/tool_context.h"

namespace drawlet {

struct App;

// Repaints the main canvas, sized to control 0, from the drawing, making the click selection when
// the redraw carries a click; change says what changed since the last redraw. A canvas that
// cannot be made keeps showing its last image.
// Returns what the click test knows of the current object's selection (see ToolCanvas::Redraw).
std::optional<std::vector<int64_t>> RedrawMainCanvas(App& app, const std::optional<Click>& click, CanvasChange change);
// Puts right the pixels a drag or a panel edit composed, when some are left.
void SettleMainCanvas(App& app);

// The main canvas as the canvas tools draw on it.
class MainCanvasSurface : public ToolCanvas {
 public:
  explicit MainCanvasSurface(App& app) : app_(app) {}
  bool BeginDrawing() override;
  void EndDrawing() override;
  std::optional<std::vector<int64_t>> Redraw(int64_t x, int64_t y, CanvasChange change) override {
    return RedrawMainCanvas(app_, Click{x, y}, change);
  }
  void NoteShapes(int64_t object, int64_t first) override;
  void Settle() override { SettleMainCanvas(app_); }

 private:
  App& app_;
};

}  // namespace drawlet
