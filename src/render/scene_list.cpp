#include "render/scene_list.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "render/drawn_shapes.h"
#include "render/shape_cover.h"
#include "render/shape_fx.h"
#include "render/shape_path.h"
#include "render/shape_style.h"

namespace drawlet {

namespace {

// Rows a piece's target reaches below the piece: where a target ends, cairo may round a figure it
// cuts otherwise in the rows just above.
constexpr int32_t BottomMargin = 16;

// The outline layer's columns: wide enough that a full stroke of the outlines draws few of them
// twice.
constexpr int32_t TileWidth = 512;

// Runs of places shorter than this are looked at shape by shape; longer ones are listed through
// the index, which finds only the shapes near a box.
constexpr int64_t ShortRun = 256;

// A piece is judged in square parts this wide for the shapes hidden in it: small enough that an
// opaque shape often covers a whole part.
constexpr int32_t CoverPartSize = 16;

int32_t Modulo(int64_t value, int32_t divisor) {
  return static_cast<int32_t>(((value % divisor) + divisor) % divisor);
}

// The columns of the tiles that hold the box, each from first up to second.
std::vector<std::pair<int32_t, int32_t>> TileColumns(const platform::PixelBox& box, const ColumnTiles& tiles) {
  std::vector<std::pair<int32_t, int32_t>> columns;
  for (int32_t left = box.Left - Modulo(int64_t{box.Left} - tiles.Phase, tiles.Width); left < box.Right;
       left += tiles.Width) {
    columns.emplace_back(left, left + tiles.Width);
  }
  return columns;
}

bool Meets(const ViewBox& box, const ViewBox& area) { return box.Meets(area.MinX, area.MinY, area.MaxX, area.MaxY); }

// The cells of the grid that hold the box, each framed by its whole cell.
std::vector<ScenePiece> CellsOf(const platform::PixelBox& box, const CellGrid& cells) {
  std::vector<ScenePiece> pieces;
  if (box.Empty()) return pieces;
  const int32_t firstLeft = box.Left - Modulo(int64_t{box.Left} - cells.PhaseX, CellWidth);
  for (int32_t top = box.Top - Modulo(int64_t{box.Top} - cells.PhaseY, CellHeight); top < box.Bottom;
       top += CellHeight) {
    for (int32_t left = firstLeft; left < box.Right; left += CellWidth) {
      const platform::PixelBox frame{left, top, left + CellWidth, top + CellHeight};
      pieces.push_back({Common(box, frame), frame});
    }
  }
  return pieces;
}

// A shape between its back and its front effects.
void PaintShape(const Document& doc, const EditorState& state, const ListedShape& s, platform::VectorCanvas& canvas) {
  DrawShapeFxLayer(doc, state, s.Object, s.Shape, DepthBack, canvas);
  AppendShapePath(doc, state, s.Object, s.Shape, canvas);
  PaintShapeStyle(doc, s.Object, s.Shape, canvas);
  DrawShapeFxLayer(doc, state, s.Object, s.Shape, DepthFront, canvas);
}

void PaintUnderlay(const Underlay& under, platform::VectorCanvas& canvas) {
  if (under.Image && !under.Kept) {
    canvas.CompositeImage(under.Image, 0, 0, platform::ImageBlend::Replace);
  } else if (!under.Kept) {
    canvas.Clear(under.Color);
  }
}

// The square parts of a piece, row by row from its top left, the last ones of a row or column cut
// by the piece's side.
struct CoverParts {
  // The columns and rows of the parts a box reaches, from first to last.
  struct Range {
    int32_t Column0 = 0, Column1 = -1, Row0 = 0, Row1 = -1;
  };

  platform::PixelBox Piece;
  int32_t Columns = 0;
  int32_t Rows = 0;

  explicit CoverParts(const platform::PixelBox& piece)
      : Piece(piece),
        Columns((piece.Right - piece.Left + CoverPartSize - 1) / CoverPartSize),
        Rows((piece.Bottom - piece.Top + CoverPartSize - 1) / CoverPartSize) {}

  size_t Count() const { return static_cast<size_t>(Columns) * static_cast<size_t>(Rows); }
  size_t At(int32_t column, int32_t row) const {
    return static_cast<size_t>(row) * static_cast<size_t>(Columns) + static_cast<size_t>(column);
  }

  platform::PixelBox Part(int32_t column, int32_t row) const {
    const int32_t left = Piece.Left + column * CoverPartSize, top = Piece.Top + row * CoverPartSize;
    return {left, top, std::min(left + CoverPartSize, Piece.Right), std::min(top + CoverPartSize, Piece.Bottom)};
  }

