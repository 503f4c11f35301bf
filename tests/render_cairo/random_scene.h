/*
 * Builds a random layer of shapes for rendering tests from a single seeded std::mt19937, so a
 * given seed, count and size give the same shapes on each run of one build. Every choice for a
 * shape comes from that one generator in a fixed order.
 */
#pragma once

#include <cstdint>
#include <random>

#include "model/records.h"
#include "platform/narrow.h"

namespace drawlet::cairo_scene {

// Shapes of every figure type and stroke style, translucent and overlapping, half of them with
// a shadow behind and some with an outline in front, inside width by height; every fourth is an
// opaque fill, which hides what lies under it.
inline ObjectLayer RandomObject(uint32_t seed, int count, int32_t width, int32_t height) {
  // Draws happen in a fixed order per shape, so adding, removing or reordering a call to between
  // changes every later shape drawn for the same seed.
  std::mt19937 random(seed);
  // Both bounds are inclusive, and a fresh distribution per call keeps no state of its own.
  auto between = [&](int64_t low, int64_t high) { return std::uniform_int_distribution<int64_t>(low, high)(random); };
  ObjectLayer object;
  object.HasShape = 1;
  object.Shapes.clear();
  // The k % 5 cycle means a count of 5 or more holds each of these types at least once.
  const uint8_t types[] = {TypeBox, TypeCircle, TypeLine, TypeCurve, TypeComplex};
  for (int k = 0; k < count; ++k) {
    Shape s;
    s.Type = types[k % 5];
    s.Order = k;
    // Alpha is drawn from 90 up, so a shape outside the k % 4 == 1 run can still come out opaque.
    s.Color = Rgba(WrapU8(between(0, 255)), WrapU8(between(0, 255)), WrapU8(between(0, 255)), WrapU8(between(90, 255)));
    s.Style = WrapU8(between(0, 3));
    // k = 1, 5, 9, … become opaque fills, overriding the style and alpha just drawn.
    if (k % 4 == 1) {
      s.Style = StyleFilled;
      s.Color = WithAlpha(s.Color, 255);
    }
    s.LineWidth = WrapI16(between(2, 14));
    s.LineHeight = WrapI16(between(4, 12));
    s.LineDist = WrapI16(s.LineWidth + between(3, 9));
    // Left and top may lie up to 30 outside the canvas, and with w and h up to 120 points can pass
    // the right and bottom too, so some shapes straddle every edge.
    const int64_t left = between(-30, width - 20), top = between(-30, height - 20);
    const int64_t w = between(10, 120), h = between(10, 120);
    const int64_t points = s.Type == TypeComplex ? 6 : s.Type == TypeCurve ? 4 : s.Type == TypeLine ? 3 : 1;
    s.Points.assign(static_cast<size_t>(points), ShapePoint{});
    // Each point lands inside the box left..left+w by top..top+h, with zero grab offsets.
    for (ShapePoint& p : s.Points) p = {left + between(0, w), top + between(0, h), 0, 0};
    // A circle stores half the drawn size, e.g. w 80 gives W 40.
    s.W = WrapI16(s.Type == TypeCircle ? w / 2 : w);
    s.H = WrapI16(s.Type == TypeCircle ? h / 2 : h);
    s.Fx.clear();
    // Even k get a shadow that copies the shape's style and stroke sizes; k divisible by 6 get
    // both it and the outline below.
    if (k % 2 == 0) {
      ShapeFx shadow;
      shadow.X = WrapI16(between(2, 9));
      shadow.Y = WrapI16(between(2, 9));
      shadow.Scale = WrapI16(between(80, 120));
      shadow.Color = Rgba(20, 20, 40, WrapU8(between(60, 140)));
      shadow.Style = s.Style;
      shadow.Width = s.LineWidth;
      shadow.Height = s.LineHeight;
      shadow.Dist = s.LineDist;
      shadow.Depth = DepthBack;
      shadow.Active = 1;
      s.Fx.push_back(shadow);
    }
    if (k % 3 == 0) {
      ShapeFx outline;
      outline.Color = Rgba(255, 255, 255, WrapU8(between(120, 255)));
      outline.Style = StyleLine;
      outline.Width = 2;
      outline.Scale = 100;
      outline.Depth = DepthFront;
      outline.Active = 1;
      s.Fx.push_back(outline);
    }
    object.Shapes.push_back(s);
  }
  return object;
}

}  // namespace drawlet::cairo_scene
