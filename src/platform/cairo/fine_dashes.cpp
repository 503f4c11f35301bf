#include "platform/cairo/fine_dashes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace drawlet::platform {
namespace {

struct Point {
  double X = 0;
  double Y = 0;
};

// A box of device pixels grown to hold the points added; empty until the first.
struct Bounds {
  double Left = std::numeric_limits<double>::infinity();
  double Top = Left;
  double Right = -Left;
  double Bottom = -Left;

  void Add(Point p) {
    Left = std::min(Left, p.X);
    Right = std::max(Right, p.X);
    Top = std::min(Top, p.Y);
    Bottom = std::max(Bottom, p.Y);
  }
};

// x / 255 rounded to nearest, for x up to 255 * 255.
uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// One straight piece of a dash in its own frame: along runs from From to To (ends pushed out by
// half the width where the dash turns a corner), across from -half width to +half width.
struct Chord {
  Point Start;
  double Ux = 0, Uy = 0;  // unit vector along
  double From = 0, To = 0;

  bool Holds(double x, double y, double half) const {
    const double dx = x - Start.X, dy = y - Start.Y;
    const double along = dx * Ux + dy * Uy, across = dx * Uy - dy * Ux;
    return along >= From && along <= To && std::abs(across) <= half;
  }
  // Adds the chord's corners.
  void AddTo(Bounds& box, double half) const {
    for (const double along : {From, To}) {
      for (const double side : {-half, half}) {
        box.Add({Start.X + Ux * along + Uy * side, Start.Y + Uy * along - Ux * side});
      }
    }
  }
};

// How a pixel's square spreads along a direction: the part of it lying below t from its centre.
// Along an axis that grows evenly across the pixel; at an angle it is the sum of two even spreads,
// |cos| and |sin| wide, so it starts and ends as a parabola.
class PixelSpread {
 public:
  PixelSpread(double ux, double uy)
      : wide_(std::max(std::abs(ux), std::abs(uy))), narrow_(std::min(std::abs(ux), std::abs(uy))) {}

  double Below(double t) const {
    const double outer = (wide_ + narrow_) / 2, inner = (wide_ - narrow_) / 2;
    if (t <= -outer) return 0;
    if (t >= outer) return 1;
    if (t < -inner) return (t + outer) * (t + outer) / (2 * wide_ * narrow_);
    if (t > inner) return 1 - (outer - t) * (outer - t) / (2 * wide_ * narrow_);
    return 0.5 + t / wide_;
  }
  // How far from its centre the pixel reaches along the direction.
  double Reach() const { return (wide_ + narrow_) / 2; }
  // The part of the pixel centred at t lying between low and high.
  double Between(double t, double low, double high) const { return Below(high - t) - Below(low - t); }

 private:
  double wide_;
  double narrow_;
};

// The join of a corner sharper than a right angle, a convex figure: the mitre from the corner
// out to its tip, or its bevel where the tip would reach past cairo's limit.
struct Corner {
  Point Points[4];
  int Count = 0;
  Chord In, Out;  // the chords it joins, whose union with it is what covers the corner's pixels

  void AddTo(Bounds& box) const {
    for (int k = 0; k < Count; ++k) box.Add(Points[k]);
  }
  // Whether the point lies in the join or either chord it joins.
  bool Covers(double x, double y, double half) const {
    return Holds(x, y) || In.Holds(x, y, half) || Out.Holds(x, y, half);
  }
  bool Holds(double x, double y) const {
    bool below = false, above = false;
    for (int k = 0; k < Count; ++k) {
      const Point& a = Points[k];
      const Point& b = Points[(k + 1) % Count];
      const double side = (b.X - a.X) * (y - a.Y) - (b.Y - a.Y) * (x - a.X);
      below = below || side < 0;
      above = above || side > 0;
    }
    return !(below && above);
  }
};

// cairo's limit on a mitre's length, in widths: a longer one is bevelled.
constexpr double MitreLimit = 10;

class DashPainter {
 public:
  DashPainter(double width, int64_t rgba, const DashTarget& target) : half_(width / 2), target_(target) {
    const auto channel = [rgba](int shift) { return static_cast<uint32_t>((rgba >> shift) & 0xFF); };
    alpha_ = channel(24);
    red_ = Div255(channel(0) * alpha_);
    green_ = Div255(channel(8) * alpha_);
    blue_ = Div255(channel(16) * alpha_);
    solid_ = alpha_ << 24 | red_ << 16 | green_ << 8 | blue_;
  }

  // Whether a box of device pixels, widened by as far as the stroke's mitres reach, meets the
  // target.
  bool Meets(const Bounds& box) const {
    const double reach = half_ * MitreLimit + 1;
    return box.Right + reach + target_.OffsetX > 0 && box.Left - reach + target_.OffsetX < target_.Width &&
           box.Bottom + reach + target_.OffsetY > 0 && box.Top - reach + target_.OffsetY < target_.Height;
  }

