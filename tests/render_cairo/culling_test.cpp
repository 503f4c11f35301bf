#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "render/scene_list.h"
#include "render/shape_builders.h"
#include "render/shape_cover.h"
#include "render_cairo/random_scene.h"
#include "render_cairo/cairo_scene.h"
#include "render/shape_fx.h"
#include "render/shape_path.h"
#include "render/shape_style.h"

namespace drawlet {
namespace {

using cairo_scene::CairoScene;

constexpr int32_t CanvasW = 100;
constexpr int32_t CanvasH = 80;

// The drawing painted shape by shape with nothing left out, in the redraw's cells, as the scene
// drew before it culled.
std::unique_ptr<platform::VectorCanvas> PaintEverything(const CairoScene& scene) {
  const int32_t width = scene.Canvas->Width(), height = scene.Canvas->Height();
  auto canvas = platform::CairoCanvases().Create(width, height, 0);
  const double zoom = scene.Options.Zoom * 0.01;
  for (const ScenePiece& piece : ScenePieces({{0, 0, width, height}}, ViewCells(scene.State, zoom))) {
    const auto cell = canvas->Region(piece.Box, piece.Frame);
    if (!cell) continue;
    cell->BeginDrawing();
    cell->Clear(scene.Options.BgColor);
    cell->Scale(zoom, zoom);
    for (int64_t i = 0; i <= LastIndex(scene.Doc.Objects); ++i) {
      for (int64_t j = 0; j <= LastIndex(scene.Doc.Objects[static_cast<size_t>(i)].Shapes); ++j) {
        DrawShapeFxLayer(scene.Doc, scene.State, i, j, DepthBack, *cell);
        AppendShapePath(scene.Doc, scene.State, i, j, *cell);
        PaintShapeStyle(scene.Doc, i, j, *cell);
        DrawShapeFxLayer(scene.Doc, scene.State, i, j, DepthFront, *cell);
      }
    }
    cell->EndDrawing();
  }
  return canvas;
}

// The first pixel where the two canvases differ, described; empty when none does.
std::string FirstDifference(const platform::VectorCanvas& drawn, const platform::VectorCanvas& full) {
  for (int32_t y = 0; y < drawn.Height(); ++y) {
    for (int32_t x = 0; x < drawn.Width(); ++x) {
      const platform::Argb a = platform::PixelAt(drawn, x, y), b = platform::PixelAt(full, x, y);
      if (a.A != b.A || a.R != b.R || a.G != b.G || a.B != b.B) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") " + cairo_scene::Describe(a) +
               ", unculled " + cairo_scene::Describe(b);
      }
    }
  }
  return {};
}

int Touched(const platform::VectorCanvas& canvas) {
  int touched = 0;
  for (int32_t y = 0; y < canvas.Height(); ++y) {
    for (int32_t x = 0; x < canvas.Width(); ++x) touched += platform::PixelAt(canvas, x, y).A > 0 ? 1 : 0;
  }
  return touched;
}

Shape Through(uint8_t type, const std::vector<std::pair<int64_t, int64_t>>& points) {
  Shape s = fakes::ShapeOf(type, {});
  for (const auto& [x, y] : points) s.Points.push_back({x, y, 0, 0});
  return s;
}

Shape Circle(int64_t x, int64_t y, int16_t rx, int16_t ry) {
  Shape s = fakes::ShapeOf(TypeCircle, {{x, y}});
  s.W = rx;
  s.H = ry;
  return s;
}

Shape Line(const std::vector<std::pair<int64_t, int64_t>>& points, uint8_t style, int16_t width) {
  Shape s = Through(TypeLine, points);
  s.Style = style;
  s.LineWidth = width;
  s.LineDist = static_cast<int16_t>(width + 6);
  return s;
}

Shape WithEffect(Shape s, int16_t dx, int16_t dy, int16_t scale, uint8_t style = StyleFilled) {
  ShapeFx fx = fakes::EffectOf(DepthBack, cairo_scene::Blue);
  fx.X = dx;
  fx.Y = dy;
  fx.Scale = scale;
  fx.Style = style;
  fx.Width = 12;
  s.Fx = {fx};
  return s;
}

struct Case {
  const char* Name;
  Shape Figure;
  uint8_t Zoom = 100;
  int16_t ViewX = 0;
  bool ReachesIn = true;  // whether the figure touches the canvas at all
  // False where painting everything is itself wrong: cairo wraps coordinates beyond 2^23.
  bool UnculledIsRight = true;
};

// Shapes just outside and just inside each edge; culling must never change a pixel.
TEST(Culling, NeverDropsAShapeThatReachesIntoTheCanvas) {
  const std::vector<Case> cases = {
      {"box just inside the right edge", fakes::BoxAt(99, 10, 20, 20)},
      {"box just outside the right edge", fakes::BoxAt(101, 10, 20, 20), 100, 0, false},
      {"box of negative width reaching in from the right", fakes::BoxAt(120, 40, -30, 10)},
      {"wide line left of the canvas", Line({{-8, 10}, {-8, 70}}, StyleLine, 20)},
      {"thin line left of the canvas", Line({{-8, 10}, {-8, 70}}, StyleLine, 2), 100, 0, false},
      {"dots above the canvas", Line({{10, -6}, {90, -6}}, StyleDot, 14)},
      {"dashes below the canvas", Line({{10, 86}, {90, 86}}, StyleDash, 16)},
      {"mitred corner pointing in from the left", Line({{-50, -2}, {-3, 20}, {-50, 42}}, StyleLine, 10)},
      {"circle whose rim reaches in", Circle(150, 40, 55, 30)},
      {"curve bulging in from above", Through(TypeCurve, {{0, -20}, {30, 60}, {60, 60}, {90, -20}})},
      {"scaled effect of a box outside", WithEffect(fakes::BoxAt(-60, 10, 50, 20), 0, 0, 300)},
      {"offset effect of a box outside", WithEffect(fakes::BoxAt(250, 10, 20, 20), -200, 0, 100)},
      {"wide stroked effect of a line outside", WithEffect(Line({{-4, 10}, {-4, 70}}, StyleFilled, 1), 0, 0, 100, 1)},
      {"flipped effect of a box outside", WithEffect(fakes::BoxAt(-10, 20, 40, 20), 0, 0, -150)},
      {"box seen at 50 %", fakes::BoxAt(190, 10, 20, 20), 50},
      {"box off the view at 200 %", fakes::BoxAt(51, 10, 20, 20), 200, 0, false},
      {"box brought in by the view offset", fakes::BoxAt(310, 10, 20, 20), 100, -300},
      {"box very far away", fakes::BoxAt(16777266, 10, 20, 20), 100, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    CairoScene scene(CanvasW, CanvasH);
    scene.Options.Zoom = c.Zoom;
    scene.State.ViewOffsetX = c.ViewX;
    Shape figure = c.Figure;
    figure.Color = cairo_scene::Red;
    scene.Doc.Objects = {fakes::ObjectWith({figure})};
    scene.Redraw();
    const auto everything = PaintEverything(scene);
    EXPECT_EQ(Touched(*scene.Canvas) > 0, c.ReachesIn);
    if (!c.UnculledIsRight) continue;
    EXPECT_EQ(FirstDifference(*scene.Canvas, *everything), "");
  }
}

// Opaque filled boxes and ellipses, large and small, at zooms and view offsets that put their
// edges anywhere in the cells: a cell that leaves out the shapes hidden under them shows what
// painting everything shows, to the bit.
TEST(Culling, LeavingOutTheShapesHiddenUnderAnOpaqueOneChangesNoPixel) {
  struct View {
    uint8_t Zoom;
    int16_t X, Y;
  };
  for (const uint32_t seed : {40u, 41u, 42u}) {
    for (const View view : {View{100, 0, 0}, View{100, -37, 21}, View{130, 5, -3}, View{70, 0, 0}, View{250, -61, -44}}) {
      CairoScene scene(300, 240);
      scene.Options.Zoom = view.Zoom;
      scene.State.ViewOffsetX = view.X;
      scene.State.ViewOffsetY = view.Y;
      ObjectLayer object = cairo_scene::RandomObject(seed, 150, 300, 240);
      for (size_t k = 0; k < object.Shapes.size(); k += 2) {
        Shape& s = object.Shapes[k];
        s.Style = StyleFilled;
        s.Color = WithAlpha(s.Color, 255);
        s.W = WrapI16(s.W * (k % 4 == 0 ? 4 : 2));  // wide enough to cover cells
        s.H = WrapI16(s.H * 2);
      }
      scene.Doc.Objects = {object};
      // Squares of 64 pixels from each cell's left, as the paint judges them.
      int covers = 0;
      for (const ScenePiece& piece : ScenePieces({{0, 0, 300, 240}}, ViewCells(scene.State, view.Zoom * 0.01))) {
        for (int32_t left = piece.Box.Left; left < piece.Box.Right; left += 64) {
          const platform::PixelBox part{left, piece.Box.Top, std::min(left + 64, piece.Box.Right), piece.Box.Bottom};
          for (const Shape& s : object.Shapes) covers += CoversPixels(s, scene.State, view.Zoom * 0.01, part) ? 1 : 0;
        }
      }
      scene.Redraw();
      const auto everything = PaintEverything(scene);
      EXPECT_GT(covers, 0) << "seed " << seed << ", zoom " << int{view.Zoom} << ": no shape covers a part of a cell";
      EXPECT_EQ(FirstDifference(*scene.Canvas, *everything), "") << "seed " << seed << ", zoom " << int{view.Zoom};
    }
  }
}

// Opaque figures whose edges lie just inside, on and just outside the sides of the squares the
// paint judges a piece in, over a translucent box filling the canvas. Opaque boxes cover the
// squares above and left of the figure's, reaching a little into them, so the paint leaves out
// the translucent box only where the figure counts as a cover of every square it leaves. A figure
// that leaves any fraction of a pixel of a square uncovered must not count as a cover there.
TEST(Culling, AFigureThatMissesAPixelOfASquareHidesNothingThere) {
  struct EdgeCase {
    const char* Name;
    uint8_t Zoom;
    Shape Figure;
  };
  // At 150 % a view unit u is pixel 1.5 u: 43 is 64.5 and 85 is 127.5.
  const std::vector<EdgeCase> cases = {
      {"box half a pixel inside each side", 150, fakes::BoxAt(43, 43, 42, 42)},
      {"box of negative size half a pixel inside", 150, fakes::BoxAt(85, 85, -42, -42)},
      {"box half a pixel outside each side", 150, fakes::BoxAt(42, 42, 44, 44)},
      {"box on the sides exactly", 100, fakes::BoxAt(64, 64, 64, 64)},
      {"box a pixel outside", 100, fakes::BoxAt(63, 63, 66, 66)},
      {"circle whose rim cuts the corners", 100, Circle(96, 96, 45, 45)},
      {"circle whose rim clears the corners", 100, Circle(96, 96, 46, 46)},
      {"flat ellipse across the squares", 100, Circle(96, 96, 200, 33)},
  };
  for (const EdgeCase& c : cases) {
    CairoScene scene(128, 128);
    scene.Options.Zoom = c.Zoom;
    Shape under = fakes::BoxAt(0, 0, 200, 200);
    under.Color = Rgba(0, 0, 255, 128);
    // Hold the squares above and left of pixel 64 with their bottom and right sides in them.
    const int16_t size = c.Zoom == 150 ? 53 : 75;
    Shape above = fakes::BoxAt(-10, -10, 210, size);
    Shape left = fakes::BoxAt(-10, -10, size, 210);
    above.Color = left.Color = Rgba(0, 160, 0, 255);
    Shape figure = c.Figure;
    figure.Color = Rgba(255, 0, 0, 255);
    // Shadows behind it widen its painted box on every side, so the quick test of that box
    // passes and the figure's own edges decide.
    ShapeFx grown = fakes::EffectOf(DepthBack, Rgba(0, 0, 0, 60));
    grown.Scale = 130;
    figure.Fx = {fakes::EffectOf(DepthBack, Rgba(0, 0, 0, 60), -8, -8), grown};
    for (Shape* s : {&under, &above, &left, &figure}) s->Style = StyleFilled;
    scene.Doc.Objects = {fakes::ObjectWith({under, above, left, figure})};
    scene.Redraw();
    EXPECT_EQ(FirstDifference(*scene.Canvas, *PaintEverything(scene)), "") << c.Name;
  }
}

// The box test before the exact one must not miss a shape under the mouse.
TEST(Culling, TheClickTestStillFindsTheShapeUnderTheMouse) {
  CairoScene scene(CanvasW, CanvasH);
  scene.Doc.Objects = {fakes::ObjectWith(
      {fakes::BoxAt(10, 10, 30, 30), Through(TypeCurve, {{50, 10}, {90, 10}, {90, 70}, {50, 70}}),
       fakes::BoxAt(70, 60, -20, -20)})};
  scene.State.CurrentShape = 0;
  scene.Redraw(55, 50);
  EXPECT_EQ(scene.State.CurrentShape, 2) << "the box of negative size holds (55, 50)";
  scene.State.HitState = 0;
  scene.State.TransformState = 0;
  scene.Redraw(75, 40);
  EXPECT_EQ(scene.State.CurrentShape, 1) << "the curve's filled area holds (75, 40)";
  scene.State.HitState = 0;
  scene.State.TransformState = 0;
  scene.Doc.Objects[0].Shapes[1].Selected = 1;
  scene.Redraw(5, 75);
  EXPECT_EQ(scene.State.CurrentShape, 1) << "a click on nothing keeps the current shape";
  EXPECT_EQ(scene.Doc.Objects[0].Shapes[1].Selected, 0) << "and clears the flags of the shapes it missed";
}

}  // namespace
}  // namespace drawlet
