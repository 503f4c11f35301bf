/*
 * Tests the image export end to end through fake canvases, image store and message boxes, checking
 * canvas sizes, crop rectangles, saved pixels and the exact text of each message. A shared fixture
 * builds a document holding one object with one box at 100,50 of 40 x 20, with default options and
 * one object holding shapes, and passes the three fakes to ExportImage as its ports. The tests
 * cover the three modes (drawn, camera, all), each way the export stops without saving, and
 * PngFileName on its own.
 */
#include "render/image_export.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "render/recording_canvas.h"
#include "render/shape_builders.h"

namespace drawlet {
namespace {

using fakes::BoxAt;
using fakes::ObjectWith;

// Holds one export's inputs and the fakes that record what it did, so each test changes a field
// and then calls Run.
struct Export {
  Document Doc;
  EditorState State;
  sVdOptions Options;
  fakes::RecordingCanvases Canvases;
  fakes::RecordingImages Images;
  fakes::FakeMessages Messages;
  // Declared after the three fakes because members are built in declaration order, so the fakes
  // exist when Ports is built from them.
  ExportPorts Ports{Canvases, Images, Messages};

  // The default document is one visible object with one box covering x 100 to 140 and y 50 to 70;
  // many expected crops below start from it.
  Export() {
    SetDefaultOptions(Options);
    State.HasShapes = 1;
    Doc.Objects = {ObjectWith({BoxAt(100, 50, 40, 20)})};
  }
  // The default canvas of 800 x 600 is smaller than the camera, so camera mode is sized by the
  // camera unless a test changes that.
  void Run(ExportMode mode, const std::string& path = "out.png", int32_t canvasW = 800, int32_t canvasH = 600) {
    ExportImage(Doc, State, Options, mode, path, canvasW, canvasH, Ports);
  }
  // Uses at(0), which throws when nothing was saved, so tests assert the save count before calling
  // it.
  const fakes::AlphaRaster& SavedPixels() const { return *Images.Saved.at(0).Pixels; }
};

// The suffix test is case-sensitive and looks only at the end of the name: ".PNG" and ".png.bak"
// still get ".png" added, and a dot in a folder name does not count.
TEST(PngFileName, AppendsPngUnlessTheExtensionIsExactlyPng) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"picture", "picture.png"},
      {"picture.png", "picture.png"},
      {"picture.PNG", "picture.PNG.png"},
      {"picture.jpg", "picture.jpg.png"},
      {"picture.png.bak", "picture.png.bak.png"},
      {"picture.", "picture..png"},
      {"my.folder/picture", "my.folder/picture.png"},
      {"/home/me/art/picture.png", "/home/me/art/picture.png"},
  };
  for (const auto& [chosen, saved] : cases) EXPECT_EQ(PngFileName(chosen), saved) << chosen;
}

// The drawn mode crops to the box alone, 40 x 20, and the saved name gets ".png" added to "box".
TEST(ExportImage, DrawnModeCropsToTheDrawnPixels) {
  Export e;
  e.Run(ExportDrawn, "box");
  ASSERT_EQ(e.Images.Saved.size(), 1u);
  EXPECT_EQ(e.Images.Saved[0].Path, "box.png");
  const fakes::AlphaRaster& png = e.SavedPixels();
  ASSERT_EQ(png.Width, 40);
  ASSERT_EQ(png.Height, 20);
  // A drawn pixel in the first and last row and column shows that the crop is tight, with no
  // transparent margin left on any side.
  auto rowDrawn = [&](int32_t y) {
    for (int32_t x = 0; x < png.Width; ++x) if (png.At(x, y) > 0) return true;
    return false;
  };
  auto columnDrawn = [&](int32_t x) {
    for (int32_t y = 0; y < png.Height; ++y) if (png.At(x, y) > 0) return true;
    return false;
  };
  EXPECT_TRUE(rowDrawn(0));
  EXPECT_TRUE(rowDrawn(19));
  EXPECT_TRUE(columnDrawn(0));
  EXPECT_TRUE(columnDrawn(39));
  EXPECT_TRUE(e.Messages.Boxes.empty());
}

