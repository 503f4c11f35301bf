// The editing aids' dashes are drawn by the canvas itself instead of cairo's stroker: they must
// look like cairo's dashes, and give the same pixels however the target is split into regions.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "param_name.h"
#include "platform/cairo/cairo_canvas.h"
#include "platform/cairo/pixels.h"
#include "platform/narrow.h"

namespace drawlet::platform {
namespace {

constexpr int32_t Side = 200;
const int64_t White = drawlet::Rgba(255, 255, 255, 255);
const int64_t Ink = drawlet::Rgba(20, 20, 20, 255);

using Figure = std::function<void(VectorCanvas&)>;

// Steps of ink: the ink colour covers a pixel with 235.
constexpr int Antialiasing = 16;
constexpr int QuarterPixel = 60;
constexpr int HalfPixel = 130;

struct Case {
  const char* Name;
  double Zoom;
  Figure Build;
  // Steps a pixel's ink may differ from cairo's by: none along the axes; a quarter of a pixel at a
  // corner that falls across pixels, whose two dashes cover it apart; along a curve, half a pixel
  // where a dash ends, as cairo measures its dashes along its own flattening.
  int MostStepsApart;
  int64_t Colour = Ink;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"box on whole units", 1, [](VectorCanvas& c) { c.AddBox(20, 30, 120, 90); }, 0},
      {"box on half units", 1, [](VectorCanvas& c) { c.AddBox(20.5, 30.5, 120, 90); }, QuarterPixel},
      {"box drawn the other way", 1, [](VectorCanvas& c) { c.AddBox(140, 120, -120, -90); }, 0},
      {"box at three times", 3, [](VectorCanvas& c) { c.AddBox(7, 9, 45, 40); }, 0},
      // Far beyond what cairo's fixed point holds: the figure is clipped near the target first.
      {"box reaching far out", 1, [](VectorCanvas& c) { c.AddBox(-1e7, 40, 2e7, 100); }, 0},
      {"circle", 1, [](VectorCanvas& c) { c.AddCircle(100, 100, 70); }, HalfPixel},
      {"flat ellipse at two times", 2, [](VectorCanvas& c) { c.AddEllipse(50, 50, 40, 8); }, HalfPixel},
      {"open polyline with sharp turns", 1,
       [](VectorCanvas& c) {
         c.MoveTo(10, 180);
         c.LineTo(60, 20);
         c.LineTo(110, 170);
         c.LineTo(190, 90);
       },
       Antialiasing},
      {"closed curve", 1,
       [](VectorCanvas& c) {
         c.MoveTo(30, 100);
         c.CurveTo(30, 10, 170, 10, 170, 100);
         c.CurveTo(170, 190, 30, 190, 30, 100);
       },
       HalfPixel},
      // Mitred to a spike like cairo's, not cut off at a square corner.
      {"chevron turning 140 degrees", 2.55,
       [](VectorCanvas& c) {
         c.MoveTo(10, 20);
         c.LineTo(60, 40);
         c.LineTo(10, 60);
       },
       Antialiasing},
      // Past cairo's mitre limit the corner is bevelled. Near it the arms overlap, where a dash takes
      // the most either covers of a pixel rather than their union.
      {"needle turning back", 2.55,
       [](VectorCanvas& c) {
         c.MoveTo(10, 40);
         c.LineTo(60, 41);
         c.LineTo(10, 42);
       },
       QuarterPixel},
      // A closed figure shorter than one dash is joined at its start like any other.
      {"box smaller than a dash", 2.55, [](VectorCanvas& c) { c.AddBox(20.3, 20.3, 1, 1.4); }, QuarterPixel},
      {"translucent circle", 1, [](VectorCanvas& c) { c.AddCircle(100, 100, 60); }, HalfPixel,
       drawlet::Rgba(200, 30, 30, 128)},
      // The tip of the mitre reaches past the figure's box into the next region.
      {"chevron tip by a region's edge", 1,
       [](VectorCanvas& c) {
         c.MoveTo(32.4, 60);
         c.LineTo(72.4, 100);
         c.LineTo(32.4, 140);
       },
       Antialiasing},
      {"two figures", 1,
       [](VectorCanvas& c) {
         c.AddBox(10, 10, 60, 60);
         c.AddCircle(140, 140, 40);
       },
       HalfPixel},
  };
  return cases;
}

