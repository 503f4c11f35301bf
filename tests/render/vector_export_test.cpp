/*
 * Checks ExportVector and DrawingDrawnBox against fake vector documents and files. An export first
 * draws the scene into a recording to find the part that draws pixels. It then creates a document
 * whose target size and page box depend on the mode: the drawn part, the camera rectangle or the
 * whole drawing. It draws the scene there, finishes it and writes the bytes to the path.
 * FakeDocuments lets each step succeed or fail and keeps the calls of both canvases, so tests can
 * check the page, the target, the written file and the message box shown on failure.
 */
#include "render/vector_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "render/recording_canvas.h"
#include "render/shape_builders.h"
#include "render/whole_drawing.h"

namespace drawlet {
namespace {

using fakes::BoxAt;
using fakes::ObjectWith;

// Recordings and documents whose drawn part and bytes are given; they remember what they were
// asked and what was drawn.
class FakeDocuments : public platform::VectorDocuments {
 public:
  // The part the recording reports: a false flag means finding it ran out of memory, and no box
  // means nothing was drawn; the default box matches Export's single shape at (100, 50), 40 x 20.
  platform::DrawnPart Drawn{true, platform::UnitBox{100, 50, 40, 20}};
  bool Finishes = true;
  bool RecordingBegins = true;
  bool DocumentBegins = true;
  // Set only by Create, so they stay 0 and Page stays empty when no document is made.
  int32_t TargetW = 0, TargetH = 0;
  std::optional<platform::UnitBox> Page;
  std::vector<std::string> Recorded, Drawing;

  std::unique_ptr<platform::VectorRecording> Record(int32_t width, int32_t height) override {
    return std::make_unique<Recording>(*this, width, height);
  }
  std::unique_ptr<platform::VectorDocument> Create(platform::VectorFormat format, int32_t width, int32_t height,
                                                   const platform::UnitBox& page) override {
    TargetW = width;
    TargetH = height;
    Page = page;
    return std::make_unique<DrawnDocument>(*this, format, width, height);
  }

 private:
  class Recording : public platform::VectorRecording {
   public:
    Recording(FakeDocuments& owner, int32_t width, int32_t height) : owner_(owner), canvas_(width, height) {
      canvas_.CanBegin = owner.RecordingBegins;
      // Recording calls are kept in the owner, so tests read them from FakeDocuments rather than
      // from the recording.
      canvas_.KeepCallsIn = &owner.Recorded;
    }
    platform::VectorCanvas& Canvas() override { return canvas_; }
    platform::DrawnPart FindDrawnPart() override { return owner_.Drawn; }

   private:
    FakeDocuments& owner_;
    fakes::RecordingCanvas canvas_;
  };

  class DrawnDocument : public platform::VectorDocument {
   public:
    DrawnDocument(FakeDocuments& owner, platform::VectorFormat format, int32_t width, int32_t height)
        : owner_(owner), format_(format), canvas_(width, height) {
      canvas_.CanBegin = owner.DocumentBegins;
      canvas_.KeepCallsIn = &owner.Drawing;
    }
    platform::VectorCanvas& Canvas() override { return canvas_; }
    // Returns the format's name as the bytes, so a test can see which format reached the file;
    // nullopt is a document that cannot be completed.
    std::optional<std::string> Finish() override {
      if (!owner_.Finishes) return std::nullopt;
      return format_ == platform::VectorFormat::Svg ? "svg" : "pdf";
    }

   private:
    FakeDocuments& owner_;
    platform::VectorFormat format_;
    fakes::RecordingCanvas canvas_;
  };
};

struct Export {
  Document Doc;
  EditorState State;
  sVdOptions Options;
  FakeDocuments Documents;
  fakes::FakeFiles Files;
  fakes::FakeMessages Messages;

