#include "document/document_images.h"

namespace drawlet {

DocumentImages::DocumentImages(platform::Files& files, platform::Images& images, const std::string& documentPath)
    : files_(files), images_(images) {
  const size_t slash = documentPath.find_last_of("/\\");
  if (slash != std::string::npos) documentFolder_ = documentPath.substr(0, slash + 1);
}

std::string DocumentImages::Location(const std::string& path) {
  const bool relative = !path.empty() && path[0] != '/';
  if (!relative || documentFolder_.empty() || files_.Kind(path) != platform::PathKind::Missing) return path;
  // Paths are saved as they were chosen, relative to the folder the editor ran in; the
  // document's own folder is the likely other place.
  const std::string beside = documentFolder_ + path;
  return files_.Kind(beside) == platform::PathKind::Missing ? path : beside;
}

platform::ImageHandle DocumentImages::Load(const std::string& path) {
  const auto known = loaded_.find(path);
  if (known != loaded_.end()) return known->second;
  platform::ImageHandle image = images_.Load(Location(path));
  if (!image) unread_.push_back(path);
  loaded_.emplace(path, image);
  return image;
}

}  // namespace drawlet
