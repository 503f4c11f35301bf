#include "platform/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace drawlet::platform {

namespace {

constexpr const char* TagLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t TagLength = 6;
constexpr const char* TempMiddle = ".drawlet-";
constexpr const char* TempEnd = ".tmp";
// The kernel gives up on longer chains of links too.
constexpr int MaxLinkHops = 40;
constexpr int MaxNameTries = 100;

bool IsTagLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FolderToOpen(const std::string& folder) { return folder.empty() ? "." : folder; }

// The start of every temporary name of one file. A long name is shortened, at a letter boundary,
// so that the temporary name still fits in a folder entry.
std::string TempPrefix(const std::string& name) {
  const size_t room = NAME_MAX - 1 - std::char_traits<char>::length(TempMiddle) - TagLength -
                      std::char_traits<char>::length(TempEnd);
  size_t cut = std::min(name.size(), room);
  while (cut > 0 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return "." + name.substr(0, cut) + TempMiddle;
}

bool IsTempName(const std::string& entry, const std::string& prefix) {
  const std::string end = TempEnd;
  if (entry.size() != prefix.size() + TagLength + end.size()) return false;
  if (entry.compare(0, prefix.size(), prefix) != 0 || entry.compare(entry.size() - end.size(), end.size(), end) != 0)
    return false;
  for (size_t i = prefix.size(); i < prefix.size() + TagLength; ++i) {
    if (!IsTagLetter(entry[i])) return false;
  }
  return true;
}

// The file a chain of symbolic links at path ends in; the path itself when it is no link.
std::optional<std::string> FileNamedBy(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop <= MaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0) {
      if (errno == ENOENT) return current;
      return std::nullopt;
    }
    if (!S_ISLNK(st.st_mode)) return current;
    char target[PATH_MAX];
    const ssize_t length = ::readlink(current.c_str(), target, sizeof target);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof target) {
      if (length > 0) errno = ENAMETOOLONG;
      return std::nullopt;
    }
    const std::string next(target, static_cast<size_t>(length));
    current = next.front() == '/' ? next : FolderOf(current) + next;
  }
  errno = ELOOP;
  return std::nullopt;
}

// Opens an existing file only to lock it; a file without read permission may still be writable.
int OpenToLock(int dirFd, const char* name) {
  const int fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0 || errno != EACCES) return fd;
  return ::openat(dirFd, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A save holds the lock of its temporary file until the file is renamed, so a file that can be locked
// was left by a save that ended without finishing (a killed program). Only plain files of this user are
// removed; a link or anything else with such a name is left alone, and a device is never even opened.
void RemoveStaleTemps(const std::string& folder, const std::string& prefix) {
  DIR* dir = ::opendir(FolderToOpen(folder).c_str());
  if (dir == nullptr) return;
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTempName(entry->d_name, prefix)) continue;
    struct stat named {};
    if (::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(named.st_mode) || named.st_uid != ::geteuid()) continue;
    const int fd = OpenToLock(dirFd, entry->d_name);
    if (fd < 0) continue;
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && SameFile(opened, named) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // Its save may have renamed it away meanwhile, and a new save taken the name.
      struct stat now {};
      if (::fstatat(dirFd, entry->d_name, &now, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(now, opened)) {
        ::unlinkat(dirFd, entry->d_name, 0);
      }
    }
    ::close(fd);
  }
  ::closedir(dir);
}

// Locks a temporary file just created and tells whether it is still there under its name: another
// save may have taken it for a stale one between its creation and the lock. A file system without
// locks is written as before.
bool LockAsOwnTemp(int fd, const std::string& temp) {
  int locked = 0;
  do {
    locked = ::flock(fd, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) return true;
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && opened.st_nlink > 0 && ::lstat(temp.c_str(), &named) == 0 &&
         SameFile(opened, named);
}

bool WriteAll(int fd, std::string_view content) {
  size_t done = 0;
  while (done < content.size()) {
    const ssize_t written = ::write(fd, content.data() + done, content.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = ENOSPC;
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

// Writes the pieces on a thread of its own, so that the kernel's copy of one piece into the file
// overlaps the making of the next; every megabyte it asks the disk to start writing what came, so
// that the closing fsync waits for the last stretch alone. A piece too large to be worth a copy, or
// every piece where no thread can be had, is written by the caller once the earlier ones are out.
class PieceWriter {
 public:
  explicit PieceWriter(int fd) : fd_(fd) {}
  PieceWriter(const PieceWriter&) = delete;
  PieceWriter& operator=(const PieceWriter&) = delete;
  ~PieceWriter() { Stop(); }

  // False once a write failed, with errno set to that write's reason.
  bool Write(std::string_view piece) {
    if (piece.size() > HandOverBytes || !Started()) {
      WaitUntilIdle();
      if (failed_) {
        errno = failure_;
        return false;
      }
      return WriteOut(piece);
    }
    spare_.assign(piece);
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !handed_ || failed_; });
    if (failed_) {
      errno = failure_;
      return false;
    }
    std::swap(spare_, handedPiece_);
    handed_ = true;
    changed_.notify_all();
    return true;
  }

  // Waits for every piece; false, with errno set, when one failed.
  bool Finish() {
    Stop();
    if (failed_) errno = failure_;
    return !failed_;
  }

 private:
  static constexpr size_t HandOverBytes = size_t{1} << 20;
  static constexpr off_t WritebackStretch = off_t{1} << 20;

  bool Started() {
    if (thread_.joinable()) return true;
    if (triedThread_) return false;
    triedThread_ = true;
    try {
      thread_ = std::thread([this] { Serve(); });
    } catch (const std::exception&) {
      // No thread (no resources, no memory for one): the caller writes.
      return false;
    }
    return true;
  }

  void Serve() {
    std::string piece;
    while (true) {
      {
        std::unique_lock lock(mutex_);
        busy_ = false;
        changed_.notify_all();
        changed_.wait(lock, [this] { return handed_ || ended_; });
        if (!handed_) return;
        std::swap(piece, handedPiece_);
        handed_ = false;
        busy_ = true;
        changed_.notify_all();
      }
      if (!WriteOut(piece)) return;
    }
  }

  // Called by whichever side writes now; the lock hands the counts over between them.
  bool WriteOut(std::string_view piece) {
    if (!WriteAll(fd_, piece)) {
      const int reason = errno;
      std::lock_guard lock(mutex_);
      failed_ = true;
      failure_ = reason;
      busy_ = false;
      changed_.notify_all();
      errno = reason;
      return false;
    }
    written_ += static_cast<off_t>(piece.size());
    if (written_ - started_ >= WritebackStretch) {
      // Only a hint: a system that cannot start it leaves the whole wait to fsync, and its reason
      // must not become the save's.
      const int reason = errno;
      ::sync_file_range(fd_, started_, written_ - started_, SYNC_FILE_RANGE_WRITE);
      errno = reason;
      started_ = written_;
    }
    return true;
  }

  void WaitUntilIdle() {
    if (!thread_.joinable()) return;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return (!handed_ && !busy_) || failed_; });
  }

  void Stop() {
    if (!thread_.joinable()) return;
    const int reason = errno;
    {
      std::lock_guard lock(mutex_);
      ended_ = true;
    }
    changed_.notify_all();
    thread_.join();
    errno = reason;
  }

  const int fd_;
  off_t written_ = 0;
  off_t started_ = 0;
  std::string spare_;
  bool triedThread_ = false;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string handedPiece_;
  bool handed_ = false;
  bool busy_ = false;
  bool ended_ = false;
  bool failed_ = false;
  int failure_ = 0;
};

