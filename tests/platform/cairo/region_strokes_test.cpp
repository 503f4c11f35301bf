// A region gives back only its box, so it leaves out strokes that cannot reach the box; what it
// gives back must be what the whole frame draws there, to the bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/narrow.h"
#include "platform/cairo/cairo_canvas.h"
#include "platform/cairo/pango_fonts.h"
#include "platform/cairo/pixels.h"

namespace drawlet::platform {
namespace {

constexpr int32_t Side = 160;

using Drawing = std::function<void(VectorCanvas&)>;

// The target after the drawing was made on a region of it for the box, in a frame of the target.
std::unique_ptr<VectorCanvas> DrawnThrough(const PixelBox& box, const Drawing& draw) {
  auto target = CairoCanvases().Create(Side, Side, drawlet::Rgba(255, 255, 255, 255));
  EXPECT_NE(target, nullptr);
  {
    const auto region = target->Region(box, {0, 0, Side, Side}, true);
    EXPECT_NE(region, nullptr);
    if (!region || !region->BeginDrawing()) return target;
    draw(*region);
    region->EndDrawing();
  }
  return target;
}

// Returns where the box differs from the whole frame's drawing, or "" when it does not; counts the
// box's pixels the drawing changed.
std::string DifferenceInBox(const PixelBox& box, const Drawing& draw, int64_t& inked) {
  const PixelBox whole{0, 0, Side, Side};
  const auto cut = DrawnThrough(box, draw), full = DrawnThrough(whole, draw);
  for (int32_t y = box.Top; y < box.Bottom; ++y) {
    for (int32_t x = box.Left; x < box.Right; ++x) {
      const Argb got = PixelAt(*cut, x, y), want = PixelAt(*full, x, y);
      if (got.A != want.A || got.R != want.R || got.G != want.G || got.B != want.B) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(got.R) + "," +
               std::to_string(got.G) + "," + std::to_string(got.B) + " instead of " + std::to_string(want.R) + "," +
               std::to_string(want.G) + "," + std::to_string(want.B);
      }
      inked += want.R != 255 || want.G != 255 || want.B != 255 ? 1 : 0;
    }
  }
  return "";
}

// Strokes that only just reach or miss the box, each of them with one of the ends, joins and
// patterns a shape or an effect strokes with.
TEST(RegionStrokes, ARegionGivesBackWhatTheWholeFrameDrawsInItsBox) {
  struct Case {
    std::string Name;
    PixelBox Box;
    bool Inked;  // whether the stroke reaches into the box
    Drawing Draw;
  };
  PangoFonts fonts;
  const FontHandle serif = fonts.Load("Times New roman", 12, 0);
  const std::vector<Case> cases = {
      // The miter of a sharp turn reaches far past half the width of either segment.
      {"sharp miter tip", {78, 10, 82, 18}, true, [](VectorCanvas& c) {
         c.SetColor(drawlet::Rgba(0, 0, 0, 255));
         c.MoveTo(40, 110);
         c.LineTo(80, 30);
         c.LineTo(84, 110);
         c.Stroke(12, false);
       }},
      // Where cairo bevels, the miter it would have drawn is left out.
      {"miter too long, beveled", {100, 96, 104, 100}, false, [](VectorCanvas& c) {
         c.SetColor(drawlet::Rgba(0, 0, 0, 255));
         c.MoveTo(40, 101);
         c.LineTo(80, 98);
         c.LineTo(40, 95);
         c.Stroke(8, false);
       }},
      {"round end of a dot", {88, 78, 92, 82}, true, [](VectorCanvas& c) {
         c.SetColor(drawlet::Rgba(0, 0, 200, 255));
         c.MoveTo(20, 80);
         c.LineTo(80, 80);
         c.StrokeDotted(30, 40);
       }},
      {"corner of a box", {14, 14, 18, 18}, true, [](VectorCanvas& c) {
         c.SetColor(drawlet::Rgba(0, 150, 0, 200));
         c.AddBox(20, 20, 60, 60);
         c.Stroke(9, false);
       }},
      {"curve bulging out of its ends", {70, 22, 90, 28}, true, [](VectorCanvas& c) {
         c.SetColor(drawlet::Rgba(200, 0, 0, 255));
         c.MoveTo(20, 100);
         c.CurveTo(50, 0, 110, 0, 140, 100);
         c.StrokeDashed(6, 5);
       }},
      {"inside an ellipse", {70, 70, 90, 90}, false, [](VectorCanvas& c) {
         c.SetColor(drawlet::Rgba(90, 0, 90, 255));
         c.AddEllipse(80, 80, 60, 40);
         c.Stroke(20, false);
       }},
      // A wide stroke of a tight curve is stroked flattened, and the chords about the cusp meet
      // in a miter that points far past the curve's hull.
      {"miter of a flattened cusp", {136, 77, 140, 83}, true, [](VectorCanvas& c) {
         c.SetColor(drawlet::Rgba(0, 0, 0, 255));
         c.MoveTo(10, 80);
         c.CurveTo(100, 78, 100, 82, 10, 80);
         c.Stroke(34, false);
       }},
      // Mirrored, the path's points lie left of the origin while their device pixels lie right of it.
      {"mirrored miter tip", {78, 10, 82, 18}, true, [](VectorCanvas& c) {
         c.Scale(-1, 1);
         c.SetColor(drawlet::Rgba(0, 0, 0, 255));
         c.MoveTo(-40, 110);
         c.LineTo(-80, 30);
         c.LineTo(-84, 110);
         c.Stroke(12, false);
       }},
      // Glyph outlines are laid out under a transform of their own and closed at sharp corners.
      {"corner of a stroked glyph", {24, 22, 29, 27}, true, [&serif](VectorCanvas& c) {
         c.Scale(0.5, 0.5);
         c.SetColor(drawlet::Rgba(0, 0, 0, 255));
         c.SetFont(serif, 240);
         c.MoveTo(60, 0);
         c.AddText("V");
         c.Stroke(12, false);
       }},
      {"scaled down", {34, 28, 38, 32}, true, [](VectorCanvas& c) {
         c.Scale(0.5, 0.5);
         c.SetColor(drawlet::Rgba(0, 0, 0, 255));
         c.MoveTo(0, 60);
         c.LineTo(70, 60);
         c.LineTo(0, 66);
         c.Stroke(10, false);
       }},
  };
  for (const Case& test : cases) {
    int64_t inked = 0;
    EXPECT_EQ(DifferenceInBox(test.Box, test.Draw, inked), "") << test.Name;
    EXPECT_EQ(inked > 0, test.Inked) << test.Name << ": " << inked << " pixels inked";
  }
}

// Many random strokes of every kind near random small boxes, translucent so that each one shows.
TEST(RegionStrokes, RandomStrokesNearASmallBoxGiveTheWholeFramesPixels) {
  std::mt19937 random(7);
  const auto pick = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
  int64_t inked = 0;
  for (int round = 0; round < 60; ++round) {
    const int32_t size = 2 + pick(24);
    const int32_t left = 40 + pick(60), top = 40 + pick(60);
    const PixelBox box{left, top, left + size, top + size};
    const double scale = std::vector<double>{1, 1, 2, 0.5, 1.5}[static_cast<size_t>(pick(5))];
    const std::mt19937::result_type seed = random();
    const Drawing draw = [&, seed](VectorCanvas& c) {
      std::mt19937 strokes(seed);
      const auto at = [&strokes](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(strokes);
      };
      c.Scale(scale, scale);
      for (int k = 0; k < 40; ++k) {
        c.SetColor(drawlet::Rgba(static_cast<uint8_t>(strokes() & 0xFF), static_cast<uint8_t>(strokes() & 0xFF),
                        static_cast<uint8_t>(strokes() & 0xFF), static_cast<uint8_t>(60 + strokes() % 196)));
        const double cx = (left + size / 2.0) / scale, cy = (top + size / 2.0) / scale, spread = 70 / scale;
        const int kind = static_cast<int>(strokes() % 4);
        if (kind == 3) {
          c.AddEllipse(cx + at(-20, 20), cy + at(-20, 20), at(5, spread), at(5, spread));
        } else {
          c.MoveTo(cx + at(-spread, spread), cy + at(-spread, spread));
          const int points = 1 + static_cast<int>(strokes() % 5);
          for (int p = 0; p < points; ++p) {
            if (kind == 1) {
              c.CurveTo(cx + at(-spread, spread), cy + at(-spread, spread), cx + at(-spread, spread),
                        cy + at(-spread, spread), cx + at(-spread, spread), cy + at(-spread, spread));
            } else {
              c.LineTo(cx + at(-spread, spread), cy + at(-spread, spread));
            }
          }
          if (kind == 2) c.AddBox(cx + at(-spread, 0), cy + at(-spread, 0), at(0, spread), at(0, spread));
        }
        const double width = at(0.5, 24);
        switch (strokes() % 4) {
          case 0: c.Stroke(width, false); break;
          case 1: c.Stroke(width, true); break;
          case 2: c.StrokeDashed(width, at(1, 12)); break;
          default: c.StrokeDotted(width, width + at(0, 12)); break;
        }
      }
    };
    const std::string difference = DifferenceInBox(box, draw, inked);
    ASSERT_EQ(difference, "") << "round " << round << ", box " << box.Left << "," << box.Top << " of " << size
                              << " at scale " << scale;
  }
  // The strokes must have reached into the boxes, or the comparison shows nothing.
  EXPECT_GT(inked, 5000);
}

}  // namespace
}  // namespace drawlet::platform
