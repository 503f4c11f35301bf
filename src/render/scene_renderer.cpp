#include "render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "render/drawn_shapes.h"
#include "render/overlays.h"
#include "render/pixel_boxes.h"
#include "render/scene.h"
#include "render/scene_frame.h"

namespace drawlet {

namespace {

// Shapes reaching a repaint's boxes, at most this share of the shapes on the canvas, are painted
// straight from the background; more make a drag keep the shapes below it as a layer instead.
constexpr int64_t DirectShare = 30;

// The most boxes a pan paints apart before it repaints the whole canvas.
constexpr size_t MaxPanStrips = 48;

SceneKey KeyOf(const EditorState& state, const sVdOptions& options, const platform::VectorCanvas& canvas) {
  return {canvas.Width(),    canvas.Height(),   options.Zoom, options.BgColor, options.ShowOnlySel,
          state.ViewOffsetX, state.ViewOffsetY, options.ShowOnlySel != 0 ? state.CurrentShape : -1,
          state.HasShapes};
}

std::vector<int64_t> DrawnObjects(const Document& doc) {
  std::vector<int64_t> drawn;
  drawn.reserve(doc.Objects.size());
  for (const ObjectLayer& object : doc.Objects) {
    drawn.push_back(ObjectIsDrawn(object) ? static_cast<int64_t>(object.Shapes.size()) : -1);
  }
  return drawn;
}

ViewBox Shifted(const ViewBox& box, const EditorState& state) { return box.Moved(state.ViewOffsetX, state.ViewOffsetY); }

// Whether two views show the same scene, moved or zoomed.
bool ShowsSameScene(SceneKey a, const SceneKey& b) {
  if (a.Zoom <= 0 || b.Zoom <= 0) return false;
  a.OffsetX = b.OffsetX;
  a.OffsetY = b.OffsetY;
  a.Zoom = b.Zoom;
  a.Width = b.Width;
  a.Height = b.Height;
  return a == b;
}

// Whether a change may touch the selected shapes besides the current one: a creation drag shapes
// only the new shape, whatever else stays selected.
bool MovesSelected(const EditorState& state, CanvasChange change) {
  return change == CanvasChange::GestureShapes && state.CreateState == 0;
}

// The shapes of the current object that the change may touch, ascending: the current shape, and
// the selected ones when given.
std::vector<int64_t> MayChange(const Document& doc, const EditorState& state, const std::vector<int64_t>* selected) {
  std::vector<int64_t> shapes;
  if (!HasIndex(doc.Objects, state.CurrentObject)) return shapes;
  const std::vector<Shape>& all = doc.Objects[static_cast<size_t>(state.CurrentObject)].Shapes;
  if (selected != nullptr) {
    std::copy_if(selected->begin(), selected->end(), std::back_inserter(shapes),
                 [&](int64_t j) { return HasIndex(all, j); });
  }
  if (HasIndex(all, state.CurrentShape)) {
    const auto at = std::lower_bound(shapes.begin(), shapes.end(), state.CurrentShape);
    if (at == shapes.end() || *at != state.CurrentShape) shapes.insert(at, state.CurrentShape);
  }
  return shapes;
}

// Those of them the redraw paints.
std::vector<int64_t> Drawn(const Document& doc, const EditorState& state, const sVdOptions& options,
                           const std::vector<int64_t>& shapes) {
  std::vector<int64_t> drawn;
  if (shapes.empty() || state.HasShapes < 1 || !ObjectIsDrawn(doc.Objects[static_cast<size_t>(state.CurrentObject)])) {
    return drawn;
  }
  for (const int64_t j : shapes) {
    if (options.ShowOnlySel == 0 || j == state.CurrentShape) drawn.push_back(j);
  }
  return drawn;
}

std::vector<ListedShape> ShapesIn(const Document& doc, const EditorState& state, const sVdOptions& options,
                                  const platform::PixelBox& pixels) {
  if (state.HasShapes < 1) return {};
  return ListShapes(doc, state, options, AreaOfPixels(pixels, options.Zoom * 0.01));
}

int64_t BytesOf(const std::unique_ptr<platform::VectorCanvas>& image) {
  return image ? int64_t{image->Width()} * image->Height() * 4 : 0;
}

// The pixels a box of view units may touch at the zoom, cut to the canvas; all of them for a box
// without bounds.
platform::PixelBox PixelsOf(const ViewBox& box, double zoom, int32_t w, int32_t h) {
  if (box.Empty) return {};
  if (box.Unbounded) return {0, 0, w, h};
  auto cut = [](double v, int32_t limit) { return static_cast<int32_t>(std::clamp(v, 0.0, static_cast<double>(limit))); };
  return {cut(std::floor(box.MinX * zoom) - 1, w), cut(std::floor(box.MinY * zoom) - 1, h),
          cut(std::ceil(box.MaxX * zoom) + 2, w), cut(std::ceil(box.MaxY * zoom) + 2, h)};
}

// From this many outlined shapes on, their outline is painted on the painters; fewer are stroked
// within the frame (about 15 ms for 256 large shapes), so a drag's outline follows each move.
constexpr size_t BackgroundOutlines = 256;

// Whether an outline drawn in one view lies where it would be drawn in the other.
bool SameView(const SceneKey& a, const SceneKey& b) {
  return a.Width == b.Width && a.Height == b.Height && a.Zoom == b.Zoom && a.OffsetX == b.OffsetX &&
         a.OffsetY == b.OffsetY;
}

// Boxes that cover much of the canvas are cheaper painted as one.
void JoinWhenLarge(std::vector<platform::PixelBox>& boxes, int32_t w, int32_t h) {
  int64_t area = 0;
  for (const platform::PixelBox& box : boxes) area += int64_t{box.Right - box.Left} * (box.Bottom - box.Top);
  if (area * 2 >= int64_t{w} * h) boxes = {{0, 0, w, h}};
}

}  // namespace

std::optional<std::vector<int64_t>> SceneRenderer::Redraw(Document& doc, EditorState& state,
                                                          const sVdOptions& options, platform::VectorCanvas& canvas,
                                                          EditorView& view, const std::optional<Click>& click,
                                                          CanvasChange change) {
  // A click test or any change but these may select shapes the notes do not name.
  const bool flagsOnlyOfNoted = std::exchange(flagsOnlyOfNoted_, false);
  const bool newDrawing = std::exchange(newDrawing_, false);
  const bool flagsKept = change == CanvasChange::GestureShapes || change == CanvasChange::CurrentShape ||
                         change == CanvasChange::ViewOffset || change == CanvasChange::View ||
                         change == CanvasChange::Settle;
  if ((click && TakesClick(state)) || !(flagsOnlyOfNoted || flagsKept)) selection_.Forget();
  if (!SharesTarget(canvas)) {
    sceneKept_ = false;
    unkept_.clear();
    layers_.Drop();
    noted_.clear();
    index_.Clear();
    outlines_.Drop();
    outlinedKnown_ = false;
    RedrawCanvas(doc, state, options, canvas, view, click, workers_);
    return std::nullopt;
  }
  if (!canvas.BeginDrawing()) return std::nullopt;
  const SceneKey key = KeyOf(state, options, canvas);
  ClickOutcome shown;
  if (ShowPainting(doc, state, options, canvas, view, click, change, key, shown)) return shown.Selected;
  // The picture of the revision or the view being left is kept, for an undo, a redo, a zoom or a
  // pan back to it; of the views a pan passes through only the latest few, which would push the
  // others out. A picture kept of the revision now shown replaces the scene whole (an undo, a
  // redo, a zoom back): the scene it replaces is then kept as it is rather than copied. A frame
  // that leaves the scene as it is (a click, a pick in a list, their undo) makes it the picture of
  // the revision it leaves too, and the copy waits until a frame paints over it.
  const bool panned = change == CanvasChange::ViewOffset && !(sceneKey_ == key);
  const bool leaving =
      sceneRevision_ != revision_ || (change == CanvasChange::View && !(sceneKey_ == key)) || panned;
  // Taken now, so that a picture that cannot be handed out leaves the scene to be kept as any other.
  std::unique_ptr<platform::VectorCanvas> restoredImage =
      leaving ? earlier_.Take(revision_, key, canvases_) : nullptr;
  const bool restoring = restoredImage != nullptr;
  const bool keepPanned = panned && sceneRevision_ == revision_;
  if (sceneRevision_ != 0 && leaving && sceneKept_ && scene_) NoteUnkept(sceneRevision_);
  if (!unkept_.empty() && !restoring && !LeavesSceneAlone(doc, change, key)) KeepUnkept(keepPanned);
  const bool editing = change == CanvasChange::GestureShapes || change == CanvasChange::CurrentShape;
  // An undo or redo of a drag gives back its picture and, changing only the dragged shapes, leaves
  // its layers true for the next drag of them; other layers need not be put right first.
  const bool layersOutlast = restoring && NotesLeaveLayersTrue();
  if (layersOutlast) layers_.DistrustScene();
  if (restoring && !layersOutlast) layers_.Drop();
  // A drag's composed pixels are put right before anything else changes them; a pause, a release
  // and a click keep its layers, for the moves to come and for the next drag of the same shapes.
  if (layers_.Active() && !layersOutlast && (!editing || !noted_.empty())) {
    // Layers composed in another view (a pan or a zoom since) cannot be settled there.
    if (!(sceneKey_ == key)) sceneKept_ = false;
    // A frame that changes nothing the shapes paint may leave the boxes waiting for their tiles;
    // any other repaints them exactly, on the painters when many shapes reach them, rather than
    // keep the window waiting while their tiles are painted here.
    const bool still = (change == CanvasChange::Selection || change == CanvasChange::Settle) && noted_.empty();
    // Shapes that came or went, or traded places, stand at places the index learns only with the
    // notes: the layers' boxes cannot be laid in from it now, and are repainted with the noted shapes.
    const bool moved = std::any_of(noted_.begin(), noted_.end(),
                                   [](const ChangedShapes& noted) { return noted.Count < 0 || noted.Exchanged; });
    SettleLayers(doc, state, options, still,
                 moved ? MissingTiles::CarryAll : still ? MissingTiles::Wait : MissingTiles::Carry);
  }
  if (restoring) {
    RestoreRevision(std::move(restoredImage), key, keepPanned);
    panFrom_ = nullptr;
    unpainted_.clear();
  }
  // The index is in drawing units: a change of the view alone keeps it.
  bool indexed = false;
  if (change == CanvasChange::Anything || change == CanvasChange::View || !index_.Valid()) {
    sceneKept_ = restoring;
    if (restoring) drawnObjects_ = DrawnObjects(doc);
    layers_.Drop();
    carried_.clear();
    if (change != CanvasChange::View || !index_.Valid()) {
      noted_.clear();
      index_.Rebuild(doc);
      indexed = true;
    }
  }
  // The noted shapes are repainted where the kept image shows them and where they are now; the
  // click selection then finds them where they are.
  const bool viewKept = sceneKept_ && sceneKey_ == key;
  const bool panKept = sceneKept_ && change == CanvasChange::ViewOffset && SameButOffset(sceneKey_, key);
  bool followed = true;
  const bool notedKept =
      RepaintNoted(doc, state, options, key, !restoring, followed) && (viewKept || (panKept && noted_.empty()));
  noted_.clear();
  const bool objectsKept = DrawnObjects(doc) == drawnObjects_;
  if (!notedKept || !objectsKept) {
    sceneKept_ = false;
    layers_.Drop();
    // Some change was not named, or not in a form the index could follow.
    if (!indexed && (!followed || !objectsKept)) index_.Rebuild(doc);
  }
  // While a drag goes on the press has settled the flags, and the followed selection spares taking
  // the hit a pass over every shape.
  const std::vector<int64_t>* known = click && !TakesClick(state) && state.CreateState == 0
                                          ? &selection_.Of(doc, state.CurrentObject, std::nullopt)
                                          : nullptr;
  const ClickOutcome outcome = BeginFrame(doc, state, options, canvas, click, &index_, known);

  bool drawn = false;
  if (editing) {
    const std::vector<int64_t> moved =
        MayChange(doc, state,
                  MovesSelected(state, change) ? &selection_.Of(doc, state.CurrentObject, outcome.Selected) : nullptr);
    const std::vector<int64_t> changing = Drawn(doc, state, options, moved);
    drawn = viewKept && sceneKept_ && RepaintChanging(doc, state, options, changing);
    // Every shape the change may have moved is filed where it is, also those not drawn with
    // "Show only selected" and all of them when the whole scene is drawn.
    for (const int64_t j : moved) index_.RefileShape(doc, state.CurrentObject, j);
  } else {
    drawn = sceneKept_ && (viewKept || (change == CanvasChange::ViewOffset && PanScene(doc, state, options, key)));
  }
  if (!drawn) DrawScene(doc, state, options, key, newDrawing);
  canvas.ResetTransform();
  if (sceneKept_) {
    canvas.CompositeImage(SceneImage()->DrawnImage(), 0, 0, platform::ImageBlend::Replace);
  } else {
    const std::vector<ListedShape> shapes = ShapesIn(doc, state, options, {0, 0, canvas.Width(), canvas.Height()});
    PaintScene(doc, state, shapes, {0, shapes.size()}, {options.BgColor, {}}, options.Zoom * 0.01, {}, canvas,
               workers_, ViewCells(state, options.Zoom * 0.01));
  }
  EndWithAids(doc, state, options, canvas, view, outcome, change);
  sceneRevision_ = sceneKept_ && !layers_.Unsettled() && !painting_ ? revision_ : 0;
  panFrom_ = nullptr;
  unpainted_.clear();
  return outcome.Selected;
}

SceneRenderer::~SceneRenderer() {
  if (painters_ == nullptr) return;
  painters_->Cancel();
  painters_->Finish();
}

void SceneRenderer::PaintInBackground(BackgroundPaint* painters, int64_t fromShapes) {
  painters_ = painters;
  backgroundShapes_ = fromShapes;
}

void SceneRenderer::WaitForPainting() {
  if (painters_ != nullptr) painters_->Finish();
}

// While pieces are painted, a redraw that changes nothing shows those finished with the aids
// over them and the rest as they were; any other change gives the painting up. True when the
// redraw is done.
bool SceneRenderer::ShowPainting(Document& doc, EditorState& state, const sVdOptions& options,
                                 platform::VectorCanvas& canvas, EditorView& view, const std::optional<Click>& click,
                                 CanvasChange change, const SceneKey& key, ClickOutcome& outcome) {
  std::erase_if(retired_, [](const std::unique_ptr<BackgroundScene>& scene) { return !scene->Busy(); });
  if (!painting_) return false;
  if (painting_->Collect()) {
    scene_ = painting_->TakeImage();
    retired_.push_back(std::move(painting_));
    return false;
  }
  const bool still = (change == CanvasChange::Selection || change == CanvasChange::Settle ||
                      change == CanvasChange::ViewOffset) &&
                     noted_.empty() && sceneKey_ == key && !painting_->Failed();
  if (!still) {
    // A pan at 100 % moves what is painted, and the pieces not painted yet go with the strips it
    // uncovers.
    const bool pan = change == CanvasChange::ViewOffset && noted_.empty() && options.Zoom == 100 &&
                     SameButOffset(sceneKey_, key) && !painting_->Failed();
    if (pan) unpainted_ = painting_->Unfinished();
    RetirePainting();
    if (pan) {
      panFrom_ = &retired_.back()->Image();
      sceneKept_ = true;
    }
    return false;
  }
  outcome = BeginFrame(doc, state, options, canvas, click, &index_);
  canvas.ResetTransform();
  canvas.CompositeImage(painting_->Image().DrawnImage(), 0, 0, platform::ImageBlend::Replace);
  EndWithAids(doc, state, options, canvas, view, outcome, change);
  return true;
}

// Gives up the painting under way: its image, which pieces still being painted may yet write
// into, goes with it.
void SceneRenderer::RetirePainting() {
  if (!painting_) return;
  painters_->Cancel();
  retired_.push_back(std::move(painting_));
  sceneKept_ = false;
}

// The image the canvas shows the shapes from: the one being painted or the kept one.
const platform::VectorCanvas* SceneRenderer::SceneImage() const {
  if (painting_) return &painting_->Image();
  return scene_.get();
}

void SceneRenderer::Stamp(uint64_t revision) {
  revision_ = revision;
  if (noted_.empty() && sceneKept_ && !layers_.Unsettled()) sceneRevision_ = revision;
}

// Puts the picture taken of the revision now shown in place of the image; the noted shapes are
// then filed without repainting.
void SceneRenderer::RestoreRevision(std::unique_ptr<platform::VectorCanvas> image, const SceneKey& key,
                                    bool panned) {
  // Taken first, so that the picture kept now cannot push out the one taken.
  if (sceneKept_ && scene_) earlier_.Keep(unkept_, sceneKey_, std::move(scene_), panned);
  unkept_.clear();
  scene_ = std::move(image);
  sceneKept_ = true;
  sceneKey_ = key;
}

// Whether a frame paints nothing over the kept scene and does not replace it: a change of the
// selection alone, with nothing noted or left to settle, in the view the scene shows.
bool SceneRenderer::LeavesSceneAlone(const Document& doc, CanvasChange change, const SceneKey& key) const {
  return (change == CanvasChange::Selection || change == CanvasChange::Settle) && noted_.empty() &&
         carried_.empty() && !layers_.Active() && !painting_ && sceneKept_ && scene_ && sceneKey_ == key &&
         index_.Valid() && DrawnObjects(doc) == drawnObjects_;
}

void SceneRenderer::NoteUnkept(uint64_t revision) {
  std::erase(unkept_, revision);
  // The latest first: a picture a pan leaves is counted among the views of that revision.
  unkept_.insert(unkept_.begin(), revision);
  if (unkept_.size() > MaxUnkept) unkept_.resize(MaxUnkept);
}

// Keeps a copy of the scene as the picture of the revisions it shows that are not kept yet.
void SceneRenderer::KeepUnkept(bool panned) {
  if (sceneKept_ && scene_) {
    earlier_.Keep(unkept_, sceneKey_, KeptScenes::CopyOf(*scene_, canvases_), panned);
  }
  unkept_.clear();
}

bool SceneRenderer::NotesLeaveLayersTrue() const {
  return layers_.Active() && !layers_.Unsettled() && !noted_.empty() &&
         std::all_of(noted_.begin(), noted_.end(), [this](const ChangedShapes& noted) {
           return !noted.Exchanged && layers_.LeavesOut(noted.Object, noted.First, noted.Count);
         });
}

// Puts a drag's composed pixels right, and keeps its layers only when asked to. Boxes waiting for
// tiles the painters paint are composed first if their tiles have come; the others are dealt with
// as asked.
void SceneRenderer::SettleLayers(const Document& doc, const EditorState& state, const sVdOptions& options, bool keep,
                                 MissingTiles missing) {
  const bool paintHere = missing == MissingTiles::PaintHere;
  if (missing == MissingTiles::CarryAll) {
    if (sceneKept_) {
      for (const platform::PixelBox& box : layers_.Unfinished()) AddJoined(carried_, box);
    }
    layers_.Drop();
    return;
  }
  if (sceneKept_ && scene_ && !layers_.CatchUp(doc, state, options, index_, *scene_, paintHere)) sceneKept_ = false;
  if (sceneKept_ && layers_.Waiting()) {
    if (missing == MissingTiles::Carry) {
      for (const platform::PixelBox& box : layers_.Unfinished()) AddJoined(carried_, box);
      layers_.Drop();
    }
    return;
  }
  const bool settled = sceneKept_ && scene_ && layers_.Settle(doc, state, options, index_, *scene_);
  if (!settled) sceneKept_ = false;
  if (!settled || !keep) layers_.Drop();
}

void SceneRenderer::NoteShapes(const ChangedShapes& change) {
  // The outline painting reads the shapes, which are about to change.
  outlines_.Stop();
  outlinedKnown_ = false;
  beneath_.Forget();
  selection_.Note(change);
  noted_.push_back(change);
  noted_.back().First = std::max<int64_t>(change.First, 0);
}

// Repaints where the noted shapes were and are, and the boxes a drag's layers left wrong, and files
// the shapes anew; false when the kept image cannot show the change that way.
bool SceneRenderer::RepaintNoted(const Document& doc, const EditorState& state, const sVdOptions& options,
                                 const SceneKey& key, bool repaint, bool& followed) {
  std::vector<platform::PixelBox> boxes = std::move(carried_);
  carried_.clear();
  if (noted_.empty() && boxes.empty()) return true;
  const double zoom = options.Zoom * 0.01;
  const bool kept = sceneKept_ && sceneKey_ == key && options.ShowOnlySel == 0 && state.HasShapes >= 1;
  const bool carried = !boxes.empty();
  const auto firstObject = static_cast<size_t>(noted_.empty() ? 0 : std::max<int64_t>(noted_.front().Object, 0));
  const int64_t wasDrawnBefore = firstObject < drawnObjects_.size() ? drawnObjects_[firstObject] : -1;
  const auto notesOfObject = [this](int64_t object) {
    return std::count_if(noted_.begin(), noted_.end(), [&](const ChangedShapes& other) { return other.Object == object; });
  };
  for (const ChangedShapes& noted : noted_) {
    if (!HasIndex(doc.Objects, noted.Object)) return followed = false;
    const auto o = static_cast<size_t>(noted.Object);
    const ObjectLayer& now = doc.Objects[o];
    const int64_t wasDrawn = o < drawnObjects_.size() ? drawnObjects_[o] : -1;
    const int64_t isDrawn = ObjectIsDrawn(now) ? static_cast<int64_t>(now.Shapes.size()) : -1;
    // Changed shapes keep their places; shapes that came or went move every later one.
    if (noted.Count >= 0 && wasDrawn != isDrawn) return followed = false;
    const int64_t end = noted.Count >= 0 ? noted.First + noted.Count : std::max(wasDrawn, isDrawn);
    // Shapes that only moved along to other places paint as they did: only those that went or
    // came change pixels, though every later one is filed anew. Another note of the object may
    // name a later shape whose old box the filing would lose: then every later box is repainted.
    const bool movedAlong = noted.MovedAlong() && notesOfObject(noted.Object) == 1;
    // Two shapes that only traded places change the pixels both of them paint, and no other;
    // another note of the object may have changed them since, and then both are repainted whole.
    if (noted.Exchanged && noted.Count == 2 && end <= isDrawn && notesOfObject(noted.Object) == 1) {
      const auto a = static_cast<size_t>(noted.First);
      const platform::PixelBox both =
          platform::Common(PixelsOf(PaintedBox(now.Shapes[a], state), zoom, key.Width, key.Height),
                           PixelsOf(PaintedBox(now.Shapes[a + 1], state), zoom, key.Width, key.Height));
      if (!both.Empty()) AddJoined(boxes, both);
      for (int64_t j = noted.First; j < end; ++j) index_.RefileShape(doc, noted.Object, j);
      continue;
    }
    const int64_t wentEnd = movedAlong ? noted.First + noted.Went : end;
    const int64_t cameEnd = movedAlong ? noted.First + noted.Came : end;
    for (int64_t j = noted.First; j < std::min(wentEnd, wasDrawn); ++j) {
      AddJoined(boxes, PixelsOf(Shifted(index_.BoxOf({noted.Object, j}), state), zoom, key.Width, key.Height));
    }
    if (noted.MovedAlong()) {
      index_.Shift(doc, noted.Object, noted.First, noted.Went, noted.Came);
    } else if (noted.Count < 0) {
      index_.Refile(doc, noted.Object, noted.First);
    } else {
      for (int64_t j = noted.First; j < end; ++j) index_.RefileShape(doc, noted.Object, j);
    }
    for (int64_t j = noted.First; j < std::min(cameEnd, isDrawn); ++j) {
      AddJoined(boxes, PixelsOf(PaintedBox(now.Shapes[static_cast<size_t>(j)], state), zoom, key.Width, key.Height));
    }
    if (o < drawnObjects_.size()) drawnObjects_[o] = isDrawn;
  }
  if (!kept || !repaint) return kept;
  // Shapes added at the end of a drawn object, such as a creation press's, may lie on top.
  if (noted_.empty()) return RepaintBoxesOnPainters(doc, state, options, key, std::move(boxes));
  const ChangedShapes& only = noted_.front();
  const auto o = static_cast<size_t>(only.Object);
  const bool appended = !carried && noted_.size() == 1 && only.Count < 0 && o < drawnObjects_.size() && wasDrawnBefore >= 0 &&
                        only.First == wasDrawnBefore && drawnObjects_[o] > wasDrawnBefore;
  if (appended && PaintOnTop(doc, state, options, boxes, {only.Object, only.First})) return true;
  return RepaintBoxesOnPainters(doc, state, options, key, std::move(boxes));
}

// Repaints boxes of the kept image: on the painters, over a copy of it, when many shapes reach
// them, otherwise here.
bool SceneRenderer::RepaintBoxesOnPainters(const Document& doc, const EditorState& state, const sVdOptions& options,
                                           const SceneKey& key, std::vector<platform::PixelBox> boxes) {
  if (scene_ && painters_ != nullptr && index_.Count() >= backgroundShapes_ && Crowded(doc, state, options, boxes)) {
    std::unique_ptr<platform::VectorCanvas> image = canvases_.Create(key.Width, key.Height, 0);
    if (image && image->BeginDrawing()) {
      image->CompositeImage(scene_->DrawnImage(), 0, 0, platform::ImageBlend::Replace);
      image->EndDrawing();
      PaintPieces(doc, state, options, key, std::move(image), boxes);
      return true;
    }
  }
  return RepaintBoxes(doc, state, options, std::move(boxes));
}

// Whether more shapes reach the boxes than a frame can paint straight from the background.
bool SceneRenderer::Crowded(const Document& doc, const EditorState& state, const sVdOptions& options,
                            const std::vector<platform::PixelBox>& boxes) const {
  // Counted only until there are too many: a crowded box holds thousands.
  const int64_t tooMany = index_.Count() / DirectShare + 1;
  int64_t reaching = 0;
  for (const platform::PixelBox& box : boxes) {
    reaching += CountShapesAt(index_, doc, state, options, box, tooMany - reaching);
    if (reaching >= tooMany) return true;
  }
  return false;
}

// Paints the shapes from first on over the kept image in the boxes, when nothing drawn after them
// reaches there: what lies under them is then already the full redraw's. False, painting nothing,
// otherwise.
bool SceneRenderer::PaintOnTop(const Document& doc, const EditorState& state, const sVdOptions& options,
                               const std::vector<platform::PixelBox>& boxes, ShapeRef first) {
  // One box, so that no pixel is painted over twice.
  platform::PixelBox box = boxes.empty() ? platform::PixelBox{} : boxes.front();
  for (const platform::PixelBox& b : boxes) {
    box = {std::min(box.Left, b.Left), std::min(box.Top, b.Top), std::max(box.Right, b.Right),
           std::max(box.Bottom, b.Bottom)};
  }
  if (box.Left >= box.Right || box.Top >= box.Bottom) return true;
  std::vector<ListedShape> shapes = ListShapesAt(index_, doc, state, options, box);
  const auto top = std::find_if(shapes.begin(), shapes.end(),
                                [&](const ListedShape& s) { return !(ShapeRef{s.Object, s.Shape} < first); });
  if (std::any_of(top, shapes.end(), [&](const ListedShape& s) { return s.Object != first.Object; })) return false;
  shapes.erase(shapes.begin(), top);
  beneath_.Keep(*scene_, box, first, sceneKey_);
  if (!scene_->BeginDrawing()) return false;
  const double zoom = options.Zoom * 0.01;
  const bool painted = PaintScene(doc, state, shapes, {0, shapes.size()}, {0, {}, true}, zoom, box, *scene_, workers_,
                                  ViewCells(state, zoom));
  scene_->EndDrawing();
  if (painted) beneath_.Painted(*scene_);
  return painted;
}

// Repaints where the changing shapes were and are, filing them where they are: straight from the
// background while few shapes reach those boxes, otherwise composed from the gesture's layers;
// false when neither can.
bool SceneRenderer::RepaintChanging(const Document& doc, const EditorState& state, const sVdOptions& options,
                                    const std::vector<int64_t>& changing) {
  // The boxes of a drag before whose tiles have not all come: this drag's layers put them right
  // too (below, between and above its shapes lies the whole drawing), on the painters.
  std::vector<platform::PixelBox> carried;
  if (layers_.Active() && !layers_.Holds(state, changing)) {
    if (layers_.Waiting() && sceneKept_ && !changing.empty()) {
      carried = layers_.Unfinished();
      layers_.Drop();
    } else {
      SettleLayers(doc, state, options, false, MissingTiles::PaintHere);
    }
  }
  if (!sceneKept_) return false;
  if (changing.empty()) return true;
  // A repaint of noted shapes on the painters has the image now: the change is drawn afresh.
  if (!scene_) return false;
  const double zoom = options.Zoom * 0.01;
  const int32_t w = scene_->Width(), h = scene_->Height();
  const ObjectLayer& object = doc.Objects[static_cast<size_t>(state.CurrentObject)];
  std::vector<platform::PixelBox> boxes;
  // A shape a press painted on top, which its creation drag now changes, has the picture beneath it.
  PictureBeneath::Beneath beneath = beneath_.Take(*scene_, sceneKey_, {state.CurrentObject, changing.front()});
  if (layers_.Active() || changing.size() > 1) beneath.Pixels.reset();
  // Where the scene image may show the changing shapes, or not the full redraw yet.
  std::vector<platform::PixelBox> unsure = carried;
  for (const int64_t j : changing) {
    const platform::PixelBox was = PixelsOf(Shifted(index_.BoxOf({state.CurrentObject, j}), state), zoom, w, h);
    AddJoined(boxes, was);
    if (!beneath.Pixels || !(platform::Common(was, beneath.Box) == was)) unsure.push_back(was);
    AddJoined(boxes, PixelsOf(PaintedBox(object.Shapes[static_cast<size_t>(j)], state), zoom, w, h));
    index_.RefileShape(doc, state.CurrentObject, j);
  }
  for (const platform::PixelBox& box : carried) AddJoined(boxes, box);
  JoinWhenLarge(boxes, w, h);
  if (!layers_.Active()) {
    if (carried.empty() && !Crowded(doc, state, options, boxes)) {
      return RepaintBoxes(doc, state, options, std::move(boxes));
    }
    // In a large drawing the layers' tiles are painted on the painters, and the moves wait.
    const bool background = painters_ != nullptr && index_.Count() >= backgroundShapes_;
    if (!layers_.Start(state, options, changing, w, h, unsure, std::move(beneath), background ? painters_ : nullptr)) {
      return false;
    }
  }
  return layers_.Compose(doc, state, options, index_, boxes, *scene_);
}

// Repaints the boxes of the kept image from the background up with every shape reaching in.
bool SceneRenderer::RepaintBoxes(const Document& doc, const EditorState& state, const sVdOptions& options,
                                 std::vector<platform::PixelBox> boxes) {
  if (boxes.empty()) return true;
  const double zoom = options.Zoom * 0.01;
  JoinWhenLarge(boxes, scene_->Width(), scene_->Height());
  if (!scene_->BeginDrawing()) return false;
  bool painted = true;
  for (const platform::PixelBox& box : boxes) {
    const std::vector<ListedShape> shapes = ListShapesAt(index_, doc, state, options, box);
    painted = painted && PaintScene(doc, state, shapes, {0, shapes.size()}, {options.BgColor, {}}, zoom, box, *scene_,
                                    workers_, ViewCells(state, zoom));
  }
  scene_->EndDrawing();
  return painted;
}

int64_t SceneRenderer::CachedBytes() const {
  return BytesOf(scene_) + BytesOf(spare_) + layers_.Bytes() + earlier_.Bytes() + outlines_.Bytes();
}

// Draws the aids over the frame and ends it. The outline of many shapes is laid over from the
// kept layer, which is painted again (on the painters when they paint) after any change; a frame
// that changes nothing keeps it.
void SceneRenderer::EndWithAids(const Document& doc, const EditorState& state, const sVdOptions& options,
                                platform::VectorCanvas& canvas, EditorView& view, const ClickOutcome& outcome,
                                CanvasChange change) {
  const double zoom = options.Zoom * 0.01;
  canvas.ResetTransform();
  canvas.Scale(zoom, zoom);
  DrawAidsBelowOutline(doc, state, options, canvas);
  if (change != CanvasChange::Settle || !outlinedKnown_) {
    // A drag, a panel edit, a pan or a zoom moves shapes or the view but selects none: the same
    // shapes stay outlined, found without a pass over them.
    const bool selectionKept = outlinedKnown_ && !outcome.Tested &&
                               (change == CanvasChange::GestureShapes || change == CanvasChange::CurrentShape ||
                                change == CanvasChange::ViewOffset || change == CanvasChange::View) &&
                               state.CurrentObject == outlinedObject_ && state.CurrentShape == outlinedCurrent_ &&
                               options.ShowSelection == outlinedShown_;
    bool sameShapes = selectionKept;
    if (!selectionKept) {
      // Followed with the outline hidden too: the shape list marks the same shapes.
      const std::vector<int64_t>& selected = selection_.Of(doc, state.CurrentObject, outcome.Selected);
      std::vector<int64_t> outlined;
      if (ShowsOutline(doc, state, options)) outlined = OutlinedShapes(doc, state, options, &selected);
      sameShapes = outlinedKnown_ && outlined == outlined_;
      outlined_ = std::move(outlined);
    }
    const SceneKey key = KeyOf(state, options, canvas);
    // A change of the selection alone moves no shape: the same shapes outlined in the same view
    // keep their outline.
    const bool same = sameShapes && change == CanvasChange::Selection && key == outlinedKey_ &&
                      state.CurrentObject == outlinedObject_;
    // An outline of another view would show in the wrong place until the new one comes.
    if (outlined_.size() < LayeredOutlines || !SameView(key, outlinedKey_)) outlines_.Drop();
    outlinedKnown_ = true;
    outlinedKey_ = key;
    outlinedObject_ = state.CurrentObject;
    outlinedCurrent_ = state.CurrentShape;
    outlinedShown_ = options.ShowSelection;
    if (!same && outlined_.size() >= LayeredOutlines) {
      outlines_.Paint(doc, state, zoom, outlined_, canvas.Width(), canvas.Height(),
                      outlined_.size() >= BackgroundOutlines ? painters_ : nullptr);
    }
  }
  const platform::VectorCanvas* layer = outlined_.size() >= LayeredOutlines ? outlines_.Shown(painters_) : nullptr;
  if (layer != nullptr) {
    canvas.CompositeImage(layer->DrawnImage(), 0, 0, platform::ImageBlend::Over);
  } else if (!outlined_.empty() && (outlined_.size() < LayeredOutlines || outlines_.Failed())) {
    StrokeOutlines(doc, state, outlined_, canvas, [] { return true; });
  }
  DrawAidsAboveOutline(state, options, canvas);
  FinishFrame(canvas, view, outcome);
}

std::unique_ptr<platform::VectorCanvas> SceneRenderer::TakeImage(std::unique_ptr<platform::VectorCanvas> kept,
                                                                 int32_t w, int32_t h) {
  if (kept && kept->Width() == w && kept->Height() == h) return kept;
  kept.reset();
  return canvases_.Create(w, h, 0);
}

// Paints the shapes without the aids into the kept image, on the painters in a large drawing; it
// is not kept when it cannot be made.
void SceneRenderer::DrawScene(const Document& doc, const EditorState& state, const sVdOptions& options,
                              const SceneKey& key, bool newDrawing) {
  layers_.Drop();
  beneath_.Forget();
  if (painters_ != nullptr && index_.Count() >= backgroundShapes_) {
    StartPainting(doc, state, options, key, newDrawing);
    return;
  }
  scene_ = TakeImage(std::move(scene_), key.Width, key.Height);
  sceneKept_ = scene_ && scene_->BeginDrawing();
  if (!sceneKept_) return;
  const std::vector<ListedShape> shapes = ShapesIn(doc, state, options, {0, 0, key.Width, key.Height});
  PaintScene(doc, state, shapes, {0, shapes.size()}, {options.BgColor, {}}, options.Zoom * 0.01, {}, *scene_,
             workers_, ViewCells(state, options.Zoom * 0.01));
  scene_->EndDrawing();
  sceneKey_ = key;
  drawnObjects_ = DrawnObjects(doc);
}

// Starts painting the scene on the painters into a new image, which shows until then the last
// image moved to the new view when only the view changed, or else the background; a new drawing
// never shows the last one's pixels, which would mix with its own as they come.
void SceneRenderer::StartPainting(const Document& doc, const EditorState& state, const sVdOptions& options,
                                  const SceneKey& key, bool newDrawing) {
  std::unique_ptr<platform::VectorCanvas> image = canvases_.Create(key.Width, key.Height, 0);
  if (!image || !image->BeginDrawing()) {
    sceneKept_ = false;
    return;
  }
  image->Clear(options.BgColor);
  // The last image: the kept one, or that of a painting just given up.
  const platform::VectorCanvas* last = scene_ ? scene_.get() : retired_.empty() ? nullptr : &retired_.back()->Image();
  if (last != nullptr && !newDrawing && ShowsSameScene(sceneKey_, key)) {
    // A view unit at offset o and zoom z shows at pixel (u + o) * z.
    const double k = static_cast<double>(key.Zoom) / static_cast<double>(sceneKey_.Zoom);
    const double zoom = static_cast<double>(key.Zoom) * 0.01;
    image->MoveTo((key.OffsetX - sceneKey_.OffsetX) * zoom, (key.OffsetY - sceneKey_.OffsetY) * zoom);
    image->DrawImage(last->DrawnImage(), 255, last->Width() * k, last->Height() * k);
  }
  image->EndDrawing();
  PaintPieces(doc, state, options, key, std::move(image), {{0, 0, key.Width, key.Height}});
  drawnObjects_ = DrawnObjects(doc);
}

// Paints the boxes of the image on the painters, those nearest the focus first; the image shows
// from now on.
void SceneRenderer::PaintPieces(const Document& doc, const EditorState& state, const sVdOptions& options,
                                const SceneKey& key, std::unique_ptr<platform::VectorCanvas> image,
                                const std::vector<platform::PixelBox>& boxes) {
  std::vector<ScenePiece> pieces = ScenePieces(boxes, ViewCells(state, options.Zoom * 0.01));
  const int32_t fx = focusX_ >= 0 ? focusX_ : key.Width / 2, fy = focusY_ >= 0 ? focusY_ : key.Height / 2;
  auto distance = [&](const ScenePiece& p) {
    const int64_t dx = std::max({0, p.Box.Left - fx, fx - p.Box.Right});
    const int64_t dy = std::max({0, p.Box.Top - fy, fy - p.Box.Bottom});
    return dx * dx + dy * dy;
  };
  std::stable_sort(pieces.begin(), pieces.end(),
                   [&](const ScenePiece& a, const ScenePiece& b) { return distance(a) < distance(b); });
  painting_ = BackgroundScene::Start(*painters_, doc, state, options, index_, std::move(image), pieces);
  scene_.reset();
  sceneKept_ = true;
  sceneKey_ = key;
}

// Moves the kept image, or the one being painted, by the pan and paints only the strips it
// uncovers and what was not painted yet: on the painters when the drawing is large, the strips
// showing the background meanwhile.
bool SceneRenderer::PanScene(const Document& doc, const EditorState& state, const sVdOptions& options,
                             const SceneKey& key) {
  const platform::VectorCanvas* from = panFrom_ != nullptr ? panFrom_ : scene_.get();
  if (!sceneKept_ || options.Zoom != 100 || from == nullptr) return false;
  const int32_t w = key.Width, h = key.Height;
  const int32_t dx = key.OffsetX - sceneKey_.OffsetX, dy = key.OffsetY - sceneKey_.OffsetY;
  if (std::abs(dx) >= w || std::abs(dy) >= h) return false;
  // Not joined: the box around a column and a row of a slanting pan is the whole canvas.
  std::vector<platform::PixelBox> strips;
  auto add = [&](const platform::PixelBox& box) {
    if (box.Left < box.Right && box.Top < box.Bottom) strips.push_back(box);
  };
  for (const platform::PixelBox& box : RowsJoined(unpainted_)) {
    add({std::clamp(box.Left + dx, 0, w), std::clamp(box.Top + dy, 0, h), std::clamp(box.Right + dx, 0, w),
         std::clamp(box.Bottom + dy, 0, h)});
  }
  if (dx != 0) add(dx > 0 ? platform::PixelBox{0, 0, dx, h} : platform::PixelBox{w + dx, 0, w, h});
  if (dy != 0) add(dy > 0 ? platform::PixelBox{0, 0, w, dy} : platform::PixelBox{0, h + dy, w, h});
  // Strips a picture kept of an earlier view holds are copied from it, not painted.
  std::vector<std::pair<platform::PixelBox, PannedPicture>> kept;
  std::erase_if(strips, [&](const platform::PixelBox& strip) {
    const PannedPicture picture = earlier_.Covering(revision_, key, strip);
    if (picture.Image != nullptr) kept.emplace_back(strip, picture);
    return picture.Image != nullptr;
  });
  // Pans faster than the painting leave many pieces; past a few, the whole canvas is cheaper.
  if (strips.size() > MaxPanStrips) strips = {{0, 0, w, h}};
  const bool background = painters_ != nullptr && (panFrom_ != nullptr || index_.Count() >= backgroundShapes_);
  std::unique_ptr<platform::VectorCanvas> image =
      background ? canvases_.Create(w, h, 0) : TakeImage(std::move(spare_), w, h);
  if (!image || !image->BeginDrawing()) return false;
  if (background) image->Clear(options.BgColor);
  image->CompositeImage(from->DrawnImage(), dx, dy, platform::ImageBlend::Replace);
  for (const auto& [strip, picture] : kept) {
    std::unique_ptr<platform::VectorCanvas> region = image->Region(strip, strip);
    if (!region || !region->BeginDrawing()) {
      image->EndDrawing();
      return false;
    }
    region->CompositeImage(picture.Image->DrawnImage(), picture.X, picture.Y, platform::ImageBlend::Replace);
    region->EndDrawing();
  }
  if (background && strips.empty()) {
    // Nothing left to paint: the image is whole.
    image->EndDrawing();
    scene_ = std::move(image);
    sceneKey_ = key;
    return true;
  }
  if (background) {
    image->EndDrawing();
    PaintPieces(doc, state, options, key, std::move(image), strips);
    return true;
  }
  bool painted = true;
  for (const platform::PixelBox& strip : strips) {
    const std::vector<ListedShape> shapes = ShapesIn(doc, state, options, strip);
    painted = painted && PaintScene(doc, state, shapes, {0, shapes.size()}, {options.BgColor, {}}, 1, strip, *image,
                                    workers_, ViewCells(state, 1));
  }
  image->EndDrawing();
  spare_ = std::move(image);
  if (!painted) return false;
  std::swap(scene_, spare_);
  sceneKey_ = key;
  return true;
}

}  // namespace drawlet