// The image is the larger of the canvas and the camera on each axis: 1500 x 700 against a 1024 x
// 768 camera gives 1500 x 768. A background of 0 is the transparent one.
TEST(ExportImage, RendersAtLeastTheCanvasAndTheCameraTransparent) {
  struct Case {
    int32_t CanvasW, CanvasH;
    std::pair<int32_t, int32_t> Image;
  };
  for (const Case& c : std::vector<Case>{{800, 600, {1024, 768}}, {1500, 700, {1500, 768}}}) {
    Export e;
    e.Run(ExportCamera, "out.png", c.CanvasW, c.CanvasH);
    EXPECT_EQ(e.Canvases.Sizes, (std::vector<std::pair<int32_t, int32_t>>{c.Image}));
    EXPECT_EQ(e.Canvases.Backgrounds, (std::vector<int64_t>{0}));
  }
}

// The canvas reaches to the camera's far edge, so nothing is cut off, while the saved image is
// still the 1024 x 768 camera.
TEST(ExportImage, ACameraAwayFromTheOriginIsNeverCutOff) {
  struct Case {
    int16_t CameraX, CameraY;
    std::pair<int32_t, int32_t> Image;
  };
  // A camera at x 3000 needs 3000 + 1024 = 4024 pixels across; a negative camera position does not
  // shrink the canvas below 1024 x 768.
  for (const Case& c : std::vector<Case>{{3000, 0, {4024, 768}}, {0, 2000, {1024, 2768}}, {-50, -50, {1024, 768}}}) {
    Export e;
    e.Options.CameraX = c.CameraX;
    e.Options.CameraY = c.CameraY;
    e.Run(ExportCamera, "out.png", 800, 600);
    ASSERT_EQ(e.Images.Saved.size(), 1u);
    EXPECT_EQ(e.SavedPixels().Width, 1024);
    EXPECT_EQ(e.SavedPixels().Height, 768);
    EXPECT_EQ(e.Canvases.Sizes, (std::vector<std::pair<int32_t, int32_t>>{c.Image}));
    EXPECT_EQ(e.Canvases.Backgrounds, (std::vector<int64_t>{0}));
  }
}

// Zoom 250 and a panned view change neither the size nor the place of the box: pixel 100,50 is
// drawn and 99,50 is not. The view offsets must come back unchanged.
TEST(ExportImage, CameraModeIsTheCameraWhateverTheZoomAndPan) {
  Export e;
  e.Options.Zoom = 250;
  e.State.ViewOffsetX = 30;
  e.State.ViewOffsetY = -40;
  e.Run(ExportCamera);
  ASSERT_EQ(e.Images.Saved.size(), 1u);
  const fakes::AlphaRaster& png = e.SavedPixels();
  EXPECT_EQ(png.Width, 1024);
  EXPECT_EQ(png.Height, 768);
  EXPECT_GT(png.At(100, 50), 0);  // drawn at its document position
  EXPECT_EQ(png.At(99, 50), 0);
  EXPECT_EQ(png.At(0, 0), 0);
  EXPECT_EQ(e.State.ViewOffsetX, 30);
  EXPECT_EQ(e.State.ViewOffsetY, -40);
}

// Grid, camera border, zoom and a selected shape are all on, yet the recorded calls are only the
// box's own paint, with no Scale, grid line or dashed outline.
TEST(ExportImage, ShowsNoEditingAid) {
  Export e;
  e.Options.ShowGrid = 1;
  e.Options.ShowCameraBorder = 1;
  e.Options.Zoom = 200;
  e.Doc.Objects[0].Shapes[0].Selected = 1;
  e.Run(ExportDrawn);
  const std::vector<std::string> expected = {"BeginDrawing()", "ResetTransform()", "MoveTo(100,50)",
                                             "AddBox(100,50,40,20)", "SetColor(220,220,120,255)", "Fill()",
                                             "EndDrawing()"};
  EXPECT_EQ(e.Canvases.LastCalls, expected);
}

