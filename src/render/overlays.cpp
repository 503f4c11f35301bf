/*
 * Draws the editing aids over a scene: anchor boxes and control handles of the current shape, its
 * pivot dot, the dashed outline of the selected shapes, the grid and the camera border.
 * DrawOverlays runs them in that order, so the outline lies over the anchors and under the grid.
 * AppendSelectionOutline adds each shape's outline to the path and StrokeOutlines strokes them in
 * batches, straight on the canvas or, for many shapes, tile by tile on a transparent layer through
 * PaintOutlineLayer.
 */
#include "render/overlays.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "render/drawn_shapes.h"
#include "render/overlay_colors.h"
#include "render/path_chains.h"
#include "render/scene_list.h"
#include "render/shape_path.h"

namespace drawlet {

namespace {

// Sizes in view units, so the aids follow the zoom.
constexpr double AnchorHalf = 5;
constexpr double HandleRadius = 5;
constexpr double PivotRadius = 10;
constexpr double SelectionDash = 5;

// A square of side 2 * AnchorHalf, 10 units, centred on the point; it is only added to the path,
// and the caller fills it.
void AddAnchorBox(platform::VectorCanvas& canvas, PathPoint q) {
  canvas.AddBox(q.X - AnchorHalf, q.Y - AnchorHalf, 2 * AnchorHalf, 2 * AnchorHalf);
}

// Anchors of a complex shape as boxes; each control point as a dot joined to its anchor.
void DrawComplexAnchors(const Shape& s, int64_t ox, int64_t oy, platform::VectorCanvas& canvas) {
  const int64_t last = LastIndex(s.Points);
  for (int64_t k = 0; k <= last; ++k) {
    const PathPoint q = OffsetPoint(s, k, ox, oy);
    // Every third point is an anchor, filled alone; the point after it (k % 3 == 1) is a handle of
    // that anchor, and the point before the next anchor (k % 3 == 2) belongs to the next one.
    if (k % 3 == 0) {
      AddAnchorBox(canvas, q);
      canvas.SetColor(AnchorColor);
      canvas.Fill();
      continue;
    }
    int64_t anchor = k - 1;
    // Past the last point the handle wraps to anchor 0: with points 0 to 5, point 4 joins anchor 3
    // and point 5 joins anchor 0.
    if (k % 3 == 2) anchor = k + 1 > last ? 0 : k + 1;
    const PathPoint t = OffsetPoint(s, anchor, ox, oy);
    canvas.MoveTo(q.X, q.Y);
    canvas.LineTo(t.X, t.Y);
    canvas.SetColor(HandleLineColor);
    canvas.Stroke(1, false);
    canvas.AddCircle(q.X, q.Y, HandleRadius);
    canvas.SetColor(HandleColor);
    canvas.Fill();
  }
}

void DrawPointAnchors(const Shape& s, int64_t ox, int64_t oy, platform::VectorCanvas& canvas) {
  // All boxes go into one path and are filled once.
  for (int64_t k = 0; k <= LastIndex(s.Points); ++k) AddAnchorBox(canvas, OffsetPoint(s, k, ox, oy));
  canvas.SetColor(AnchorColor);
  canvas.Fill();
}

void DrawPivot(const EditorState& state, const Shape& s, platform::VectorCanvas& canvas) {
  // Summed in 64 bits from the view offset, the shape's position, its pivot and CX/CY.
  const int64_t x = int64_t{state.ViewOffsetX} + s.X + s.PivotX + s.CX;
  const int64_t y = int64_t{state.ViewOffsetY} + s.Y + s.PivotY + s.CY;
  canvas.AddCircle(static_cast<double>(x), static_cast<double>(y), PivotRadius);
  canvas.SetColor(PivotColor);
  canvas.Fill();
}

void AppendSelectionOutline(const Document& doc, const EditorState& state, int64_t index,
                            platform::VectorCanvas& canvas) {
  // No bounds check here: StrokeOutlines checks the object and the shape index before each call.
  // Only a path is added; the caller strokes it.
  const Shape& s = doc.Objects[static_cast<size_t>(state.CurrentObject)].Shapes[static_cast<size_t>(index)];
  if (!ShapeHasFigure(s)) return;
  const int64_t ox = ViewOriginX(state, s);
  const int64_t oy = ViewOriginY(state, s);
  const PathPoint q = OffsetPoint(s, 0, ox, oy);
  switch (s.Type) {
    case TypeComplex:
    case TypeCurve:
      canvas.MoveTo(q.X, q.Y);
      AppendComplexChain(s, ox, oy, canvas);
      break;
    case TypeText:
      // Measured in the shape's own font, so the box fits this text whatever was drawn last.
      canvas.SetFont(s.Font, s.W);
      canvas.AddBox(q.X, q.Y, std::nearbyint(canvas.MeasureTextWidth(s.Text)),
                    std::nearbyint(canvas.MeasureTextHeight(s.Text)));
      break;
    case TypeImage:
      canvas.AddBox(q.X, q.Y, s.W, s.H);
      break;
    default:
      AppendShapePath(doc, state, state.CurrentObject, index, canvas);
      break;
  }
}

// Outlines stroked together: cairo strokes one path as one figure, whose crossings grow as the
// square of its outlines, so thousands of selected shapes are stroked a few dozen at a time.
constexpr size_t OutlinesPerStroke = 32;

const ObjectLayer* OutlinedObject(const Document& doc, const EditorState& state) {
  // Null when there is no current shape (a negative index), an index is out of range or the object
  // is not drawn; the current shape's aids and the outline both hang on this.
  if (state.CurrentShape < 0 || !HasIndex(doc.Objects, state.CurrentObject)) return nullptr;
  const ObjectLayer& object = doc.Objects[static_cast<size_t>(state.CurrentObject)];
  if (!ObjectIsDrawn(object) || !HasIndex(object.Shapes, state.CurrentShape)) return nullptr;
  return &object;
}

void DrawCurrentShapeAids(const Document& doc, const EditorState& state, const sVdOptions& options,
                          platform::VectorCanvas& canvas) {
  const ObjectLayer* object = OutlinedObject(doc, state);
  if (object == nullptr) return;
  const Shape& s = object->Shapes[static_cast<size_t>(state.CurrentShape)];
  // HideAncre hides only the anchors and handles; the pivot is drawn either way. A complex shape
  // shows its handles, other shapes with a figure plain anchor boxes.
  if (options.HideAncre == 0) {
    const int64_t ox = ViewOriginX(state, s);
    const int64_t oy = ViewOriginY(state, s);
    if (s.Type == TypeComplex) {
      DrawComplexAnchors(s, ox, oy, canvas);
    } else if (ShapeHasFigure(s)) {
      DrawPointAnchors(s, ox, oy, canvas);
    }
  }
  DrawPivot(state, s, canvas);
}

// The tiles of a layer, cut as a full redraw cuts the canvas.
std::vector<ScenePiece> LayerPieces(const EditorState& state, double zoom, const platform::VectorCanvas& layer) {
  return ColumnPieces({{0, 0, layer.Width(), layer.Height()}}, layer.Height(), ViewTiles(state, zoom));
}

// Lines every GridH down and every GridW across, from the document origin over the camera's
// size; a spacing of 0 or less draws no lines in its direction.
void DrawGrid(const EditorState& state, const sVdOptions& options, platform::VectorCanvas& canvas) {
  const int64_t vx = state.ViewOffsetX;
  const int64_t vy = state.ViewOffsetY;
  bool anyLine = false;
  if (options.GridH > 0) {
    // Integer division: CameraH 100 with GridH 30 gives rows 3, so lines lie at 0, 30, 60 and 90
    // below the offset, none at 100.
    const int64_t rows = options.CameraH / options.GridH;
    for (int64_t r = 0; r <= rows; ++r) {
      const auto y = static_cast<double>(vy + r * options.GridH);
      canvas.MoveTo(static_cast<double>(vx), y);
      canvas.LineTo(static_cast<double>(vx + options.CameraW), y);
      anyLine = true;
    }
  }
  if (options.GridW > 0) {
    const int64_t columns = options.CameraW / options.GridW;
    for (int64_t c = 0; c <= columns; ++c) {
      const auto x = static_cast<double>(vx + c * options.GridW);
      canvas.MoveTo(x, static_cast<double>(vy));
      canvas.LineTo(x, static_cast<double>(vy + options.CameraH));
      anyLine = true;
    }
  }
  // All lines are stroked at once; with none, the colour and stroke are skipped.
  if (!anyLine) return;
  canvas.SetColor(options.GridColor);
  canvas.Stroke(1, false);
}

void DrawCameraBorder(const EditorState& state, const sVdOptions& options, platform::VectorCanvas& canvas) {
  canvas.AddBox(static_cast<double>(int64_t{state.ViewOffsetX} + options.CameraX),
                static_cast<double>(int64_t{state.ViewOffsetY} + options.CameraY), options.CameraW, options.CameraH);
  canvas.SetColor(CameraBorderColor);
  canvas.Stroke(2, false);
}

}  // namespace

bool ShowsOutline(const Document& doc, const EditorState& state, const sVdOptions& options) {
  return OutlinedObject(doc, state) != nullptr && options.ShowSelection != 0;
}

std::vector<int64_t> OutlinedShapes(const Document& doc, const EditorState& state, const sVdOptions& options,
                                    const std::vector<int64_t>* selected) {
  std::vector<int64_t> shapes;
  const ObjectLayer* object = OutlinedObject(doc, state);
  if (object == nullptr || options.ShowSelection == 0) return shapes;
  // Without a list every shape is scanned, so the result comes out ascending.
  if (selected == nullptr) {
    for (int64_t j = 0; j <= LastIndex(object->Shapes); ++j) {
      if (object->Shapes[static_cast<size_t>(j)].Selected == 1 || j == state.CurrentShape) shapes.push_back(j);
    }
    return shapes;
  }
  // The current shape in its place among the selected ones, as the pass would find it.
  shapes.reserve(selected->size() + 1);
  // Needs selected ascending. With {2, 5, 9}, current 6 gives {2, 5, 6, 9}; current 5 is found in
  // place and not added twice.
  const auto at = std::lower_bound(selected->begin(), selected->end(), state.CurrentShape);
  shapes.insert(shapes.end(), selected->begin(), at);
  if (at == selected->end() || *at != state.CurrentShape) shapes.push_back(state.CurrentShape);
  shapes.insert(shapes.end(), at, selected->end());
  return shapes;
}

void DrawAidsBelowOutline(const Document& doc, const EditorState& state, const sVdOptions& options,
                          platform::VectorCanvas& canvas) {
  DrawCurrentShapeAids(doc, state, options, canvas);
}

void DrawAidsAboveOutline(const EditorState& state, const sVdOptions& options, platform::VectorCanvas& canvas) {
  if (options.ShowGrid == 1) DrawGrid(state, options, canvas);
  if (options.ShowCameraBorder != 0) DrawCameraBorder(state, options, canvas);
}

bool StrokeOutlines(const Document& doc, const EditorState& state, const std::vector<int64_t>& shapes,
                    platform::VectorCanvas& canvas, const CarryOn& goOn) {
  size_t pending = 0;
  for (const int64_t j : shapes) {
    // goOn is asked only before a batch starts, so a stop never leaves appended outlines
    // unstroked; batches stroked before it stay on the canvas.
    if (pending == 0 && !goOn()) return false;
    if (!HasIndex(doc.Objects, state.CurrentObject) ||
        !HasIndex(doc.Objects[static_cast<size_t>(state.CurrentObject)].Shapes, j)) {
      continue;
    }
    AppendSelectionOutline(doc, state, j, canvas);
    // With 70 shapes, strokes fall after the 32nd and 64th, and the last 6 are stroked below.
    if (++pending < OutlinesPerStroke) continue;
    canvas.SetColor(SelectionColor);
    canvas.StrokeFineDashed(1, SelectionDash);
    pending = 0;
  }
  // Strokes the remainder, an empty path when the count divides evenly.
  canvas.SetColor(SelectionColor);
  canvas.StrokeFineDashed(1, SelectionDash);
  return true;
}

bool PaintOutlineLayer(const Document& doc, const EditorState& state, const std::vector<int64_t>& shapes,
                       double zoom, platform::VectorCanvas& layer) {
  for (const ScenePiece& piece : LayerPieces(state, zoom, layer)) {
    const std::unique_ptr<platform::VectorCanvas> tile = layer.Region(piece.Box, piece.Frame);
    // Tiles painted before a failure stay painted.
    if (!tile || !tile->BeginDrawing()) return false;
    // The scale maps the outlines' view units onto the tile's pixels; StrokeOutlines' result is
    // ignored since this goOn never stops.
    tile->Scale(zoom, zoom);
    StrokeOutlines(doc, state, shapes, *tile, [] { return true; });
    tile->EndDrawing();
  }
  return true;
}

void DrawOverlays(const Document& doc, const EditorState& state, const sVdOptions& options,
                  platform::VectorCanvas& canvas, const std::vector<int64_t>* selected) {
  DrawAidsBelowOutline(doc, state, options, canvas);
  const std::vector<int64_t> shapes = OutlinedShapes(doc, state, options, selected);
  if (!shapes.empty()) {
    // Below LayeredOutlines shapes, or when the canvas gives no layer, the outline is stroked
    // straight on the canvas.
    std::unique_ptr<platform::VectorCanvas> layer = shapes.size() >= LayeredOutlines ? canvas.Layer() : nullptr;
    // Zoom is a percentage, 150 giving 1.5; a layer that fails partway is dropped and the outline
    // stroked on the canvas instead.
    if (layer && PaintOutlineLayer(doc, state, shapes, options.Zoom * 0.01, *layer)) {
      // Over lets the scene show through the layer's transparent pixels.
      canvas.CompositeImage(layer->DrawnImage(), 0, 0, platform::ImageBlend::Over);
    } else {
      StrokeOutlines(doc, state, shapes, canvas, [] { return true; });
    }
  }
  DrawAidsAboveOutline(state, options, canvas);
}

}  // namespace drawlet