  // Inks one dash, a polyline joined at its inner corners, each pixel once with the most any of its
  // chords covers.
  void Paint(const std::vector<Point>& dash) {
    chords_.clear();
    for (size_t k = 0; k + 1 < dash.size(); ++k) {
      const double dx = dash[k + 1].X - dash[k].X, dy = dash[k + 1].Y - dash[k].Y;
      const double length = std::sqrt(dx * dx + dy * dy);
      if (length > 0) chords_.push_back({dash[k], dx / length, dy / length, 0, length});
    }
    if (chords_.empty()) return;
    // A corner of up to a right angle is drawn by both chords reaching on to the tip of the mitre:
    // half the width times the tangent of half the turn. Neither reaches farther than the other is
    // long, which would ink the inside of the corner where the other chord does not. A sharper
    // corner's mitre is a thin spike, drawn as a figure of its own.
    joins_.clear();
    for (size_t k = 0; k + 1 < chords_.size(); ++k) {
      Chord& in = chords_[k];
      Chord& out = chords_[k + 1];
      const double cosine = in.Ux * out.Ux + in.Uy * out.Uy;
      const double cross = in.Ux * out.Uy - in.Uy * out.Ux;
      if (cosine >= 0) {
        const double reach = half_ * std::abs(cross) / (1 + cosine);
        const double inLength = in.To, outLength = out.To;
        in.To += std::min(reach, outLength);
        out.From -= std::min(reach, inLength);
      } else {
        joins_.push_back(JoinOf(in, out, cosine, cross));
      }
    }
    Bounds bounds;
    for (const Chord& c : chords_) c.AddTo(bounds, half_);
    for (const Corner& j : joins_) j.AddTo(bounds);
    const Pixels box = PixelsOf(bounds);
    if (box.X1 <= box.X0 || box.Y1 <= box.Y0) return;
    const int64_t w = box.X1 - box.X0;
    cover_.assign(static_cast<size_t>(w * (box.Y1 - box.Y0)), 0.0F);
    for (const Chord& c : chords_) Cover(c, box, w);
    for (const Corner& j : joins_) Cover(j, box, w);
    for (int64_t py = box.Y0; py < box.Y1; ++py) {
      auto* row = reinterpret_cast<uint32_t*>(target_.Data + py * target_.Stride);
      const float* cover = &cover_[static_cast<size_t>((py - box.Y0) * w)];
      for (int64_t px = box.X0; px < box.X1; ++px) {
        const auto mask = static_cast<uint32_t>(cover[px - box.X0] * 255.0F + 0.5F);
        if (mask == 255 && alpha_ == 255) {
          row[px] = solid_;
        } else if (mask != 0) {
          row[px] = Blend(row[px], mask);
        }
      }
    }
  }

 private:
  // Target pixels from (X0, Y0) up to (X1, Y1).
  struct Pixels {
    int64_t X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  };

  // The target's pixels whose square meets a box of device pixels.
  Pixels PixelsOf(const Bounds& b) const {
    return {PixelIn(std::floor(b.Left + target_.OffsetX), target_.Width),
            PixelIn(std::floor(b.Top + target_.OffsetY), target_.Height),
            PixelIn(std::ceil(b.Right + target_.OffsetX), target_.Width),
            PixelIn(std::ceil(b.Bottom + target_.OffsetY), target_.Height)};
  }
  // A pixel index from 0 to most, whatever the value (a far or damaged coordinate is no index).
  static int64_t PixelIn(double v, int32_t most) {
    if (!(v > 0)) return 0;
    return v < most ? static_cast<int64_t>(v) : most;
  }
  // The pixels of a box of device pixels within the dash's.
  Pixels PixelsWithin(const Bounds& b, const Pixels& dash) const {
    const Pixels box = PixelsOf(b);
    return {std::max(box.X0, dash.X0), std::max(box.Y0, dash.Y0), std::min(box.X1, dash.X1), std::min(box.Y1, dash.Y1)};
  }