// The owner is kept where the system allows it (root saving a user's file); the mode always.
bool TakeOwnerAndMode(int fd, const struct stat& old) {
  struct stat fresh {};
  if (::fstat(fd, &fresh) != 0) return false;
  if (fresh.st_uid != old.st_uid || fresh.st_gid != old.st_gid) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
      // Another owner is beyond this user's rights; the group alone may still be given.
      [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
  }
  const mode_t wanted = old.st_mode & 07777;
  if (::fstat(fd, &fresh) != 0) return false;
  return (fresh.st_mode & 07777) == wanted || ::fchmod(fd, wanted) == 0;
}

// Makes the rename itself survive a power cut; the new content is already on the disk.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(FolderToOpen(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string RandomTempTag() {
  unsigned char bytes[TagLength] = {};
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    // Without random bytes the name is merely harder to guess; creating it exclusively keeps it safe.
    auto seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                (static_cast<uint64_t>(::getpid()) << 32);
    for (unsigned char& byte : bytes) {
      seed = seed * 6364136223846793005u + 1442695040888963407u;
      byte = static_cast<unsigned char>(seed >> 56);
    }
  }
  std::string tag;
  const size_t letters = std::char_traits<char>::length(TagLetters);
  for (unsigned char byte : bytes) tag += TagLetters[byte % letters];
  return tag;
}

bool ReplaceFileContent(const std::string& path, const std::function<bool(const PieceSink&)>& writeContent,
                        const std::function<std::string()>& nextTag) {
  if (path.empty()) {
    errno = ENOENT;
    return false;
  }
  const std::optional<std::string> target = FileNamedBy(path);
  if (!target) return false;
  struct stat old {};
  const bool exists = ::lstat(target->c_str(), &old) == 0;
  // A folder, a device or a pipe is never replaced by a plain file; only a folder has a reason to give.
  if (exists && !S_ISREG(old.st_mode)) {
    errno = S_ISDIR(old.st_mode) ? EISDIR : 0;
    return false;
  }

  const std::string folder = FolderOf(*target);
  const std::string prefix = TempPrefix(target->substr(folder.size()));
  RemoveStaleTemps(folder, prefix);

  std::string temp;
  int fd = -1;
  // An existing file's bits are given once the temporary file is ours; until then nobody else may read it.
  const mode_t createMode = exists ? 0600 : 0666;
  for (int attempt = 0; attempt < MaxNameTries && fd < 0; ++attempt) {
    temp = folder + prefix + nextTag() + TempEnd;
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode);
    if (fd < 0 && errno != EEXIST) return false;
    if (fd >= 0 && !LockAsOwnTemp(fd, temp)) {
      ::close(fd);
      fd = -1;
    }
  }
  if (fd < 0) return false;

  bool written = !exists || TakeOwnerAndMode(fd, old);
  if (written) {
    // What stops the content without a system error has no reason to give.
    errno = 0;
    try {
      // Inside the try: an exception joins its thread before the file is closed and unlinked below.
      PieceWriter pieces(fd);
      written = writeContent([&pieces](std::string_view piece) { return pieces.Write(piece); }) && pieces.Finish() &&
                ::fsync(fd) == 0;
    } catch (...) {
      ::unlink(temp.c_str());
      ::close(fd);
      throw;
    }
  }
  int failure = written ? 0 : errno;
  // Renamed while still open and locked, so that no other save takes it for a stale one; the content
  // is on the disk already, so closing can no longer lose any of it.
  if (written && ::rename(temp.c_str(), target->c_str()) != 0) {
    written = false;
    failure = errno;
  }
  if (!written) {
    // The first failure is the reason; cleaning up must not hide it.
    ::unlink(temp.c_str());
    ::close(fd);
    errno = failure;
    return false;
  }
  ::close(fd);
  SyncFolder(folder);
  return true;
}

}  // namespace drawlet::platform