// Each case sets up the default document differently and checks the one crop rectangle the export
// asked for.
TEST(ExportImage, CropFollowsWhatIsShownAndItsEffects) {
  struct Case {
    std::string Name;
    std::function<void(Export&)> Setup;
    fakes::RecordingImages::Cut Crop;
  };
  const std::vector<Case> cases = {
      {"a hidden object is left out",
       [](Export& e) {
         e.Doc.Objects.push_back(ObjectWith({BoxAt(10, 10, 5, 5)}));
         e.Doc.Objects[1].Hidden = 1;
       },
       {100, 50, 40, 20}},
      {"an object holding only its placeholder is left out",
       [](Export& e) {
         e.Doc.Objects.push_back(ObjectWith({BoxAt(10, 10, 5, 5)}));
         e.Doc.Objects[1].HasShape = 0;
       },
       {100, 50, 40, 20}},
      {"back and front effects are drawn",
       [](Export& e) {
         // The back effect shifted 20 to the left starts the crop at x 80 and the front one
         // shifted 30 down ends it at y 100, so the crop is 60 x 50.
         e.Doc.Objects[0].Shapes[0].Fx = {fakes::EffectOf(DepthBack, Rgba(0, 0, 0, 128), -20, 0),
                                          fakes::EffectOf(DepthFront, Rgba(0, 0, 0, 128), 0, 30)};
       },
       {80, 50, 60, 50}},
      {"every shape is drawn whatever ShowOnlySel says",
       [](Export& e) {
         e.Options.ShowOnlySel = 1;
         // The added box reaches x 210 and y 110, giving a crop of 110 x 60 from 100,50.
         e.Doc.Objects[0].Shapes.push_back(BoxAt(200, 100, 10, 10));
       },
       {100, 50, 110, 60}},
      {"a custom shape leaves no figure for the next fill",
       [](Export& e) {
         // The custom shape comes first, and the crop staying at the next box alone shows its
         // outline was not filled together with that box.
         e.Doc.Objects[0].Shapes.insert(e.Doc.Objects[0].Shapes.begin(), BoxAt(0, 0, 30, 30));
         e.Doc.Objects[0].Shapes[0].Style = StyleCustom;
       },
       {100, 50, 40, 20}},
      {"a shape at negative positions is cut at the edge", [](Export& e) { e.Doc.Objects[0].Shapes.push_back(BoxAt(-10, -10, 20, 20)); },
       {0, 0, 140, 70}},
  };
  // Each case starts from a fresh fixture, so no setup carries over to the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Export e;
    c.Setup(e);
    e.Run(ExportDrawn);
    ASSERT_EQ(e.Images.Cuts.size(), 1u);
    const fakes::RecordingImages::Cut& cut = e.Images.Cuts[0];
    EXPECT_EQ(cut.X, c.Crop.X);
    EXPECT_EQ(cut.Y, c.Crop.Y);
    EXPECT_EQ(cut.W, c.Crop.W);
    EXPECT_EQ(cut.H, c.Crop.H);
  }
}

// An image shape whose image was not loaded, as a read leaves a refused or missing one.
Shape UnloadedImage(const std::string& name, const std::string& file) {
  Shape shape = fakes::ShapeOf(TypeImage, {{10, 20}});
  shape.Name = name;
  shape.ImageFile = file;
  shape.W = 100;
  shape.H = 100;
  return shape;
}

