/*
 * Implements in-memory fakes of the platform file, dialog and image services, plus helpers for the
 * recording view and a whole fake session. FakeFiles keeps file text in Content and explicit
 * folders in Folders. Its lists Unwritable, Unreadable, Specials, Oversized and LockedElsewhere
 * make chosen calls fail or report other kinds. Written text replaces Content only after the
 * writer callback succeeds, and a lock stays in Locked until its FakeLock is destroyed.
 * FakeDialogs pops canned answers from per-kind queues and records each call, and FakeImages
 * builds headers and images from its maps without touching any file.
 */
#include "fakes/fake_platform.h"

#include <fnmatch.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace drawlet::fakes {

namespace {

// Everything before the last slash: "data/shapes/a.txt" gives "data/shapes", while "a.txt" and
// "/a.txt" both give the empty string, which HasFolder treats as the root that always exists.
std::string ParentOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Strips every trailing slash but keeps a lone "/": "data//" becomes "data", and "/" stays "/".
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

// A folder exists when it is the root (empty), is listed in Folders, or is a prefix of some file's
// path: Content holding "a/b/c.txt" makes both "a" and "a/b" exist.
bool FakeFiles::HasFolder(const std::string& path) const {
  const std::string p = WithoutTrailingSlash(path);
  if (p.empty()) return true;
  if (std::find(Folders.begin(), Folders.end(), p) != Folders.end()) return true;
  return std::any_of(Content.begin(), Content.end(),
                     [&](const auto& entry) { return entry.first.rfind(p + "/", 0) == 0; });
}

// Checked in this order, so a path in Content is a File even if it is also a folder or in
// Specials, and Specials only count for paths that are neither.
platform::PathKind FakeFiles::Kind(const std::string& path) {
  if (Content.count(path)) return platform::PathKind::File;
  if (HasFolder(path)) return platform::PathKind::Folder;
  if (std::find(Specials.begin(), Specials.end(), path) != Specials.end()) return platform::PathKind::Other;
  return platform::PathKind::Missing;
}

platform::ReadStatus FakeFiles::ReadPieces(const std::string& path, int64_t maxBytes,
                                           const platform::PieceSink& sink) {
  // Oversized is checked before existence, so a listed path reports TooLarge even without content.
  if (std::find(Oversized.begin(), Oversized.end(), path) != Oversized.end()) return platform::ReadStatus::TooLarge;
  if (std::find(Unreadable.begin(), Unreadable.end(), path) != Unreadable.end()) return platform::ReadStatus::Failed;
  const auto it = Content.find(path);
  if (it == Content.end()) return platform::ReadStatus::Failed;
  const std::string_view content = it->second;
  if (static_cast<int64_t>(content.size()) > maxBytes) return platform::ReadStatus::TooLarge;
  // With PieceBytes of 7, a 16-byte file arrives as 7, 7 and 2 bytes, and an empty file never
  // calls the sink. A sink returning false ends the loop, yet the read still reports Done.
  for (size_t at = 0; at < content.size(); at += PieceBytes) {
    if (!sink(content.substr(at, PieceBytes))) break;
  }
  return platform::ReadStatus::Done;
}

bool FakeFiles::WritePieces(const std::string& path, const std::function<bool(const platform::PieceSink&)>& write) {
  if (std::find(Unwritable.begin(), Unwritable.end(), path) != Unwritable.end()) return false;
  // A top-level path's parent is the empty root, which always exists.
  if (Kind(path) == platform::PathKind::Folder || !HasFolder(ParentOf(path))) return false;
  // Pieces are gathered apart from Content, so a writer that returns false leaves the old text in
  // place and Writes uncounted.
  std::string content;
  if (!write([&content](std::string_view piece) {
        content.append(piece);
        return true;
      })) {
    return false;
  }
  Content[path] = std::move(content);
  ++Writes;
  return true;
}

namespace {

// Keeps a path in the shared set for as long as it lives: construction inserts and destruction
// erases. Copying is deleted so each insert gets one erase; the set is held by reference, so the
// FakeFiles must outlive the lock.
class FakeLock : public platform::FileLock {
 public:
  FakeLock(std::set<std::string>& locked, std::string path) : locked_(locked), path_(std::move(path)) {
    locked_.insert(path_);
  }
  ~FakeLock() override { locked_.erase(path_); }
  FakeLock(const FakeLock&) = delete;
  FakeLock& operator=(const FakeLock&) = delete;

