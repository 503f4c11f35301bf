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

std::unique_ptr<FileLock> LocalFiles::Lock(const std::string& path, LockFile open) {
  // Non-blocking, so that a FIFO named like the file cannot hold the caller.
  const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (open == LockFile::MakeMissing ? O_CREAT : 0);
  const int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) return nullptr;
  auto lock = std::make_unique<DescriptorLock>(fd);
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return nullptr;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return nullptr;
  return lock;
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