  // Raises the coverage of the dash's pixels to what the chord covers of each, taken in the chord's
  // frame: exact for a chord along an axis, and close to it at any angle.
  void Cover(const Chord& c, const Pixels& dash, int64_t w) {
    Bounds bounds;
    c.AddTo(bounds, half_);
    const Pixels box = PixelsWithin(bounds, dash);
    const PixelSpread spread(c.Ux, c.Uy);
    const double reach = spread.Reach();
    for (int64_t py = box.Y0; py < box.Y1; ++py) {
      const double dy = static_cast<double>(py) + 0.5 - target_.OffsetY - c.Start.Y;
      const double dx = static_cast<double>(box.X0) + 0.5 - target_.OffsetX - c.Start.X;
      const double along0 = dx * c.Ux + dy * c.Uy;
      const double across0 = dx * c.Uy - dy * c.Ux;
      // Only the pixels of the row that the chord's widened rectangle crosses.
      double first = 0, last = static_cast<double>(box.X1 - box.X0 - 1);
      Narrow(along0, c.Ux, c.From - reach, c.To + reach, first, last);
      Narrow(across0, c.Uy, -half_ - reach, half_ + reach, first, last);
      if (first > last) continue;
      const auto k0 = static_cast<int64_t>(std::ceil(first)), k1 = static_cast<int64_t>(std::floor(last));
      double along = along0 + c.Ux * static_cast<double>(k0);
      double across = across0 + c.Uy * static_cast<double>(k0);
      float* cover = &cover_[static_cast<size_t>((py - dash.Y0) * w + (box.X0 - dash.X0) + k0)];
      for (int64_t k = k0; k <= k1; ++k, ++cover, along += c.Ux, across += c.Uy) {
        const auto part =
            static_cast<float>(spread.Between(along, c.From, c.To) * spread.Between(across, -half_, half_));
        *cover = std::max(*cover, part);
      }
    }
  }

  // The join of a chord with the next that turns more than a right angle.
  Corner JoinOf(const Chord& in, const Chord& out, double cosine, double cross) const {
    // The outside of the turn, on both chords' outer edges.
    const double side = cross > 0 ? half_ : -half_;
    const Point at{in.Start.X + in.Ux * in.To, in.Start.Y + in.Uy * in.To};
    const Point inEdge{at.X + in.Uy * side, at.Y - in.Ux * side};
    const Point outEdge{at.X + out.Uy * side, at.Y - out.Ux * side};
    Corner corner;
    corner.In = in;
    corner.Out = out;
    // The tip lies half the width over the cosine of half the turn from the corner.
    const double halfTurnCosine = std::sqrt(std::max(0.0, (1 + cosine) / 2));
    if (halfTurnCosine * MitreLimit >= 1) {
      const double reach = half_ * std::abs(cross) / (1 + cosine);
      corner.Points[0] = at;
      corner.Points[1] = inEdge;
      corner.Points[2] = {inEdge.X + in.Ux * reach, inEdge.Y + in.Uy * reach};
      corner.Points[3] = outEdge;
      corner.Count = 4;
    } else {
      corner.Points[0] = at;
      corner.Points[1] = inEdge;
      corner.Points[2] = outEdge;
      corner.Count = 3;
    }
    return corner;
  }

  // Raises the coverage of the dash's pixels to what the join and its chords cover of each, from
  // sixteen samples a pixel: joins this sharp are few and small, and they split pixels with their
  // chords, whose coverages taken apart would undercount.
  void Cover(const Corner& j, const Pixels& dash, int64_t w) {
    Bounds bounds;
    j.AddTo(bounds);
    const Pixels box = PixelsWithin(bounds, dash);
    for (int64_t py = box.Y0; py < box.Y1; ++py) {
      for (int64_t px = box.X0; px < box.X1; ++px) {
        int inside = 0;
        for (int sy = 0; sy < 4; ++sy) {
          for (int sx = 0; sx < 4; ++sx) {
            const double x = static_cast<double>(px) + (sx + 0.5) / 4 - target_.OffsetX;
            const double y = static_cast<double>(py) + (sy + 0.5) / 4 - target_.OffsetY;
            inside += j.Covers(x, y, half_) ? 1 : 0;
          }
        }
        float& cover = cover_[static_cast<size_t>((py - dash.Y0) * w + (px - dash.X0))];
        cover = std::max(cover, static_cast<float>(inside) / 16.0F);
      }
    }
  }

  // Narrows [first, last] to the steps k at which start + step * k lies strictly between low and
  // high.
  static void Narrow(double start, double step, double low, double high, double& first, double& last) {
    if (step == 0) {
      if (start <= low || start >= high) last = first - 1;
      return;
    }
    const double a = (low - start) / step, b = (high - start) / step;
    first = std::max(first, std::min(a, b));
    last = std::min(last, std::max(a, b));
  }

  // The colour, as much of it as the mask lets through, over a premultiplied pixel.
  uint32_t Blend(uint32_t pixel, uint32_t mask) const {
    const uint32_t a = Div255(alpha_ * mask);
    const uint32_t keep = 255 - a;
    const auto over = [&](uint32_t source, int shift) {
      return (Div255(source * mask) + Div255(((pixel >> shift) & 0xFF) * keep)) << shift;
    };
    return over(alpha_, 24) | over(red_, 16) | over(green_, 8) | over(blue_, 0);
  }

