// Whole interactions as a user has them, every event timed: a click, a Move drag with the undo and
// redo of its step, a creation drag in the bottom object, a panel field edit and a zoom step. They
// run through the real tool code, operations, history and panel handlers on the editor's cairo
// canvas and renderer, with a session view wired to the renderer as the editor's is, beside the
// full redraw and the cairo floor of the same scene in the same run. Each event is reported with
// its wall time, the CPU time of all threads and that of the calling thread (the editor's
// user-interface thread); a table of medians follows the benchmarks' own report.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "bench_controls.h"
#include "bench_surface.h"
#include "cairo_floor.h"
#include "cli/batch_session.h"
#include "document/editor_view.h"
#include "document/history.h"
#include "document/session.h"
#include "document/shape_ops.h"
#include "document/undo.h"
#include "io/options.h"
#include "panels/fx_panel.h"
#include "panels/shape_panel.h"
#include "peak_memory.h"
#include "platform/cairo/cairo_canvas.h"
#include "platform/cairo/cairo_images.h"
#include "platform/cairo/pango_fonts.h"
#include "platform/local_files.h"
#include "render/scene_renderer.h"
#include "scene_generator.h"
#include "tools/canvas_event.h"

namespace drawlet {
namespace {

using platform::ControlEventType;

// The scenes: shape count and how many objects they are spread over.
constexpr int64_t SceneSizes[] = {1000, 10000, 100000};
constexpr int64_t Layouts[] = {1, 100};

// Two points a user clicks in turn, so that every press takes another shape, and where a drag
// moves to: six and three pixels a move, ten moves.
constexpr int32_t PointA[] = {SceneWidth / 2, SceneHeight / 2};
constexpr int32_t PointB[] = {420, 300};
constexpr int MovesPerDrag = 10;

// Milliseconds on the wall clock, on the CPU of all threads and on that of the calling thread.
struct Clocks {
  double Wall = 0;
  double All = 0;
  double Ui = 0;
};

double Milliseconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

Clocks Now() {
  return {Milliseconds(CLOCK_MONOTONIC), Milliseconds(CLOCK_PROCESS_CPUTIME_ID), Milliseconds(CLOCK_THREAD_CPUTIME_ID)};
}

// The events of every scene as they were timed, in the order they first came.
struct Samples {
  int64_t Objects = 0;
  int64_t Shapes = 0;
  std::string Event;
  std::vector<Clocks> Taken;
};

std::vector<Samples>& Recorded() {
  static std::vector<Samples> all;
  return all;
}

void Record(int64_t objects, int64_t shapes, const std::string& event, const Clocks& c) {
  for (Samples& s : Recorded()) {
    if (s.Objects == objects && s.Shapes == shapes && s.Event == event) {
      s.Taken.push_back(c);
      return;
    }
  }
  Recorded().push_back({objects, shapes, event, {c}});
}

// A scene as generated, kept for every editor made on it.
const Document& SceneOf(int64_t shapes, int64_t objects) {
  static std::map<std::pair<int64_t, int64_t>, Document> scenes;
  auto [it, fresh] = scenes.try_emplace({shapes, objects});
  if (fresh) it->second = GenerateScene(shapes, 1, objects);
  return it->second;
}

// What the operations see of the window, wired as the editor's view is: the canvas steps go to
// the renderer with the same changes, and the panels are refilled by their own code into controls
// that show nothing. Only the object list's picture is left out.
class SessionView : public EditorView {
 public:
  explicit SessionView(platform::Controls& controls) : controls_(controls) {}
  void Attach(Session& s, CairoSurface& surface) {
    s_ = &s;
    surface_ = &surface;
  }

