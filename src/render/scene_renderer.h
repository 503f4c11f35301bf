#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "document/editor_view.h"
#include "io/options.h"
#include "model/editor_state.h"
#include "model/records.h"
#include "platform/vector_canvas.h"
#include "render/render_workers.h"
#include "render/scene_click.h"
#include "render/scene_list.h"
#include "render/shape_index.h"

namespace drawlet {

// What may have changed in the drawing since the canvas was last drawn.
enum class CanvasChange : uint8_t {
  Anything,
  GestureShapes,  // only the current object's current and selected shapes, which a drag changes
  CurrentShape,   // only the current shape, which a panel control changed
  ViewOffset,     // only the view offset, which a pan moved
  Selection,      // nothing the shapes paint but what was noted: the current shape or object, the flags
};

// Draws the main canvas as RedrawCanvas does, with the same pixels, keeping images between
// redraws so that a change to a few shapes or to the view offset repaints only what it must.
// The shapes without the aids are kept as one image. While some shapes change, the shapes
// drawn before the first of them are kept as a layer too, and a redraw repaints only the boxes
// the changing shapes leave and enter: that layer, then every shape drawn after it that reaches
// in. A pan at zoom 100 % moves the kept image and paints the strips it uncovers. Shapes noted as
// changed are repainted where they were and where they are, with every shape reaching in, which
// an index of the painted boxes finds; a change of the selection repaints nothing but the aids.
// Anything the change does not name drops what is kept.
class SceneRenderer {
 public:
  SceneRenderer(platform::VectorCanvases& canvases, RenderWorkers& workers)
      : canvases_(canvases), workers_(workers) {}

  void Redraw(Document& doc, EditorState& state, const sVdOptions& options, platform::VectorCanvas& canvas,
              EditorView& view, const std::optional<Click>& click, CanvasChange change);

  // Notes that count shapes of an object from first on changed, or, with a negative count, that
  // all from first on changed, came or went (from 0 when the object was shown or hidden), for the
  // next redraw to repaint where they were and are.
  void NoteShapes(int64_t object, int64_t first, int64_t count = -1);

  // Bytes of the images kept between redraws.
  int64_t CachedBytes() const;

  // What a redraw's cache keys on besides the changing shapes.
  struct SceneKey {
    int32_t Width = 0;
    int32_t Height = 0;
    int64_t Zoom = 0;
    int64_t Background = 0;
    uint8_t ShowOnlySel = 0;
    int16_t OffsetX = 0;
    int16_t OffsetY = 0;
    int64_t OnlyShape = -1;  // the current shape while only it is shown
    int8_t HasShapes = 0;
    bool operator==(const SceneKey&) const = default;
  };

 private:
  void DrawScene(const Document& doc, const EditorState& state, const sVdOptions& options, const SceneKey& key);
  bool PanScene(const Document& doc, const EditorState& state, const sVdOptions& options, const SceneKey& key);
  bool StartEdit(const Document& doc, const EditorState& state, const sVdOptions& options, const SceneKey& key,
                 const std::vector<int64_t>& changing);
  bool RepaintEdit(const Document& doc, const EditorState& state, const sVdOptions& options);
  bool RepaintNoted(const Document& doc, const EditorState& state, const sVdOptions& options,
                    const SceneKey& key);
  bool RepaintChanging(const Document& doc, const EditorState& state, const sVdOptions& options,
                       const std::vector<int64_t>& changing);
  bool RepaintBoxes(const Document& doc, const EditorState& state, const sVdOptions& options,
                    std::vector<platform::PixelBox> boxes);
  std::vector<ListedShape> ShapesAt(const Document& doc, const EditorState& state, const sVdOptions& options,
                                    const platform::PixelBox& box) const;
  std::unique_ptr<platform::VectorCanvas> TakeImage(std::unique_ptr<platform::VectorCanvas> kept, int32_t w,
                                                    int32_t h);

  platform::VectorCanvases& canvases_;
  RenderWorkers& workers_;

  // The shapes without the aids as last drawn, and a spare image a pan draws into.
  std::unique_ptr<platform::VectorCanvas> scene_;
  std::unique_ptr<platform::VectorCanvas> spare_;
  bool sceneKept_ = false;
  SceneKey sceneKey_;
  // What the kept image shows of each object: its shape count, -1 for one not drawn.
  std::vector<int64_t> drawnObjects_;
  // The painted boxes of the drawing as the kept image shows it.
  ShapeIndex index_;
  // Shapes changed since the last redraw.
  struct Noted {
    int64_t Object = 0;
    int64_t First = 0;
    int64_t Count = -1;
  };
  std::vector<Noted> noted_;

  // While shapes change: the background with the shapes drawn before the first of them, and
  // the shapes from it on, with where the changing ones stand in that list.
  std::unique_ptr<platform::VectorCanvas> base_;
  std::vector<ListedShape> rest_;
  std::vector<size_t> changingAt_;
  bool editKept_ = false;
  int64_t editObject_ = -1;
  std::vector<int64_t> changing_;  // their shape indices in the current object, ascending
};

}  // namespace drawlet
