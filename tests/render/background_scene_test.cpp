#include "render/background_scene.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "render/recording_canvas.h"
#include "render/shape_builders.h"

namespace drawlet {
namespace {

// A recording canvas whose regions are canvases of their own, as the cairo image gives each piece
// a target of its own.
class SplitCanvas : public fakes::RecordingCanvas {
 public:
  using RecordingCanvas::RecordingCanvas;
  std::unique_ptr<platform::VectorCanvas> Region(const platform::PixelBox&, const platform::PixelBox& frame,
                                                 bool) override {
    return std::make_unique<fakes::RecordingCanvas>(frame.Right - frame.Left, frame.Bottom - frame.Top);
  }
};

// A drawing of one object of boxes, shown at zoom 100 %, with its index.
struct Boxes {
  Document Doc;
  EditorState State;
  sVdOptions Options;
  ShapeIndex Index;

  Boxes(int count, const std::function<Shape(int)>& box) {
    ObjectLayer object;
    object.HasShape = 1;
    object.Shapes.clear();
    for (int i = 0; i < count; ++i) object.Shapes.push_back(box(i));
    Doc.Objects = {object};
    State.HasShapes = 1;
    Options.Zoom = 100;
    Index.Rebuild(Doc);
  }
};

// The editor's owner changes the drawing and its index between its holds while the pieces are
// painted; run under ThreadSanitizer, a read of the painters outside their holds is a race.
TEST(BackgroundSceneTest, ThePaintersReadTheDrawingOnlyBetweenTheOwnersHolds) {
  constexpr int Shapes = 400;
  Boxes drawing(Shapes, [](int i) { return fakes::BoxAt(i % 20 * 50, i / 20 * 38, 60, 40); });
  Document& doc = drawing.Doc;
  const EditorState& state = drawing.State;
  const sVdOptions& options = drawing.Options;
  ShapeIndex& index = drawing.Index;
  BackgroundPaint painters(2);

  const std::unique_ptr<BackgroundScene> scene =
      BackgroundScene::Start(painters, doc, state, options, index, std::make_unique<SplitCanvas>(1000, 760),
                             ScenePieces({{0, 0, 1000, 760}}, ViewCells(state, 1.0)));
  for (int round = 0; round < 200; ++round) {
    {
      const HeldPainters held(painters);
      Shape& shape = doc.Objects[0].Shapes[static_cast<size_t>(round * 7 % Shapes)];
      shape.W = static_cast<int16_t>(40 + round % 50);
      index.RefileShape(doc, 0, round * 7 % Shapes);
      scene->Collect();
    }
    std::this_thread::yield();
  }
  painters.Finish();
  EXPECT_FALSE(scene->Failed()) << "a piece could not be painted";
  EXPECT_TRUE(scene->Collect()) << "pieces were left unpainted after Finish";
  EXPECT_FALSE(scene->Busy()) << "a task of the scene was still counted after Finish";
}

// A region that counts, from any thread, the boxes painted on it.
class CountingRegion : public fakes::RecordingCanvas {
 public:
  CountingRegion(int32_t w, int32_t h, std::atomic<int>& boxes) : RecordingCanvas(w, h), boxes_(boxes) {}
  void AddBox(double x, double y, double w, double h) override {
    boxes_.fetch_add(1);
    RecordingCanvas::AddBox(x, y, w, h);
  }

 private:
  std::atomic<int>& boxes_;
};

class CountingCanvas : public fakes::RecordingCanvas {
 public:
  CountingCanvas(int32_t w, int32_t h, std::atomic<int>& boxes) : RecordingCanvas(w, h), boxes_(boxes) {}
  std::unique_ptr<platform::VectorCanvas> Region(const platform::PixelBox&, const platform::PixelBox& frame,
                                                 bool) override {
    return std::make_unique<CountingRegion>(frame.Right - frame.Left, frame.Bottom - frame.Top, boxes_);
  }

 private:
  std::atomic<int>& boxes_;
};

// A painting stopped while the owner holds the painters paints nothing once they are let go: the
// owner may have changed the drawing meanwhile (a delete, a load), and the shapes the piece listed
// before may no longer be there.
TEST(BackgroundSceneTest, AStoppedPaintingPaintsNoShapeAfterTheHold) {
  constexpr int Shapes = 40000;
  const Boxes drawing(Shapes, [](int i) { return fakes::BoxAt(i % 10 * 20, i / 10 % 10 * 20, 15, 15); });
  BackgroundPaint painters(1);
  std::atomic<int> boxes{0};
  CountingCanvas image(200, 200, boxes);
  const std::unique_ptr<BackgroundScene> scene = BackgroundScene::Alongside(
      painters, drawing.Doc, drawing.State, drawing.Options, drawing.Index, image,
      ScenePieces({{0, 0, 200, 200}}, ViewCells(drawing.State, 1.0)), {0, {}});
  while (boxes.load() == 0) std::this_thread::yield();
  int atStop = 0;
  {
    const HeldPainters held(painters);
    scene->Stop();
    atStop = boxes.load();
  }
  painters.Finish();
  EXPECT_LT(atStop, Shapes) << "the piece ended before the hold; the test proves nothing";
  EXPECT_EQ(boxes.load(), atStop) << "the stopped piece went on painting after the hold";
}

}  // namespace
}  // namespace drawlet
