#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/image.h"

namespace drawlet {

// The most pixels the images of one read of a document may hold decoded, 1 GB at 4 bytes a pixel.
inline constexpr int64_t MaxDocumentImagePixels = int64_t{256} * 1024 * 1024;

// Whether a read decodes the images it names, for a drawing that is drawn, or only reads their
// headers, for work that never draws (it then finds every fault but a damaged body).
enum class ImageUse : uint8_t { Draw, CheckOnly };

// An image a read could not load: the path as written and why; no reason for a missing file.
struct UnreadImage {
  std::string Path;
  std::string Reason;
  bool operator==(const UnreadImage&) const = default;
};

// The images one read of a document names. A relative path missing from the current folder is
// looked for next to the document, so a drawing opened from elsewhere keeps its images; the
// path itself is not changed. Each file is read once, whatever the spelling of its path, and
// only while the images read so far stay within MaxDocumentImagePixels. Images that cannot be
// read are listed once per path given.
class DocumentImages : public platform::Images {
 public:
  DocumentImages(platform::Files& files, platform::Images& images, const std::string& documentPath,
                 ImageUse use = ImageUse::Draw);

  platform::ImageFileHeader ReadHeader(const std::string& path) override { return images_.ReadHeader(path); }
  // Null, with the path listed in Unread, for an image that cannot be loaded or is over budget;
  // always null without the path listed when the read only checks its images.
  platform::ImageHandle Load(const std::string& path) override;
  platform::ImageHandle Copy(const platform::Image& source, int32_t x, int32_t y, int32_t w, int32_t h) override {
    return images_.Copy(source, x, y, w, h);
  }
  bool SavePng(const platform::Image& image, const std::string& path) override { return images_.SavePng(image, path); }

  // The paths that gave no image, in the order they were first asked for.
  const std::vector<UnreadImage>& Unread() const { return unread_; }

 private:
  // Where the image of a path is read from.
  std::string Location(const std::string& path);
  // What reading one file gave.
  struct Outcome {
    platform::ImageHandle Image;
    bool Failed = false;
    std::string Reason;
  };
  // The image at a location, read once per file.
  Outcome Read(const std::string& location);
  // Decodes an image whose header was read, within the budget.
  Outcome Take(const std::string& location, const platform::ImageFileHeader& header);

  platform::Files& files_;
  platform::Images& images_;
  std::string documentFolder_;
  ImageUse use_;
  int64_t pixels_ = 0;  // of the images taken so far
  std::map<std::string, platform::ImageHandle> byPath_;
  std::map<std::pair<uint64_t, uint64_t>, Outcome> byFile_;
  std::vector<UnreadImage> unread_;
};

}  // namespace drawlet
