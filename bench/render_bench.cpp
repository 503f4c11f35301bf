// A full canvas redraw of generated scenes beside its floor (the same paths drawn straight
// with cairo), the command-line export beside rsvg-convert drawing the same scene from SVG, and
// the command-line SVG and PDF exports beside the PNG export.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cairo_floor.h"
#include "peak_memory.h"
#include "model/editor_state.h"
#include "document/editor_view.h"
#include "io/document_format.h"
#include "io/options.h"
#include "platform/cairo/cairo_canvas.h"
#include "platform/cairo/cairo_images.h"
#include "platform/local_files.h"
#include "render/overlays.h"
#include "render/render_workers.h"
#include "render/scene_list.h"
#include "render/scene.h"
#include "scene_generator.h"

extern char** environ;

namespace drawlet {
namespace {

// The mouse of the click in view units: the middle of the canvas, where shapes are thick.
inline constexpr int64_t HitX = SceneWidth / 2;
inline constexpr int64_t HitY = SceneHeight / 2;
inline constexpr int64_t ExportShapeCount = 10000;
inline constexpr double RedrawTarget = 1.15;

const Document& SceneOf(int64_t shapeCount) {
  // Caches one generated scene per shape count in a function-local map. try_emplace
  // default-constructs an entry only on the first request, and `fresh` is then true, so each count
  // is generated once. Map nodes do not move, so the returned reference stays valid. Callers that
  // change a scene copy it first.
  static std::map<int64_t, Document> scenes;
  auto [it, fresh] = scenes.try_emplace(shapeCount);
  if (fresh) it->second = GenerateScene(shapeCount);
  return it->second;
}

// Gives a fresh copy of the default options to each benchmark, so no run sees another run's
// changes.
sVdOptions DefaultOptions() {
  sVdOptions options;
  SetDefaultOptions(options);
  return options;
}

// The editor right after a press on the canvas, so every redraw runs the hit test.
void PressAgain(EditorState& editor) {
  // Zeroes the hit, transform and create states before every redraw, so each iteration starts from
  // the same press.
  editor.HasShapes = 1;
  editor.HitState = 0;
  editor.TransformState = 0;
  editor.CreateState = 0;
}

// A canvas of the scene's size, or none, the benchmark then skipped.
std::unique_ptr<platform::VectorCanvas> SceneCanvas(benchmark::State& state, platform::CairoCanvases& canvases,
                                                    const sVdOptions& options) {
  // Google Benchmark runs no iterations after SkipWithError. Callers still return before their
  // loop when this gives no canvas, so they never dereference a null canvas.
  auto canvas = canvases.Create(SceneWidth, SceneHeight, options.BgColor);
  if (!canvas) state.SkipWithError("no cairo canvas");
  return canvas;
}

void SetShapeRate(benchmark::State& state, int64_t shapeCount) {
  // kIsIterationInvariantRate multiplies the count by the iterations and divides by the time:
  // 10,000 shapes at 20 ms per iteration reads as 500,000 shapes/s.
  state.counters["shapes/s"] =
      benchmark::Counter(static_cast<double>(shapeCount), benchmark::Counter::kIsIterationInvariantRate);
}

void RedrawCanvasAtClick(benchmark::State& state) {
  const int64_t shapeCount = state.range(0);
  // A copy, not the cached reference, because the hit test writes the selection into it.
  Document doc = SceneOf(shapeCount);  // the hit test writes the selection into it
  EditorState editor;
  const sVdOptions options = DefaultOptions();
  platform::CairoCanvases canvases;
  const auto canvas = SceneCanvas(state, canvases, options);
  NullView view;
  if (!canvas) return;
  for (auto _ : state) {
    PressAgain(editor);
    RedrawCanvas(doc, editor, options, *canvas, view, Click{HitX, HitY});
  }
  SetShapeRate(state, shapeCount);
}
// The name and arguments make the run names "RedrawCanvas/1000" and so on, which
// PrintRedrawSummary looks up. Its counts must match the ones listed there and on CairoFloor.
BENCHMARK(RedrawCanvasAtClick)->Name("RedrawCanvas")->Arg(1000)->Arg(10000)->Arg(50000)
    ->Repetitions(7)->Unit(benchmark::kMillisecond);

void CairoFloorAtClick(benchmark::State& state) {
  const int64_t shapeCount = state.range(0);
  const Document& doc = SceneOf(shapeCount);
  const sVdOptions options = DefaultOptions();
  CairoFloor floor(SceneWidth, SceneHeight);
  // DoNotOptimize keeps the floor's result alive, so the compiler cannot drop the drawing.
  for (auto _ : state) benchmark::DoNotOptimize(floor.Draw(doc, options, HitX, HitY));
  SetShapeRate(state, shapeCount);
}
BENCHMARK(CairoFloorAtClick)->Name("CairoFloor")->Arg(1000)->Arg(10000)->Arg(50000)
    ->Repetitions(7)->Unit(benchmark::kMillisecond);

// The aids after Ctrl+A: every shape of the scene's object outlined, dashed.
void AidsOfAllSelected(benchmark::State& state) {
  const int64_t shapeCount = state.range(0);
  Document doc = SceneOf(shapeCount);
  // Selects every shape of the first object on the copy, which assumes the scene has at least one
  // object.
  for (Shape& shape : doc.Objects[0].Shapes) shape.Selected = 1;
  EditorState editor;
  editor.HasShapes = 1;
  editor.CurrentShape = 0;
  const sVdOptions options = DefaultOptions();
  platform::CairoCanvases canvases;
  const auto canvas = SceneCanvas(state, canvases, options);
  if (!canvas) return;
  for (auto _ : state) {
    canvas->BeginDrawing();
    DrawOverlays(doc, editor, options, *canvas, nullptr);
    canvas->EndDrawing();
  }
  SetShapeRate(state, shapeCount);
}
BENCHMARK(AidsOfAllSelected)->Name("AidsOfAllSelected")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Listing, in drawing order, the shapes of the 100,000-shape scene that reach a box, as every
// repaint of a box and every piece of a background paint does: 64-pixel tiles and 200-pixel boxes.
void ListBoxShapes(benchmark::State& state) {
  const int32_t side = static_cast<int32_t>(state.range(0));
  const Document& doc = SceneOf(100000);
  EditorState editor;
  editor.HasShapes = 1;
  const sVdOptions options = DefaultOptions();
  // Returns freed heap to the system before each reading, so the difference in resident size is
  // the index's own memory and not memory freed earlier. Dividing by 1024 × 1024 turns 12,582,912
  // bytes into 12.0 MB.
  ReleaseFreeHeap();
  const int64_t before = ReadResidentSize().Current;
  ShapeIndex index;
  index.Rebuild(doc);
  ReleaseFreeHeap();
  state.counters["index_MB"] = static_cast<double>(ReadResidentSize().Current - before) / (1024.0 * 1024.0);
  // A fixed seed, so every run lists the same sequence of boxes and results compare across runs.
  std::mt19937 random(5);
  int64_t listed = 0;
  for (auto _ : state) {
    // The remainder keeps x below SceneWidth minus side, so the box's right edge x + side stays
    // inside the scene; this needs the scene wider than the side.
    const auto x = static_cast<int32_t>(random() % static_cast<uint32_t>(SceneWidth - side));
    const auto y = static_cast<int32_t>(random() % static_cast<uint32_t>(SceneHeight - side));
    listed += static_cast<int64_t>(ListShapesAt(index, doc, editor, options, {x, y, x + side, y + side}).size());
  }
  // kAvgIterations divides the total by the iterations, so the counter reads as the average number
  // of shapes listed per box.
  state.counters["shapes"] = benchmark::Counter(static_cast<double>(listed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ListBoxShapes)->Arg(64)->Arg(200)->Unit(benchmark::kMicrosecond);

// One thread's repaint of the scene of 100,000 shapes as drawn (translucent) or made opaque: the
// whole canvas, boxes of 100 and 200 pixels as a delete or an undo repaints, and the 64-pixel
// tiles a drag's layers are painted in; over the same places every run.
void Repaint(benchmark::State& state) {
  // The enumerators 0 to 3 are the values of the first argument in the registrations below, in the
  // order of its ArgNames label.
  enum What { Whole, Box100, Box200, Tile64 };
  const auto what = static_cast<What>(state.range(0));
  Document doc = SceneOf(100000);
  // With the second argument non-zero, every shape's alpha is set to 255, to time the opaque
  // drawing against the translucent one.
  if (state.range(1) != 0) {
    for (ObjectLayer& object : doc.Objects) {
      for (Shape& shape : object.Shapes) shape.Color = WithAlpha(shape.Color, 255);
    }
  }
  EditorState editor;
  editor.HasShapes = 1;
  const sVdOptions options = DefaultOptions();
  platform::CairoCanvases canvases;
  const auto canvas = SceneCanvas(state, canvases, options);
  if (!canvas) return;
  // Paints on a single worker, so the time is one thread's.
  RenderWorkers oneThread(1);
  // The shapes of a box come from the index, as the editor's repaints find them.
  ShapeIndex index;
  index.Rebuild(doc);
  std::mt19937 random(5);
  for (auto _ : state) {
    // Starts as the whole canvas; only the box and tile cases replace it.
    platform::PixelBox box{0, 0, SceneWidth, SceneHeight};
    if (what == Box100 || what == Box200) {
      const int32_t side = what == Box100 ? 100 : 200;
      const auto x = static_cast<int32_t>(random() % static_cast<uint32_t>(SceneWidth - side));
      const auto y = static_cast<int32_t>(random() % static_cast<uint32_t>(SceneHeight - side));
      box = {x, y, x + side, y + side};
    } else if (what == Tile64) {
      // Picks a tile index and multiplies by 64, so tiles sit on the 64-pixel grid: index 3 gives
      // x = 192 and a tile from 192 to 256.
      const auto x = static_cast<int32_t>(random() % (SceneWidth / 64)) * 64;
      const auto y = static_cast<int32_t>(random() % (SceneHeight / 64)) * 64;
      box = {x, y, x + 64, y + 64};
    }
    // The whole canvas is listed from the document without the index; boxes and tiles go through
    // the index as the editor's repaints do.
    const std::vector<ListedShape> shapes = what == Whole ? ListShapes(doc, editor, options, AreaOfPixels(box, 1))
                                                          : ListShapesAt(index, doc, editor, options, box);
    PaintScene(doc, editor, shapes, {0, shapes.size()}, {options.BgColor, {}}, 1, box, *canvas, oneThread,
               ViewCells(editor, 1));
  }
}
// The whole-canvas case gets a fixed 2 iterations. With the seeded generator, these fixed counts
// paint the same boxes in each run.
BENCHMARK(Repaint)
    ->ArgsProduct({{0}, {0, 1}})
    ->ArgNames({"whole_box100_box200_tile64", "opaque"})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);
// Boxes and tiles get a fixed 20 iterations each, with and without opacity.
BENCHMARK(Repaint)
    ->ArgsProduct({{1, 2, 3}, {0, 1}})
    ->ArgNames({"whole_box100_box200_tile64", "opaque"})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// The export scene on disk in both formats, in a private temporary folder that the
// commands also run in, so no "Preferences.ini" of the caller changes the camera.
struct ExportFiles {
  // The folder the files live in, and the working folder set for every spawned command.
  std::filesystem::path Folder;
  std::string Document;
  std::string Svg;
  // Written by the commands themselves and read back afterwards by the picture comparisons.
  std::string ExportPng;
  std::string RsvgPng;
  std::string ExportSvg;
  std::string ExportPdf;
  std::string ExportSvgPng;
};

// The process id in the name keeps concurrent runs apart. main derives the same path again to
// remove it, so both must stay in step.
std::filesystem::path BenchFolder() {
  return std::filesystem::temp_directory_path() / ("drawlet_bench_render." + std::to_string(::getpid()));
}

const ExportFiles& TheExportFiles() {
  // Built once on first use: it writes the 10,000-shape scene as document text and as SVG before
  // any command reads them.
  static const ExportFiles files = [] {
    ExportFiles made;
    made.Folder = BenchFolder();
    std::filesystem::create_directories(made.Folder);
    made.Document = (made.Folder / "scene.txt").string();
    made.Svg = (made.Folder / "scene.svg").string();
    made.ExportPng = (made.Folder / "export.png").string();
    made.RsvgPng = (made.Folder / "rsvg.png").string();
    made.ExportSvg = (made.Folder / "export.svg").string();
    made.ExportPdf = (made.Folder / "export.pdf").string();
    made.ExportSvgPng = (made.Folder / "export-svg.png").string();
    platform::LocalFiles local;
    local.WriteText(made.Document, WriteDocumentText(SceneOf(ExportShapeCount)));
    local.WriteText(made.Svg, WriteSceneSvg(SceneOf(ExportShapeCount)));
    return made;
  }();
  return files;
}

// Runs a command to its end in the bench folder; its processor time (user and system), or
// a negative value when it could not run or failed.
double RunCommand(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  // posix_spawn takes non-const pointers but does not change the strings. They stay valid because
  // `command` outlives the synchronous wait below.
  for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child changes into the bench folder before exec, so the commands resolve relative paths
  // there.
  posix_spawn_file_actions_addchdir_np(&actions, TheExportFiles().Folder.c_str());
  pid_t pid = 0;
  // posix_spawn, unlike posix_spawnp, does not search PATH, so argv[0] must be a usable path such
  // as the configured DRAWLET_CLI or RSVG_CONVERT. The bench's own environment is passed through
  // `environ`.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  // wait4 also fills in the child's resource usage. A spawn failure, a signal or a non-zero exit
  // all give -1.
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  // A timeval of 1 s and 250,000 µs converts to 1.25 s.
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Times whole commands by the wall clock, and counts their own processor time beside it.
void TimeCommand(benchmark::State& state, const std::vector<std::string>& command) {
  state.SetLabel(std::to_string(ExportShapeCount) + " shapes");
  double cpuSeconds = 0;
  for (auto _ : state) {
    const double used = RunCommand(command);
    // On failure the run is marked skipped and the loop left at once, so no further command is
    // spawned.
    if (used < 0) {
      state.SkipWithError(("cannot run " + command[0]).c_str());
      break;
    }
    cpuSeconds += used;
  }
  // Summed CPU seconds become milliseconds averaged per iteration: 0.2 s over 3 runs reads as
  // about 66.7 ms.
  state.counters["command_cpu_ms"] = benchmark::Counter(cpuSeconds * 1e3, benchmark::Counter::kAvgIterations);
}

void CliExport(benchmark::State& state) {
  const ExportFiles& files = TheExportFiles();
  // The three export benchmarks differ only in the output file's extension: PNG, SVG or PDF.
  TimeCommand(state, {DRAWLET_CLI, "export", files.Document, files.ExportPng});
}
// Having no arguments, its run name is "DrawletCliExport/" with a trailing slash, as the summaries
// look it up.
BENCHMARK(CliExport)->Name("DrawletCliExport")->UseRealTime()->Repetitions(7)
    ->Unit(benchmark::kMillisecond);

void CliExportSvg(benchmark::State& state) {
  const ExportFiles& files = TheExportFiles();
  TimeCommand(state, {DRAWLET_CLI, "export", files.Document, files.ExportSvg});
}
BENCHMARK(CliExportSvg)->Name("DrawletCliExportSvg")->UseRealTime()->Repetitions(7)
    ->Unit(benchmark::kMillisecond);

void CliExportPdf(benchmark::State& state) {
  const ExportFiles& files = TheExportFiles();
  TimeCommand(state, {DRAWLET_CLI, "export", files.Document, files.ExportPdf});
}
BENCHMARK(CliExportPdf)->Name("DrawletCliExportPdf")->UseRealTime()->Repetitions(7)
    ->Unit(benchmark::kMillisecond);

void RsvgConvert(benchmark::State& state) {
  // An empty configured path means the program is absent, and the benchmark is skipped rather than
  // spawning nothing.
  const std::string program = RSVG_CONVERT;
  if (program.empty()) {
    state.SkipWithError("rsvg-convert was not found when configuring (Debian package librsvg2-bin)");
    return;
  }
  const ExportFiles& files = TheExportFiles();
  TimeCommand(state, {program, "-o", files.RsvgPng, files.Svg});
}
BENCHMARK(RsvgConvert)->UseRealTime()->Repetitions(7)->Unit(benchmark::kMillisecond);

// Shows the results as usual and keeps each repetition's time per iteration, for the
// closing comparison of medians with the targets.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  // One entry per repetition: wall and process CPU seconds per iteration, and the spawned
  // command's CPU seconds when the counter exists.
  struct Times {
    std::vector<double> Seconds;
    std::vector<double> CpuSeconds;
    std::vector<double> CommandCpuSeconds;
  };

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Skips aggregate rows such as means and medians, failed or skipped runs, and runs with zero
      // iterations, which would divide by zero.
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
      const double iterations = static_cast<double>(run.iterations);
      // The key is the function name, a slash and the arguments, for example "RedrawCanvas/1000",
      // or "RsvgConvert/" when there are none.
      Times& times = times_[run.run_name.function_name + "/" + run.run_name.args];
      times.Seconds.push_back(run.real_accumulated_time / iterations);
      times.CpuSeconds.push_back(run.cpu_accumulated_time / iterations);
      if (auto cpu = run.counters.find("command_cpu_ms"); cpu != run.counters.end()) {
        // The reported counter is already averaged per iteration in milliseconds, so only the unit
        // changes.
        times.CommandCpuSeconds.push_back(cpu->second.value * 1e-3);
      }
    }
  }

