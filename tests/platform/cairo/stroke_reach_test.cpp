// The reach of a stroke decides what a small repaint may leave out: a stroke passing around or
// beside the box must be left out, one whose ink may touch it never.
#include "platform/cairo/stroke_reach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace drawlet::platform {
namespace {

// Builds the path on a one-pixel surface under a uniform scale, copies it out and asks
// StrokeReaches with that scale on both axes; the pixel is never drawn, and every object is
// destroyed before returning.
bool Reaches(const std::function<void(cairo_t*)>& build, double scale, double width, const DeviceBox& box) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  build(cr);
  cairo_path_t* path = cairo_copy_path(cr);
  const bool reaches = StrokeReaches(path, scale, scale, width, box);
  cairo_path_destroy(path);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return reaches;
}

// A unit circle under scale(60, 40) at (80, 80) gives an ellipse of radii 60 and 40 starting at
// (140, 80); save and restore limit the transform to these points.
void Ellipse(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 80, 80);
  cairo_scale(cr, 60, 40);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_close_path(cr);
  cairo_restore(cr);
}

TEST(StrokeReach, LeavesOutStrokesThatPassTheBoxByAndKeepsThoseThatMayTouchIt) {
  struct Case {
    std::string Name;
    std::function<void(cairo_t*)> Build;
    double Scale;
    double Width;
    DeviceBox Box;
    bool Reaches;
  };
  // Its corners lie on y = 20 and y = 40, so an 8-wide stroke reaches y = 44 near the lower
  // corners.
  const auto zigzag = [](cairo_t* cr) {
    cairo_move_to(cr, 20, 20);
    cairo_line_to(cr, 60, 40);
    cairo_line_to(cr, 100, 20);
    cairo_line_to(cr, 140, 40);
  };
  // The tip at (80, 30) turns sharply, so a 12-wide stroke's mitre reaches far above it, toward y
  // = 10.
  const auto spike = [](cairo_t* cr) {
    cairo_move_to(cr, 40, 110);
    cairo_line_to(cr, 80, 30);
    cairo_line_to(cr, 84, 110);
  };
  // With half a width of 10, the ellipse's start at x = 140 reaches x = 150, short of the box at
  // 160. At scale 0.5 the spike's tip lies at device (40, 15), far left of x = 78.
  const std::vector<Case> cases = {
      {"outline of an ellipse around the box", Ellipse, 1, 20, {70, 70, 90, 90}, false},
      {"outline of an ellipse through the box", Ellipse, 1, 20, {135, 75, 145, 85}, true},
      {"ellipse's start, just outside it", Ellipse, 1, 20, {160, 78, 164, 82}, false},
      {"zigzag above the box", zigzag, 1, 8, {60, 60, 70, 70}, false},
      {"zigzag's segment widened into the box", zigzag, 1, 8, {60, 44, 70, 50}, true},
      {"miter of a spike over the box", spike, 1, 12, {78, 10, 82, 18}, true},
      {"spike scaled down, away from the box", spike, 0.5, 12, {78, 10, 82, 18}, false},
  };
  // Each case is built afresh on its own surface.
  for (const Case& test : cases) {
    EXPECT_EQ(Reaches(test.Build, test.Scale, test.Width, test.Box), test.Reaches) << test.Name;
  }
}

}  // namespace
}  // namespace drawlet::platform
