#include "platform/cairo/stroke_reach.h"

#include <algorithm>
#include <cmath>

namespace drawlet::platform {

namespace {

// Antialiasing touches the pixel an edge passes, and cairo rounds the edges to 1/256 pixel.
constexpr double InkMargin = 1.5;
// A flattened curve is stroked as short lines whose joins bend a little past half the width.
constexpr double CurveSlack = 1.1;
// Shorter segments give cairo, which works in fixed point, a direction we cannot know.
constexpr double ShortestKnownDirection = 2;

struct Direction {
  double X = 0;
  double Y = 0;
  bool Known = false;
};

Direction DirectionBetween(DevicePoint from, DevicePoint to) {
  const double dx = to.X - from.X, dy = to.Y - from.Y;
  const double length = std::hypot(dx, dy);
  if (!(length >= ShortestKnownDirection)) return {};
  return {dx / length, dy / length, true};
}

// How far a join's ink reaches from its point, in half widths: a miter as long as the turn makes
// it, or a bevel where cairo finds the miter too long. Near that limit, and where the directions
// are not known, the longest miter is assumed.
double JoinReach(Direction in, Direction out, bool uniform) {
  if (!uniform || !in.Known || !out.Known) return MiterLimit;
  const double half = (1 + in.X * out.X + in.Y * out.Y) / 2;
  const double ratio = half > 0 ? 1 / std::sqrt(half) : INFINITY;
  if (ratio <= MiterLimit * 0.9) return ratio * 1.05;
  if (ratio >= MiterLimit * 1.1) return 1;
  return MiterLimit;
}

class ReachTest {
 public:
  ReachTest(const DeviceBox& box, double halfWidth) : box_(box), half_(halfWidth) {}

  bool Reached() const { return reached_; }

  void Hull(std::initializer_list<DevicePoint> points, double slack) {
    DeviceBox hull{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const DevicePoint& p : points) {
      hull = {std::min(hull.Left, p.X), std::min(hull.Top, p.Y), std::max(hull.Right, p.X),
              std::max(hull.Bottom, p.Y)};
    }
    Around(hull, half_ * slack);
  }

  void Join(DevicePoint at, double reachInHalves) { Around({at.X, at.Y, at.X, at.Y}, half_ * reachInHalves); }

 private:
  void Around(const DeviceBox& hull, double reach) {
    const double r = reach + InkMargin;
    // NaN fails every comparison, so a hull cairo could not have drawn sensibly counts as reaching.
    const bool apart = hull.Right + r < box_.Left || hull.Left - r > box_.Right || hull.Bottom + r < box_.Top ||
                       hull.Top - r > box_.Bottom;
    if (!apart) reached_ = true;
  }

  DeviceBox box_;
  double half_;
  bool reached_ = false;
};

}  // namespace

bool StrokeReaches(const cairo_path_t* path, double sx, double sy, double width, const DeviceBox& box) {
  const bool uniform = std::abs(sx) == std::abs(sy);
  ReachTest test(box, width / 2 * std::max(std::abs(sx), std::abs(sy)));
  const auto device = [sx, sy](const cairo_path_data_t& d) { return DevicePoint{d.point.x * sx, d.point.y * sy}; };
  DevicePoint start, current;
  // The direction the figure leaves its start in, and the one the last segment came in.
  Direction first, last;
  bool open = false;  // a figure has begun and has segments
  const auto joinWith = [&](Direction next) {
    if (open) test.Join(current, JoinReach(last, next, uniform));
  };
  for (int i = 0; i < path->num_data && !test.Reached(); i += path->data[i].header.length) {
    const cairo_path_data_t* d = &path->data[i];
    switch (d->header.type) {
      case CAIRO_PATH_MOVE_TO:
        start = current = device(d[1]);
        // A lone point may still get round ends.
        test.Hull({current}, 1);
        open = false;
        break;
      case CAIRO_PATH_LINE_TO: {
        const DevicePoint to = device(d[1]);
        const Direction along = DirectionBetween(current, to);
        joinWith(along);
        test.Hull({current, to}, 1);
        if (!open) first = along;
        last = along;
        open = true;
        current = to;
        break;
      }
      case CAIRO_PATH_CURVE_TO: {
        const DevicePoint c1 = device(d[1]), c2 = device(d[2]), to = device(d[3]);
        // Tangents at the ends, unknown where a control point sits on its end.
        const Direction leaving = DirectionBetween(current, c1), arriving = DirectionBetween(c2, to);
        joinWith(leaving);
        test.Hull({current, c1, c2, to}, CurveSlack);
        if (!open) first = leaving;
        last = arriving;
        open = true;
        current = to;
        break;
      }
      case CAIRO_PATH_CLOSE_PATH: {
        const Direction back = DirectionBetween(current, start);
        joinWith(back);
        test.Hull({current, start}, 1);
        test.Join(start, JoinReach(back, first, uniform));
        current = start;
        open = false;
        break;
      }
    }
  }
  return test.Reached();
}

}  // namespace drawlet::platform
