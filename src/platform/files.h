#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drawlet::platform {

// Other is anything that exists but is neither a regular file nor a folder: a FIFO, a
// device, a socket.
enum class PathKind { Missing, File, Folder, Other };

struct DirectoryEntry {
  std::string Name;
  bool IsFolder = false;
};

// Takes a file's content piece by piece, in order; false stops a read or fails a write.
using PieceSink = std::function<bool(std::string_view piece)>;

// How a read in pieces ended: the whole file (or as much as the sink wanted) was handed over; the
// file holds more than the reader allows; or it is missing, is no regular file or cannot be read.
enum class ReadStatus { Done, TooLarge, Failed };

// The most bytes one piece of a read holds: a file is never held whole by the read itself.
inline constexpr size_t ReadPieceBytes = size_t{256} * 1024;

// A lock held while it lives; the system lets it go when the process ends, however it ends.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

// Whether taking a lock makes its file when it is missing.
enum class LockFile { Existing, MakeMissing };

// The file system as the core sees it; paths are relative to the current directory.
class Files {
 public:
  virtual ~Files() = default;
  virtual std::string CurrentDirectory() = 0;
  virtual PathKind Kind(const std::string& path) = 0;
  // Hands the content of a regular file to the sink, in pieces of at most ReadPieceBytes, until it
  // ends or the sink returns false. TooLarge, before anything is read, when the file holds more
  // than maxBytes, and as soon as it has grown past them while it is read. Never waits on a FIFO
  // or a device.
  virtual ReadStatus ReadPieces(const std::string& path, int64_t maxBytes, const PieceSink& sink) = 0;
  // Replaces the content of the file at path, or of the file a symbolic link there names, with
  // what `write` hands the sink it is given, keeping the file's permission bits; until the new
  // content is whole on the disk the old one stays. False, with the old file untouched, when it
  // could not be written, is no plain file, or `write` returned false.
  virtual bool WritePieces(const std::string& path, const std::function<bool(const PieceSink&)>& write) = 0;
  // Creates the folder and its parents; false when it does not exist afterwards.
  virtual bool MakeFolders(const std::string& path) = 0;
  // Entries of a folder matching a pattern such as "*.txt", in the listing's order;
  // empty when the folder is missing.
  virtual std::vector<DirectoryEntry> List(const std::string& folder, const std::string& pattern) = 0;
  // Removes a file (a symbolic link itself, never a folder); true when nothing is there afterwards.
  virtual bool Remove(const std::string& path) = 0;
  // An exclusive lock on the regular file at path; nullptr at once while any other holder has it,
  // or when the file is missing (and not to be made) or cannot be opened.
  virtual std::unique_ptr<FileLock> Lock(const std::string& path, LockFile open) = 0;

  // The whole content of a regular file of at most maxBytes, read through ReadPieces; nullopt
  // when it is larger, missing, no regular file or cannot be read.
  std::optional<std::string> ReadText(const std::string& path, int64_t maxBytes);
  // Replaces the content of a file with the text, through WritePieces.
  bool WriteText(const std::string& path, std::string_view content);
};

}  // namespace drawlet::platform