  void DrawObjectList() override {}
  void RefillShapeList() override { drawlet::RefillShapeList(controls_, *s_); }
  void RefillShapeListPart(int64_t first, int64_t went, int64_t came) override {
    drawlet::RefillShapeListPart(controls_, *s_, first, went, came);
  }
  void SelectShapeListItem(int64_t index) override { controls_.SelectItem(ShapeListId, index, true); }
  void LoadPropertyControls() override { drawlet::LoadPropertyControls(controls_, *s_); }
  void RefillFxList() override { drawlet::RefillFxList(controls_, *s_); }
  void ShowPresets(const std::vector<std::string>& names) override { drawlet::ShowPresets(controls_, names); }
  void RedrawCanvas() override { surface_->Paint(std::nullopt, CanvasChange::Anything); }
  void RedrawNewDrawing() override { RedrawCanvas(); }
  void RedrawCurrentShape() override { surface_->Paint(std::nullopt, CanvasChange::CurrentShape); }
  void RedrawShapes(const std::vector<ChangedShapes>& changes) override {
    for (const ChangedShapes& c : changes) surface_->Renderer().NoteShapes(c);
    surface_->Renderer().NoteFlagsOnlyOfNotedShapes();
    surface_->Paint(std::nullopt, CanvasChange::Selection);
  }
  void RedrawShapesAndSelection(const std::vector<ChangedShapes>& changes) override {
    for (const ChangedShapes& c : changes) surface_->Renderer().NoteShapes(c);
    surface_->Paint(std::nullopt, CanvasChange::Selection);
  }
  void RedrawSelection() override { surface_->Paint(std::nullopt, CanvasChange::Selection); }
  void SetWindowTitle(const std::string&) override {}
  void FocusCanvas() override {}
  void MousePosition(int64_t& x, int64_t& y) override {
    x = -1;
    y = -1;
  }

 private:
  platform::Controls& controls_;
  Session* s_ = nullptr;
  CairoSurface* surface_ = nullptr;
};

platform::Event Mouse(ControlEventType type, int32_t x, int32_t y) {
  platform::Event e;
  e.Type = type;
  e.Input.X = x;
  e.Input.Y = y;
  e.Input.Buttons = type == ControlEventType::LeftUp ? 0 : platform::ButtonLeft;
  return e;
}

// An editor on a generated scene, with its undo history; every event it is given is timed and
// recorded under the scene.
struct Editor {
  int64_t Shapes;
  int64_t Objects;
  Document Doc;
  EditorState State;
  sVdOptions Options;
  BenchPorts Ports;
  NoControls Controls;
  SessionView View{Controls};
  History Undo;
  Session S{Doc, State, Options, Ports.Files, Ports.Dialogs, Ports.Messages, Ports.Fonts, Ports.Images, View, &Undo};
  platform::CairoCanvases Canvases;
  std::unique_ptr<platform::VectorCanvas> Canvas;
  std::unique_ptr<CairoSurface> Surface;
  ToolMemory Memory;
  std::unique_ptr<ToolContext> Tools;
  double Spent = 0;  // wall milliseconds of the events timed in this iteration

  Editor(int64_t shapes, int64_t objects) : Shapes(shapes), Objects(objects), Doc(SceneOf(shapes, objects)) {
    SetDefaultOptions(Options);
    State.HasShapes = 1;
    State.CurrentObject = 0;
    State.CurrentShape = 0;
    State.Tool = ToolMove;
    Canvas = Canvases.Create(SceneWidth, SceneHeight, Options.BgColor);
    if (!Canvas) return;
    Surface = std::make_unique<CairoSurface>(S, *Canvas, Canvases);
    View.Attach(S, *Surface);
    Tools = std::make_unique<ToolContext>(ToolContext{S, Controls, *Surface, Memory, Options.Zoom * 0.01});
  }

  // As a load ends: the panels and the canvas show the drawing.
  void Open() {
    if (Tools) Timed("open: panels and full redraw", [&] { RefreshAll(S); });
  }

  bool Ready(benchmark::State& state) const {
    if (Tools) return true;
    state.SkipWithError("no cairo canvas");
    return false;
  }

  void Timed(const std::string& event, const std::function<void()>& action) {
    const Clocks start = Now();
    action();
    const Clocks end = Now();
    const Clocks spent{end.Wall - start.Wall, end.All - start.All, end.Ui - start.Ui};
    Spent += spent.Wall;
    Record(Objects, Shapes, event, spent);
  }

