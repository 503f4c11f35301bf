/*
 * Drives the drawlet-cli command line and checks its exit codes, messages and written files. Most
 * tests call RunCli in this process through CliTest::Run, which captures standard output and error
 * in string streams. The memory and time tests run in a child instead: either a fork of this
 * process under an address-space ceiling through RunBounded, or the built DRAWLET_CLI program
 * through RunProgram. Each test works in a fresh temporary folder that TearDown removes. Tests
 * that depend on the current folder, where export reads Preferences.ini and resolves relative
 * paths, move into that folder and move back before any assertion can end them. Helpers write
 * hostile PNG, JPEG and document files byte by byte, and read back a PNG's header or an SVG or PDF
 * page size.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>

#include "bounded_child.h"
#include "cli/cli.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, since the unopened buffer yields no
// bytes. Binary mode keeps CRLF line ends exactly as written.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stream is a temporary, so the content is flushed and the file closed before the statement
// ends.
void WriteFile(const fs::path& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

// DRAWLET_TEST_DATA is a build-time definition. Fixture documents such as worked_example.txt and
// box.txt live under its cli folder.
const fs::path Data = fs::path(DRAWLET_TEST_DATA) / "cli";

// Gives each test its own empty folder and a Run that captures the command line's two streams.
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name joins the run's random seed and the test's name, so no two tests share a
    // folder. Removing it first drops anything an earlier run with the same seed left there.
    dir_ = fs::temp_directory_path() / ("drawlet-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Clears both captured streams first, so each check sees only this call's text. The returned
  // exit code is 0 on success, 1 when the work fails and 2 for a wrong command line, as the tests
  // below expect.
  int Run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    return drawlet::cli::RunCli(args, out_, err_);
  }

  // dir_ is the per-test folder; out_ and err_ receive standard output and error of each Run.
  fs::path dir_;
  std::ostringstream out_, err_;
};

TEST_F(CliTest, ResaveReproducesTheWorkedExampleByteForByte) {
  const auto out = dir_ / "copy.txt";
  ASSERT_EQ(Run({"resave", (Data / "worked_example.txt").string(), out.string()}), 0) << err_.str();
  // resave must write back the very bytes it read, CRLF line ends included.
  EXPECT_EQ(ReadFile(out), ReadFile(Data / "worked_example.txt"));
}

TEST_F(CliTest, ResaveAddsTheExtensionAsSaveDoes) {
  // An OUT with no extension gets .txt, so plan becomes plan.txt.
  ASSERT_EQ(Run({"resave", (Data / "worked_example.txt").string(), (dir_ / "plan").string()}), 0) << err_.str();
  EXPECT_TRUE(fs::exists(dir_ / "plan.txt"));
}

TEST_F(CliTest, MergeAppendsTheObjectsOfEachFurtherFile) {
  const auto out = dir_ / "merged.txt";
  ASSERT_EQ(Run({"merge", (Data / "worked_example.txt").string(), (Data / "second.txt").string(), "-o", out.string()}),
            0)
      << err_.str();
  ASSERT_EQ(Run({"info", out.string()}), 0) << err_.str();
  // info prints index, name and a third column per object, tab separated, then a total row. The
  // total sums the third column: 2 + 1 + 0 gives 3, over 3 objects, with the worked example's
  // object first.
  EXPECT_EQ(out_.str(), "0\tObj_0\t2\n1\tSecond\t1\n2\tThird\t0\ntotal\t3 objects\t3\n");
}

TEST_F(CliTest, InfoListsObjectsAndTotal) {
  ASSERT_EQ(Run({"info", (Data / "worked_example.txt").string()}), 0) << err_.str();
  EXPECT_EQ(out_.str(), "0\tObj_0\t2\ntotal\t1 objects\t2\n");
}

TEST_F(CliTest, FailuresNameTheFileAndWriteNothing) {
  const auto missing = (dir_ / "missing.txt").string();
  const auto good = (Data / "worked_example.txt").string();
  const auto unwritable = (dir_ / "no-such-folder" / "out.txt").string();
  struct Case {
    std::vector<std::string> Args;
    std::string Named;
  };
  const std::vector<Case> cases = {
      {{"resave", missing, (dir_ / "out.txt").string()}, missing},
      {{"resave", dir_.string(), (dir_ / "out.txt").string()}, dir_.string()},
      {{"merge", good, missing, "-o", (dir_ / "out.txt").string()}, missing},
      {{"info", missing}, missing},
      {{"resave", good, unwritable}, unwritable},
      {{"export", missing, (dir_ / "out.png").string()}, missing},
      {{"export", good, unwritable}, unwritable},
  };
  // Each case must fail with a non-zero code and name the offending path in stderr. Args[0] labels
  // the command in a failure.
  for (const auto& c : cases) {
    EXPECT_NE(Run(c.Args), 0) << c.Args[0];
    EXPECT_NE(err_.str().find(c.Named), std::string::npos) << err_.str();
  }
  // No failing case may leave an output, create the missing input or create the missing folder.
  EXPECT_FALSE(fs::exists(dir_ / "out.txt"));
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_FALSE(fs::exists(dir_ / "no-such-folder"));
}

TEST_F(CliTest, DamagedAndNonRegularInputsEndWithAMessageAndWriteNothing) {
  const auto fifo = dir_ / "pipe.txt";
  // A blocking open of a FIFO with no writer waits for one, so this case can only end if the input
  // is refused as not regular first.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto damaged = Data / "six_huge_objects.txt";
  struct Case {
    std::string In, Says;
  };
  const std::vector<Case> cases = {
      {fifo.string(), "it is not a regular file"},
      {dir_.string(), "Is a directory"},
      {damaged.string(), "the file is damaged"},
  };
  for (const auto& c : cases) {
    for (const std::string command : {"resave", "info"}) {
      std::vector<std::string> args = {command, c.In};
      if (command == "resave") args.push_back((dir_ / "out.txt").string());
      // Both resave and info must exit with 1, not the usage code 2, and must name the input along
      // with the reason.
      EXPECT_EQ(Run(args), 1) << c.In;
      EXPECT_NE(err_.str().find(c.In), std::string::npos) << err_.str();
      EXPECT_NE(err_.str().find(c.Says), std::string::npos) << err_.str();
    }
  }
  EXPECT_FALSE(fs::exists(dir_ / "out.txt"));
}

// Files no drawing is: each is refused at once, with a message that says why, in little memory and
// without an allocation of the file's size, which under the ceiling would end the program.
TEST_F(CliTest, HostileInputsAreRefusedQuicklyInLittleMemory) {
  constexpr int64_t Gigabyte = int64_t{1} << 30;
  constexpr int64_t MemoryCeiling = Gigabyte;
  constexpr int64_t MostResident = int64_t{200} << 20;
  const std::string header = "obj,A,0,0,0,0,0,0,0\r\n";
  struct Case {
    const char* Name;
    std::string Start;  // the bytes the file starts with
    int64_t Size;       // the file's size; past Start it is sparse, zeros on no disk room
    std::string Says;
  };
  const std::vector<Case> cases = {
      {"3 GB of zeros", "", 3 * Gigabyte, "the file is larger than 1 GB"},
      {"9 GB of zeros", "", 9 * Gigabyte, "the file is larger than 1 GB"},
      {"one byte over 1 GB", header, Gigabyte + 1, "the file is larger than 1 GB"},
      {"a line, then 900 MB of zeros", header, 900 << 20, "the file is damaged: line 2 holds binary data"},
      {"a line of 2 MB", "obj," + std::string(2 << 20, 'x'), 0, "the file is damaged: line 1 is longer than 1048576 bytes"},
      {"a long line after a short one", header + std::string(1 << 21, 'x') + "\r\n" + header, 0,
       "the file is damaged: line 2 is longer than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    const fs::path in = dir_ / "hostile.txt";
    WriteFile(in, c.Start);
    if (c.Size > 0) {
      // truncate extends the file with a hole, so the gigabytes take no disk room and read back as
      // zeros.
      ASSERT_EQ(::truncate(in.c_str(), c.Size), 0) << c.Name;
    }
    for (const std::string command : {"resave", "info"}) {
      std::vector<std::string> args = {command, in.string()};
      if (command == "resave") args.push_back((dir_ / "out.txt").string());
      // Run executes in the forked child, so it fills the child's copy of err_. The lambda hands
      // that text back through the pipe as run.Output, and the parent's streams stay untouched.
      const drawlet::testing::ChildRun run = drawlet::testing::RunBounded(MemoryCeiling, [&](std::string& said) {
        const int code = Run(args);
        said = err_.str();
        return code;
      });
      const std::string context = std::string(c.Name) + ", " + command + ": " + run.Describe();
      // A normal exit with 1 is required: an allocation failure that escaped as an exception would
      // end the child with a signal instead.
      EXPECT_TRUE(run.Exited && run.Code == 1) << context;
      EXPECT_EQ(run.Output, "drawlet-cli: cannot read " + in.string() + ": " + c.Says + "\n") << context;
      // Time runs from before the fork. Peak resident size is the child's, as wait4 reports it,
      // and must stay under 209715200 bytes.
      EXPECT_LT(run.Seconds, 1.0) << context;
      EXPECT_LT(run.PeakBytes, MostResident) << context;
    }
    fs::remove(in);
  }
  // No command, in any case, may have written the resave output.
  EXPECT_FALSE(fs::exists(dir_ / "out.txt"));
}

// The fields start at values no PNG header carries, so a file that isn't a PNG fails the
// comparisons with visible numbers.
struct PngHeader {
  uint32_t Width = 0, Height = 0;
  int ColorType = -1, Interlace = -1;
};

PngHeader ReadPngHeader(const fs::path& path) {
  const std::string bytes = ReadFile(path);
  PngHeader header;
  // Needs 29 bytes, through the interlace byte at index 28, and PNG at bytes 1 to 3 of the
  // signature; otherwise the defaults come back.
  if (bytes.size() < 29 || bytes.compare(1, 3, "PNG") != 0) return header;
  // Reads four bytes most significant first, as PNG stores integers: bytes 00 00 00 28 give 40.
  auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
  };
  // After the 8-byte signature and the IHDR chunk's 4-byte length and 4-byte type, the IHDR data
  // begins at 16. It holds the width, then the height at 20, the bit depth at 24, the colour type
  // at 25 and the interlace method at 28.
  header.Width = be32(16);
  header.Height = be32(20);
  header.ColorType = uint8_t(bytes[25]);
  header.Interlace = uint8_t(bytes[28]);
  return header;
}

TEST_F(CliTest, ExportCropsToTheDrawnPixelsOrTheCamera) {
  struct Case {
    std::vector<std::string> Crop;
    uint32_t Width, Height;
  };
  // The hidden object's large box must not widen the drawn crop.
  const std::vector<Case> cases = {{{}, 40, 20}, {{"--crop", "drawn"}, 40, 20}, {{"--crop", "camera"}, 1024, 768}};
  // The default crop matches --crop drawn, 40 x 20 around the box. --crop camera takes the
  // camera's size, 1024 x 768 in this run.
  for (const auto& c : cases) {
    std::vector<std::string> args = {"export", (Data / "box.txt").string(), (dir_ / "out").string()};
    args.insert(args.end(), c.Crop.begin(), c.Crop.end());
    ASSERT_EQ(Run(args), 0) << err_.str();
    const PngHeader header = ReadPngHeader(dir_ / "out.png");
    EXPECT_EQ(header.Width, c.Width);
    EXPECT_EQ(header.Height, c.Height);
    // In the PNG standard, colour type 6 is truecolour with alpha and interlace method 0 is none.
    EXPECT_EQ(header.ColorType, 6);
    EXPECT_EQ(header.Interlace, 0);
  }
}

TEST_F(CliTest, ExportTakesTheCameraOfPreferencesInTheCurrentFolder) {
  const auto previous = fs::current_path();
  // Export reads Preferences.ini from the current folder. The test therefore moves into dir_ and
  // moves back before the ASSERT, which could otherwise leave the process inside a folder TearDown
  // deletes.
  fs::current_path(dir_);
  { std::ofstream(dir_ / "Preferences.ini") << R"({"CameraX": 90, "CameraY": 40, "CameraW": 60, "CameraH": 30})"; }
  const int code = Run({"export", (Data / "box.txt").string(), "scene.png", "--crop", "camera"});
  fs::current_path(previous);
  ASSERT_EQ(code, 0) << err_.str();
  const PngHeader header = ReadPngHeader(dir_ / "scene.png");
  // The camera's width and height, 60 x 30, set the image size. Its position is not checked here.
  EXPECT_EQ(header.Width, 60u);
  EXPECT_EQ(header.Height, 30u);
}

TEST_F(CliTest, ExportOfAnImageTooLargeFailsAndSaysWhy) {
  const auto previous = fs::current_path();
  fs::current_path(dir_);
  { std::ofstream(dir_ / "Preferences.ini") << R"({"CameraW": 32767, "CameraH": 32767})"; }
  const int code = Run({"export", (Data / "box.txt").string(), "scene.png", "--crop", "camera"});
  fs::current_path(previous);
  // 32767 passes the 16384 limit on a side. 32767 x 32767 = 1073676289 also passes the 67108864
  // total, which is 8192 x 8192. Nothing is written.
  EXPECT_EQ(code, 1);
  EXPECT_EQ(err_.str(),
            "drawlet-cli: Error: Unable to export an image of 32767 x 32767 pixels: the largest export is 16384 pixels "
            "on a side and 67108864 pixels in all.\n");
  EXPECT_FALSE(fs::exists(dir_ / "scene.png"));
}

TEST_F(CliTest, ExportOfNothingDrawnSavesNothingAndSaysSo) {
  EXPECT_EQ(Run({"export", (Data / "empty.txt").string(), (dir_ / "out.png").string()}), 1);
  EXPECT_NE(err_.str().find("Nothing to export"), std::string::npos) << err_.str();
  EXPECT_FALSE(fs::exists(dir_ / "out.png"));
  // A failing export leaves no Preferences.ini in the output's folder either.
  EXPECT_FALSE(fs::exists(dir_ / "Preferences.ini"));
}

// Image paths are kept as chosen, relative to the folder the editor ran in; a document opened
// from another folder finds them next to itself.
TEST_F(CliTest, ExportFindsTheImagesOfADocumentOpenedFromAnotherFolder) {
  const auto previous = fs::current_path();
  fs::current_path(dir_);
  // The process runs from dir_, yet the document's images are found next to the document, giving a
  // 6 x 4 export with nothing on stderr.
  const int code = Run({"export", (Data / "pictures" / "picture.txt").string(), "out.png"});
  fs::current_path(previous);
  ASSERT_EQ(code, 0) << err_.str();
  EXPECT_EQ(err_.str(), "");
  const PngHeader header = ReadPngHeader(dir_ / "out.png");
  EXPECT_EQ(header.Width, 6u);
  EXPECT_EQ(header.Height, 4u);
}

TEST_F(CliTest, AnImageThatCannotBeReadIsOneWarningLineAndTheCommandGoesOn) {
  struct Case {
    std::string Command, In, Out;
    int Code;
    std::string After;  // what stderr says after the warning
  };
  const std::vector<Case> cases = {
      {"export", "missing_picture.txt", "out.png", 0, ""},
      {"info", "missing_picture.txt", "", 0, ""},
      {"resave", "missing_picture.txt", "out.txt", 0, ""},
      {"export", "only_missing_picture.txt", "out.png", 1,
       "drawlet-cli: Info: Nothing to export: the image shape gone of Obj_0 cannot be drawn: its image was not "
       "loaded.\n"},
  };
  // The old output is removed before each case, so the existence check below speaks of this run
  // only.
  for (const Case& c : cases) {
    const std::string in = (Data / "pictures" / c.In).string();
    std::vector<std::string> args = {c.Command, in};
    if (!c.Out.empty()) {
      fs::remove(dir_ / c.Out);
      args.push_back((dir_ / c.Out).string());
    }
    EXPECT_EQ(Run(args), c.Code) << c.Command << " " << c.In << ": " << err_.str();
    // The warning must open stderr exactly, with the image path as the document writes it and the
    // document path as given.
    const std::string warning = "drawlet-cli: warning: cannot read the image pics/gone.png named in " + in + "\n";
    const std::string err = err_.str();
    EXPECT_EQ(err.substr(0, warning.size()), warning) << c.Command << " " << c.In;
    // Searching past the warning shows that the image path appears nowhere else in stderr.
    EXPECT_EQ(err.find("pics/gone.png", warning.size()), std::string::npos) << "named twice: " << err;
    if (c.After.empty()) {
      // With no further text expected, stderr must be the warning alone.
      EXPECT_EQ(err.size(), warning.size()) << err;
    } else {
      EXPECT_NE(err.find(c.After, warning.size()), std::string::npos) << err;
    }
    if (!c.Out.empty()) {
      // An output exists only where the command succeeded. The last case fails with 1 and leaves
      // no out.png.
      EXPECT_EQ(fs::exists(dir_ / c.Out), c.Code == 0) << c.Command << " " << c.In;
    }
  }
  // The path is kept as written.
  EXPECT_NE(ReadFile(dir_ / "out.txt").find(",pics/gone.png,\r\n"), std::string::npos);
}

// The page size a written SVG or PDF declares, as "W x H"; "none" for anything else.
std::string PageSize(const std::string& bytes) {
  // rfind at 0 tests how the bytes start, which picks the format. An SVG starting with <?xml whose
  // svg tag carries width="40px" height="20px" gives svg 40 x 20. A PNG or any other start gives
  // none, which callers use to fall back to ReadPngHeader.
  std::smatch match;
  if (bytes.rfind("<?xml", 0) == 0 &&
      std::regex_search(bytes, match, std::regex(R"re(<svg[^>]* width="(\d+)px" height="(\d+)px")re"))) {
    return "svg " + match[1].str() + " x " + match[2].str();
  }
  // The MediaBox must start at 0 0; the optional spaces inside the brackets accept either spacing.
  if (bytes.rfind("%PDF-", 0) == 0 && std::regex_search(bytes, match, std::regex(R"(/MediaBox \[ ?0 0 (\d+) (\d+) ?\])"))) {
    return "pdf " + match[1].str() + " x " + match[2].str();
  }
  return "none";
}

TEST_F(CliTest, ExportWritesSvgOrPdfWhenTheOutputEndsSoInAnyCase) {
  struct Case {
    std::string Out;
    std::vector<std::string> Crop;
    std::string Written, Page;
  };
  // The extension is matched in any case, so OUT.SVG and out.Pdf count, and the file keeps the
  // name as given. .svgz matches none, so .png is appended and a warning names both paths.
  const std::vector<Case> cases = {
      {"out.svg", {}, "out.svg", "svg 40 x 20"},
      {"OUT.SVG", {"--crop", "drawn"}, "OUT.SVG", "svg 40 x 20"},
      {"out.Pdf", {}, "out.Pdf", "pdf 40 x 20"},
      {"out.svg", {"--crop", "camera"}, "out.svg", "svg 1024 x 768"},
      {"out.pdf", {"--crop", "camera"}, "out.pdf", "pdf 1024 x 768"},
      {"out.svgz", {}, "out.svgz.png", "none"},
  };
  for (const auto& c : cases) {
    // Clearing the folder each time lets the listing below show exactly the one file written.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::vector<std::string> args = {"export", (Data / "box.txt").string(), (dir_ / c.Out).string()};
    args.insert(args.end(), c.Crop.begin(), c.Crop.end());
    ASSERT_EQ(Run(args), 0) << c.Out << ": " << err_.str();
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir_)) files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{c.Written}) << c.Out;
    EXPECT_EQ(PageSize(ReadFile(dir_ / c.Written)), c.Page) << c.Out;
    // A name that was given ".png" says so.
    const std::string warning = "drawlet-cli: warning: " + (dir_ / c.Out).string() +
                                " ends in none of .png, .svg and .pdf: the PNG image is " + (dir_ / c.Written).string() + "\n";
    // Only an output whose name was changed warns; a kept name leaves stderr empty.
    EXPECT_EQ(err_.str(), c.Written == c.Out ? "" : warning) << c.Out;
    err_.str("");
  }
}

// Vector formats fail with the same messages and code as PNG exports: for an empty drawing, a
// missing folder and a camera past the size limits.
TEST_F(CliTest, VectorExportsFailAsImageExportsDoAndWriteNothing) {
  const auto previous = fs::current_path();
  fs::current_path(dir_);
  struct Case {
    std::string In, Out;
    std::vector<std::string> Crop;
    std::string Says;
  };
  const std::string box = (Data / "box.txt").string();
  const std::vector<Case> cases = {
      {(Data / "empty.txt").string(), "out.svg", {}, "drawlet-cli: Info: Nothing to export: the drawing is empty.\n"},
      {(Data / "empty.txt").string(), "out.pdf", {}, "drawlet-cli: Info: Nothing to export: the drawing is empty.\n"},
      {box, "no-such-folder/out.svg", {}, "drawlet-cli: Save image: Cannot save image: no-such-folder/out.svg: No such file or directory\n"},
      {box, "no-such-folder/out.pdf", {}, "drawlet-cli: Save image: Cannot save image: no-such-folder/out.pdf: No such file or directory\n"},
      {box, "big.svg", {"--crop", "camera"},
       "drawlet-cli: Error: Unable to export an image of 32767 x 32767 pixels: the largest export is 16384 pixels "
       "on a side and 67108864 pixels in all.\n"},
      {box, "big.pdf", {"--crop", "camera"},
       "drawlet-cli: Error: Unable to export an image of 32767 x 32767 pixels: the largest export is 16384 pixels "
       "on a side and 67108864 pixels in all.\n"},
  };
  for (const auto& c : cases) {
    // Cases whose output starts with big need the oversized camera, written just before the run.
    // The temporary stream closes the file at the end of that statement, so Run sees its whole
    // text.
    const bool big = c.Out.rfind("big", 0) == 0;
    if (big) std::ofstream("Preferences.ini") << R"({"CameraW": 32767, "CameraH": 32767})";
    std::vector<std::string> args = {"export", c.In, c.Out};
    args.insert(args.end(), c.Crop.begin(), c.Crop.end());
    EXPECT_EQ(Run(args), 1) << c.Out;
    EXPECT_EQ(err_.str(), c.Says) << c.Out;
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir_)) files.push_back(entry.path().filename().string());
    // Only the Preferences.ini the test wrote may remain. Removing it keeps the next case on the
    // default camera.
    EXPECT_EQ(files, big ? std::vector<std::string>{"Preferences.ini"} : std::vector<std::string>{}) << c.Out;
    fs::remove(dir_ / "Preferences.ini");
  }
  fs::current_path(previous);
}

// The full usage text, printed after errors about the command itself and at the head of --help.
const std::string AllUsage =
    "usage: drawlet-cli resave IN OUT\n"
    "       drawlet-cli merge IN1 IN2 [...] -o OUT\n"
    "       drawlet-cli info IN\n"
    "       drawlet-cli export IN OUT.png|OUT.svg|OUT.pdf [--crop drawn|camera|all]\n"
    "       drawlet-cli --help | -h | --version\n";

// Wrong command lines exit with 2 and print nothing to standard output. Errors within a known
// command end with that command's own usage line rather than the full text.
TEST_F(CliTest, AWrongCommandLineNamesTheArgumentAndTheFormExpected) {
  const std::string resave = "usage: drawlet-cli resave IN OUT\n";
  const std::string merge = "usage: drawlet-cli merge IN1 IN2 [...] -o OUT\n";
  const std::string info = "usage: drawlet-cli info IN\n";
  const std::string exportForm = "usage: drawlet-cli export IN OUT.png|OUT.svg|OUT.pdf [--crop drawn|camera|all]\n";
  struct Case {
    std::vector<std::string> Args;
    std::string Err;
  };
  const std::vector<Case> cases = {
      {{}, "drawlet-cli: missing a command: resave, merge, info or export\n" + AllUsage},
      {{"bogus"}, "drawlet-cli: unknown command \"bogus\"; expected resave, merge, info or export\n" + AllUsage},
      {{"--bogus"}, "drawlet-cli: unknown option \"--bogus\"\n" + AllUsage},
      {{"--version", "now"}, "drawlet-cli: unexpected argument \"now\" after --version\n" + AllUsage},
      {{"resave"}, "drawlet-cli: resave: missing IN and OUT\n" + resave},
      {{"resave", "a.txt"}, "drawlet-cli: resave: missing OUT\n" + resave},
      {{"resave", "a.txt", "b.txt", "c.txt"}, "drawlet-cli: resave: unexpected argument \"c.txt\"\n" + resave},
      {{"resave", "-f", "a.txt", "b.txt"}, "drawlet-cli: resave: unknown option \"-f\"\n" + resave},
      {{"info"}, "drawlet-cli: info: missing IN\n" + info},
      {{"info", "a.txt", "--crop", "all"}, "drawlet-cli: info: unknown option \"--crop\"\n" + info},
      {{"merge", "-o", "m.txt"}, "drawlet-cli: merge: missing IN1 and IN2\n" + merge},
      {{"merge", "a.txt", "-o", "m.txt"}, "drawlet-cli: merge: missing IN2\n" + merge},
      {{"merge", "a.txt", "b.txt"}, "drawlet-cli: merge: missing -o OUT\n" + merge},
      {{"merge", "a.txt", "b.txt", "-o"}, "drawlet-cli: merge: -o needs OUT\n" + merge},
      {{"merge", "a.txt", "b.txt", "-o", "m.txt", "-o", "n.txt"}, "drawlet-cli: merge: -o given twice\n" + merge},
      {{"export", "a.txt"}, "drawlet-cli: export: missing OUT\n" + exportForm},
      {{"export", "a.txt", "b.png", "--crop"}, "drawlet-cli: export: --crop needs drawn, camera or all\n" + exportForm},
      {{"export", "a.txt", "b.png", "--crop", "Camera"},
       "drawlet-cli: export: --crop takes drawn, camera or all, not \"Camera\"\n" + exportForm},
      {{"export", "a.txt", "b.png", "--crop", "all", "--crop", "drawn"},
       "drawlet-cli: export: --crop given twice\n" + exportForm},
      {{"export", "a.txt", "b.png", "c.png"}, "drawlet-cli: export: unexpected argument \"c.png\"\n" + exportForm},
  };
  for (const Case& c : cases) {
    // PrintToString of the argument vector labels the failing case.
    const std::string line = ::testing::PrintToString(c.Args);
    EXPECT_EQ(Run(c.Args), 2) << line;
    EXPECT_EQ(err_.str(), c.Err) << line;
    EXPECT_EQ(out_.str(), "") << line;
  }
}

// --help or -h anywhere wins, even after an unknown command, and prints the full usage and then
// more text to standard output with exit 0. --version prints a single line.
TEST_F(CliTest, HelpAndVersionGoToStandardOutput) {
  struct Case {
    std::vector<std::string> Args;
    bool Help;
  };
  const std::vector<Case> cases = {{{"--help"}, true},
                                   {{"-h"}, true},
                                   {{"export", "a.txt", "--help"}, true},
                                   {{"bogus", "-h"}, true},
                                   {{"--version"}, false}};
  for (const Case& c : cases) {
    const std::string line = ::testing::PrintToString(c.Args);
    EXPECT_EQ(Run(c.Args), 0) << line;
    EXPECT_EQ(err_.str(), "") << line;
    if (c.Help) {
      EXPECT_EQ(out_.str().substr(0, AllUsage.size()), AllUsage) << line;
      EXPECT_NE(out_.str().find("Exit status: 0 when done, 1 when"), std::string::npos) << out_.str();
    } else {
      EXPECT_EQ(out_.str(), "drawlet-cli 0.10\n");
    }
  }
}

// Each input is tried as info's input, resave's, merge's second file and export's. All fail with 1
// and the same single message: read errors say cannot read, while readable files with no drawing
// lines say no drawing in.
TEST_F(CliTest, AnInputThatHoldsNoDrawingFailsAndSaysWhy) {
  const auto fifo = dir_ / "pipe.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string missing = (dir_ / "missing.txt").string();
  const std::string random = (Data / "random_bytes.bin").string();
  struct Case {
    std::string In, Err;
  };
  // The editor reads all of these leniently, as an empty or a partial drawing.
  const std::vector<Case> cases = {
      {missing, "drawlet-cli: cannot read " + missing + ": No such file or directory\n"},
      {dir_.string(), "drawlet-cli: cannot read " + dir_.string() + ": Is a directory\n"},
      {fifo.string(), "drawlet-cli: cannot read " + fifo.string() + ": it is not a regular file\n"},
      {random, "drawlet-cli: cannot read " + random + ": the file is damaged: line 1 holds binary data\n"},
      {(Data / "zero_bytes.txt").string(),
       "drawlet-cli: no drawing in " + (Data / "zero_bytes.txt").string() + ": the file is empty\n"},
      {(Data / "blank_lines.txt").string(),
       "drawlet-cli: no drawing in " + (Data / "blank_lines.txt").string() + ": the file is empty\n"},
      {(Data / "notes.txt").string(),
       "drawlet-cli: no drawing in " + (Data / "notes.txt").string() +
           ": no line is an \"obj\", \"shape\", \"shapefx\", \"pt\" or \"gen\" line\n"},
  };
  const std::string good = (Data / "worked_example.txt").string();
  const std::string out = (dir_ / "out.txt").string();
  for (const Case& c : cases) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"info", c.In}, {"resave", c.In, out}, {"merge", good, c.In, "-o", out}, {"export", c.In, out}}) {
      const std::string line = ::testing::PrintToString(args);
      EXPECT_EQ(Run(args), 1) << line;
      EXPECT_EQ(err_.str(), c.Err) << line;
      EXPECT_EQ(out_.str(), "") << line;
    }
  }
  // export to out.txt would write out.txt.png, since .txt is not an image extension, so both names
  // are checked.
  EXPECT_FALSE(fs::exists(dir_ / "out.txt"));
  EXPECT_FALSE(fs::exists(dir_ / "out.txt.png"));
}

TEST_F(CliTest, AnOutputThatCannotBeWrittenEndsWithTheSystemsReason) {
  const auto previous = fs::current_path();
  fs::current_path(dir_);
  fs::create_directories("folder.png");
  fs::create_directories("folder.svg");
  fs::create_directories("folder.txt");
  const std::string in = (Data / "box.txt").string();
  struct Case {
    std::vector<std::string> Args;
    std::string Err;
  };
  const std::vector<Case> cases = {
      {{"resave", in, "no-such-folder/out"},
       "drawlet-cli: Error: Unable to save the file no-such-folder/out.txt: No such file or directory\n"},
      {{"merge", in, in, "-o", "folder.txt"}, "drawlet-cli: Error: Unable to save the file folder.txt: Is a directory\n"},
      {{"export", in, "no-such-folder/out.png"},
       "drawlet-cli: Save image: Cannot save image: no-such-folder/out.png: No such file or directory\n"},
      {{"export", in, "folder.png", "--crop", "camera"},
       "drawlet-cli: Save image: Cannot save image: folder.png: Is a directory\n"},
      {{"export", in, "folder.svg", "--crop", "all"},
       "drawlet-cli: Save image: Cannot save image: folder.svg: Is a directory\n"},
  };
  for (const Case& c : cases) {
    const std::string line = ::testing::PrintToString(c.Args);
    EXPECT_EQ(Run(c.Args), 1) << line;
    EXPECT_EQ(err_.str(), c.Err) << line;
  }
  fs::current_path(previous);
  // No failing write may create the missing folder.
  EXPECT_FALSE(fs::exists(dir_ / "no-such-folder"));
}

TEST_F(CliTest, ExportWarnsWhenTheDrawingReachesOutsideTheExportedArea) {
  struct Case {
    std::string Name;
    std::string In;
    std::string Preferences;  // written in the current folder, where the export takes its camera from
    std::vector<std::string> Crop;
    uint32_t Width, Height;
    std::string Err;
  };
  const std::string outside = (Data / "outside.txt").string();
  const std::string box = (Data / "box.txt").string();
  const std::string cut = "drawlet-cli: warning: part of the drawing lies outside the exported area and is cut off: ";
  // outside.txt covers 170 x 80 at (-30, -10). The drawn crop keeps only the part at or past (0,
  // 0), 170 - 30 = 140 by 80 - 10 = 70, so it warns. With a 120 x 60 camera, the box at (100, 50)
  // keeps 120 - 100 = 20 by 60 - 50 = 10. A 60 x 30 camera from (90, 40) ends at (150, 70) and
  // holds the box from (100, 50) to (140, 70), so nothing warns; moved to x 110, it starts inside
  // the box and cuts it.
  const std::vector<Case> cases = {
      {"drawn, a box at negative positions", outside, "", {}, 140, 70,
       cut + "the drawing covers 170 x 80 pixels at (-30, -10), the exported area 1024 x 768 pixels at (0, 0); "
             "--crop all exports all of it\n"},
      {"camera, the same", outside, "", {"--crop", "camera"}, 1024, 768,
       cut + "the drawing covers 170 x 80 pixels at (-30, -10), the exported area 1024 x 768 pixels at (0, 0); "
             "--crop all exports all of it\n"},
      {"all, the same", outside, "", {"--crop", "all"}, 170, 80, ""},
      {"drawn, a box beyond a small camera's far edge", box, R"({"CameraW": 120, "CameraH": 60})", {}, 20, 10,
       cut + "the drawing covers 40 x 20 pixels at (100, 50), the exported area 120 x 60 pixels at (0, 0); "
             "--crop all exports all of it\n"},
      {"camera, holding the box", box, R"({"CameraX": 90, "CameraY": 40, "CameraW": 60, "CameraH": 30})",
       {"--crop", "camera"}, 60, 30, ""},
      {"camera, cutting the box", box, R"({"CameraX": 110, "CameraY": 40, "CameraW": 60, "CameraH": 30})",
       {"--crop", "camera"}, 60, 30,
       cut + "the drawing covers 40 x 20 pixels at (100, 50), the exported area 60 x 30 pixels at (110, 40); "
             "--crop all exports all of it\n"},
      {"camera at negative positions, whose part there stays empty", box,
       R"({"CameraX": -50, "CameraY": 0, "CameraW": 300, "CameraH": 100})", {"--crop", "camera"}, 300, 100, ""},
      {"drawn, a stroke wholly inside", (Data / "stroked.txt").string(), "", {}, 50, 30, ""},
  };
  const auto previous = fs::current_path();
  fs::current_path(dir_);
  for (const Case& c : cases) {
    // Removed each time, so a case with no Preferences falls back to the camera that the messages
    // give as 1024 x 768 at (0, 0).
    fs::remove("Preferences.ini");
    if (!c.Preferences.empty()) std::ofstream("Preferences.ini") << c.Preferences;
    std::vector<std::string> args = {"export", c.In, "out.png"};
    args.insert(args.end(), c.Crop.begin(), c.Crop.end());
    EXPECT_EQ(Run(args), 0) << c.Name << ": " << err_.str();
    EXPECT_EQ(err_.str(), c.Err) << c.Name;
    const PngHeader header = ReadPngHeader(dir_ / "out.png");
    EXPECT_EQ(header.Width, c.Width) << c.Name;
    EXPECT_EQ(header.Height, c.Height) << c.Name;
  }
  fs::current_path(previous);
}

TEST_F(CliTest, CropAllExportsTheDrawnPartOfTheWholeDrawingForEachFormat) {
  struct Case {
    std::string In, Out, Page;
  };
  // A stroke is cropped to what it draws, not to the room a mitred join might take; a hidden object is left out.
  const std::vector<Case> cases = {
      {"outside.txt", "out.png", "png 170 x 80"}, {"outside.txt", "out.svg", "svg 170 x 80"},
      {"outside.txt", "out.pdf", "pdf 170 x 80"}, {"stroked.txt", "out.png", "png 50 x 30"},
      {"stroked.txt", "out.svg", "svg 50 x 30"},  {"box.txt", "out.pdf", "pdf 40 x 20"},
  };
  for (const Case& c : cases) {
    const auto out = dir_ / c.Out;
    fs::remove(out);
    ASSERT_EQ(Run({"export", (Data / c.In).string(), out.string(), "--crop", "all"}), 0) << c.In << ": " << err_.str();
    EXPECT_EQ(err_.str(), "") << c.In;
    // SVG and PDF sizes come from PageSize; none falls back to the PNG header, so every format
    // reads as kind W x H.
    std::string page = PageSize(ReadFile(out));
    if (page == "none") {
      const PngHeader header = ReadPngHeader(out);
      page = "png " + std::to_string(header.Width) + " x " + std::to_string(header.Height);
    }
    EXPECT_EQ(page, c.Page) << c.In << " to " << c.Out;
  }
}

// far_apart.txt spans 20042 pixels across, past the 16384 limit on a side, so --crop all refuses
// it and writes nothing.
TEST_F(CliTest, CropAllKeepsTheLargestExport) {
  const auto out = dir_ / "out.png";
  EXPECT_EQ(Run({"export", (Data / "far_apart.txt").string(), out.string(), "--crop", "all"}), 1);
  EXPECT_EQ(err_.str(),
            "drawlet-cli: Error: Unable to export an image of 20042 x 22 pixels: the largest export is 16384 pixels "
            "on a side and 67108864 pixels in all.\n");
  EXPECT_FALSE(fs::exists(out));
}

// The camera spans x from -400 to -100, left of an image that starts at (0, 0). --crop camera
// therefore fails with 1 and names old.png as having nothing exported to it, while --crop all then
// succeeds on the same name.
TEST_F(CliTest, ACameraHoldingNoPartOfTheImageExportsNothingAndSaysWhy) {
  const auto previous = fs::current_path();
  fs::current_path(dir_);
  { std::ofstream("Preferences.ini") << R"({"CameraX": -400, "CameraY": 0, "CameraW": 300, "CameraH": 100})"; }
  { std::ofstream("old.png") << "an older export"; }
  struct Case {
    std::vector<std::string> Crop;
    int Code;
    std::string Err;
  };
  const std::vector<Case> cases = {
      {{"--crop", "camera"}, 1,
       "drawlet-cli: nothing exported to old.png: the camera, 300 x 100 pixels at (-400, 0), holds no part of the "
       "image, which starts at (0, 0)\n"},
      {{"--crop", "all"}, 0, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"export", (Data / "box.txt").string(), "old.png"};
    args.insert(args.end(), c.Crop.begin(), c.Crop.end());
    // Crop[1] is the crop mode, used to label the case.
    EXPECT_EQ(Run(args), c.Code) << c.Crop[1];
    EXPECT_EQ(err_.str(), c.Err) << c.Crop[1];
  }
  // A width of 40, the box's drawn crop, shows that a real PNG from the all case now stands where
  // the text file was.
  EXPECT_EQ(ReadPngHeader(dir_ / "old.png").Width, 40u) << "--crop all wrote over the older export";
  fs::current_path(previous);
}

// Covers no command, missing arguments, an unknown command and a bad --crop value. Each must exit
// with 2 and print a line containing usage.
TEST_F(CliTest, UsageErrorsExitNonZero) {
  for (const auto& args : std::vector<std::vector<std::string>>{{}, {"resave"}, {"merge", "a", "-o", "b"}, {"bogus"}, {"export", "a"}, {"export", "a", "b", "--crop", "sideways"}}) {
    EXPECT_EQ(Run(args), 2);
    EXPECT_NE(err_.str().find("usage"), std::string::npos);
  }
}

// Hostile image files, written byte by byte here.

std::string BigEndian32(uint32_t v) {
  // Most significant byte first, as PNG stores lengths and sizes: 40 becomes 00 00 00 28.
  return {char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
}

// A bitwise CRC in its reflected form, starting from all ones and inverted at the end, as PNG
// chunk checksums are computed. 0u - (crc & 1u) is all ones when the low bit is set and zero
// otherwise, so the constant is XORed in only then, without a branch.
uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= uint8_t(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// The length counts only the data, while the checksum covers type and data, in the PNG chunk order
// of length, type, data and checksum.
std::string PngChunk(const std::string& type, const std::string& data) {
  return BigEndian32(uint32_t(data.size())) + type + data + BigEndian32(Crc32(type + data));
}

// A PNG of a few bytes whose header declares w x h RGBA pixels.
std::string PngDeclaring(uint32_t w, uint32_t h) {
  // The IHDR data is the width and height followed by five fixed bytes. The whole file stays a few
  // dozen bytes whatever w and h declare, so any large memory use could only come from acting on
  // the declared size.
  const std::string ihdr = BigEndian32(w) + BigEndian32(h) + std::string("\x08\x06\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr) +
         PngChunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + PngChunk("IEND", "");
}

// A baseline grey JPEG of a few bytes whose frame header declares w x h pixels; its scan ends at once.
std::string JpegDeclaring(uint16_t w, uint16_t h) {
  // Two-byte values are written most significant byte first, as JPEG stores segment lengths and
  // sizes.
  const auto be16 = [](uint16_t v) { return std::string{char(v >> 8), char(v & 0xFF)}; };
  std::string bytes("\xFF\xD8", 2);
  bytes += std::string("\xFF\xDB", 2) + be16(67) + '\0' + std::string(64, '\x01');
  // The frame header gives the height before the width, so h is written first.
  bytes += std::string("\xFF\xC0", 2) + be16(11) + '\x08' + be16(h) + be16(w) + std::string("\x01\x01\x11\x00", 4);
  const std::string oneCode = std::string("\x01", 1) + std::string(15, '\0') + '\0';
  bytes += std::string("\xFF\xC4", 2) + be16(20) + '\0' + oneCode;
  bytes += std::string("\xFF\xC4", 2) + be16(20) + '\x10' + oneCode;
  bytes += std::string("\xFF\xDA", 2) + be16(8) + std::string("\x01\x01\x00\x00\x3F\x00", 6);
  // The scan carries only 16 zero bytes, so the file stays small for any declared size.
  return bytes + std::string(16, '\0') + std::string("\xFF\xD9", 2);
}

// A document with a box, then one image shape for each path.
std::string DocumentNaming(const std::vector<std::string>& imagePaths) {
  // One object with a box comes first. Each image shape then ends with its path between commas and
  // CRLF, the form the check for ,part5.jpg, at the end of the hostile image test relies on.
  std::string text = "obj,Obj_0,0,0,0,0,0,0,0\r\nshape,0,-8856356,Box_0,255,0,10,5,5,1,40,20,\r\npt,0,100,50,\r\n";
  for (size_t i = 0; i < imagePaths.size(); ++i) {
    text += "shape," + std::to_string(i + 1) + ",-8856356,pic" + std::to_string(i + 1) +
            ",255,0,10,5,5,6,100,100," + imagePaths[i] + ",\r\npt,0,10,20,\r\n";
  }
  return text;
}

// One run of the drawlet-cli program in a process of its own, so that its memory and time are its own.
struct ProgramRun {
  // Code stays -1 when a signal ended the program, such as the kill at the deadline.
  int Code = -1;
  std::string Err;
  double Seconds = 0;
  // Filled from ru_maxrss, which counts kilobytes here, divided by 1024.
  long PeakMb = 0;
  bool Hung = false;
};

ProgramRun RunProgram(const std::vector<std::string>& args, const fs::path& folder) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  // Each argv entry points into line's strings, which stay alive until execv replaces the child's
  // image.
  std::vector<std::string> line = {DRAWLET_CLI};
  line.insert(line.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : line) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    // A decode that runs away fails at 2 GB instead of taking the shared machine's memory.
    const rlimit room{rlim_t{2} << 30, rlim_t{2} << 30};
    ::setrlimit(RLIMIT_AS, &room);
    // A failed chdir ends the child with 126 and a failed execv with 127; either shows as a
    // non-zero Code.
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::dup2(pipeEnds[1], 2);
    // Standard error feeds the pipe the parent reads, while standard output, such as info's
    // listing, goes to /dev/null.
    const int nothing = ::open("/dev/null", O_WRONLY);
    ::dup2(nothing, 1);
    ::close(pipeEnds[0]);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  // The parent has closed its own write end, or read would never see the pipe's end after the
  // child exits.
  ProgramRun run;
  // A run gets 10 seconds in all, counted from before the fork.
  const auto deadline = start + std::chrono::seconds(10);
  char buffer[4096];
  for (;;) {
    pollfd waiting{pipeEnds[0], POLLIN, 0};
    if (std::chrono::steady_clock::now() > deadline) {
      run.Hung = true;
      ::kill(child, SIGKILL);
      break;
    }
    // poll waits at most 100 ms, so the deadline is checked at least that often even while the
    // child writes nothing. A timeout or an interrupted poll just loops.
    if (::poll(&waiting, 1, 100) <= 0) continue;
    const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
    // A read of 0 means every write end is closed, so the child has ended or closed its stderr. An
    // error also stops the loop.
    if (got <= 0) break;
    run.Err.append(buffer, size_t(got));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // -1 when a signal ended the program; Seconds include the wait, so a killed run reports about 10
  // s.
  run.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.PeakMb = usage.ru_maxrss / 1024;
  return run;
}

TEST_F(CliTest, HostileImagesGiveAClearWarningWithinASecondAndUnder200Mb) {
  { std::ofstream(dir_ / "huge.png", std::ios::binary) << PngDeclaring(32767, 32767); }
  { std::ofstream(dir_ / "huge.jpg", std::ios::binary) << JpegDeclaring(32767, 32767); }
  { std::ofstream(dir_ / "wide.png", std::ios::binary) << PngDeclaring(16385, 1); }
  { std::ofstream(dir_ / "text.png") << "not a picture\n"; }
  // 128 MB decoded: two decodes of it would pass 200 MB.
  { std::ofstream(dir_ / "big.jpg", std::ios::binary) << JpegDeclaring(8192, 4096); }
  // Each part image declares 16384 x 4096 = 67108864 pixels, exactly the largest single image, so
  // each one alone is allowed.
  for (int i = 1; i <= 5; ++i) {
    std::ofstream(dir_ / ("part" + std::to_string(i) + ".jpg"), std::ios::binary) << JpegDeclaring(16384, 4096);
  }
  // A FIFO and a folder are named like images and must be refused for what they are.
  ASSERT_EQ(::mkfifo((dir_ / "pipe.png").c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder.png");
  const std::string beyond = "it is 32767 x 32767 pixels, beyond the largest image of 16384 pixels on a side and "
                             "67108864 pixels in all";
  struct Case {
    std::string Name;
    std::vector<std::string> Images;  // the paths the document names
    std::vector<std::string> Commands;
    std::string Warnings;  // after "drawlet-cli: warning: cannot read the image "
  };
  // In the last case part1.jpg is named twice but counted once. part1 to part4 sum to 4 x 67108864
  // = 268435456, exactly the budget, and part5 passes it, so part5 is the one refused; counting
  // the second spelling would have refused part4 instead. The third spelling of big.jpg goes up
  // and back into dir_ by its own name. Every case still exits with 0.
  const std::vector<Case> cases = {
      {"a PNG header declaring 32767 x 32767", {"huge.png"}, {"info", "resave", "merge", "export"},
       "huge.png named in doc.txt: " + beyond + "\n"},
      {"a JPEG header declaring 32767 x 32767 under two spellings", {"huge.jpg", "./huge.jpg"},
       {"info", "resave", "export"},
       "huge.jpg named in doc.txt: " + beyond + "\n" + "drawlet-cli: warning: cannot read the image ./huge.jpg named in doc.txt: " + beyond + "\n"},
      {"a side too long", {"wide.png"}, {"info", "export"},
       "wide.png named in doc.txt: it is 16385 x 1 pixels, beyond the largest image of 16384 pixels on a side and "
       "67108864 pixels in all\n"},
      {"a FIFO", {"pipe.png"}, {"info", "resave", "export"}, "pipe.png named in doc.txt: it is not a regular file\n"},
      {"a device", {"/dev/null"}, {"info", "export"}, "/dev/null named in doc.txt: it is not a regular file\n"},
      {"a folder", {"folder.png"}, {"info", "export"}, "folder.png named in doc.txt: it is a folder\n"},
      {"text", {"text.png"}, {"info", "export"}, "text.png named in doc.txt: it is not a PNG or JPEG image\n"},
      {"one large image under two spellings is decoded once", {"big.jpg", "./big.jpg", "../" + dir_.filename().string() + "/big.jpg"},
       {"info", "export"}, ""},
      {"five of the largest images pass the document's budget, found from their headers alone",
       {"part1.jpg", "part2.jpg", "./part1.jpg", "part3.jpg", "part4.jpg", "part5.jpg"},
       {"info", "resave"},
       "part5.jpg named in doc.txt: the images of the document would pass 268435456 pixels in all\n"},
  };
  for (const Case& c : cases) {
    { std::ofstream(dir_ / "doc.txt", std::ios::binary) << DocumentNaming(c.Images); }
    for (const std::string& command : c.Commands) {
      // Every command reads doc.txt inside dir_, where the child runs, so the relative image paths
      // in it resolve against dir_.
      std::vector<std::string> args = {command, "doc.txt"};
      if (command == "resave") args.push_back("out.txt");
      if (command == "merge") args.insert(args.end(), {"doc.txt", "-o", "out.txt"});
      if (command == "export") args.push_back("out.png");
      const ProgramRun run = RunProgram(args, dir_);
      const std::string label = c.Name + ", " + command;
      ASSERT_FALSE(run.Hung) << label << ": still running after 10 s; said " << run.Err;
      EXPECT_EQ(run.Code, 0) << label << ": " << run.Err;
      std::string expected = c.Warnings.empty() ? "" : "drawlet-cli: warning: cannot read the image " + c.Warnings;
      // merge reads doc.txt twice, so each warning is expected twice.
      if (command == "merge") expected += expected;
      EXPECT_EQ(run.Err, expected) << label;
      // Each run must stay within 1 s and under 200 MB, even when it is refusing an image that
      // declares gigabytes.
      EXPECT_LT(run.Seconds, 1.0) << label << ": took " << run.Seconds << " s";
      EXPECT_LT(run.PeakMb, 200) << label << ": took " << run.PeakMb << " MB";
    }
  }
  // A refused image keeps its path, written back unchanged.
  EXPECT_NE(ReadFile(dir_ / "out.txt").find(",part5.jpg,\r\n"), std::string::npos) << ReadFile(dir_ / "out.txt");
}

}  // namespace