  // The parts a box in view units reaches at the zoom with spare pixels around it, clamped to the
  // piece; every part for a box without bounds.
  Range Reached(const ViewBox& box, double zoom, double spare) const {
    if (box.Unbounded) return {0, Columns - 1, 0, Rows - 1};
    return {IndexAt(box.MinX * zoom - spare, Piece.Left, Columns),
            IndexAt(box.MaxX * zoom + spare, Piece.Left, Columns), IndexAt(box.MinY * zoom - spare, Piece.Top, Rows),
            IndexAt(box.MaxY * zoom + spare, Piece.Top, Rows)};
  }

 private:
  static int32_t IndexAt(double at, int32_t start, int32_t count) {
    return static_cast<int32_t>(
        std::clamp(std::floor((at - start) / CoverPartSize), 0.0, static_cast<double>(count - 1)));
  }
};

// The first shape each part of a piece needs, row by row: the topmost one that covers the part,
// or the run's first where none does. One pass down the run, which ends once every part has its
// cover: a cover's painted box holds the part, so most shapes are passed over without reading
// their record.
std::vector<size_t> FirstShapesOfParts(const Document& doc, const EditorState& state,
                                       const std::vector<ListedShape>& shapes, ShapeRun run, double zoom,
                                       const CoverParts& parts) {
  constexpr size_t Open = SIZE_MAX;
  std::vector<size_t> firsts(parts.Count(), Open);
  size_t open = firsts.size();
  const ViewBox area = AreaOfPixels(parts.Piece, zoom);
  for (size_t k = run.Last; k > run.First && open > 0; --k) {
    const ListedShape& s = shapes[k - 1];
    const ViewBox& b = s.Box;
    if (b.Unbounded || !Meets(b, area)) continue;
    const CoverParts::Range reached = parts.Reached(b, zoom, 0);
    for (int32_t row = reached.Row0; row <= reached.Row1; ++row) {
      for (int32_t column = reached.Column0; column <= reached.Column1; ++column) {
        size_t& first = firsts[parts.At(column, row)];
        if (first != Open) continue;
        const platform::PixelBox part = parts.Part(column, row);
        if (b.MinX > part.Left / zoom || b.MaxX < part.Right / zoom || b.MinY > part.Top / zoom ||
            b.MaxY < part.Bottom / zoom) {
          continue;
        }
        const Shape& shape = doc.Objects[static_cast<size_t>(s.Object)].Shapes[static_cast<size_t>(s.Shape)];
        if (!CoversPixels(shape, state, zoom, part)) continue;
        first = k - 1;
        --open;
      }
    }
  }
  std::replace(firsts.begin(), firsts.end(), Open, run.First);
  return firsts;
}

// Whether every part of the piece that the shape's box reaches has a cover above it, which
// paints each pixel the shape could have painted there.
bool HiddenInPiece(const ListedShape& s, size_t k, const std::vector<size_t>& firsts, double zoom,
                   const CoverParts& parts) {
  // A pixel to spare on each side, as the painted box is in view units.
  const CoverParts::Range reached = parts.Reached(s.Box, zoom, 1);
  for (int32_t row = reached.Row0; row <= reached.Row1; ++row) {
    for (int32_t column = reached.Column0; column <= reached.Column1; ++column) {
      if (k >= firsts[parts.At(column, row)]) return false;
    }
  }
  return true;
}

// Paints a piece on a canvas framed by its cell, leaving out the shapes hidden there under an
// opaque one: what is painted over them covers every pixel they could have painted, so the pixels
// are those of painting every shape.
bool PaintCell(const Document& doc, const EditorState& state, const std::vector<ListedShape>& shapes, ShapeRun run,
               const Underlay& under, double zoom, const platform::PixelBox& piece, platform::VectorCanvas& canvas,
               const CarryOn& carryOn) {
  const CoverParts parts(piece);
  const std::vector<size_t> firsts = FirstShapesOfParts(doc, state, shapes, run, zoom, parts);
  if (firsts.empty()) return true;  // an empty piece
  const size_t first = *std::min_element(firsts.begin(), firsts.end());
  const ViewBox area = AreaOfPixels(piece, zoom);
  canvas.ResetTransform();
  if (first == run.First) PaintUnderlay(under, canvas);
  canvas.Scale(zoom, zoom);
  bool painted = true;
  for (size_t k = first; k < run.Last && painted; ++k) {
    const ListedShape& s = shapes[k];
    if (!Meets(s.Box, area) || HiddenInPiece(s, k, firsts, zoom, parts)) continue;
    painted = !carryOn || carryOn();
    if (painted) PaintShape(doc, state, s, canvas);
  }
  canvas.ResetTransform();
  return painted;
}

// The part of the drawing, in document units, where the shapes reaching a box of pixels lie.
ViewBox DocumentAreaOf(const EditorState& state, const sVdOptions& options, const platform::PixelBox& box) {
  if (state.HasShapes < 1) return {};
  return AreaOfPixels(box, options.Zoom * 0.01).Moved(-state.ViewOffsetX, -state.ViewOffsetY);
}

}  // namespace

bool IsDrawnRef(const ShapeRef& ref, const Document& doc, const EditorState& state, const sVdOptions& options) {
  if (!HasIndex(doc.Objects, ref.Object)) return false;
  const ObjectLayer& object = doc.Objects[static_cast<size_t>(ref.Object)];
  if (!ObjectIsDrawn(object) || !HasIndex(object.Shapes, ref.Shape)) return false;
  return options.ShowOnlySel == 0 || ref.Shape == state.CurrentShape;
}

std::vector<ListedShape> ListShapes(const Document& doc, const EditorState& state, const sVdOptions& options,
                                    const ViewBox& area) {
  std::vector<ListedShape> listed;
  if (area.Empty) return listed;
  ForEachDrawnShape(doc, state, options, [&](int64_t i, int64_t j, const Shape& shape) {
    const ListedShape drawn{i, j, PaintedBox(shape, state)};
    if (Meets(drawn.Box, area)) listed.push_back(drawn);
  });
  return listed;
}

std::vector<ListedShape> ListShapesAt(const ShapeIndex& index, const Document& doc, const EditorState& state,
                                      const sVdOptions& options, const platform::PixelBox& box) {
  std::vector<ListedShape> listed;
  const ViewBox area = DocumentAreaOf(state, options, box);
  if (area.Empty) return listed;
  for (const FoundShape& found : index.Meeting(area)) {
    if (!IsDrawnRef(found.Ref, doc, state, options)) continue;
    // The index holds the painted box already, in document units.
    listed.push_back({found.Ref.Object, found.Ref.Shape, found.Box.Moved(state.ViewOffsetX, state.ViewOffsetY)});
  }
  return listed;
}

int64_t CountShapesAt(const ShapeIndex& index, const Document& doc, const EditorState& state,
                      const sVdOptions& options, const platform::PixelBox& box, int64_t enough) {
  int64_t count = 0;
  const ViewBox area = DocumentAreaOf(state, options, box);
  if (area.Empty || enough <= 0) return count;
  index.VisitMeeting(area, [&](const ShapeRef& ref) {
    if (IsDrawnRef(ref, doc, state, options)) ++count;
    return count < enough;
  });
  return count;
}

std::vector<ListedShape> ListShapesAtBetween(const ShapeIndex& index, const Document& doc, const EditorState& state,
                                             const sVdOptions& options, const platform::PixelBox& box,
                                             ShapeRef first, ShapeRef last) {
  if (last.Shape - first.Shape >= ShortRun) {
    std::vector<ListedShape> listed = ListShapesAt(index, doc, state, options, box);
    std::erase_if(listed, [&](const ListedShape& s) {
      const ShapeRef ref{s.Object, s.Shape};
      return ref < first || last < ref;
    });
    return listed;
  }
  std::vector<ListedShape> listed;
  const ViewBox area = DocumentAreaOf(state, options, box);
  if (area.Empty) return listed;
  for (ShapeRef ref = first; ref <= last; ++ref.Shape) {
    const ViewBox filed = index.BoxOf(ref);
    if (!IsDrawnRef(ref, doc, state, options) || !filed.Meets(area.MinX, area.MinY, area.MaxX, area.MaxY)) continue;
    listed.push_back({ref.Object, ref.Shape, filed.Moved(state.ViewOffsetX, state.ViewOffsetY)});
  }
  return listed;
}

bool AnyShapeAtAfter(const ShapeIndex& index, const Document& doc, const EditorState& state,
                     const sVdOptions& options, const platform::PixelBox& box, ShapeRef after) {
  return AnyShapeAtFrom(index, doc, state, options, box, {after.Object, after.Shape + 1}, {});
}

bool AnyShapeAtFrom(const ShapeIndex& index, const Document& doc, const EditorState& state,
                    const sVdOptions& options, const platform::PixelBox& box, ShapeRef from,
                    const std::vector<int64_t>& skip) {
  bool found = false;
  const ViewBox area = DocumentAreaOf(state, options, box);
  if (area.Empty) return found;
  index.VisitMeeting(area, [&](const ShapeRef& ref) {
    found = !(ref < from) && IsDrawnRef(ref, doc, state, options) &&
            !(ref.Object == from.Object && std::binary_search(skip.begin(), skip.end(), ref.Shape));
    return !found;
  });
  return found;
}

ViewBox AreaOfPixels(const platform::PixelBox& pixels, double zoom) {
  ViewBox area;
  if (zoom <= 0 || pixels.Left >= pixels.Right || pixels.Top >= pixels.Bottom) return area;
  area.Add((pixels.Left - 1) / zoom, (pixels.Top - 1) / zoom);
  area.Add((pixels.Right + 1) / zoom, (pixels.Bottom + 1) / zoom);
  return area;
}

bool PaintRun(const Document& doc, const EditorState& state, const std::vector<ListedShape>& shapes, ShapeRun run,
              const ViewBox& area, platform::VectorCanvas& canvas, const CarryOn& carryOn) {
  for (size_t k = run.First; k < run.Last; ++k) {
    const ListedShape& s = shapes[k];
    if (!Meets(s.Box, area)) continue;
    if (carryOn && !carryOn()) return false;
    PaintShape(doc, state, s, canvas);
  }
  return true;
}

bool SharesTarget(platform::VectorCanvas& canvas) { return canvas.Region({0, 0, 1, 1}, {0, 0, 1, 1}) != nullptr; }

CellGrid ViewCells(const EditorState& state, double zoom) {
  return {Modulo(static_cast<int64_t>(std::floor(state.ViewOffsetX * zoom)), CellWidth),
          Modulo(static_cast<int64_t>(std::floor(state.ViewOffsetY * zoom)), CellHeight)};
}

bool PaintScene(const Document& doc, const EditorState& state, const std::vector<ListedShape>& shapes, ShapeRun run,
                const Underlay& under, double zoom, const platform::PixelBox& box, platform::VectorCanvas& canvas,
                RenderWorkers& workers, const CellGrid& cells) {
  const int32_t w = canvas.Width(), h = canvas.Height();
  const platform::PixelBox whole = Common(box.Empty() ? platform::PixelBox{0, 0, w, h} : box, {0, 0, w, h});
  const bool covers = whole.Left <= 0 && whole.Top <= 0 && whole.Right >= w && whole.Bottom >= h;
  const std::vector<ScenePiece> pieces = CellsOf(whole, cells);
  std::vector<std::unique_ptr<platform::VectorCanvas>> regions;
  for (const ScenePiece& piece : pieces) {
    std::unique_ptr<platform::VectorCanvas> region = canvas.Region(piece.Box, piece.Frame);
    if (!region) {
      // Only the whole target can be drawn without regions, and in one piece: a document page
      // or a recording keeps every figure whole.
      regions.clear();
      if (!covers) return false;
      canvas.ResetTransform();
      PaintUnderlay(under, canvas);
      canvas.Scale(zoom, zoom);
      PaintRun(doc, state, shapes, run, AreaOfPixels(whole, zoom), canvas);
      canvas.ResetTransform();
      return true;
    }
    regions.push_back(std::move(region));
  }
  workers.Run(static_cast<int>(regions.size()), [&](int n) {
    const auto k = static_cast<size_t>(n);
    platform::VectorCanvas& region = *regions[k];
    if (!region.BeginDrawing()) return;
    PaintCell(doc, state, shapes, run, under, zoom, pieces[k].Box, region, {});
    region.EndDrawing();
  });
  return true;
}

std::vector<ScenePiece> ScenePieces(const std::vector<platform::PixelBox>& boxes, const CellGrid& cells) {
  std::vector<ScenePiece> pieces;
  for (const platform::PixelBox& box : boxes) {
    const std::vector<ScenePiece> cut = CellsOf(box, cells);
    pieces.insert(pieces.end(), cut.begin(), cut.end());
  }
  return pieces;
}

bool PaintScenePiece(const Document& doc, const EditorState& state, const std::vector<ListedShape>& shapes,
                     ShapeRun run, int64_t color, double zoom, const platform::PixelBox& piece,
                     platform::VectorCanvas& canvas, const CarryOn& carryOn) {
  return PaintCell(doc, state, shapes, run, {color, {}}, zoom, piece, canvas, carryOn);
}

ColumnTiles ViewTiles(const EditorState& state, double zoom) {
  return {TileWidth, Modulo(static_cast<int64_t>(std::floor(state.ViewOffsetX * zoom)), TileWidth)};
}

std::vector<ScenePiece> ColumnPieces(const std::vector<platform::PixelBox>& boxes, int32_t height,
                                     const ColumnTiles& tiles) {
  std::vector<ScenePiece> pieces;
  for (const platform::PixelBox& box : boxes) {
    for (const auto& [left, right] : TileColumns(box, tiles)) {
      pieces.push_back({{std::max(box.Left, left), box.Top, std::min(box.Right, right), box.Bottom},
                        {left, 0, right, std::min(height, box.Bottom + BottomMargin)}});
    }
  }
  return pieces;
}

}  // namespace drawlet