  Export() {
    SetDefaultOptions(Options);
    State.HasShapes = 1;
    Doc.Objects = {ObjectWith({BoxAt(100, 50, 40, 20)})};
  }
  void Run(ExportMode mode, platform::VectorFormat format = platform::VectorFormat::Svg,
           const std::string& path = "out.svg") {
    ExportVector(Doc, State, Options, mode, format, path, 800, 600, {Documents, Files, Messages});
  }
  // Reads "none" when Create was never called.
  std::string Page() const {
    if (!Documents.Page) return "none";
    const platform::UnitBox& p = *Documents.Page;
    return std::to_string(p.X) + "," + std::to_string(p.Y) + " " + std::to_string(p.W) + "x" + std::to_string(p.H);
  }
};

TEST(ExportVector, ThePageIsTheDrawnBoxOrTheCamera) {
  Export drawn;
  drawn.Run(ExportDrawn);
  EXPECT_EQ(drawn.Page(), "100,50 40x20");
  EXPECT_EQ(drawn.Files.Content.at("out.svg"), "svg");

  Export camera;
  camera.Options.CameraX = -30;
  camera.Options.CameraY = 20;
  camera.Options.CameraW = 900;
  camera.Options.CameraH = 700;
  camera.Run(ExportCamera, platform::VectorFormat::Pdf, "out.pdf");
  EXPECT_EQ(camera.Page(), "-30,20 900x700");
  EXPECT_EQ(camera.Documents.TargetW, 900) << "the target reaches the camera's far edge";
  EXPECT_EQ(camera.Documents.TargetH, 720);
  EXPECT_EQ(camera.Files.Content.at("out.pdf"), "pdf");
  EXPECT_TRUE(drawn.Messages.Boxes.empty() && camera.Messages.Boxes.empty());
}

// Zoom and view offset belong to the view: the shape is still drawn at its document position (100,
// 50) in both canvases, and the offset is left as it was.
TEST(ExportVector, DrawsTheSceneAtDocumentPositionsAndKeepsTheViewOffset) {
  Export e;
  e.State.ViewOffsetX = -300;
  e.State.ViewOffsetY = 120;
  e.Options.Zoom = 250;
  e.Run(ExportDrawn);
  for (const auto* calls : {&e.Documents.Recorded, &e.Documents.Drawing}) {
    EXPECT_NE(std::find(calls->begin(), calls->end(), "MoveTo(100,50)"), calls->end());
  }
  EXPECT_EQ(e.State.ViewOffsetX, -300);
  EXPECT_EQ(e.State.ViewOffsetY, 120);
}

// The two memory messages before the document show the recording's size, the default camera's 1024
// x 768 (17000 once CameraW is widened), while those after it show the drawn part's 40 x 20.
TEST(ExportVector, FailuresSaySoAndWriteNothing) {
  struct Case {
    std::string Name;
    std::function<void(Export&)> Arrange;
    std::string Title, Text;
  };
  const std::vector<Case> cases = {
      {"nothing drawn", [](Export& e) { e.Documents.Drawn = {true, std::nullopt}; }, "Info",
       "Nothing to export: no shape draws a visible pixel in the exported area."},
      {"no memory to find the drawn part", [](Export& e) { e.Documents.Drawn = {false, std::nullopt}; }, "Error",
       "Unable to export an image of 1024 x 768 pixels: there is not enough memory."},
      {"a recording that cannot be drawn on", [](Export& e) { e.Documents.RecordingBegins = false; }, "Error",
       "Unable to export an image of 1024 x 768 pixels: there is not enough memory."},
      {"a document that cannot be drawn on", [](Export& e) { e.Documents.DocumentBegins = false; }, "Error",
       "Unable to export an image of 40 x 20 pixels: there is not enough memory."},
      {"no memory to complete the document", [](Export& e) { e.Documents.Finishes = false; }, "Error",
       "Unable to export an image of 40 x 20 pixels: there is not enough memory."},
      {"an unwritable file", [](Export& e) { e.Files.Unwritable = {"out.svg"}; }, "Save image",
       "Cannot save image: out.svg"},
      {"too large", [](Export& e) { e.Options.CameraW = 17000; }, "Error",
       "Unable to export an image of 17000 x 768 pixels: the largest export is 16384 pixels on a side and 67108864 "
       "pixels in all."},
  };
  for (const Case& c : cases) {
    Export e;
    c.Arrange(e);
    e.Run(ExportDrawn);
    // Each failure shows exactly one box, and out.svg never gets content.
    ASSERT_EQ(e.Messages.Boxes.size(), 1u) << c.Name;
    EXPECT_EQ(e.Messages.Boxes[0].Title, c.Title) << c.Name;
    EXPECT_EQ(e.Messages.Boxes[0].Text, c.Text) << c.Name;
    EXPECT_EQ(e.Files.Content.count("out.svg"), 0u) << c.Name;
  }
}

// CameraX -2000 leaves no part of the target in the camera, CameraW 0 gives an empty camera, and
// an empty path ends the export; none of these shows a message, writes a file or creates a
// document.
TEST(ExportVector, ACameraHoldingNoPartOfTheTargetOrAnEmptyPathWritesNothing) {
  Export outside;
  outside.Options.CameraX = -2000;
  outside.Run(ExportCamera);
  Export empty;
  empty.Options.CameraW = 0;
  empty.Run(ExportCamera);
  Export cancelled;
  cancelled.Run(ExportDrawn, platform::VectorFormat::Svg, "");
  for (const Export* e : {&outside, &empty, &cancelled}) {
    EXPECT_TRUE(e->Messages.Boxes.empty());
    EXPECT_EQ(e->Files.Writes, 0);
    EXPECT_EQ(e->Page(), "none");
  }
}

// The shape at (-30, -10) paints over (-31, -11), 42 x 22, so the whole drawing is moved by (31,
// 11). The 42 x 22 target holds it from the origin with the box drawn at (1, 1), and the page is
// the drawn part reported by the recording.
TEST(ExportVector, AllModeWritesTheWholeDrawingWhereverItLies) {
  Export e;
  e.Doc.Objects[0].Shapes[0].Points[0] = {-30, -10, 0, 0};
  e.Documents.Drawn = {true, platform::UnitBox{1, 1, 40, 20}};
  e.Run(ExportAll, platform::VectorFormat::Pdf, "out.pdf");
  EXPECT_EQ(e.Documents.TargetW, 42);
  EXPECT_EQ(e.Documents.TargetH, 22);
  EXPECT_EQ(e.Page(), "1,1 40x20");
  EXPECT_NE(std::find(e.Documents.Drawing.begin(), e.Documents.Drawing.end(), "AddBox(1,1,40,20)"),
            e.Documents.Drawing.end());
  EXPECT_EQ(e.Doc.Objects[0].Shapes[0].Points[0].X, -30) << "the drawing itself stays where it is";
  EXPECT_EQ(e.Files.Content.at("out.pdf"), "pdf");
  EXPECT_TRUE(e.Messages.Boxes.empty());
}

// The reported part is in recording units, with the painted box at the origin: drawn at x 2 gives
// -31 + 2 = -29. When nothing is drawn there is no box, and a failed search falls back to the
// painted box itself.
TEST(DrawingDrawnBox, IsWhereTheRecordingOfTheWholeDrawingDraws) {
  struct Case {
    std::string Name;
    platform::DrawnPart Drawn;
    std::optional<int64_t> X;  // of the box found; none when none is
    int64_t W;
  };
  // The drawing's painted box is (-31, -11) 42 x 22.
  const std::vector<Case> cases = {
      {"drawn", {true, platform::UnitBox{2, 1, 38, 20}}, -29, 38},
      {"nothing drawn", {true, std::nullopt}, std::nullopt, 0},
      {"no memory to find it: the painted box", {false, std::nullopt}, -31, 42},
  };
  for (const Case& c : cases) {
    Export e;
    e.Doc.Objects[0].Shapes[0].Points[0] = {-30, -10, 0, 0};
    e.Documents.Drawn = c.Drawn;
    const std::optional<CropBox> box = DrawingDrawnBox(e.Doc, e.State, e.Documents);
    ASSERT_EQ(box.has_value(), c.X.has_value()) << c.Name;
    if (!box) continue;
    EXPECT_EQ(box->X, *c.X) << c.Name;
    EXPECT_EQ(box->W, c.W) << c.Name;
  }
}

}  // namespace
}  // namespace drawlet
