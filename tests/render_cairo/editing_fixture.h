#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "render/scene.h"
#include "render/scene_renderer.h"
#include "render/shape_builders.h"
#include "render_cairo/cairo_scene.h"
#include "render_cairo/random_scene.h"

// An editor's canvas drawn through the renderer, held against the full one-thread redraw.
namespace drawlet::editing {

using cairo_scene::RandomObject;

constexpr int32_t CanvasW = 400;
constexpr int32_t CanvasH = 300;
constexpr int64_t Edited = 1;  // the object the edits work on

// How two canvases differ: the largest step in a channel and the pixels that differ at all.
struct Difference {
  int Largest = 0;
  int64_t Pixels = 0;
  int32_t X = 0, Y = 0;  // one pixel with the largest step
};

inline Difference Compare(const platform::VectorCanvas& a, const platform::VectorCanvas& b) {
  Difference d;
  for (int32_t y = 0; y < a.Height(); ++y) {
    for (int32_t x = 0; x < a.Width(); ++x) {
      const platform::Argb p = platform::PixelAt(a, x, y), q = platform::PixelAt(b, x, y);
      const int step = std::max({std::abs(p.A - q.A), std::abs(p.R - q.R), std::abs(p.G - q.G), std::abs(p.B - q.B)});
      if (step == 0) continue;
      ++d.Pixels;
      if (step > d.Largest) d = {step, d.Pixels, x, y};
    }
  }
  return d;
}

inline std::string Describe(const Difference& d) {
  return std::to_string(d.Pixels) + " pixels differ, by up to " + std::to_string(d.Largest) + " at (" +
         std::to_string(d.X) + ", " + std::to_string(d.Y) + ")";
}

// An editor's canvas drawn through the renderer, and the full one-thread redraw of the same
// state to hold each frame against.
struct Editing {
  Document Doc;
  EditorState State;
  sVdOptions Options;
  NullView View;
  platform::CairoCanvases Canvases;
  RenderWorkers Workers{2};
  RenderWorkers OneThread{1};
  SceneRenderer Renderer{Canvases, Workers};
  std::unique_ptr<platform::VectorCanvas> Canvas;
  std::unique_ptr<platform::VectorCanvas> Reference;

  // The shapes lie inside the canvas, width by height.
  explicit Editing(int32_t width = CanvasW, int32_t height = CanvasH)
      : Canvas(Canvases.Create(width, height, 0)), Reference(Canvases.Create(width, height, 0)) {
    SetDefaultOptions(Options);
    Options.ShowCameraBorder = 0;
    Doc.Objects = {RandomObject(1, 60, width, height), RandomObject(2, 60, width, height),
                   RandomObject(3, 40, width, height), RandomObject(4, 60, width, height)};
    Doc.Objects[2].Hidden = 1;
    State.HasShapes = 1;
    State.CurrentObject = Edited;
    State.CurrentShape = 30;
  }

  Shape& At(int64_t j) { return Doc.Objects[static_cast<size_t>(Edited)].Shapes[static_cast<size_t>(j)]; }

  // Draws a frame both ways and says how they differ.
  Difference Frame(CanvasChange change) {
    Document doc = Doc;
    EditorState state = State;
    Renderer.Redraw(Doc, State, Options, *Canvas, View, std::nullopt, change);
    RedrawCanvas(doc, state, Options, *Reference, View, std::nullopt, OneThread);
    return Compare(*Canvas, *Reference);
  }

  // A drag under way on the selected shapes, as the press left it.
  void PressOn(std::initializer_list<int64_t> shapes) {
    State.CurrentShape = *shapes.begin();
    for (const int64_t j : shapes) At(j).Selected = 1;
    State.MouseDown = 1;
    State.HitState = 1;
    State.TransformState = 2;
  }

  // Every shape of the edited object selected, with shapes pasted at its end first while it
  // holds fewer than count: enough for its selection outline to be drawn on a layer of its own,
  // and with 256 or more, painted on the painters.
  void SelectMany(int count = 100) {
    std::vector<Shape>& shapes = Doc.Objects[static_cast<size_t>(Edited)].Shapes;
    if (static_cast<int>(shapes.size()) < count) {
      Renderer.NoteShapes(Edited, static_cast<int64_t>(shapes.size()));
      const ObjectLayer more = RandomObject(9, count - static_cast<int>(shapes.size()), Canvas->Width(), Canvas->Height());
      shapes.insert(shapes.end(), more.Shapes.begin(), more.Shapes.end());
    }
    for (Shape& s : shapes) s.Selected = 1;
  }

  // The release of a drag or a creation.
  void Release() {
    State.MouseDown = 0;
    State.HitState = 0;
    State.TransformState = 0;
    State.CreateState = 0;
  }
};

inline void Release(Editing& e) { e.Release(); }

inline void MoveBy(Shape& s, int64_t dx, int64_t dy) {
  for (ShapePoint& p : s.Points) {
    p.X += dx;
    p.Y += dy;
  }
}

}  // namespace drawlet::editing