  void Send(ControlEventType type, int32_t x, int32_t y) { CanvasEvent(*Tools, Mouse(type, x, y)); }
  void Press(const std::string& event, int32_t x, int32_t y) {
    Timed(event, [&] { Send(ControlEventType::LeftDown, x, y); });
  }
  void Release(const std::string& event, int32_t x, int32_t y) {
    Timed(event, [&] { Send(ControlEventType::LeftUp, x, y); });
  }
  // Ten moves from (x, y); the first apart, since it may start what the others reuse.
  void Drag(const std::string& gesture, int32_t x, int32_t y) {
    for (int k = 1; k <= MovesPerDrag; ++k) {
      Timed(gesture + (k == 1 ? ": first move" : ": each later move"),
            [&] { Send(ControlEventType::MouseMove, x + 6 * k, y + 3 * k); });
    }
  }
  const int32_t* ClickPoint(int64_t iteration) const { return iteration % 2 == 0 ? PointA : PointB; }
};

// One opened editor a scene for every interaction, as one user session: each interaction leaves
// the drawing as it found it, and a full redraw of 100,000 shapes takes seconds.
Editor& OpenedEditor(int64_t shapes, int64_t objects) {
  static std::map<std::pair<int64_t, int64_t>, std::unique_ptr<Editor>> editors;
  std::unique_ptr<Editor>& editor = editors[{shapes, objects}];
  if (!editor) {
    editor = std::make_unique<Editor>(shapes, objects);
    editor->Open();
  }
  return *editor;
}

// Runs the interaction once an iteration; the benchmark's time is that of its timed events.
void RunInteraction(benchmark::State& state, const std::function<bool(Editor&, int64_t)>& interaction) {
  Editor& editor = OpenedEditor(state.range(0), state.range(1));
  if (!editor.Ready(state)) return;
  int64_t iteration = 0;
  for (auto _ : state) {
    editor.Spent = 0;
    if (!interaction(editor, iteration++)) {
      state.SkipWithError("the interaction did not do what it should");
      return;
    }
    state.SetIterationTime(editor.Spent / 1e3);
  }
  state.counters["cache MB"] = static_cast<double>(editor.Surface->Renderer().CachedBytes()) / 1e6;
}

// Press and release on a shape with the Move tool.
void ClickShape(benchmark::State& state) {
  RunInteraction(state, [](Editor& e, int64_t i) {
    const int32_t* p = e.ClickPoint(i);
    e.Press("click: press", p[0], p[1]);
    const bool taken = e.State.TransformState == 2;
    e.Release("click: release", p[0], p[1]);
    return taken;
  });
}

// A Move drag of the shape under the press, then the undo and redo of its one-shape step; an
// undo that is not timed puts the drawing back for the next iteration.
void MoveDragUndoRedo(benchmark::State& state) {
  RunInteraction(state, [](Editor& e, int64_t i) {
    const int32_t* p = e.ClickPoint(i);
    e.Press("Move drag: press", p[0], p[1]);
    if (e.State.TransformState != 2) return false;
    e.Drag("Move drag", p[0], p[1]);
    e.Release("Move drag: release", p[0] + 6 * MovesPerDrag, p[1] + 3 * MovesPerDrag);
    e.Timed("undo the move", [&] { UndoStep(e.S); });
    e.Timed("redo the move", [&] { RedoStep(e.S); });
    UndoStep(e.S);
    return true;
  });
}

// A box drawn in the bottom object, under every other object's shapes, then the undo of it.
void CreationDrag(benchmark::State& state) {
  RunInteraction(state, [](Editor& e, int64_t i) {
    const int32_t* p = e.ClickPoint(i);
    // As a click in the object list and on the tool button would.
    e.State.CurrentObject = 0;
    e.View.RedrawSelection();
    e.State.Tool = ToolBox;
    const size_t before = e.Doc.Objects[0].Shapes.size();
    e.Press("creation drag: press", p[0], p[1]);
    e.Drag("creation drag", p[0], p[1]);
    e.Release("creation drag: release", p[0] + 6 * MovesPerDrag, p[1] + 3 * MovesPerDrag);
    const bool made = e.Doc.Objects[0].Shapes.size() == before + 1;
    e.Timed("undo the new box", [&] { UndoStep(e.S); });
    return made && e.Doc.Objects[0].Shapes.size() == before;
  });
}

// Raising the "W " spin box of the shape a click made current, five steps, each recorded as the
// editor's panel dispatch records it; an undo that is not timed puts the shape back.
void PanelFieldEdit(benchmark::State& state) {
  RunInteraction(state, [](Editor& e, int64_t i) {
    const int32_t* p = e.ClickPoint(i);
    e.Send(ControlEventType::LeftDown, p[0], p[1]);
    e.Send(ControlEventType::LeftUp, p[0], p[1]);
    if (!HasCurrentShape(e.S)) return false;
    const int64_t object = e.State.CurrentObject;
    const int64_t shape = e.State.CurrentShape;
    const int64_t w = CurrentShapeOf(e.S).W;
    for (int k = 1; k <= 5; ++k) {
      e.Controls.SetState(ShapeWId, w + k);
      e.Timed(k == 1 ? "panel W edit: first" : "panel W edit: each later", [&] {
        StepScope step(e.S, OneShape(object, shape), MergeKey{ShapeWId, object, shape, -1});
        ShapePanelEvent(e.S, e.Controls, ShapeWId);
      });
    }
    const bool edited = CurrentShapeOf(e.S).W == w + 5;
    UndoStep(e.S);
    return edited && CurrentShapeOf(e.S).W == w;
  });
}

// Ctrl+A then Ctrl+D, as the menu commands do. The bench's canvas has no painters, so the dashed
// outline of every shape is painted within the select-all event, all of its CPU on this thread.
void SelectAllDeselectAll(benchmark::State& state) {
  RunInteraction(state, [](Editor& e, int64_t) {
    e.Timed("select all (Ctrl+A), its outline painted at once", [&] { SetSelectionOfAll(e.S, 1); });
    const std::vector<Shape>& shapes = e.Doc.Objects[static_cast<size_t>(e.State.CurrentObject)].Shapes;
    const bool all = std::all_of(shapes.begin(), shapes.end(), [](const Shape& s) { return s.Selected != 0; });
    e.Timed("deselect all (Ctrl+D)", [&] { SetSelectionOfAll(e.S, 0); });
    return all;
  });
}

// One step of zoom in and one of zoom out, each a full redraw, as the menu commands do.
void ZoomStep(benchmark::State& state) {
  RunInteraction(state, [](Editor& e, int64_t) {
    e.Options.Zoom = 101;
    e.Timed("zoom in one step (full redraw)", [&] { e.View.RedrawCanvas(); });
    e.Options.Zoom = 100;
    e.Timed("zoom out one step (full redraw)", [&] { e.View.RedrawCanvas(); });
    return true;
  });
}

// The least cairo work for the same picture, on one thread.
void Floor(benchmark::State& state) {
  const Document& doc = SceneOf(state.range(0), state.range(1));
  sVdOptions options;
  SetDefaultOptions(options);
  CairoFloor floor(SceneWidth, SceneHeight);
  for (auto _ : state) {
    const Clocks start = Now();
    benchmark::DoNotOptimize(floor.Draw(doc, options, PointA[0], PointA[1]));
    const Clocks end = Now();
    Record(state.range(1), state.range(0), "cairo floor (one raw paint)",
           {end.Wall - start.Wall, end.All - start.All, end.Ui - start.Ui});
    state.SetIterationTime((end.Wall - start.Wall) / 1e3);
  }
}

// Resident bytes once freed heap pages are handed back.
int64_t Resident() {
  ReleaseFreeHeap();
  return ReadResidentSize().Current;
}

struct MemoryRow {
  int64_t Objects = 0;
  int64_t Document = 0;      // the drawing's records
  int64_t Opened = 0;        // the renderer after the first redraw: the index and the kept scene
  int64_t OpenedImages = 0;  // of which the kept images
  int64_t Pressed = 0;       // after a Move press and its first move: the layer below the shape joins
  int64_t PressedImages = 0;
  int64_t Created = 0;  // after a creation press and its first move in the bottom object
  int64_t CreatedImages = 0;
};

std::vector<MemoryRow>& MemoryRows() {
  static std::vector<MemoryRow> rows;
  return rows;
}

// What the index and the layers hold at 100,000 shapes against the drawing, from the resident
// size before and after each step.
void Memory(benchmark::State& state) {
  const int64_t shapes = state.range(0);
  const int64_t objects = state.range(1);
  SceneOf(shapes, objects);
  for (auto _ : state) {
    MemoryRow row;
    row.Objects = objects;
    const int64_t start = Resident();
    Editor editor(shapes, objects);
    if (!editor.Ready(state)) return;
    const int64_t made = Resident();
    row.Document = made - start - int64_t{SceneWidth} * SceneHeight * 4;
    editor.Open();
    row.Opened = Resident() - made;
    row.OpenedImages = editor.Surface->Renderer().CachedBytes();
    const int64_t beforePress = Resident();
    editor.Send(ControlEventType::LeftDown, PointA[0], PointA[1]);
    editor.Send(ControlEventType::MouseMove, PointA[0] + 6, PointA[1] + 3);
    row.Pressed = Resident() - beforePress;
    row.PressedImages = editor.Surface->Renderer().CachedBytes();
    editor.Send(ControlEventType::LeftUp, PointA[0] + 6, PointA[1] + 3);
    editor.State.CurrentObject = 0;
    editor.View.RedrawSelection();
    editor.State.Tool = ToolBox;
    const int64_t beforeCreate = Resident();
    editor.Send(ControlEventType::LeftDown, PointB[0], PointB[1]);
    editor.Send(ControlEventType::MouseMove, PointB[0] + 30, PointB[1] + 20);
    row.Created = Resident() - beforeCreate;
    row.CreatedImages = editor.Surface->Renderer().CachedBytes();
    MemoryRows().push_back(row);
  }
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string Cell(const Samples* s) {
  if (s == nullptr) return "";
  std::vector<double> wall, all, ui;
  for (const Clocks& c : s->Taken) {
    wall.push_back(c.Wall);
    all.push_back(c.All);
    ui.push_back(c.Ui);
  }
  char text[96];
  std::snprintf(text, sizeof text, "%.1f / %.1f / %.1f (max %.1f)", Median(wall), Median(all), Median(ui),
                *std::max_element(wall.begin(), wall.end()));
  return text;
}

// One table per layout: an event a row, a scene size a column.
void PrintTables() {
  for (const int64_t objects : Layouts) {
    std::vector<std::string> events;
    for (const Samples& s : Recorded()) {
      if (s.Objects == objects && std::find(events.begin(), events.end(), s.Event) == events.end()) {
        events.push_back(s.Event);
      }
    }
    if (events.empty()) continue;
    std::printf("\n%lld object%s: median ms wall / CPU of all threads / CPU of the calling thread (max wall)\n\n",
                static_cast<long long>(objects), objects == 1 ? "" : "s");
    std::printf("| event |");
    for (const int64_t shapes : SceneSizes) std::printf(" %lld shapes |", static_cast<long long>(shapes));
    std::printf("\n| --- |");
    for (size_t k = 0; k < std::size(SceneSizes); ++k) std::printf(" --- |");
    std::printf("\n");
    for (const std::string& event : events) {
      std::printf("| %s |", event.c_str());
      for (const int64_t shapes : SceneSizes) {
        const Samples* found = nullptr;
        for (const Samples& s : Recorded()) {
          if (s.Objects == objects && s.Shapes == shapes && s.Event == event) found = &s;
        }
        std::printf(" %s |", Cell(found).c_str());
      }
      std::printf("\n");
    }
  }
  const auto mb = [](int64_t bytes) { return static_cast<double>(bytes) / 1e6; };
  for (const MemoryRow& r : MemoryRows()) {
    std::printf("\nMemory at 100,000 shapes in %lld object(s), MB resident: drawing %.1f; open +%.1f "
                "(kept images %.1f, so the index about %.1f); Move press and first move +%.1f (kept images then "
                "%.1f); creation press and first move in the bottom object +%.1f (kept images then %.1f)\n",
                static_cast<long long>(r.Objects), mb(r.Document), mb(r.Opened), mb(r.OpenedImages),
                mb(r.Opened - r.OpenedImages), mb(r.Pressed), mb(r.PressedImages), mb(r.Created),
                mb(r.CreatedImages));
  }
}

// The interactions with their iterations at 1,000, 10,000 and 100,000 shapes: few where a full
// redraw takes seconds.
struct Interaction {
  const char* Name;
  void (*Run)(benchmark::State&);
  int64_t Iterations[3];
};

constexpr Interaction Interactions[] = {
    {"ClickShape", ClickShape, {20, 10, 4}},
    {"MoveDragUndoRedo", MoveDragUndoRedo, {10, 4, 2}},
    {"CreationDrag", CreationDrag, {10, 4, 2}},
    {"PanelFieldEdit", PanelFieldEdit, {10, 4, 2}},
    {"SelectAllDeselectAll", SelectAllDeselectAll, {5, 3, 1}},
    {"ZoomStep", ZoomStep, {5, 3, 1}},
    {"Floor", Floor, {5, 3, 1}},
};

// Scene after scene; the interactions of a scene run one after another on its opened editor.
void RegisterAll() {
  for (const int64_t objects : Layouts) {
    for (size_t size = 0; size < std::size(SceneSizes); ++size) {
      for (const Interaction& interaction : Interactions) {
        benchmark::RegisterBenchmark(interaction.Name, interaction.Run)
            ->Args({SceneSizes[size], objects})
            ->ArgNames({"shapes", "objects"})
            ->Iterations(interaction.Iterations[size])
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
  for (const int64_t objects : Layouts) {
    benchmark::RegisterBenchmark("Memory", Memory)
        ->Args({100000, objects})
        ->ArgNames({"shapes", "objects"})
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace
}  // namespace drawlet

int main(int argc, char** argv) {
  drawlet::RegisterAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  drawlet::PrintTables();
  return 0;
}
