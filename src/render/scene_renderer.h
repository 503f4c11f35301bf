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
#include "render/background_paint.h"
#include "render/background_scene.h"
#include "render/followed_selection.h"
#include "render/gesture_layers.h"
#include "render/kept_scenes.h"
#include "render/outline_layer.h"
#include "render/picture_beneath.h"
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
  Settle,         // nothing at all: a drag has ended or paused, and its composed pixels are put right
  View,           // only how the drawing is shown: the zoom, the view, the canvas size, the options
};

// Draws the main canvas as RedrawCanvas does, with the same pixels once settled, keeping images
// between redraws so that a change repaints only what it must. The shapes without the aids are
// kept as one image, with an index of every shape's painted box. Shapes noted as changed are
// repainted where they were and where they are, with every shape reaching in; a change of the
// selection repaints nothing but the aids. A drag repaints the boxes its shapes leave and enter:
// straight from the background while few shapes reach them, otherwise composed from gesture
// layers of the shapes below and above, which a settle puts right in drawing order. A pan at
// zoom 100 % moves the kept image, or the one being painted, and paints the strips it uncovers
// with what was not painted yet (on the painters when they paint full redraws). Anything else
// drops what is kept.
class SceneRenderer {
 public:
  SceneRenderer(platform::VectorCanvases& canvases, RenderWorkers& workers)
      : canvases_(canvases), workers_(workers), outlines_(canvases), layers_(canvases, workers), beneath_(canvases) {}

  // Returns the selected shapes of the current object, ascending, when the click test knows them
  // without a pass over every shape.
  std::optional<std::vector<int64_t>> Redraw(Document& doc, EditorState& state, const sVdOptions& options,
                                             platform::VectorCanvas& canvas, EditorView& view,
                                             const std::optional<Click>& click, CanvasChange change);

  // Notes that count shapes of an object from first on changed, or, with a negative count, that
  // all from first on changed, came or went (from 0 when the object was shown or hidden), for the
  // next redraw to repaint where they were and are.
  void NoteShapes(int64_t object, int64_t first, int64_t count = -1) { NoteShapes({object, first, count}); }
  void NoteShapes(const ChangedShapes& change);
  // Says that the next redraw changes the selection flags of none but the noted shapes, so the
  // selected shapes are followed through the notes rather than read from every shape.
  void NoteFlagsOnlyOfNotedShapes() { flagsOnlyOfNoted_ = true; }
  // The next frame draws a drawing that replaced the one shown (a load): while it is painted on
  // the painters, it fills in over the background rather than over the last picture.
  void NoteNewDrawing() { newDrawing_ = true; }

  // The selected shapes of an object, ascending, as the last frame found them and followed through
  // the changes noted since; read from every shape when not known.
  const std::vector<int64_t>& SelectedShapes(const Document& doc, int64_t object) {
    return selection_.Of(doc, object, std::nullopt);
  }

  // Whether a drag left composed pixels that a redraw with the Settle change puts right.
  bool Unsettled() const { return layers_.Unsettled(); }

  // Lets a full redraw of at least this many shapes paint on the painters, showing at once what
  // can be shown (the last image moved to the new view, or the background) and each piece as a
  // later redraw collects it, those nearest the focus first. The owner holds the painters while
  // it changes the drawing, the editor state or the options.
  void PaintInBackground(BackgroundPaint* painters, int64_t fromShapes);
  // Where the user looks, in canvas pixels: the mouse's last place on the canvas.
  void Focus(int32_t x, int32_t y) {
    focusX_ = x;
    focusY_ = y;
  }
  // Whether pieces are still being painted, the scene's or a drag's layers', which a redraw
  // without change collects.
  bool Painting() const { return painting_ != nullptr || layers_.Waiting() || outlines_.Painting(); }
  // Whether a redraw would show pieces not shown yet, and whether it would show them all.
  bool PiecesReady() const { return (painting_ && painting_->Ready()) || layers_.TilesCame() || outlines_.Ready(); }
  bool PaintingFinished() const {
    return (painting_ && painting_->Finished()) || layers_.TilesCame() || outlines_.Ready();
  }
  // Waits until the painters are done; a redraw then shows every piece.
  void WaitForPainting();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Bytes of the images kept between redraws.
  int64_t CachedBytes() const;

  // Tells the revision of the drawing the next redraws show (0: not known), for an undo, a redo or
  // a change of view back to a revision and view whose picture is kept to show it without
  // repainting.
  void SetRevision(uint64_t revision) { revision_ = revision; }
  // Names the scene as showing the revision, when it shows the drawing as it stands: nothing
  // noted since the last redraw, nothing left to settle.
  void Stamp(uint64_t revision);

