#pragma once

#include <cstdint>
#include <vector>

#include "io/options.h"
#include "model/editor_state.h"
#include "model/records.h"
#include "platform/vector_canvas.h"
#include "render/background_paint.h"
#include "render/drawn_shapes.h"
#include "render/render_workers.h"
#include "render/shape_bounds.h"
#include "render/shape_index.h"

namespace drawlet {

// A shape a redraw paints, with the box of all it paints.
struct ListedShape {
  int64_t Object = 0;
  int64_t Shape = 0;
  ViewBox Box;
};

// Calls visit(object, shape, record) for every shape a redraw paints, in drawing order: those of
// the shown objects, only the current shape's index of each with ShowOnlySel.
template <typename Visit>
void ForEachDrawnShape(const Document& doc, const EditorState& state, const sVdOptions& options, Visit visit) {
  for (int64_t i = 0; i <= LastIndex(doc.Objects); ++i) {
    const ObjectLayer& object = doc.Objects[static_cast<size_t>(i)];
    if (!ObjectIsDrawn(object)) continue;
    for (int64_t j = 0; j <= LastIndex(object.Shapes); ++j) {
      if (options.ShowOnlySel == 0 || j == state.CurrentShape) visit(i, j, object.Shapes[static_cast<size_t>(j)]);
    }
  }
}

// The shapes a redraw paints, in drawing order: those of the shown objects (only the current
// shape's index with ShowOnlySel), less those that paint nothing inside area.
std::vector<ListedShape> ListShapes(const Document& doc, const EditorState& state, const sVdOptions& options,
                                    const ViewBox& area);

// Whether a shape the index files is one a redraw paints: of a shown object, and the current
// shape's index with ShowOnlySel.
bool IsDrawnRef(const ShapeRef& ref, const Document& doc, const EditorState& state, const sVdOptions& options);

// The shapes a redraw paints that reach into a box of pixels, as the index files them, in
// drawing order.
std::vector<ListedShape> ListShapesAt(const ShapeIndex& index, const Document& doc, const EditorState& state,
                                      const sVdOptions& options, const platform::PixelBox& box);

// How many of those shapes there are, counted up to enough at most.
int64_t CountShapesAt(const ShapeIndex& index, const Document& doc, const EditorState& state,
                      const sVdOptions& options, const platform::PixelBox& box, int64_t enough);

// Those of them from first to last in drawing order, both of one object: a short run of places is
// looked at shape by shape rather than listing every shape of the box.
std::vector<ListedShape> ListShapesAtBetween(const ShapeIndex& index, const Document& doc, const EditorState& state,
                                             const sVdOptions& options, const platform::PixelBox& box,
                                             ShapeRef first, ShapeRef last);

// Whether one of them is drawn after the shape.
bool AnyShapeAtAfter(const ShapeIndex& index, const Document& doc, const EditorState& state,
                     const sVdOptions& options, const platform::PixelBox& box, ShapeRef after);

// Whether one of them is drawn from the shape on, leaving out the shapes of its object that skip
// names (ascending indices).
bool AnyShapeAtFrom(const ShapeIndex& index, const Document& doc, const EditorState& state,
                    const sVdOptions& options, const platform::PixelBox& box, ShapeRef from,
                    const std::vector<int64_t>& skip);

// The part of the view that a box of pixels shows at the zoom, with a pixel around it for the
// antialiased edges; nothing at a zoom that shows nothing.
ViewBox AreaOfPixels(const platform::PixelBox& pixels, double zoom);

// A run of listed shapes, from First up to but not including Last.
struct ShapeRun {
  size_t First = 0;
  size_t Last = 0;
};

// Paints the run's shapes that reach into area, each between its back and its front effects,
// in the canvas's current transform; with carryOn, asks it before each shape and stops when it
// says no. False when stopped.
bool PaintRun(const Document& doc, const EditorState& state, const std::vector<ListedShape>& shapes, ShapeRun run,
              const ViewBox& area, platform::VectorCanvas& canvas, const CarryOn& carryOn = {});

// What the pixels of a painted box start from: the target's own when kept, the image's placed at
// the canvas's origin, or else the colour.
struct Underlay {
  int64_t Color = 0;
  platform::ImageHandle Image;
  bool Kept = false;  // the target's own pixels
};

// The cells are bands of rows, cut into columns only far apart: a figure that a cell's side cuts is
// painted again in the next cell, which costs little across rows but much across columns, as the
// rasterizer walks every edge of a figure along each row of its target.
inline constexpr int32_t CellWidth = 2048;
inline constexpr int32_t CellHeight = 64;

// Where a paint cuts the canvas into cells, with their sides at PhaseX modulo CellWidth and at
// PhaseY modulo CellHeight. A cell is drawn on a target of its own, the cell itself even where it
// reaches past the canvas, so that the pixels a cell holds depend only on where the cell is, never
// on the box that asked for them.
struct CellGrid {
  int32_t PhaseX = 0;
  int32_t PhaseY = 0;
};

// The cells of the editor's canvas. At zoom 100 % their sides stay at the same places of the
// drawing as the view moves, so the pixels a pan keeps are the ones a full redraw paints.
CellGrid ViewCells(const EditorState& state, double zoom);

// Whether the canvas can lend its pixels to regions, which only a raster target can.
bool SharesTarget(platform::VectorCanvas& canvas);

// Replaces the pixels of the box (the whole canvas when empty) by the underlay and paints the
// run over them at the zoom, cell by cell, which the workers draw at once, leaving out the shapes
// an opaque shape above them hides there, on a canvas that is not drawing or whose drawing has
// begun. A canvas that cannot share its target is drawn in one piece, which needs its drawing
// begun; false when only a part was asked of it. The canvas is left with the identity transform.
bool PaintScene(const Document& doc, const EditorState& state, const std::vector<ListedShape>& shapes, ShapeRun run,
                const Underlay& under, double zoom, const platform::PixelBox& box, platform::VectorCanvas& canvas,
                RenderWorkers& workers, const CellGrid& cells);

// A piece of the canvas painted on a target of its own: the pixels of Box, drawn on a target
// that covers Frame.
struct ScenePiece {
  platform::PixelBox Box;
  platform::PixelBox Frame;
};

// Boxes of the canvas cut into the cells of the grid, each framed by its cell, so that its
// pixels are those a full redraw paints.
std::vector<ScenePiece> ScenePieces(const std::vector<platform::PixelBox>& boxes, const CellGrid& cells);

// Replaces the pixels of a piece by the colour and paints the run over them at the zoom, on a
// canvas framed by the piece's cell whose drawing has begun, asking carryOn before each shape;
// false when stopped.
bool PaintScenePiece(const Document& doc, const EditorState& state, const std::vector<ListedShape>& shapes,
                     ShapeRun run, int64_t color, double zoom, const platform::PixelBox& piece,
                     platform::VectorCanvas& canvas, const CarryOn& carryOn);

// Where the selection outline's layer is cut into columns: Width wide, with their sides at Phase
// modulo Width. A column is drawn on a target of its own from the canvas's top, as a full stroke
// of the outlines draws it.
struct ColumnTiles {
  int32_t Width = 0;
  int32_t Phase = 0;
};

// The columns of a layer over the editor's canvas, fixed in the drawing at zoom 100 %.
ColumnTiles ViewTiles(const EditorState& state, double zoom);

// Boxes of a layer cut along the columns, each framed as its whole column down to some rows
// below the box.
std::vector<ScenePiece> ColumnPieces(const std::vector<platform::PixelBox>& boxes, int32_t height,
                                     const ColumnTiles& tiles);

}  // namespace drawlet
