/*
 * Tests LocalFiles against a real temporary folder, one per test, covering saving, reading,
 * locking, removal, listing and making folders. The save tests check that a file is replaced whole
 * and is never truncated in place. On any failure the old content stays and no temporary file is
 * left. Permission bits, owner and symbolic links survive a save. Stale temporary files of the
 * same file are cleared, while links, folders, files held by a live save and other users' files
 * stay. Real conditions drive the failures: missing folders, FIFOs, link loops, a file size limit,
 * a read-only folder, forked children racing saves or dying with a lock, and a seccomp filter that
 * makes flock fail.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_replace.h"
#include "platform/local_files.h"

namespace fs = std::filesystem;
using drawlet::platform::LockFile;
using drawlet::platform::LocalFiles;
using drawlet::platform::PathKind;

namespace {

// Read limit of one mebibyte (1 << 20 bytes) passed to every read; only the sparse file made to
// exceed it is larger.
constexpr int64_t SmallFile = 1 << 20;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Fixtures are written with plain streams, not through LocalFiles, so they do not depend on the
// code under test.
void WriteFile(const fs::path& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

// A sorted set of names, so a test can assert the exact entries left, such as no temporary file.
std::set<std::string> EntriesOf(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// lstat gives a link's own mode rather than its target's; a missing path gives 0, and the mask
// drops the file-type bits.
mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

// Failures then show a mode as 640 rather than its decimal 416.
std::string Octal(mode_t mode) {
  std::ostringstream text;
  text << std::oct << mode;
  return text.str();
}

class LocalFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep concurrent runs and other tests in separate folders;
    // leftovers of a crashed run are removed before the folder is made again.
    dir_ = fs::temp_directory_path() /
           ("drawlet-files-" + std::to_string(::getpid()) + "-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  LocalFiles files_;
};

TEST_F(LocalFilesTest, WriteReplacesTheFileWithoutTouchingTheOldOne) {
  const auto target = dir_ / "doc.txt";
  const auto link = dir_ / "old-link";
  { std::ofstream(target, std::ios::binary) << "a much longer previous document"; }
  // A hard link shares the old file's inode, so its content after the save shows whether that file
  // was rewritten or left alone while a new one took the name.
  fs::create_hard_link(target, link);

  ASSERT_TRUE(files_.WriteText(target.string(), "new"));

  EXPECT_EQ(ReadFile(target), "new");
  // The old file was never truncated in place: a crash mid-write would have left it whole.
  EXPECT_EQ(ReadFile(link), "a much longer previous document");
  // Only doc.txt and old-link may remain.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2) << "no temporary file left";
}

// A piece of text that shows where in the file each stretch of it belongs.
std::string PieceText(size_t bytes, int index) {
  // The letter changes every 4093 bytes and shifts by 7 per piece index, cycling through 53
  // letters from 'A', so a dropped, doubled or swapped stretch changes the compared bytes.
  std::string text(bytes, '\0');
  for (size_t i = 0; i < bytes; ++i) text[i] = static_cast<char>('A' + (index * 7 + i / 4093) % 53);
  return text;
}

TEST_F(LocalFilesTest, PiecesOfEverySizeAreWrittenWholeAndInOrder) {
  // A megabyte or less goes to the writing thread, more is written in place once the thread is idle;
  // the pieces come back to back, so a large one follows a small one still being written.
  constexpr size_t Megabyte = size_t{1} << 20;
  // Sizes include 0 and 1 and sit on both sides of the threshold: Megabyte - 1, Megabyte and
  // Megabyte + 1.
  const std::vector<size_t> sizes = {100000, 3 * Megabyte, 1,           Megabyte, Megabyte + 1, 0,   200000,
                                     Megabyte, Megabyte,   Megabyte + 1, 5000,    2 * Megabyte, 300, Megabyte - 1};
  const auto target = dir_ / "large.txt";
  for (size_t round = 0; round < 4; ++round) {
    std::vector<std::string> pieces;
    std::string expected;
    for (size_t i = 0; i < sizes.size(); ++i) {
      // Each round rotates the sizes by one, so every size follows different neighbours.
      pieces.push_back(PieceText(sizes[(i + round) % sizes.size()], static_cast<int>(i + round)));
      expected += pieces.back();
    }
    // The writer stops at the first piece the sink refuses.
    const auto write = [&pieces](const drawlet::platform::PieceSink& sink) {
      for (const std::string& piece : pieces) {
        if (!sink(piece)) return false;
      }
      return true;
    };
    ASSERT_TRUE(files_.WritePieces(target.string(), write)) << "round " << round;
    const std::string written = ReadFile(target);
    ASSERT_EQ(written.size(), expected.size()) << "round " << round;
    // The sizes were checked equal just above, so mismatch over written's range is bounded and
    // finds the first wrong byte.
    const auto differ = std::mismatch(written.begin(), written.end(), expected.begin());
    EXPECT_TRUE(differ.first == written.end())
        << "round " << round << ": the file differs from its pieces from byte " << (differ.first - written.begin());
  }
}

TEST_F(LocalFilesTest, FailedWritesReportFalseAndCreateNothing) {
  // A missing parent folder, a folder as target and an empty name each fail, and the missing
  // folder is not made.
  EXPECT_FALSE(files_.WriteText((dir_ / "missing" / "doc.txt").string(), "x"));
  EXPECT_FALSE(files_.WriteText(dir_.string(), "x"));
  EXPECT_FALSE(files_.WriteText("", "x"));
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(LocalFilesTest, FailuresLeaveTheSystemsReasonInErrno) {
  const auto file = dir_ / "file.txt";
  WriteFile(file, "x");
  const auto fifo = dir_ / "pipe.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const auto loop = dir_ / "loop.txt";
  fs::create_symlink("loop.txt", loop);
  struct Case {
    std::string What;
    std::function<bool()> Fails;
    int Errno;
  };
  const std::vector<Case> cases = {
      {"write into a missing folder", [&] { return !files_.WriteText((dir_ / "missing" / "a.txt").string(), "x"); },
       ENOENT},
      {"write over a folder", [&] { return !files_.WriteText(dir_.string(), "x"); }, EISDIR},
      {"write through a file", [&] { return !files_.WriteText((file / "a.txt").string(), "x"); }, ENOTDIR},
      {"write through a loop of links", [&] { return !files_.WriteText(loop.string(), "x"); }, ELOOP},
      {"write to no name", [&] { return !files_.WriteText("", "x"); }, ENOENT},
      {"write to a pipe, which has no reason", [&] { return !files_.WriteText(fifo.string(), "x"); }, 0},
      {"read a missing file", [&] { return !files_.ReadText((dir_ / "missing.txt").string(), SmallFile); }, ENOENT},
      {"read a folder", [&] { return !files_.ReadText(dir_.string(), SmallFile); }, EISDIR},
      {"read a pipe, which has no reason", [&] { return !files_.ReadText(fifo.string(), SmallFile); }, 0},
  };
  for (const Case& c : cases) {
    // errno is set to -1 first so a leftover value cannot pass; a pipe is refused with errno left
    // at 0, no system error behind it.
    errno = -1;
    EXPECT_TRUE(c.Fails()) << c.What;
    EXPECT_EQ(errno, c.Errno) << c.What << ": " << std::strerror(errno);
  }
}

TEST_F(LocalFilesTest, ReadingNeverCreatesAFile) {
  const auto missing = (dir_ / "missing.txt").string();
  EXPECT_EQ(files_.ReadText(missing, SmallFile), std::nullopt);
  EXPECT_EQ(files_.ReadText(dir_.string(), SmallFile), std::nullopt);
  EXPECT_EQ(files_.Kind(missing), PathKind::Missing);
  EXPECT_EQ(files_.Kind(dir_.string()), PathKind::Folder);
}

// A file or a link goes; a missing one is already gone; a folder and what a link names stay.
TEST_F(LocalFilesTest, RemoveTakesFilesAndLinksButNeverFolders) {
  const auto file = (dir_ / "mark.running").string();
  WriteFile(file, "");
  const auto target = (dir_ / "target.txt").string();
  WriteFile(target, "kept");
  const auto link = (dir_ / "link.txt").string();
  fs::create_symlink(target, link);
  fs::create_directories(dir_ / "folder");

  // Removing the same missing file again still reports true.
  EXPECT_TRUE(files_.Remove(file));
  EXPECT_EQ(files_.Kind(file), PathKind::Missing);
  EXPECT_TRUE(files_.Remove(file)) << "a missing file is gone already";
  // Removing the link must leave its target readable with its content.
  EXPECT_TRUE(files_.Remove(link));
  EXPECT_EQ(files_.ReadText(target, SmallFile), "kept");
  EXPECT_FALSE(files_.Remove((dir_ / "folder").string()));
  EXPECT_EQ(files_.Kind((dir_ / "folder").string()), PathKind::Folder);
}

// A lock is one holder's at a time, never waits, and goes with its process however that ends.
TEST_F(LocalFilesTest, ALockIsHeldByOneHolderUntilItOrItsProcessEnds) {
  const auto mark = (dir_ / "run.running").string();
  // Existing neither takes a missing file nor, as the next line checks, creates it.
  EXPECT_EQ(files_.Lock(mark, LockFile::Existing), nullptr) << "a missing file is not made";
  EXPECT_EQ(files_.Kind(mark), PathKind::Missing);

  auto held = files_.Lock(mark, LockFile::MakeMissing);
  ASSERT_NE(held, nullptr) << std::strerror(errno);
  EXPECT_EQ(files_.Kind(mark), PathKind::File);
  // A second Lock in the same process fails at once rather than blocking.
  EXPECT_EQ(files_.Lock(mark, LockFile::Existing), nullptr) << "a second holder waits for none";
  held.reset();
  // The returned lock is a temporary released at the end of this statement, so the file is free
  // for the child.
  EXPECT_NE(files_.Lock(mark, LockFile::Existing), nullptr) << "let go";

  // A process that dies holding the lock, with no destructor run, leaves it free.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // _exit runs no destructor while this handle lives, so only the process ending can release the
    // lock.
    const auto lock = files_.Lock(mark, LockFile::Existing);
    ::_exit(lock != nullptr ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not take the lock";
  EXPECT_NE(files_.Lock(mark, LockFile::Existing), nullptr) << "a dead holder let go";

  struct Case {
    const char* Name;
    std::string Path;
  };
  const auto fifo = (dir_ / "fifo.running").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const auto link = (dir_ / "link.running").string();
  fs::create_symlink(mark, link);
  fs::create_directories(dir_ / "folder.running");
  // A FIFO, a link to the lock file and a folder are each refused, even with MakeMissing.
  const Case refused[] = {
      {"a FIFO", fifo},
      {"a symbolic link", link},
      {"a folder", (dir_ / "folder.running").string()},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(files_.Lock(c.Path, LockFile::MakeMissing), nullptr);
  }
}

// Where the file system takes no lock (flock failing as on a share without a lock service), the
// file made for the lock is taken away again: left behind, every later start would take it for
// the mark of a run still under way.
TEST_F(LocalFilesTest, ALockNotTakenLeavesNoFileItMade) {
  const auto mark = (dir_ / "autosave9.running").string();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The filter loads the system call number and, for flock only, returns ENOLCK without running
    // it; every other call is allowed. It is installed in a forked child because a seccomp filter
    // cannot be removed.
    sock_filter code[] = {BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
                          BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_flock, 0, 1),
                          BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOLCK),
                          BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW)};
    sock_fprog program{4, code};
    // An unprivileged process needs PR_SET_NO_NEW_PRIVS before installing a filter; exit status 2
    // marks a failed install, which the parent turns into a skip.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
      ::_exit(2);
    }
    ::_exit(files_.Lock(mark, LockFile::MakeMissing) == nullptr ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "this system lets no filter make flock fail";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a lock was taken although flock failed";
  // The child made the file under MakeMissing, so it must be gone once flock failed.
  EXPECT_EQ(files_.Kind(mark), PathKind::Missing) << "the file made for the lock was left behind";
}

TEST_F(LocalFilesTest, ReadsComeInBoundedPiecesAndStopWhenAsked) {
  const auto path = dir_ / "doc.txt";
  std::string content;
  // Lines are added until the content passes two pieces plus 1000 bytes, so at least three pieces
  // are needed.
  for (size_t i = 0; content.size() < 2 * drawlet::platform::ReadPieceBytes + 1000; ++i) content += std::to_string(i) + "\n";
  WriteFile(path, content);
  std::string joined;
  size_t pieces = 0;
  const auto all = files_.ReadPieces(path.string(), SmallFile, [&](std::string_view piece) {
    EXPECT_LE(piece.size(), drawlet::platform::ReadPieceBytes);
    joined.append(piece);
    ++pieces;
    return true;
  });
  EXPECT_EQ(all, drawlet::platform::ReadStatus::Done);
  EXPECT_EQ(joined, content);
  EXPECT_GE(pieces, 3u);

  pieces = 0;
  // ++pieces gives 1 on the first piece, so the callback returns false at once; stopping early is
  // still Done, with exactly one piece handed.
  const auto first = files_.ReadPieces(path.string(), SmallFile, [&](std::string_view) { return ++pieces < 1; });
  EXPECT_EQ(first, drawlet::platform::ReadStatus::Done);
  EXPECT_EQ(pieces, 1u);
}

TEST_F(LocalFilesTest, AFileLargerThanTheReadAllowsIsRefusedUnread) {
  const auto path = dir_ / "huge.txt";
  WriteFile(path, "");
  // Sparse: it takes no room on the disk, and reading it would take 3 GB.
  ASSERT_EQ(::truncate(path.c_str(), off_t{3} << 30), 0);
  bool handed = false;
  errno = 0;
  // The 3 GiB sparse file (3 << 30 bytes) must be refused against the 1 MiB limit before any piece
  // is read, with EFBIG in errno.
  const auto status = files_.ReadPieces(path.string(), SmallFile, [&](std::string_view) { return handed = true; });
  EXPECT_EQ(status, drawlet::platform::ReadStatus::TooLarge);
  EXPECT_EQ(errno, EFBIG);
  EXPECT_FALSE(handed);
  EXPECT_EQ(files_.ReadText(path.string(), SmallFile), std::nullopt);
}

TEST_F(LocalFilesTest, AWriteGivenUpOrThrowingLeavesTheOldFileAndNoTemporaryFile) {
  const auto target = dir_ / "doc.txt";
  WriteFile(target, "old document");
  // sink("half") && false is always false, so the writer gives up after one piece; errno must then
  // be 0, not the -1 set before, as no system call failed.
  const auto givingUp = [](const drawlet::platform::PieceSink& sink) { return sink("half") && false; };
  errno = -1;
  EXPECT_FALSE(files_.WritePieces(target.string(), givingUp));
  EXPECT_EQ(errno, 0);
  const auto throwing = [](const drawlet::platform::PieceSink& sink) -> bool {
    sink("half");
    throw std::bad_alloc();
  };
  // The exception passes through WritePieces; afterwards the old content and a lone doc.txt show
  // both ways of giving up cleaned up.
  EXPECT_THROW(files_.WritePieces(target.string(), throwing), std::bad_alloc);
  EXPECT_EQ(ReadFile(target), "old document");
  EXPECT_EQ(EntriesOf(dir_), std::set<std::string>{"doc.txt"});
}

TEST_F(LocalFilesTest, ListMatchesThePatternAndTellsFoldersApart) {
  // The pattern keeps folder.txt but drops c.sfx; entries come sorted by name with the folder
  // flagged, and a missing folder lists as empty.
  for (const char* name : {"b.txt", "a.txt", "c.sfx"}) std::ofstream(dir_ / name) << "x";
  fs::create_directories(dir_ / "folder.txt");
  const auto entries = files_.List(dir_.string(), "*.txt");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].Name, "a.txt");
  EXPECT_EQ(entries[1].Name, "b.txt");
  EXPECT_EQ(entries[2].Name, "folder.txt");
  EXPECT_TRUE(entries[2].IsFolder);
  EXPECT_TRUE(files_.List((dir_ / "none").string(), "*").empty());
}

TEST_F(LocalFilesTest, MakeFoldersCreatesParents) {
  const auto deep = dir_ / "data" / "shapes" / "_autosave";
  EXPECT_TRUE(files_.MakeFolders(deep.string()));
  EXPECT_EQ(files_.Kind(deep.string()), PathKind::Folder);
}

TEST_F(LocalFilesTest, PlantedLinksAtTemporaryNamesAreNeverWrittenThrough) {
  const auto target = dir_ / "doc.txt";
  const auto victim = dir_ / "victim.txt";
  WriteFile(target, "old");
  WriteFile(victim, "victim");
  // The name an earlier version wrote its temporary file to.
  fs::create_symlink(victim, dir_ / ("doc.txt.tmp" + std::to_string(::getpid())));

  // The save must not follow the link at doc.txt.tmp<pid>, as victim.txt keeping its content
  // shows.
  ASSERT_TRUE(files_.WriteText(target.string(), "new"));
  EXPECT_EQ(ReadFile(target), "new");
  EXPECT_EQ(ReadFile(victim), "victim");

  // Links planted at the very names tried are skipped, never followed, and left in place.
  const auto planted = dir_ / ".doc.txt.drawlet-AAAAAA.tmp";
  const auto dangling = dir_ / ".doc.txt.drawlet-BBBBBB.tmp";
  fs::create_symlink(victim, planted);
  fs::create_symlink(dir_ / "made-through-link", dangling);
  const std::vector<std::string> tags = {"AAAAAA", "BBBBBB", "CCCCCC"};
  size_t tried = 0;
  // tags.at throws past the third tag, bounding the tries; the first two names hold links, so the
  // save must end on CCCCCC with tried at 3.
  const auto nextTag = [&] { return tags.at(tried++); };
  ASSERT_TRUE(drawlet::platform::ReplaceFileContent(
      target.string(), [](const drawlet::platform::PieceSink& sink) { return sink("newer"); }, nextTag));
  EXPECT_EQ(tried, 3u);
  EXPECT_EQ(ReadFile(target), "newer");
  EXPECT_EQ(ReadFile(victim), "victim");
  // The dangling link's target must not have been made through it.
  EXPECT_FALSE(fs::exists(dir_ / "made-through-link"));
  EXPECT_TRUE(fs::is_symlink(planted));
  EXPECT_TRUE(fs::is_symlink(dangling));
}

TEST_F(LocalFilesTest, SavedFileKeepsItsPermissionBits) {
  // 0444 is included: a read-only file must still be saved and stay read-only.
  for (const mode_t mode : {0600, 0640, 0604, 0755, 0444}) {
    const auto target = dir_ / ("doc" + Octal(mode) + ".txt");
    WriteFile(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), mode), 0);
    ASSERT_TRUE(files_.WriteText(target.string(), "new")) << Octal(mode);
    EXPECT_EQ(ReadFile(target), "new") << Octal(mode);
    EXPECT_EQ(Octal(ModeOf(target)), Octal(mode));
  }
  struct NewFile {
    mode_t Umask;
    mode_t Expected;
  };
  // A new file gets 0666 less the umask: 022 gives 0644, 077 gives 0600 and 002 gives 0664.
  for (const NewFile c : {NewFile{022, 0644}, NewFile{077, 0600}, NewFile{002, 0664}}) {
    const auto target = dir_ / ("new" + Octal(c.Umask) + ".txt");
    // The umask is restored before any assertion, so a failure cannot leave it changed for later
    // tests.
    const mode_t previous = ::umask(c.Umask);
    const bool written = files_.WriteText(target.string(), "new");
    ::umask(previous);
    ASSERT_TRUE(written) << "umask " << Octal(c.Umask);
    EXPECT_EQ(Octal(ModeOf(target)), Octal(c.Expected)) << "umask " << Octal(c.Umask);
  }
}

TEST_F(LocalFilesTest, SavedFileKeepsItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const auto target = dir_ / "doc.txt";
  WriteFile(target, "old");
  constexpr uid_t Nobody = 65534;
  // Only root may chown to 65534; the saved file must keep that uid and gid, not take root's.
  ASSERT_EQ(::chown(target.c_str(), Nobody, Nobody), 0);
  ASSERT_TRUE(files_.WriteText(target.string(), "new"));
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, Nobody);
  EXPECT_EQ(st.st_gid, Nobody);
}

TEST_F(LocalFilesTest, SavingThroughASymbolicLinkUpdatesTheFileItNames) {
  fs::create_directories(dir_ / "real");
  const auto real = dir_ / "real" / "doc.txt";
  struct Case {
    const char* What;
    fs::path Link;
    fs::path LinkText;
  };
  const std::vector<Case> cases = {
      {"relative link", dir_ / "relative.txt", fs::path("real") / "doc.txt"},
      {"absolute link", dir_ / "absolute.txt", real},
      {"link to a link", dir_ / "chained.txt", "relative.txt"},
  };
  // All links are made before any save, since the chained link names relative.txt.
  for (const Case& c : cases) fs::create_symlink(c.LinkText, c.Link);
  for (const Case& c : cases) {
    WriteFile(real, "old");
    ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
    ASSERT_TRUE(files_.WriteText(c.Link.string(), c.What)) << c.What;
    EXPECT_EQ(ReadFile(real), c.What);
    ASSERT_TRUE(fs::is_symlink(c.Link)) << c.What << ": the link was replaced";
    // The link's own text is unchanged, not rewritten to an absolute path.
    EXPECT_EQ(fs::read_symlink(c.Link), c.LinkText) << c.What;
    // real is reset to 0600 before each save and must keep that mode.
    EXPECT_EQ(Octal(ModeOf(real)), "600") << c.What;
  }
  EXPECT_EQ(EntriesOf(dir_ / "real"), std::set<std::string>{"doc.txt"}) << "no temporary file left";

  // A link to a file not made yet makes that file.
  const auto dangling = dir_ / "dangling.txt";
  fs::create_symlink(fs::path("real") / "later.txt", dangling);
  // Saving through a dangling link creates the file it names and leaves the link in place.
  ASSERT_TRUE(files_.WriteText(dangling.string(), "later"));
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_EQ(ReadFile(dir_ / "real" / "later.txt"), "later");
  EXPECT_EQ(EntriesOf(dir_), (std::set<std::string>{"absolute.txt", "chained.txt", "dangling.txt", "real",
                                                    "relative.txt"}));
}

TEST_F(LocalFilesTest, OnlyPlainFilesAreReplaced) {
  const auto fifo = dir_ / "pipe.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const auto toFifo = dir_ / "to-pipe.txt";
  fs::create_symlink(fifo, toFifo);
  const auto loop = dir_ / "loop.txt";
  fs::create_symlink("loop-back.txt", loop);
  fs::create_symlink("loop.txt", dir_ / "loop-back.txt");
  // A path through a FIFO fails with ENOTDIR, since a FIFO is not a folder.
  const auto throughFile = dir_ / "pipe.txt" / "doc.txt";

  for (const auto& path : {fifo, toFifo, loop, throughFile}) {
    EXPECT_FALSE(files_.WriteText(path.string(), "x")) << path;
  }
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
  EXPECT_TRUE(fs::is_symlink(toFifo));
  // No entry is added or replaced, and the FIFO and links keep their kinds.
  EXPECT_EQ(EntriesOf(dir_), (std::set<std::string>{"pipe.txt", "to-pipe.txt", "loop.txt", "loop-back.txt"}));
}

TEST_F(LocalFilesTest, StaleTemporaryFilesOfTheSameFileAreRemoved) {
  const auto target = dir_ / "doc.txt";
  WriteFile(target, "old");
  const auto victim = dir_ / "victim.txt";
  WriteFile(victim, "victim");
  // Names of the stale form, a dot, the file's full name, ".drawlet-", six letters or digits and
  // ".tmp", are removed.
  const std::vector<std::string> stale = {".doc.txt.drawlet-Ab3xY9.tmp", ".doc.txt.drawlet-000000.tmp"};
  for (const auto& name : stale) WriteFile(dir_ / name, std::string(1000, 'x'));
  // Each kept name breaks that form one way: a tag of 3 or 7 characters, an underscore, another
  // file's name, no leading dot, a suffix after .tmp, or the name without its extension.
  const std::vector<std::string> kept = {
      ".doc.txt.drawlet-Ab3.tmp",      ".doc.txt.drawlet-Ab3xY9Z.tmp", ".doc.txt.drawlet-Ab_xY9.tmp",
      ".other.txt.drawlet-AAAAAA.tmp", "doc.txt.drawlet-AAAAAA.tmp",   ".doc.txt.drawlet-AAAAAA.tmp.bak",
      ".doc.drawlet-AAAAAA.tmp",
  };
  for (const auto& name : kept) WriteFile(dir_ / name, "keep");
  // A link and a folder under valid stale names stay, as does, when running as root, one owned by
  // another user.
  fs::create_symlink(victim, dir_ / ".doc.txt.drawlet-LINKED.tmp");
  fs::create_directories(dir_ / ".doc.txt.drawlet-FOLDER.tmp");
  std::set<std::string> expected(kept.begin(), kept.end());
  expected.insert({"doc.txt", "victim.txt", ".doc.txt.drawlet-LINKED.tmp", ".doc.txt.drawlet-FOLDER.tmp"});
  if (::geteuid() == 0) {
    const auto foreign = dir_ / ".doc.txt.drawlet-OTHERS.tmp";
    WriteFile(foreign, "someone else's");
    ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
    expected.insert(foreign.filename().string());
  }

  ASSERT_TRUE(files_.WriteText(target.string(), "new"));
  EXPECT_EQ(ReadFile(target), "new");
  EXPECT_EQ(ReadFile(victim), "victim");
  EXPECT_EQ(EntriesOf(dir_), expected);
}

TEST_F(LocalFilesTest, ATemporaryFileASaveStillHoldsIsNotStale) {
  const auto target = dir_ / "doc.txt";
  WriteFile(target, "old");
  const auto live = dir_ / ".doc.txt.drawlet-InUse1.tmp";
  WriteFile(live, "half written");
  const int fd = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  // An exclusive flock marks this temporary file as held by a save, which the save must leave
  // alone.
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);

  ASSERT_TRUE(files_.WriteText(target.string(), "new"));
  ::close(fd);
  EXPECT_EQ(ReadFile(target), "new");
  EXPECT_EQ(ReadFile(live), "half written");
  // Once its save is gone, the next save clears it.
  ASSERT_TRUE(files_.WriteText(target.string(), "newer"));
  // Closing the descriptor released the flock, so this save removes the file.
  EXPECT_EQ(EntriesOf(dir_), std::set<std::string>{"doc.txt"});
}

// Two programs saving one file at once: every save succeeds and the file always ends whole.
TEST_F(LocalFilesTest, TwoProcessesSavingOneFileAtOnceBothSucceed) {
  constexpr int Saves = 20;
  const auto target = dir_ / "doc.txt";
  WriteFile(target, "old");
  const std::vector<std::string> contents = {std::string(200000, 'a'), std::string(300000, 'b')};
  // Each child blocks in read until every write end is closed, which starts both together; read
  // returns 0 at end of file, and anything else exits with 100.
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  std::vector<pid_t> children;
  for (const std::string& content : contents) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(start[1]);
      char go = 0;
      if (::read(start[0], &go, 1) != 0) ::_exit(100);
      int failures = 0;
      // The exit status counts the child's failed saves, at most 20.
      for (int i = 0; i < Saves; ++i) failures += LocalFiles().WriteText(target.string(), content) ? 0 : 1;
      ::_exit(failures);
    }
    children.push_back(child);
  }
  ::close(start[0]);
  // Closing the pipe starts both at the same moment.
  ::close(start[1]);
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "saves that failed in process " << child;
  }
  const std::string saved = ReadFile(target);
  // Either save may finish last, but the file must hold one save whole, never a mix or a
  // truncation.
  EXPECT_TRUE(saved == contents[0] || saved == contents[1]) << "the file holds " << saved.size() << " bytes";
  EXPECT_EQ(EntriesOf(dir_), std::set<std::string>{"doc.txt"});
}

TEST_F(LocalFilesTest, LongNamesAreSavedAndTheirStaleTemporaryFilesRemoved) {
  struct Case {
    const char* What;
    std::string Name;
    std::string Stale;
  };
  // accented is 125 two-byte letters (250 bytes), so the name is 251 bytes. A temporary name holds
  // at most 255: a dot, 235 bytes and the 19 of ".drawlet-ZZZZZZ.tmp". For this name 235 would
  // split the 118th letter, so 234 bytes (117 letters) are kept.
  std::string accented;
  while (accented.size() < 250) accented += "\xc3\xa9";
  // The temporary names keep as much of the name as fits, never half a letter.
  const std::vector<Case> cases = {
      {"255 letters", std::string(255, 'a'), "." + std::string(235, 'a') + ".drawlet-ZZZZZZ.tmp"},
      {"251 bytes, mostly two-byte letters", accented + "x", "." + accented.substr(0, 234) + ".drawlet-ZZZZZZ.tmp"},
  };
  for (const Case& c : cases) {
    const auto target = dir_ / c.Name;
    WriteFile(target, "old");
    WriteFile(dir_ / c.Stale, "stale");
    // The test stops if the file system refuses names this long.
    ASSERT_TRUE(fs::exists(target)) << c.What << ": the file system refuses such names";
    ASSERT_TRUE(fs::exists(dir_ / c.Stale)) << c.What << ": the file system refuses such names";
    ASSERT_TRUE(files_.WriteText(target.string(), "first")) << c.What;
    ASSERT_TRUE(files_.WriteText(target.string(), "second")) << c.What;
    EXPECT_EQ(ReadFile(target), "second") << c.What;
    // The stale file at the shortened name is gone, and the saves leave none of their own.
    EXPECT_EQ(EntriesOf(dir_), std::set<std::string>{c.Name}) << c.What;
    fs::remove(target);
  }
}

TEST_F(LocalFilesTest, FailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  const auto target = dir_ / "doc.txt";
  // A megabyte or less goes to the writing thread, more is written in place: the write fails on
  // either side, and a later piece may come on the other.
  constexpr size_t Megabyte = size_t{1} << 20;
  struct Case {
    const char* What;
    std::vector<size_t> Sizes;
    // The pieces the save may still take once the first has failed.
    size_t MostTaken;
  };
  // The 4096-byte limit makes the first piece fail. A 1 MiB piece goes to the writing thread and
  // is accepted before the failure shows (1 taken); a 2 MiB one is written in place and refused at
  // once (0 taken).
  const std::vector<Case> cases = {
      {"one piece of a megabyte", {Megabyte}, 1},
      {"one piece of two megabytes", {2 * Megabyte}, 0},
      {"many small pieces", std::vector<size_t>(40, 100000), 2},
      {"small pieces, then a large one after the failure", {100000, 100000, 2 * Megabyte, 100000, 100000}, 2},
      {"a small piece, then a large one", {1000, 2 * Megabyte, 100000, 100000}, 1},
      {"a large piece, then small ones", {2 * Megabyte, 100000, 100000}, 0},
  };
  for (const Case& c : cases) {
    WriteFile(target, "old document");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    size_t piecesTaken = 0;
    const auto write = [&c, &piecesTaken](const drawlet::platform::PieceSink& sink) {
      for (const size_t bytes : c.Sizes) {
        if (!sink(std::string(bytes, 'x'))) return false;
        ++piecesTaken;
      }
      return true;
    };

    // A file size limit fails the write part way, as a full disk does, also for root.
    rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = 4096;
    // By default SIGXFSZ ends the process when RLIMIT_FSIZE is passed; ignored, the write fails
    // with EFBIG instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = files_.WritePieces(target.string(), write);
    // errno is saved at once, before setrlimit and signal can change it.
    const int reason = errno;
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written) << c.What;
    EXPECT_EQ(reason, EFBIG) << c.What << ": the write's own reason, not the cleaning up's: " << std::strerror(reason);
    EXPECT_LE(piecesTaken, c.MostTaken) << c.What << ": the pieces after the failure were still asked for";
    EXPECT_EQ(ReadFile(target), "old document") << c.What;
    // The failed save keeps the file's 0640 mode.
    EXPECT_EQ(Octal(ModeOf(target)), "640") << c.What;
    EXPECT_EQ(EntriesOf(dir_), std::set<std::string>{"doc.txt"}) << c.What << ": no temporary file left";
  }
}

TEST_F(LocalFilesTest, ReadOnlyFolderLeavesTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders; the size limit test covers failures";
  const auto target = dir_ / "doc.txt";
  WriteFile(target, "old document");
  // With 0555 the folder takes no new entry, so the temporary file cannot be made.
  ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
  // The mode is restored before any assertion so TearDown can still remove the folder.
  const bool written = files_.WriteText(target.string(), "new");
  ::chmod(dir_.c_str(), 0755);
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadFile(target), "old document");
  EXPECT_EQ(EntriesOf(dir_), std::set<std::string>{"doc.txt"});
}

}  // namespace
