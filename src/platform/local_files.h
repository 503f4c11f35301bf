#pragma once

#include "platform/files.h"

namespace drawlet::platform {

// The files port on the local file system.
class LocalFiles : public Files {
 public:
  std::string CurrentDirectory() override;
  PathKind Kind(const std::string& path) override;
  // When it fails errno says why, ENOENT and EISDIR too, EFBIG for a file too large; 0 for what is
  // neither a file nor a folder.
  ReadStatus ReadPieces(const std::string& path, int64_t maxBytes, const PieceSink& sink) override;
  // On false errno says why, as ReplaceFileContent leaves it.
  bool WritePieces(const std::string& path, const std::function<bool(const PieceSink&)>& write) override;
  bool MakeFolders(const std::string& path) override;
  bool Remove(const std::string& path) override;
  // An flock: other processes, and other locks of this one, see it held.
  std::unique_ptr<FileLock> Lock(const std::string& path, LockFile open) override;
  std::vector<DirectoryEntry> List(const std::string& folder, const std::string& pattern) override;
};

}  // namespace drawlet::platform