  // Null when the benchmark was filtered out or none of its repetitions succeeded. Every summary
  // checks for this before using the result.
  const Times* Find(const std::string& name) const {
    auto it = times_.find(name);
    return it == times_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Times> times_;
};

// Sorts a copy. An empty list gives 0. {3, 1, 2, 4} sorts to 1, 2, 3, 4 with middle 2, and the
// median is (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Pixels whose channels differ by more than 2 in 255 between two premultiplied ARGB32 images.
int64_t DifferingPixels(const platform::PixelRows& a, const platform::PixelRows& b) {
  int64_t differing = 0;
  // Only the overlap of the two sizes is compared; pixels outside it are never counted.
  for (int32_t y = 0; y < std::min(a.Height, b.Height); ++y) {
    // Stride is in bytes, so it is added to the byte pointer before the cast to 32-bit pixels.
    const auto* rowA = reinterpret_cast<const uint32_t*>(a.Data + static_cast<ptrdiff_t>(y) * a.Stride);
    const auto* rowB = reinterpret_cast<const uint32_t*>(b.Data + static_cast<ptrdiff_t>(y) * b.Stride);
    for (int32_t x = 0; x < std::min(a.Width, b.Width); ++x) {
      // Checks the four 8-bit channels in turn and counts a pixel once at its first channel off by
      // more than 2: 0xFF102030 against 0xFF102034 counts, 0xFF102032 does not.
      for (int shift = 0; shift < 32; shift += 8) {
        const int channelA = static_cast<int>((rowA[x] >> shift) & 0xFF);
        const int channelB = static_cast<int>((rowB[x] >> shift) & 0xFF);
        if (std::abs(channelA - channelB) > 2) {
          ++differing;
          break;
        }
      }
    }
  }
  return differing;
}

// One redraw and one floor drawing of the scene, to show that both draw the same picture
// and find the same shape under the mouse.
void PrintFloorAgreement(int64_t shapeCount) {
  // Copied because the redraw's hit test writes into it, and the cached scene must stay unchanged.
  Document doc = SceneOf(shapeCount);
  EditorState editor;
  const sVdOptions options = DefaultOptions();
  platform::CairoCanvases canvases;
  const auto canvas = canvases.Create(SceneWidth, SceneHeight, options.BgColor);
  NullView view;
  PressAgain(editor);
  RedrawCanvas(doc, editor, options, *canvas, view, Click{HitX, HitY});
  CairoFloor floor(SceneWidth, SceneHeight);
  const FloorHit hit = floor.Draw(doc, options, HitX, HitY);
  cairo_surface_t* surface = floor.Surface();
  // Wraps the floor surface's own pixel memory without copying, so it is read while `floor` is
  // still alive.
  const platform::PixelRows floorPixels{cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
                                        cairo_image_surface_get_height(surface),
                                        cairo_image_surface_get_stride(surface)};
  // Compares the floor's hit with the current object and shape the redraw left in the editor.
  const bool sameHit = hit.Object == editor.CurrentObject && hit.Shape == editor.CurrentShape;
  std::printf("  %lld shapes: %s shape hit, %lld of %d pixels differ from the floor\n",
              static_cast<long long>(shapeCount), sameHit ? "same" : "DIFFERENT",
              static_cast<long long>(DifferingPixels(canvas->Pixels(), floorPixels)), SceneWidth * SceneHeight);
}

void PrintRedrawSummary(const SummaryReporter& reporter) {
  std::printf("\nRedrawCanvas with the click at (%lld, %lld) on %d x %d, against its cairo floor (medians):\n",
              static_cast<long long>(HitX), static_cast<long long>(HitY), SceneWidth, SceneHeight);
  std::printf("  %8s %14s %14s %10s %10s\n", "shapes", "redraw CPU ms", "floor CPU ms", "CPU ratio", "wall ratio");
  // These counts must match the Arg lists of RedrawCanvas and CairoFloor; missing pairs are
  // skipped.
  for (const int64_t shapeCount : {1000, 10000, 50000}) {
    const std::string count = std::to_string(shapeCount);
    const SummaryReporter::Times* redraw = reporter.Find("RedrawCanvas/" + count);
    const SummaryReporter::Times* floor = reporter.Find("CairoFloor/" + count);
    if (!redraw || !floor) continue;
    const double redrawCpu = Median(redraw->CpuSeconds), floorCpu = Median(floor->CpuSeconds);
    const double cpuRatio = redrawCpu / floorCpu;
    // The target is judged on the CPU ratio alone: a 23 ms redraw against a 20 ms floor gives
    // 1.150x, which meets a target of 1.15.
    std::printf("  %8lld %14.2f %14.2f %9.3fx %9.3fx  (target %.2fx: %s)\n", static_cast<long long>(shapeCount),
                redrawCpu * 1e3, floorCpu * 1e3, cpuRatio, Median(redraw->Seconds) / Median(floor->Seconds),
                RedrawTarget, cpuRatio <= RedrawTarget ? "met" : "MISSED");
  }
  // Agreement is printed only for counts whose redraw benchmark ran, and only after the timing
  // table.
  for (const int64_t shapeCount : {1000, 10000, 50000}) {
    if (reporter.Find("RedrawCanvas/" + std::to_string(shapeCount))) PrintFloorAgreement(shapeCount);
  }
}

void PrintExportComparison() {
  const ExportFiles& files = TheExportFiles();
  platform::CairoImages images;
  // The files come from the last run of each command. Nothing is printed if either benchmark did
  // not run and so left no file.
  const platform::ImageHandle exported = images.Load(files.ExportPng);
  const platform::ImageHandle rendered = images.Load(files.RsvgPng);
  if (!exported || !rendered) return;
  std::printf("  pictures: export %d x %d, rsvg-convert %d x %d, %lld pixels differ\n", exported->Width(),
              exported->Height(), rendered->Width(), rendered->Height(),
              static_cast<long long>(DifferingPixels(exported->Pixels(), rendered->Pixels())));
}

void PrintExportSummary(const SummaryReporter& reporter) {
  // Both keys end in a slash because the two benchmarks take no arguments.
  const SummaryReporter::Times* cli = reporter.Find("DrawletCliExport/");
  const SummaryReporter::Times* rsvg = reporter.Find("RsvgConvert/");
  if (!cli || !rsvg) return;
  const double cliWall = Median(cli->Seconds), rsvgWall = Median(rsvg->Seconds);
  std::printf("\ndrawlet-cli export against rsvg-convert, %lld shapes, whole commands (medians):\n",
              static_cast<long long>(ExportShapeCount));
  std::printf("  drawlet-cli export %8.1f ms wall, %8.1f ms CPU\n", cliWall * 1e3, Median(cli->CommandCpuSeconds) * 1e3);
  std::printf("  rsvg-convert       %8.1f ms wall, %8.1f ms CPU\n", rsvgWall * 1e3,
              Median(rsvg->CommandCpuSeconds) * 1e3);
  // Only the wall medians decide "met"; the CPU ratio is shown beside it.
  std::printf("  export / rsvg-convert: %.3fx wall, %.3fx CPU (target below 1: %s)\n", cliWall / rsvgWall,
              Median(cli->CommandCpuSeconds) / Median(rsvg->CommandCpuSeconds), cliWall < rsvgWall ? "met" : "MISSED");
  PrintExportComparison();
}

// The SVG export rasterised by rsvg-convert, against the PNG export of the same scene.
void PrintSvgExportComparison() {
  const ExportFiles& files = TheExportFiles();
  const std::string program = RSVG_CONVERT;
  // Runs rsvg-convert once, outside any timing, to turn the SVG export into a PNG for comparison.
  // A failed run prints nothing.
  if (program.empty() || RunCommand({program, "-o", files.ExportSvgPng, files.ExportSvg}) < 0) return;
  platform::CairoImages images;
  const platform::ImageHandle exported = images.Load(files.ExportPng);
  const platform::ImageHandle fromSvg = images.Load(files.ExportSvgPng);
  if (!exported || !fromSvg) return;
  std::printf("  pictures: PNG export %d x %d, SVG export through rsvg-convert %d x %d, %lld pixels differ\n",
              exported->Width(), exported->Height(), fromSvg->Width(), fromSvg->Height(),
              static_cast<long long>(DifferingPixels(exported->Pixels(), fromSvg->Pixels())));
}

void PrintVectorExportSummary(const SummaryReporter& reporter) {
  const SummaryReporter::Times* png = reporter.Find("DrawletCliExport/");
  const SummaryReporter::Times* svg = reporter.Find("DrawletCliExportSvg/");
  const SummaryReporter::Times* pdf = reporter.Find("DrawletCliExportPdf/");
  // The PDF line is optional; the comparison needs only the PNG and SVG runs.
  if (!png || !svg) return;
  const double pngWall = Median(png->Seconds), svgWall = Median(svg->Seconds);
  const double pngCpu = Median(png->CommandCpuSeconds), svgCpu = Median(svg->CommandCpuSeconds);
  std::printf("\ndrawlet-cli export as SVG and PDF against PNG, %lld shapes, whole commands (medians):\n",
              static_cast<long long>(ExportShapeCount));
  std::printf("  export.png %8.1f ms wall, %8.1f ms CPU\n", pngWall * 1e3, pngCpu * 1e3);
  std::printf("  export.svg %8.1f ms wall, %8.1f ms CPU\n", svgWall * 1e3, svgCpu * 1e3);
  if (pdf) {
    std::printf("  export.pdf %8.1f ms wall, %8.1f ms CPU\n", Median(pdf->Seconds) * 1e3,
                Median(pdf->CommandCpuSeconds) * 1e3);
  }
  // Met only when the SVG export is no slower than the PNG export in both wall time and CPU time.
  std::printf("  SVG / PNG: %.3fx wall, %.3fx CPU (target at most 1: %s)\n", svgWall / pngWall, svgCpu / pngCpu,
              svgWall <= pngWall && svgCpu <= pngCpu ? "met" : "MISSED");
  PrintSvgExportComparison();
}

}  // namespace
}  // namespace drawlet

int main(int argc, char** argv) {
  // Repetitions of all benchmarks run in random order, so a burst of other work on the
  // machine weighs on a measurement and on its floor alike; a later flag can turn it off.
  std::vector<char*> args(argv, argv + argc);
  // The string lives until main returns, which matters because `args` keeps a pointer into it for
  // Initialize.
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  // Any flag Google Benchmark did not consume ends the program with status 1 before anything runs.
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  drawlet::SummaryReporter reporter;
  // The reporter collects per-repetition times while printing as usual. The summaries below read
  // them only after all benchmarks have finished.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  drawlet::PrintRedrawSummary(reporter);
  drawlet::PrintExportSummary(reporter);
  drawlet::PrintVectorExportSummary(reporter);
  std::error_code ec;
  // The error_code overload makes a failed or needless removal silent instead of throwing.
  std::filesystem::remove_all(drawlet::BenchFolder(), ec);
  benchmark::Shutdown();
  return 0;
}