  double half_;
  DashTarget target_;
  uint32_t alpha_ = 0, red_ = 0, green_ = 0, blue_ = 0;
  uint32_t solid_ = 0;  // the colour as a pixel
  std::vector<Chord> chords_;
  std::vector<Corner> joins_;
  std::vector<float> cover_;
};

// A segment longer than this, in device pixels, is damage: no canvas holds it, and the walk along
// it would not end.
constexpr double MostLength = 1e9;

// The length, in device pixels, of a dash cairo draws as no more than its joins.
constexpr double NoLength = 1e-6;

// Walks each figure with the dash pattern, as cairo does: a dash first at each figure's start, and
// on a closed figure the dash that runs through its start joins the first one.
class DashWalker {
 public:
  DashWalker(double dash, DashPainter& painter) : dash_(dash), painter_(painter) {}

  void Figure(std::vector<Point>& points, bool closed) {
    if (points.size() < 2 && !closed) return;
    Bounds bounds;
    for (const Point& p : points) bounds.Add(p);
    if (!painter_.Meets(bounds)) return;
    if (closed) points.push_back(points.front());
    double remaining = dash_;
    bool on = true;
    bool firstKept = false;
    first_.clear();
    dashPoints_.assign(1, points.front());
    const auto endDash = [&] {
      if (closed && !firstKept && first_.empty()) {
        first_ = dashPoints_;
        firstKept = true;
      } else {
        painter_.Paint(dashPoints_);
      }
    };
    // cairo draws a dash that ends or starts right at a corner with a piece of no length on the
    // other side of it, and joins the two: a mitred corner.
    bool endsAtCorner = false;
    for (size_t k = 0; k + 1 < points.size(); ++k) {
      const Point a = points[k], b = points[k + 1];
      const double length = std::sqrt((b.X - a.X) * (b.X - a.X) + (b.Y - a.Y) * (b.Y - a.Y));
      if (!(length > 0 && length < MostLength)) continue;
      const double ux = (b.X - a.X) / length, uy = (b.Y - a.Y) / length;
      if (endsAtCorner) {
        dashPoints_.push_back({a.X + ux * NoLength, a.Y + uy * NoLength});
        endDash();
        endsAtCorner = false;
      }
      double at = 0;
      while (length - at >= remaining) {
        at += remaining;
        const Point q = at == length ? b : Point{a.X + ux * at, a.Y + uy * at};
        if (on) {
          dashPoints_.push_back(q);
          if (at == length) {
            endsAtCorner = true;
          } else {
            endDash();
          }
        } else if (at == length) {
          dashPoints_.assign({{b.X - ux * NoLength, b.Y - uy * NoLength}, b});
        } else {
          dashPoints_.assign(1, q);
        }
        on = !on;
        remaining = dash_;
      }
      remaining -= length - at;
      if (on) dashPoints_.push_back(b);
    }
    // A closed figure within its first dash is one dash joined at its start.
    if (closed && on && !firstKept && dashPoints_.size() > 2) dashPoints_.push_back(dashPoints_[1]);
    const bool inDash = on || endsAtCorner;
    if (inDash && firstKept) {
      dashPoints_.insert(dashPoints_.end(), first_.begin() + 1, first_.end());
      painter_.Paint(dashPoints_);
    } else {
      if (inDash) painter_.Paint(dashPoints_);
      if (firstKept) painter_.Paint(first_);
    }
  }

 private:
  double dash_;
  DashPainter& painter_;
  std::vector<Point> dashPoints_;
  std::vector<Point> first_;
};

}  // namespace

void StrokeFineDashes(const cairo_path_t* flat, double width, double dash, int64_t rgba, const DashTarget& target) {
  if (!(width > 0 && width <= FineDashesWidest && dash >= FineDashesShortest) || target.Data == nullptr) return;
  DashPainter painter(width, rgba, target);
  DashWalker walker(dash, painter);
  std::vector<Point> figure;
  bool closed = false;
  const auto endFigure = [&] {
    if (!figure.empty()) walker.Figure(figure, closed);
    figure.clear();
    closed = false;
  };
  for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
    const cairo_path_data_t* d = &flat->data[i];
    switch (d->header.type) {
      case CAIRO_PATH_MOVE_TO:
        endFigure();
        figure.push_back({d[1].point.x, d[1].point.y});
        break;
      case CAIRO_PATH_LINE_TO:
        figure.push_back({d[1].point.x, d[1].point.y});
        break;
      case CAIRO_PATH_CLOSE_PATH:
        closed = !figure.empty();
        endFigure();
        break;
      case CAIRO_PATH_CURVE_TO:  // a flattened path has none
        break;
    }
  }
  endFigure();
}

}  // namespace drawlet::platform
