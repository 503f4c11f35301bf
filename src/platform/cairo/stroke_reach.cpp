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

DevicePoint Between(DevicePoint a, DevicePoint b) { return {(a.X + b.X) / 2, (a.Y + b.Y) / 2}; }

double DistanceToBox(DevicePoint p, const DeviceBox& box) {
  return std::hypot(std::max({box.Left - p.X, 0.0, p.X - box.Right}), std::max({box.Top - p.Y, 0.0, p.Y - box.Bottom}));
}

double DistanceToSegment(DevicePoint p, DevicePoint a, DevicePoint b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y, length = dx * dx + dy * dy;
  const double t = length > 0 ? std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length, 0.0, 1.0) : 0;
  return std::hypot(a.X + t * dx - p.X, a.Y + t * dy - p.Y);
}

// Whether the segment passes through the box (Liang and Barsky's clipping).
bool CrossesBox(DevicePoint a, DevicePoint b, const DeviceBox& box) {
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double sides[4][2] = {{-dx, a.X - box.Left}, {dx, box.Right - a.X}, {-dy, a.Y - box.Top}, {dy, box.Bottom - a.Y}};
  double enter = 0, leave = 1;
  for (const auto& [along, room] : sides) {
    if (along == 0) {
      if (room < 0) return false;
    } else if (along < 0) {
      enter = std::max(enter, room / along);
    } else {
      leave = std::min(leave, room / along);
    }
  }
  return enter <= leave;
}

class ReachTest {
 public:
  ReachTest(const DeviceBox& box, double halfWidth) : box_(box), half_(halfWidth) {}

  bool Reached() const { return reached_; }

  // Ink within reach half widths of the point.
  void Point(DevicePoint at, double reachInHalves) {
    if (!std::isfinite(at.X) || !std::isfinite(at.Y) || DistanceToBox(at, box_) <= Within(reachInHalves)) reached_ = true;
  }

  // Ink within half the width of the straight segment. Two convex figures apart are nearest at a
  // corner of one of them.
  void Segment(DevicePoint a, DevicePoint b) {
    Point(a, 1);
    Point(b, 1);
    if (reached_ || CrossesBox(a, b, box_)) {
      reached_ = true;
      return;
    }
    const double r = Within(1);
    for (const DevicePoint corner : {DevicePoint{box_.Left, box_.Top}, DevicePoint{box_.Right, box_.Top},
                                     DevicePoint{box_.Left, box_.Bottom}, DevicePoint{box_.Right, box_.Bottom}}) {
      if (DistanceToSegment(corner, a, b) <= r) reached_ = true;
    }
  }

  // Ink within a little more than half the width of the curve, which lies within the box around
  // the points of each of its halves: halved until the halves far from the box are left out.
  void Curve(DevicePoint p0, DevicePoint p1, DevicePoint p2, DevicePoint p3, int depth = 12) {
    const DeviceBox hull{std::min({p0.X, p1.X, p2.X, p3.X}), std::min({p0.Y, p1.Y, p2.Y, p3.Y}),
                         std::max({p0.X, p1.X, p2.X, p3.X}), std::max({p0.Y, p1.Y, p2.Y, p3.Y})};
    const double r = Within(CurveSlack);
    // NaN fails every comparison, so a curve cairo could not have drawn sensibly counts as reaching.
    const bool apart = hull.Right + r < box_.Left || hull.Left - r > box_.Right || hull.Bottom + r < box_.Top ||
                       hull.Top - r > box_.Bottom;
    if (apart) return;
    if (depth == 0 || (hull.Right - hull.Left <= 1 && hull.Bottom - hull.Top <= 1)) {
      reached_ = true;
      return;
    }
    const DevicePoint a = Between(p0, p1), b = Between(p1, p2), c = Between(p2, p3);
    const DevicePoint ab = Between(a, b), bc = Between(b, c), middle = Between(ab, bc);
    Curve(p0, a, ab, middle, depth - 1);
    if (!reached_) Curve(middle, bc, c, p3, depth - 1);
  }

 private:
  double Within(double reachInHalves) const { return half_ * reachInHalves + InkMargin; }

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
    if (open) test.Point(current, JoinReach(last, next, uniform));
  };
  // A segment to the point, leaving its start and arriving at its end in those directions.
  const auto segmentTo = [&](DevicePoint to, Direction leaving, Direction arriving) {
    joinWith(leaving);
    if (!open) first = leaving;
    last = arriving;
    open = true;
    current = to;
  };
  for (int i = 0; i < path->num_data && !test.Reached(); i += path->data[i].header.length) {
    const cairo_path_data_t* d = &path->data[i];
    switch (d->header.type) {
      case CAIRO_PATH_MOVE_TO:
        start = current = device(d[1]);
        // A lone point may still get round ends.
        test.Point(current, 1);
        open = false;
        break;
      case CAIRO_PATH_LINE_TO: {
        const DevicePoint to = device(d[1]);
        const Direction along = DirectionBetween(current, to);
        test.Segment(current, to);
        segmentTo(to, along, along);
        break;
      }
      case CAIRO_PATH_CURVE_TO: {
        const DevicePoint c1 = device(d[1]), c2 = device(d[2]), to = device(d[3]);
        // Tangents at the ends, unknown where a control point sits on its end.
        test.Curve(current, c1, c2, to);
        segmentTo(to, DirectionBetween(current, c1), DirectionBetween(c2, to));
        break;
      }
      case CAIRO_PATH_CLOSE_PATH:
        // A figure that ends on its start, as an ellipse does, closes without a segment: its last
        // segment meets its first there.
        if (current.X != start.X || current.Y != start.Y) {
          const Direction back = DirectionBetween(current, start);
          test.Segment(current, start);
          segmentTo(start, back, back);
        }
        if (open) test.Point(start, JoinReach(last, first, uniform));
        open = false;
        break;
    }
  }
  return test.Reached();
}

}  // namespace drawlet::platform