std::unique_ptr<VectorCanvas> Drawn(const Case& c, bool fine) {
  auto canvas = CairoCanvases().Create(Side, Side, White);
  EXPECT_NE(canvas, nullptr);
  if (!canvas || !canvas->BeginDrawing()) return canvas;
  canvas->Scale(c.Zoom, c.Zoom);
  c.Build(*canvas);
  canvas->SetColor(c.Colour);
  if (fine) {
    canvas->StrokeFineDashed(1, 5);
  } else {
    canvas->StrokeDashed(1, 5);
  }
  canvas->EndDrawing();
  return canvas;
}

// How much ink a pixel holds: 0 for white, 235 for the ink colour in full.
int InkIn(const VectorCanvas& canvas, int32_t x, int32_t y) { return 255 - PixelAt(canvas, x, y).G; }

class FineDashes : public testing::TestWithParam<Case> {};

// The same dashes in the same places: the ink of each pixel differs from cairo's by no more than
// the case allows, and the ink in all by under 7 %.
TEST_P(FineDashes, InkWhereCairosDashesDo) {
  const Case& c = GetParam();
  const auto cairo = Drawn(c, false), fine = Drawn(c, true);
  int64_t cairoInk = 0, fineInk = 0;
  int mostApart = 0;
  std::string where;
  for (int32_t y = 0; y < Side; ++y) {
    for (int32_t x = 0; x < Side; ++x) {
      const int want = InkIn(*cairo, x, y), got = InkIn(*fine, x, y);
      cairoInk += want;
      fineInk += got;
      if (std::abs(got - want) > mostApart) {
        mostApart = std::abs(got - want);
        where = "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(got) + " against cairo's " +
                std::to_string(want);
      }
    }
  }
  ASSERT_GT(cairoInk, 0);
  EXPECT_LE(mostApart, c.MostStepsApart) << "most apart at " << where;
  EXPECT_NEAR(static_cast<double>(fineInk), static_cast<double>(cairoInk), static_cast<double>(cairoInk) * 0.07)
      << "ink in all " << fineInk << " against cairo's " << cairoInk;
}

// Drawn into columns and rows of regions, as the outline's tiles are, the dashes come out as drawn
// on the whole target, to the bit.
TEST_P(FineDashes, RegionsGiveTheSamePixelsAsTheWhole) {
  const Case& c = GetParam();
  const auto whole = Drawn(c, true);
  auto split = CairoCanvases().Create(Side, Side, White);
  ASSERT_NE(split, nullptr);
  struct Piece {
    PixelBox Box;
    PixelBox Frame;
    bool Apart;  // drawn on a copy of the frame rather than straight into the
                 // target
  };
  for (const Piece& p :
       {Piece{{0, 0, 73, Side}, {0, 0, 73, Side}, false}, Piece{{73, 0, Side, 101}, {73, 0, Side, Side}, true},
        Piece{{73, 101, Side, Side}, {50, 90, Side, Side}, true}}) {
    const auto region = split->Region(p.Box, p.Frame, p.Apart);
    ASSERT_NE(region, nullptr);
    ASSERT_TRUE(region->BeginDrawing());
    region->Scale(c.Zoom, c.Zoom);
    c.Build(*region);
    region->SetColor(c.Colour);
    region->StrokeFineDashed(1, 5);
    region->EndDrawing();
  }
  for (int32_t y = 0; y < Side; ++y) {
    for (int32_t x = 0; x < Side; ++x) {
      const Argb want = PixelAt(*whole, x, y), got = PixelAt(*split, x, y);
      ASSERT_TRUE(got.A == want.A && got.R == want.R && got.G == want.G && got.B == want.B)
          << "pixel (" << x << ", " << y << ") is " << got.R << " instead of " << want.R;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Figures, FineDashes, testing::ValuesIn(Cases()), ParamName<Case>);

}  // namespace
}  // namespace drawlet::platform