 private:
  void DrawScene(const Document& doc, const EditorState& state, const sVdOptions& options, const SceneKey& key,
                 bool newDrawing);
  void StartPainting(const Document& doc, const EditorState& state, const sVdOptions& options, const SceneKey& key,
                     bool newDrawing);
  bool ShowPainting(Document& doc, EditorState& state, const sVdOptions& options, platform::VectorCanvas& canvas,
                    EditorView& view, const std::optional<Click>& click, CanvasChange change, const SceneKey& key,
                    ClickOutcome& outcome);
  void RetirePainting();
  void EndWithAids(const Document& doc, const EditorState& state, const sVdOptions& options,
                   platform::VectorCanvas& canvas, EditorView& view, const ClickOutcome& outcome, CanvasChange change);
  void PaintPieces(const Document& doc, const EditorState& state, const sVdOptions& options, const SceneKey& key,
                   std::unique_ptr<platform::VectorCanvas> image, const std::vector<platform::PixelBox>& boxes);
  const platform::VectorCanvas* SceneImage() const;
  bool PanScene(const Document& doc, const EditorState& state, const sVdOptions& options, const SceneKey& key);
  bool RepaintNoted(const Document& doc, const EditorState& state, const sVdOptions& options,
                    const SceneKey& key, bool repaint, bool& followed);
  // The scene it replaces is kept as the picture of the revisions it showed.
  void RestoreRevision(std::unique_ptr<platform::VectorCanvas> image, const SceneKey& key, bool panned);
  bool LeavesSceneAlone(const Document& doc, CanvasChange change, const SceneKey& key) const;
  // Whether the noted shapes are only those a settled drag's layers leave out.
  bool NotesLeaveLayersTrue() const;
  void NoteUnkept(uint64_t revision);
  void KeepUnkept(bool panned);
  bool Crowded(const Document& doc, const EditorState& state, const sVdOptions& options,
               const std::vector<platform::PixelBox>& boxes) const;
  bool PaintOnTop(const Document& doc, const EditorState& state, const sVdOptions& options,
                  const std::vector<platform::PixelBox>& boxes, ShapeRef first);
  bool RepaintChanging(const Document& doc, const EditorState& state, const sVdOptions& options,
                       const std::vector<int64_t>& changing);
  // What settling a drag's layers does with boxes whose tiles the painters have not brought yet:
  // leave them waiting, hand them to the next repaint of noted shapes, or paint the tiles here.
  // CarryAll hands every box the layers left wrong to that repaint, tiles or not.
  enum class MissingTiles { Wait, Carry, CarryAll, PaintHere };
  void SettleLayers(const Document& doc, const EditorState& state, const sVdOptions& options, bool keep,
                    MissingTiles missing);
  bool RepaintBoxes(const Document& doc, const EditorState& state, const sVdOptions& options,
                    std::vector<platform::PixelBox> boxes);
  bool RepaintBoxesOnPainters(const Document& doc, const EditorState& state, const sVdOptions& options,
                              const SceneKey& key, std::vector<platform::PixelBox> boxes);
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
  std::vector<ChangedShapes> noted_;
  // Boxes a drag's layers left wrong, repainted with the noted shapes.
  std::vector<platform::PixelBox> carried_;

  // The revision of the drawing as told, the one the kept image shows (0: not known), and the
  // images of earlier ones.
  uint64_t revision_ = 0;
  uint64_t sceneRevision_ = 0;
  KeptScenes earlier_;
  // Revisions the scene shows whose picture is not kept yet, the latest first: frames that left
  // the scene as it was left them.
  static constexpr size_t MaxUnkept = 256;
  std::vector<uint64_t> unkept_;

  // The scene being painted on the painters, and scenes given up whose tasks have not all ended.
  BackgroundPaint* painters_ = nullptr;
  int64_t backgroundShapes_ = 0;
  std::unique_ptr<BackgroundScene> painting_;
  std::vector<std::unique_ptr<BackgroundScene>> retired_;
  // While a pan gives up a painting: its image, which the pan moves, and the boxes of it not
  // painted yet.
  const platform::VectorCanvas* panFrom_ = nullptr;
  std::vector<platform::PixelBox> unpainted_;
  int32_t focusX_ = -1;
  int32_t focusY_ = -1;

  // The shapes the selection outline last went round, while nothing changed since; the outline
  // of many of them is kept as a layer.
  std::vector<int64_t> outlined_;
  bool outlinedKnown_ = false;
  SceneKey outlinedKey_;
  int64_t outlinedObject_ = -1;
  int64_t outlinedCurrent_ = -1;
  uint8_t outlinedShown_ = 0;
  OutlineLayer outlines_;
  FollowedSelection selection_;
  bool flagsOnlyOfNoted_ = false;
  bool newDrawing_ = false;

  // The layers of a drag under way.
  GestureLayers layers_;
  // What the picture showed where a press last painted a shape on top.
  PictureBeneath beneath_;
};

}  // namespace drawlet
