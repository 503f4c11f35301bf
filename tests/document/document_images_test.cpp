#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "document/document_file_ops.h"
#include "document/object_ops.h"
#include "document/shape_ops.h"
#include "fakes/fake_platform.h"

namespace drawlet {
namespace {

using fakes::FakeSession;

// One object holding one image shape for each path, as the writer writes them.
std::string ImageDocument(const std::vector<std::string>& imagePaths) {
  std::string text = "obj,Obj_0,0,0,0,0,0,0,0\r\n";
  for (size_t i = 0; i < imagePaths.size(); ++i) {
    text += "shape," + std::to_string(i) + ",-8856356,Picture,255,0,10,5,5,6,4,3," + imagePaths[i] + ",\r\n";
    text += "shapefx,0,0,0,-16746241,255,0,0,10,5,5,100,0,0,0\r\n";
    text += "pt,0,10,20,\r\n";
  }
  return text;
}

struct ImageSession : FakeSession {
  ImageSession() {
    InitDocument(S);
    AddObject(S, 0);
    View.Calls.clear();
  }
  // An image file on disk; its width tells which file was read.
  void PutImage(const std::string& path, int32_t width) {
    Files.Content[path] = "png";
    Images.Sizes[path] = {width, 1};
  }
  // The widths of the images of the current object's shapes, 0 for a shape without one.
  std::vector<int32_t> ImageWidths() {
    std::vector<int32_t> widths;
    for (const Shape& shape : CurrentObjectOf(S).Shapes) widths.push_back(shape.Image ? shape.Image->Width() : 0);
    return widths;
  }
};

TEST(DocumentImagesTest, ARelativePathIsLookedForNextToTheDocumentWhenTheCurrentFolderLacksIt) {
  struct Case {
    std::string Name;
    std::string ImagePath;                                   // as the document writes it
    std::vector<std::pair<std::string, int32_t>> OnDisk;     // image files and their widths
    std::vector<std::string> Unreadable;                     // files that are there but are no image
    int32_t Width;                                           // of the image read; 0 for none
  };
  const std::vector<Case> cases = {
      {"found from the current folder", "pics/a.png", {{"pics/a.png", 3}}, {}, 3},
      {"found only next to the document", "pics/a.png", {{"docs/pics/a.png", 5}}, {}, 5},
      {"the current folder comes first", "pics/a.png", {{"pics/a.png", 3}, {"docs/pics/a.png", 5}}, {}, 3},
      {"an absolute path is read as it is", "/abs/a.png", {{"/abs/a.png", 7}}, {}, 7},
      {"an absolute path is never looked for elsewhere", "/abs/a.png", {{"docs//abs/a.png", 7}}, {}, 0},
      {"a file that is there but is no image is not replaced", "pics/a.png", {{"docs/pics/a.png", 5}},
       {"pics/a.png"}, 0},
      {"missing everywhere", "pics/a.png", {}, {}, 0},
  };
  for (const LoadMode mode : {LoadMode::Load, LoadMode::Merge}) {
    for (const Case& c : cases) {
      const std::string label = c.Name + (mode == LoadMode::Load ? " (load)" : " (merge)");
      ImageSession f;
      f.Files.Content["docs/plan.txt"] = ImageDocument({c.ImagePath});
      for (const auto& [path, width] : c.OnDisk) f.PutImage(path, width);
      for (const std::string& path : c.Unreadable) f.Files.Content[path] = "not a picture";

      ASSERT_TRUE(LoadDocument(f.S, mode, "docs/plan.txt", false)) << label;
      const Shape& shape = f.Doc.Objects.back().Shapes[0];
      EXPECT_EQ(shape.ImageFile, c.ImagePath) << label;
      EXPECT_EQ(shape.Image ? shape.Image->Width() : 0, c.Width) << label;
      if (c.Width != 0) {
        EXPECT_TRUE(f.Messages.Boxes.empty()) << label;
      } else {
        ASSERT_EQ(f.Messages.Boxes.size(), 1u) << label;
        EXPECT_EQ(f.Messages.Boxes[0].Title, "Error") << label;
        EXPECT_EQ(f.Messages.Boxes[0].Text, "Unable to load the image " + c.ImagePath) << label;
        EXPECT_EQ(f.Messages.Boxes[0].Icon, platform::MessageIcon::Error) << label;
      }
    }
  }
}

TEST(DocumentImagesTest, EachUnreadImageIsNamedOnceInOneBoxAfterTheRead) {
  ImageSession f;
  f.PutImage("docs/here.png", 2);
  f.Files.Content["docs/plan.txt"] = ImageDocument({"gone.png", "here.png", "gone.png", "/lost/b.jpg"});
  ASSERT_TRUE(LoadDocument(f.S, LoadMode::Load, "docs/plan.txt", true));
  EXPECT_EQ(f.ImageWidths(), (std::vector<int32_t>{0, 2, 0, 0}));
  ASSERT_EQ(f.Messages.Boxes.size(), 1u);
  EXPECT_EQ(f.Messages.Boxes[0].Text, "Unable to load these images:\ngone.png\n/lost/b.jpg");
  // The drawing is complete and shown before the box appears.
  EXPECT_EQ(f.View.Count("canvas"), 1);
}

TEST(DocumentImagesTest, TheBoxListsTenImagesAndCountsTheRest) {
  std::vector<std::string> paths;
  for (int i = 0; i < 12; ++i) paths.push_back("p" + std::to_string(i) + ".png");
  EXPECT_EQ(UnreadImagesText(paths),
            "Unable to load these images:\np0.png\np1.png\np2.png\np3.png\np4.png\np5.png\np6.png\np7.png\np8.png\n"
            "p9.png\nand 2 more");
}

TEST(DocumentImagesTest, AReadThatIsGivenUpNamesNoImage) {
  ImageSession f;
  // Past the growth budget: nothing of the file is kept.
  f.Files.Content["docs/huge.txt"] = ImageDocument({"gone.png"}) + "shape,1000000\r\n";
  EXPECT_FALSE(LoadDocument(f.S, LoadMode::Load, "docs/huge.txt", false));
  ASSERT_EQ(f.Messages.Boxes.size(), 1u);
  EXPECT_EQ(f.Messages.Boxes[0].Text, "Unable to load the file docs/huge.txt: the file is damaged.");
}

TEST(DocumentImagesTest, AnInsertedShapeFileFindsItsImagesBesideItAndNamesTheMissing) {
  ImageSession f;
  f.PutImage("data/shapes/pics/star.png", 4);
  f.Files.Content["data/shapes/pictures.txt"] = ImageDocument({"pics/star.png", "pics/gone.png"});
  f.State.ShapeFile = "pictures.txt";
  AddShapeFromFile(f.S);
  EXPECT_EQ(f.ImageWidths(), (std::vector<int32_t>{4, 0}));
  ASSERT_EQ(f.Messages.Boxes.size(), 1u);
  EXPECT_EQ(f.Messages.Boxes[0].Text, "Unable to load the image pics/gone.png");
}

TEST(DocumentImagesTest, SavingWritesTheImagePathAsItWasWritten) {
  ImageSession f;
  const std::string text = ImageDocument({"pics/a.png", "gone.png"});
  f.PutImage("docs/pics/a.png", 5);
  f.Files.Content["docs/plan.txt"] = text;
  ASSERT_TRUE(LoadDocument(f.S, LoadMode::Load, "docs/plan.txt", false));
  ASSERT_EQ(f.ImageWidths(), (std::vector<int32_t>{5, 0}));
  ASSERT_TRUE(SaveDocument(f.S, "docs/copy.txt", false));
  EXPECT_EQ(f.Files.Content["docs/copy.txt"], text);
}

}  // namespace
}  // namespace drawlet
