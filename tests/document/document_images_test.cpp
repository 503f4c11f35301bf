/*
 * Tests how reading, merging, checking and saving a document treat the image files its picture
 * shapes name. The tests run through a fake session whose file store, image decoder, view and
 * message boxes record what happened. ImageDocument builds document text with one picture shape
 * per path. ImageSession seeds image files by path, each with a width that tells which file was
 * decoded. Each test then loads that text and compares the shapes' paths and widths, the decode
 * count and the single error box. Together they fix where a relative path is searched, which files
 * are refused before decoding, how failures gather into one box, and that paths survive a save
 * unchanged.
 */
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
  // The object line comes first so every shape line after it lands in Obj_0. Each path then adds a
  // shape numbered by its index i, that shape's effect line and one point.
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
    // The session starts with one object so CurrentObjectOf has a target. Clearing the view's
    // calls leaves only the calls made by the test itself.
    InitDocument(S);
    AddObject(S, 0);
    View.Calls.clear();
  }
  // An image file on disk; its width tells which file was read.
  void PutImage(const std::string& path, int32_t width) {
    // Any content makes the path exist in the fake store. The decoder reports the size stored
    // under the same path, with height 1, so the width alone tells which spelling was read.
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
    std::string Why;                                         // the reason the box gives, if any
  };
  // In "found only next to the document", pics/a.png is absent from the current folder, so the
  // loader tries the document's folder and finds docs/pics/a.png with width 5. An absolute path
  // like /abs/a.png is never prefixed, so docs//abs/a.png is not tried.
  const std::vector<Case> cases = {
      {"found from the current folder", "pics/a.png", {{"pics/a.png", 3}}, {}, 3, ""},
      {"found only next to the document", "pics/a.png", {{"docs/pics/a.png", 5}}, {}, 5, ""},
      {"the current folder comes first", "pics/a.png", {{"pics/a.png", 3}, {"docs/pics/a.png", 5}}, {}, 3, ""},
      {"an absolute path is read as it is", "/abs/a.png", {{"/abs/a.png", 7}}, {}, 7, ""},
      {"an absolute path is never looked for elsewhere", "/abs/a.png", {{"docs//abs/a.png", 7}}, {}, 0, ""},
      {"a file that is there but is no image is not replaced", "pics/a.png", {{"docs/pics/a.png", 5}},
       {"pics/a.png"}, 0, ": it is not a PNG or JPEG image"},
      {"missing everywhere", "pics/a.png", {}, {}, 0, ""},
  };
  // Load and merge must resolve image paths in the same way, so every case runs in both modes.
  for (const LoadMode mode : {LoadMode::Load, LoadMode::Merge}) {
    for (const Case& c : cases) {
      const std::string label = c.Name + (mode == LoadMode::Load ? " (load)" : " (merge)");
      ImageSession f;
      f.Files.Content["docs/plan.txt"] = ImageDocument({c.ImagePath});
      for (const auto& [path, width] : c.OnDisk) f.PutImage(path, width);
      // These files exist but have no size in the decoder, so reading them fails with a reason.
      // The case with such a file expects width 0 even though docs/pics/a.png exists, so the
      // search does not go on past a file that is present.
      for (const std::string& path : c.Unreadable) f.Files.Content[path] = "not a picture";

      ASSERT_TRUE(LoadDocument(f.S, mode, "docs/plan.txt", false)) << label;
      // back() reads the object that came from the file, whether the session's own object was
      // replaced or kept before it.
      const Shape& shape = f.Doc.Objects.back().Shapes[0];
      EXPECT_EQ(shape.ImageFile, c.ImagePath) << label;
      EXPECT_EQ(shape.Image ? shape.Image->Width() : 0, c.Width) << label;
      if (c.Width != 0) {
        EXPECT_TRUE(f.Messages.Boxes.empty()) << label;
      } else {
        ASSERT_EQ(f.Messages.Boxes.size(), 1u) << label;
        EXPECT_EQ(f.Messages.Boxes[0].Title, "Error") << label;
        // The box names the path as the document wrote it, not the folder it was finally looked
        // for in, followed by the reason when there is one.
        EXPECT_EQ(f.Messages.Boxes[0].Text, "Unable to load the image " + c.ImagePath + c.Why) << label;
        EXPECT_EQ(f.Messages.Boxes[0].Icon, platform::MessageIcon::Error) << label;
      }
    }
  }
}