 private:
  std::set<std::string>& locked_;
  std::string path_;
};

}  // namespace

std::unique_ptr<platform::FileLock> FakeFiles::Lock(const std::string& path, platform::LockFile open) {
  const bool heldElsewhere = std::find(LockedElsewhere.begin(), LockedElsewhere.end(), path) != LockedElsewhere.end();
  // A second lock on a path fails until the first one is destroyed.
  if (heldElsewhere || Locked.contains(path)) return nullptr;
  if (!Content.contains(path)) {
    // A missing file is created empty unless only existing files may be locked or its folder is
    // missing; this creation does not count in Writes.
    if (open == platform::LockFile::Existing || !HasFolder(ParentOf(path))) return nullptr;
    Content[path] = "";
  }
  return std::make_unique<FakeLock>(Locked, path);
}

bool FakeFiles::MakeFolders(const std::string& path) {
  std::string p = WithoutTrailingSlash(path);
  // Walks up one level at a time, adding each missing level: "x/y/z" adds "x/y/z", "x/y" and "x".
  // The result is always true.
  while (!p.empty()) {
    if (!HasFolder(p)) Folders.push_back(p);
    p = ParentOf(p);
  }
  return true;
}

// Gives only direct children whose names match the shell-style pattern: files first in sorted path
// order, then entries of Folders in their order. A folder implied only by deeper files is not
// listed, since folder entries come only from Folders.
std::vector<platform::DirectoryEntry> FakeFiles::List(const std::string& folder, const std::string& pattern) {
  std::vector<platform::DirectoryEntry> entries;
  const std::string prefix = WithoutTrailingSlash(folder) + "/";
  auto add = [&](const std::string& full, bool isFolder) {
    if (full.rfind(prefix, 0) != 0) return;
    const std::string rest = full.substr(prefix.size());
    if (rest.empty() || rest.find('/') != std::string::npos) return;
    if (::fnmatch(pattern.c_str(), rest.c_str(), 0) == 0) entries.push_back({rest, isFolder});
  };
  for (const auto& [path, text] : Content) add(path, false);
  for (const auto& f : Folders) add(f, true);
  return entries;
}

// OpenFile and SaveFile draw from the same Paths queue, so answers are used in call order across
// both; the filter index is ignored.
std::string FakeDialogs::OpenFile(const std::string& title, const std::string& defaultFile, const std::string& filter,
                                  int) {
  Calls.push_back({"open", title, "", defaultFile, filter});
  if (Paths.empty()) return {};
  auto p = Paths.front();
  Paths.pop_front();
  return p;
}

std::string FakeDialogs::SaveFile(const std::string& title, const std::string& defaultFile, const std::string& filter,
                                  int) {
  Calls.push_back({"save", title, "", defaultFile, filter});
  if (Paths.empty()) return {};
  auto p = Paths.front();
  Paths.pop_front();
  return p;
}

std::optional<std::string> FakeDialogs::Input(const std::string& title, const std::string& message,
                                              const std::string& defaultText) {
  Calls.push_back({"input", title, message, defaultText, ""});
  // A queued nullopt and an empty queue both answer as a cancel.
  if (Inputs.empty()) return std::nullopt;
  auto t = Inputs.front();
  Inputs.pop_front();
  return t;
}

std::optional<int64_t> FakeDialogs::Color(int64_t) {
  Calls.push_back({"color", "", "", "", ""});
  if (Colors.empty()) return std::nullopt;
  auto c = Colors.front();
  Colors.pop_front();
  return c;
}

std::optional<platform::FontChoice> FakeDialogs::Font(const platform::FontChoice& initial) {
  Calls.push_back({"font", "", "", "", ""});
  // Recorded before the queue is checked, so a cancelled dialog still shows which font it opened
  // on.
  FontsShown.push_back(initial);
  if (Fonts.empty()) return std::nullopt;
  auto f = Fonts.front();
  Fonts.pop_front();
  return f;
}

platform::ImageFileHeader FakeImages::ReadHeader(const std::string& path) {
  platform::ImageFileHeader header;
  const auto kind = Kinds.find(path);
  const auto size = Sizes.find(path);
  // Kinds wins over Sizes, so a path in both gets the Kinds value with the default width and
  // height.
  if (kind != Kinds.end()) {
    header.Kind = kind->second;
  } else if (size == Sizes.end()) {
    header.Kind = platform::ImageFileKind::NotImage;
  } else {
    header = {platform::ImageFileKind::Image, size->second.first, size->second.second};
  }
  const auto same = SameFile.find(path);
  header.Device = 1;
  // Device is fixed at 1 and Inode hashes the path, or the path SameFile maps it to, so two paths
  // mapped to one file give equal headers.
  header.Inode = std::hash<std::string>{}(same == SameFile.end() ? path : same->second);
  return header;
}

platform::ImageHandle FakeImages::Load(const std::string& path) {
  // Counted before the lookup, so failed loads count too.
  ++Loads;
  const auto it = Sizes.find(path);
  if (it == Sizes.end()) return nullptr;
  return std::make_shared<FakeImage>(it->second.first, it->second.second);
}

// Source and origin are ignored; only the requested size carries over.
platform::ImageHandle FakeImages::Copy(const platform::Image&, int32_t, int32_t, int32_t w, int32_t h) {
  return std::make_shared<FakeImage>(w, h);
}

bool FakeImages::SavePng(const platform::Image&, const std::string& path) {
  // The path is recorded, and nothing is written into FakeFiles.
  Saved.push_back(path);
  return true;
}

int RecordingView::Count(const std::string& name) const {
  // Counts exact matches; several redraw methods all record "canvas", so their calls add up under
  // that one name.
  return static_cast<int>(std::count(Calls.begin(), Calls.end(), name));
}

// Options is filled in the body, after every member, S included, has been constructed.
FakeSession::FakeSession() { SetDefaultOptions(Options); }

}  // namespace drawlet::fakes
