#include "platform/local_files.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/file_replace.h"

namespace fs = std::filesystem;

namespace drawlet::platform {

std::string LocalFiles::CurrentDirectory() {
  std::error_code ec;
  return fs::current_path(ec).string();
}

PathKind LocalFiles::Kind(const std::string& path) {
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return PathKind::Missing;
  if (fs::is_directory(status)) return PathKind::Folder;
  return fs::is_regular_file(status) ? PathKind::File : PathKind::Other;
}

ReadStatus LocalFiles::ReadPieces(const std::string& path, int64_t maxBytes, const PieceSink& sink) {
  switch (Kind(path)) {
    case PathKind::File:
      break;
    case PathKind::Missing:
      errno = ENOENT;
      return ReadStatus::Failed;
    case PathKind::Folder:
      errno = EISDIR;
      return ReadStatus::Failed;
    case PathKind::Other:
      errno = 0;
      return ReadStatus::Failed;
  }
  // The path may have become a FIFO since it was looked at: opening without blocking and
  // checking what was opened keeps the read from waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return ReadStatus::Failed;
  ReadStatus status = ReadStatus::Done;
  int failure = 0;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    status = ReadStatus::Failed;
    failure = errno;
  } else if (!S_ISREG(info.st_mode)) {
    status = ReadStatus::Failed;
  } else if (info.st_size > maxBytes) {
    status = ReadStatus::TooLarge;
    failure = EFBIG;
  } else {
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    const std::unique_ptr<char[]> piece(new char[ReadPieceBytes]);
    int64_t total = 0;
    while (true) {
      const ssize_t n = ::read(fd, piece.get(), ReadPieceBytes);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        status = ReadStatus::Failed;
        failure = errno;
      }
      if (n <= 0) break;
      total += n;
      if (total > maxBytes) {
        status = ReadStatus::TooLarge;
        failure = EFBIG;
        break;
      }
      if (!sink(std::string_view(piece.get(), static_cast<size_t>(n)))) break;
    }
  }
  ::close(fd);
  errno = failure;
  return status;
}

bool LocalFiles::WritePieces(const std::string& path, const std::function<bool(const PieceSink&)>& write) {
  return ReplaceFileContent(path, write, RandomTempTag);
}

bool LocalFiles::MakeFolders(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return Kind(path) == PathKind::Folder;
}

bool LocalFiles::Remove(const std::string& path) { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

namespace {

class DescriptorLock : public FileLock {
 public:
  explicit DescriptorLock(int fd) : fd_(fd) {}
  ~DescriptorLock() override { ::close(fd_); }
  DescriptorLock(const DescriptorLock&) = delete;
  DescriptorLock& operator=(const DescriptorLock&) = delete;

 private:
  int fd_;
};

}  // namespace

namespace {

// Whether the file open as fd is still the one at path, not one taken away (or replaced) meanwhile.
bool StillAt(int fd, const std::string& path) {
  struct stat open {};
  struct stat named {};
  return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

}  // namespace

std::unique_ptr<FileLock> LocalFiles::Lock(const std::string& path, LockFile open) {
  // Read-only is enough for flock, so another user's file can be judged too; non-blocking, so that a
  // FIFO named like the file cannot hold the caller.
  const int flags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  // A file made here may be taken away by another start before it is locked: it is made again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    int fd = ::open(path.c_str(), flags);
    bool made = false;
    if (fd < 0 && errno == ENOENT && open == LockFile::MakeMissing) {
      fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0644);
      made = fd >= 0;
      if (fd < 0 && errno == EEXIST) continue;
    }
    if (fd < 0) return nullptr;
    auto lock = std::make_unique<DescriptorLock>(fd);
    struct stat status {};
    const bool locked = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (locked && StillAt(fd, path)) return lock;
    // A file that takes no lock is not left behind for others to take for a live holder's.
    if (made && !locked) ::unlink(path.c_str());
    if (!locked || open == LockFile::Existing) return nullptr;
  }
  return nullptr;
}

std::vector<DirectoryEntry> LocalFiles::List(const std::string& folder, const std::string& pattern) {
  std::vector<DirectoryEntry> entries;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (::fnmatch(pattern.c_str(), name.c_str(), 0) != 0) continue;
    std::error_code typeError;
    entries.push_back({name, it->is_directory(typeError)});
  }
  // Sorted by name, so lists read the same on every machine.
  std::sort(entries.begin(), entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.Name < b.Name; });
  return entries;
}

}  // namespace drawlet::platform