TEST(DocumentImagesTest, EachUnreadImageIsNamedOnceInOneBoxAfterTheRead) {
  ImageSession f;
  f.PutImage("docs/here.png", 2);
  // gone.png appears twice but is named once, in the order of first appearance. here.png is found
  // under docs/ and gets width 2, so the widths read {0, 2, 0, 0}.
  f.Files.Content["docs/plan.txt"] = ImageDocument({"gone.png", "here.png", "gone.png", "/lost/b.jpg"});
  ASSERT_TRUE(LoadDocument(f.S, LoadMode::Load, "docs/plan.txt", true));
  EXPECT_EQ(f.ImageWidths(), (std::vector<int32_t>{0, 2, 0, 0}));
  ASSERT_EQ(f.Messages.Boxes.size(), 1u);
  EXPECT_EQ(f.Messages.Boxes[0].Text, "Unable to load these images:\ngone.png\n/lost/b.jpg");
  // The drawing is complete and shown before the box appears.
  EXPECT_EQ(f.View.Count("canvas"), 1);
}

TEST(DocumentImagesTest, TheBoxListsTenImagesAndCountsTheRest) {
  std::vector<UnreadImage> paths;
  // Of twelve names the box lists the first ten, one per line, and folds the other two into "and 2
  // more".
  for (int i = 0; i < 12; ++i) paths.push_back({"p" + std::to_string(i) + ".png", {}});
  EXPECT_EQ(UnreadImagesText(paths),
            "Unable to load these images:\np0.png\np1.png\np2.png\np3.png\np4.png\np5.png\np6.png\np7.png\np8.png\n"
            "p9.png\nand 2 more");
}