// When nothing can be drawn, no crop is made, nothing is saved and one box titled Info says why.
TEST(ExportImage, NothingDrawnSavesNothingAndSaysWhy) {
  struct Case {
    std::string Name;
    std::function<void(Export&)> Setup;
    std::string Text;
  };
  // Used both when drawing cannot begin and when the drawn image cannot be read back, as neither
  // leaves a visible pixel.
  const std::string nothingVisible = "Nothing to export: no shape draws a visible pixel in the exported area.";
  const std::vector<Case> cases = {
      {"only hidden objects", [](Export& e) { e.Doc.Objects[0].Hidden = 1; },
       "Nothing to export: the drawing is empty."},
      {"the image cannot be drawn on", [](Export& e) { e.Canvases.CanBegin = false; }, nothingVisible},
      {"the image cannot be read", [](Export& e) { e.Canvases.ImageReadable = false; }, nothingVisible},
      {"an image shape without its image",
       [](Export& e) {
         // A single unloaded image shape is named with its object in the text.
         e.Doc.Objects = {ObjectWith({UnloadedImage("huge", "pics/huge.jpg")})};
         e.Doc.Objects[0].Name = "Obj_0";
       },
       "Nothing to export: the image shape huge of Obj_0 cannot be drawn: its image was not loaded."},
      {"image shapes without their images, beside a hidden box",
       [](Export& e) {
         e.Doc.Objects[0].Hidden = 1;
         // The hidden box is left out of the count, so only the two image shapes are listed, in
         // the order they lie in the object.
         e.Doc.Objects.push_back(ObjectWith({UnloadedImage("a", "a.png"), UnloadedImage("b", "")}));
         e.Doc.Objects[1].Name = "Back";
       },
       "Nothing to export: 2 image shapes cannot be drawn, their images were not loaded: a of Back, b of Back."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Export e;
    c.Setup(e);
    e.Run(ExportDrawn);
    EXPECT_TRUE(e.Images.Cuts.empty());
    EXPECT_TRUE(e.Images.Saved.empty());
    ASSERT_EQ(e.Messages.Boxes.size(), 1u);
    EXPECT_EQ(e.Messages.Boxes[0].Title, "Info");
    EXPECT_EQ(e.Messages.Boxes[0].Text, c.Text);
    EXPECT_EQ(e.Messages.Boxes[0].Icon, platform::MessageIcon::Info);
  }
}

// Builds the document without the fixture, since NothingDrawnText needs only the document and
// editor state.
TEST(ExportImage, TheMessageNamesTenShapesThatCannotBeDrawnAndCountsTheRest) {
  Document doc;
  std::vector<Shape> shapes;
  // Twelve unloaded shapes: the text names the first ten and then adds "and 2 more".
  for (int i = 0; i < 12; ++i) shapes.push_back(UnloadedImage("p" + std::to_string(i), ""));
  doc.Objects = {ObjectWith({})};
  doc.Objects[0].Shapes = shapes;
  doc.Objects[0].Name = "O";
  EditorState state;
  state.HasShapes = 1;
  EXPECT_EQ(NothingDrawnText(doc, state),
            "Nothing to export: 12 image shapes cannot be drawn, their images were not loaded: p0 of O, p1 of O, p2 "
            "of O, p3 of O, p4 of O, p5 of O, p6 of O, p7 of O, p8 of O, p9 of O and 2 more.");
}

// The camera mode saves even when every object is hidden, and pixel 110,60, inside the hidden box,
// stays transparent.
TEST(ExportImage, CameraModeSavesAnEmptyDrawingTransparent) {
  Export e;
  e.Doc.Objects[0].Hidden = 1;
  e.Run(ExportCamera);
  ASSERT_EQ(e.Images.Saved.size(), 1u);
  EXPECT_EQ(e.SavedPixels().At(110, 60), 0);
  EXPECT_TRUE(e.Messages.Boxes.empty());
}

// Each case runs in both drawn and camera modes, and the error text gives the size that would have
// been made.
TEST(ExportImage, AnImageTooLargeOrNotMadeIsAnError) {
  struct Case {
    std::string Name;
    std::function<void(Export&)> Setup;
    size_t Canvases;
    std::string Message;
  };
  const std::vector<Case> cases = {
      {"a camera of 32767 x 32767",
       [](Export& e) {
         // 32767 is more than the 16384 allowed on a side.
         e.Options.CameraW = 32767;
         e.Options.CameraH = 32767;
       },
       0,
       "Unable to export an image of 32767 x 32767 pixels: the largest export is 16384 pixels on a side and "
       "67108864 pixels in all."},
      {"a camera far from the origin",
       [](Export& e) {
         // The camera's far edge at 20000 + 100 sets the width at 20100, so a narrow camera far
         // away is refused too.
         e.Options.CameraX = 20000;
         e.Options.CameraW = 100;
       },
       0,
       "Unable to export an image of 20100 x 768 pixels: the largest export is 16384 pixels on a side and "
       "67108864 pixels in all."},
      {"too many pixels in all",
       [](Export& e) {
         // Each side is within 16384, but 16000 x 8000 is 128000000 pixels, more than the 67108864
         // limit.
         e.Options.CameraW = 16000;
         e.Options.CameraH = 8000;
       },
       0,
       "Unable to export an image of 16000 x 8000 pixels: the largest export is 16384 pixels on a side and "
       "67108864 pixels in all."},
      {"the image cannot be made", [](Export& e) { e.Canvases.Fails = true; }, 1,
       "Unable to export an image of 1024 x 768 pixels: there is not enough memory."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    for (const ExportMode mode : {ExportDrawn, ExportCamera}) {
      Export e;
      e.State.ViewOffsetX = 12;
      c.Setup(e);
      e.Run(mode, "out", 800, 600);
      // Zero canvases means the size was refused before any canvas was asked for; one means the
      // request itself failed.
      EXPECT_EQ(e.Canvases.Sizes.size(), c.Canvases);
      EXPECT_TRUE(e.Images.Saved.empty());
      ASSERT_EQ(e.Messages.Boxes.size(), 1u);
      EXPECT_EQ(e.Messages.Boxes[0].Title, "Error");
      EXPECT_EQ(e.Messages.Boxes[0].Text, c.Message);
      EXPECT_EQ(e.Messages.Boxes[0].Icon, platform::MessageIcon::Error);
      // The view offset set before the run must be unchanged after every failure.
      EXPECT_EQ(e.State.ViewOffsetX, 12);
    }
  }
}

// A failed copy is reported as a lack of memory, with the crop's size in drawn mode and the
// camera's size in camera mode.
TEST(ExportImage, ACutThatCannotBeMadeIsAnError) {
  const std::vector<std::pair<ExportMode, std::string>> cases = {
      {ExportDrawn, "Unable to export an image of 40 x 20 pixels: there is not enough memory."},
      {ExportCamera, "Unable to export an image of 1024 x 768 pixels: there is not enough memory."},
  };
  for (const auto& [mode, message] : cases) {
    Export e;
    e.Images.CopyFails = true;
    e.Run(mode);
    EXPECT_TRUE(e.Images.Saved.empty());
    ASSERT_EQ(e.Messages.Boxes.size(), 1u) << "mode " << int{mode};
    EXPECT_EQ(e.Messages.Boxes[0].Title, "Error");
    EXPECT_EQ(e.Messages.Boxes[0].Text, message);
  }
}

// 16384 x 4096 is exactly 67108864 pixels, so an image at both limits at once is still exported.
TEST(ExportImage, TheLargestImageIsExported) {
  Export e;
  e.Options.CameraW = 16384;
  e.Options.CameraH = 4096;
  e.Run(ExportDrawn);
  EXPECT_EQ(e.Canvases.Sizes, (std::vector<std::pair<int32_t, int32_t>>{{16384, 4096}}));
  EXPECT_TRUE(e.Messages.Boxes.empty());
  EXPECT_EQ(e.Images.Saved.size(), 1u);
}

// An empty path stops before any canvas is made and a camera of width 0 after one is made, both
// with no message; only a failed save shows one, naming the path with ".png" added.
TEST(ExportImage, FailuresEndQuietlyExceptTheSave) {
  struct Case {
    std::string Name;
    std::function<void(Export&)> Setup;
    std::string Path;
    size_t Canvases;
    std::vector<std::string> Messages;
  };
  const std::vector<Case> cases = {
      {"a cancelled dialog", [](Export&) {}, "", 0, {}},
      {"the camera has no width", [](Export& e) { e.Options.CameraW = 0; }, "out", 1, {}},
      {"the file cannot be written", [](Export& e) { e.Images.SaveFails = true; }, "out", 1,
       {"Save image|Cannot save image: out.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Export e;
    e.State.ViewOffsetX = 12;
    c.Setup(e);
    e.Run(ExportCamera, c.Path);
    EXPECT_EQ(e.Canvases.Sizes.size(), c.Canvases);
    EXPECT_TRUE(e.Images.Saved.empty());
    std::vector<std::string> shown;
    for (const auto& box : e.Messages.Boxes) shown.push_back(box.Title + "|" + box.Text);
    EXPECT_EQ(shown, c.Messages);
    EXPECT_EQ(e.State.ViewOffsetX, 12);
  }
}

// The drawing spans from the box at -30,-10 to the default box's corner at 140,70, so the saved
// image is 170 x 80 whatever the camera and canvas; a 1 x 1 canvas is asked for before the full
// one.
TEST(ExportImage, AllModeRendersTheWholeDrawingWhereverItLies) {
  Export e;
  e.Doc.Objects.push_back(ObjectWith({BoxAt(-30, -10, 40, 20)}));
  e.Options.CameraW = 10;  // neither the camera nor the canvas matters
  e.Run(ExportAll, "out.png", 10, 10);
  // The image is the painted box, a pixel wider on each side, with the drawing moved into it.
  EXPECT_EQ(e.Canvases.Sizes, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {172, 82}}));
  ASSERT_EQ(e.Images.Saved.size(), 1u);
  const fakes::AlphaRaster& png = e.SavedPixels();
  EXPECT_EQ(png.Width, 170);
  EXPECT_EQ(png.Height, 80);
  EXPECT_GT(png.At(0, 0), 0);
  EXPECT_GT(png.At(169, 79), 0);
  EXPECT_EQ(png.At(169, 0), 0);
  EXPECT_TRUE(e.Messages.Boxes.empty());
}

// The same failures as the other modes, checked in all mode.
TEST(ExportImage, AllModeFailsAsTheOtherModesDo) {
  struct Case {
    std::string Name;
    std::function<void(Export&)> Setup;
    std::string Text;
  };
  // With a box at 16500 the drawing spans 100 to 16510 across and 0 to 70 down; with a pixel added
  // on each side that gives 16412 x 72, which the message reports.
  const std::vector<Case> cases = {
      {"only hidden objects", [](Export& e) { e.Doc.Objects[0].Hidden = 1; }, "Nothing to export: the drawing is empty."},
      {"a drawing too wide", [](Export& e) { e.Doc.Objects[0].Shapes.push_back(BoxAt(16500, 0, 10, 10)); },
       "Unable to export an image of 16412 x 72 pixels: the largest export is 16384 pixels on a side and 67108864 "
       "pixels in all."},
  };
  for (const Case& c : cases) {
    Export e;
    c.Setup(e);
    e.Run(ExportAll);
    EXPECT_TRUE(e.Images.Saved.empty()) << c.Name;
    ASSERT_EQ(e.Messages.Boxes.size(), 1u) << c.Name;
    EXPECT_EQ(e.Messages.Boxes[0].Text, c.Text) << c.Name;
  }
}

}  // namespace
}  // namespace drawlet
