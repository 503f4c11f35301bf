#include "render/background_scene.h"

#include <gtest/gtest.h>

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

// The editor's owner changes the drawing and its index between its holds while the pieces are
// painted; run under ThreadSanitizer, a read of the painters outside their holds is a race.
TEST(BackgroundSceneTest, ThePaintersReadTheDrawingOnlyBetweenTheOwnersHolds) {
  constexpr int Shapes = 400;
  Document doc;
  ObjectLayer object;
  object.HasShape = 1;
  object.Shapes.clear();
  for (int i = 0; i < Shapes; ++i) object.Shapes.push_back(fakes::BoxAt(i % 20 * 50, i / 20 * 38, 60, 40));
  doc.Objects = {object};
  EditorState state;
  state.HasShapes = 1;
  sVdOptions options;
  options.Zoom = 100;
  ShapeIndex index;
  index.Rebuild(doc);
  BackgroundPaint painters(2);

  const std::unique_ptr<BackgroundScene> scene =
      BackgroundScene::Start(painters, doc, state, options, index, std::make_unique<SplitCanvas>(1000, 760),
                             ScenePieces({{0, 0, 1000, 760}}, 1000, 760, ViewTiles(state, 1.0)));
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

}  // namespace
}  // namespace drawlet