TEST(DocumentImagesTest, HostileImagesAreRefusedBeforeAnyPixelIsDecodedAndSayWhy) {
  // 16384 × 4096 = 67108864, the per-image limit in the expected text. Four such images make
  // 268435456, the budget for the whole document, so a fifth image of even 1 × 1 passes it.
  constexpr int32_t Side = 16384;  // the largest side; 4096 rows of it make the largest image
  struct Case {
    std::string Name;
    std::vector<std::pair<int32_t, int32_t>> Sizes;  // of pics/0.png, pics/1.png, ...
    std::vector<platform::ImageFileKind> Kinds;      // files that hold no image, in place of a size
    std::vector<std::string> Unread;                 // the box's lines after the first
    int Decoded;
  };
  const std::string beyondLargest =
      ": it is 32767 x 32767 pixels, beyond the largest image of 16384 pixels on a side and 67108864 pixels in all";
  const std::string overBudget = ": the images of the document would pass 268435456 pixels in all";
  const std::vector<Case> cases = {
      {"a header declaring 32767 x 32767", {{32767, 32767}}, {}, {"pics/0.png" + beyondLargest}, 0},
      {"one side too long", {{16385, 1}, {1, 16385}}, {},
       {"pics/0.png: it is 16385 x 1 pixels, beyond the largest image of 16384 pixels on a side and 67108864 pixels "
        "in all",
        "pics/1.png: it is 1 x 16385 pixels, beyond the largest image of 16384 pixels on a side and 67108864 pixels "
        "in all"},
       0},
      {"the largest image is taken", {{Side, 4096}}, {}, {}, 1},
      {"four largest images fill the budget; the fifth is refused",
       {{Side, 4096}, {Side, 4096}, {Side, 4096}, {Side, 4096}, {1, 1}},
       {},
       {"pics/4.png" + overBudget},
       4},
      {"a folder, a FIFO and a file that cannot be opened",
       {},
       {platform::ImageFileKind::Folder, platform::ImageFileKind::NotRegular, platform::ImageFileKind::Unopened},
       {"pics/0.png: it is a folder", "pics/1.png: it is not a regular file", "pics/2.png: it cannot be opened"},
       0},
  };
  for (const Case& c : cases) {
    ImageSession f;
    std::vector<std::string> paths;
    // Sized files take the first indexes and file kinds the rest, so path i uses Sizes[i] or
    // Kinds[i - Sizes.size()].
    for (size_t i = 0; i < c.Sizes.size() + c.Kinds.size(); ++i) {
      paths.push_back("pics/" + std::to_string(i) + ".png");
      f.Files.Content[paths.back()] = "png";
      if (i < c.Sizes.size()) {
        f.Images.Sizes[paths.back()] = c.Sizes[i];
      } else {
        f.Images.Kinds[paths.back()] = c.Kinds[i - c.Sizes.size()];
      }
    }
    f.Files.Content["plan.txt"] = ImageDocument(paths);
    ASSERT_TRUE(LoadDocument(f.S, LoadMode::Load, "plan.txt", false)) << c.Name;
    // Loads counts real decodes. Refused files are judged from their size or kind alone and must
    // leave it untouched.
    EXPECT_EQ(f.Images.Loads, c.Decoded) << c.Name << ": images decoded";
    if (c.Unread.empty()) {
      EXPECT_TRUE(f.Messages.Boxes.empty()) << c.Name;
      continue;
    }
    ASSERT_EQ(f.Messages.Boxes.size(), 1u) << c.Name;
    // One unread image gives the single-line form with its reason. Two or more give the heading
    // and then one line per image.
    std::string text = c.Unread.size() == 1 ? "Unable to load the image " + c.Unread[0] : "Unable to load these images:";
    for (size_t i = 0; c.Unread.size() > 1 && i < c.Unread.size(); ++i) text += "\n" + c.Unread[i];
    EXPECT_EQ(f.Messages.Boxes[0].Text, text) << c.Name;
    // The refused shapes keep their paths, so a save writes them back unchanged.
    for (size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(f.Doc.Objects[0].Shapes[i].ImageFile, paths[i]) << c.Name;
  }
}

TEST(DocumentImagesTest, OneFileIsDecodedOnceWhateverTheSpellingOfItsPath) {
  ImageSession f;
  f.PutImage("pics/a.png", 3);
  f.PutImage("./pics/a.png", 3);
  f.PutImage("pics/../pics/a.png", 3);
  // SameFile maps each spelling to the file it reaches. The loader must then decode that file once
  // and give all four shapes the same image.
  f.Images.SameFile["./pics/a.png"] = "pics/a.png";
  f.Images.SameFile["pics/../pics/a.png"] = "pics/a.png";
  f.Files.Content["plan.txt"] = ImageDocument({"pics/a.png", "./pics/a.png", "pics/../pics/a.png", "pics/a.png"});
  ASSERT_TRUE(LoadDocument(f.S, LoadMode::Load, "plan.txt", false));
  EXPECT_EQ(f.Images.Loads, 1) << "one decode for the one file";
  const auto& shapes = f.Doc.Objects[0].Shapes;
  ASSERT_EQ(shapes.size(), 4u);
  // This compares the image handles themselves, so equal widths from separate decodes would fail.
  for (const Shape& shape : shapes) EXPECT_EQ(shape.Image, shapes[0].Image) << shape.ImageFile << " shares the image";
  EXPECT_TRUE(f.Messages.Boxes.empty());
}

TEST(DocumentImagesTest, AReadThatOnlyChecksDecodesNothingAndNamesTheImagesADrawingWouldMiss) {
  ImageSession f;
  f.PutImage("pics/a.png", 3);
  f.Files.Content["pics/b.png"] = "png";
  f.Images.Sizes["pics/b.png"] = {32767, 32767};
  f.Files.Content["plan.txt"] = ImageDocument({"pics/a.png", "pics/b.png", "gone.png"});
  // CheckOnly decodes nothing and leaves every shape without an image. It still returns each image
  // that a drawing would miss, with the refusal reason or an empty one for a file that is missing.
  const LoadOutcome outcome = ReadDocumentFile(f.S, LoadMode::Load, "plan.txt", false, ImageUse::CheckOnly);
  ASSERT_TRUE(outcome.Read);
  EXPECT_EQ(f.Images.Loads, 0) << "nothing decoded";
  EXPECT_EQ(f.ImageWidths(), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(outcome.UnreadImages,
            (std::vector<UnreadImage>{{"pics/b.png",
                                       "it is 32767 x 32767 pixels, beyond the largest image of 16384 pixels on a "
                                       "side and 67108864 pixels in all"},
                                      {"gone.png", ""}}));
}

TEST(DocumentImagesTest, AReadThatIsGivenUpNamesNoImage) {
  ImageSession f;
  // Past the growth budget: nothing of the file is kept.
  f.Files.Content["docs/huge.txt"] = ImageDocument({"gone.png"}) + "shape,1000000\r\n";
  // A read that is given up reports only the damaged file. gone.png, read before the oversized
  // line, is not named.
  EXPECT_FALSE(LoadDocument(f.S, LoadMode::Load, "docs/huge.txt", false));
  ASSERT_EQ(f.Messages.Boxes.size(), 1u);
  EXPECT_EQ(f.Messages.Boxes[0].Text, "Unable to load the file docs/huge.txt: the file is damaged.");
}

TEST(DocumentImagesTest, AnInsertedShapeFileFindsItsImagesBesideItAndNamesTheMissing) {
  ImageSession f;
  f.PutImage("data/shapes/pics/star.png", 4);
  f.Files.Content["data/shapes/pictures.txt"] = ImageDocument({"pics/star.png", "pics/gone.png"});
  // ShapeFile is a bare name read from data/shapes. Image paths in it resolve against that folder,
  // so pics/star.png is found as data/shapes/pics/star.png.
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
  // The copy equals the input byte for byte, including gone.png, which was never read.
  EXPECT_EQ(f.Files.Content["docs/copy.txt"], text);
}

}  // namespace
}  // namespace drawlet
