#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/image.h"

namespace drawlet {

// The images one read of a document names. A relative path missing from the current folder is
// looked for next to the document, so a drawing opened from elsewhere keeps its images; the
// path itself is not changed. Images that cannot be read are listed once, by the path given.
class DocumentImages : public platform::Images {
 public:
  DocumentImages(platform::Files& files, platform::Images& images, const std::string& documentPath);

  platform::ImageHandle Load(const std::string& path) override;
  platform::ImageHandle Copy(const platform::Image& source, int32_t x, int32_t y, int32_t w, int32_t h) override {
    return images_.Copy(source, x, y, w, h);
  }
  bool SavePng(const platform::Image& image, const std::string& path) override { return images_.SavePng(image, path); }

  // The paths that gave no image, in the order they were first asked for.
  const std::vector<std::string>& Unread() const { return unread_; }

 private:
  // Where the image of a path is read from.
  std::string Location(const std::string& path);

  platform::Files& files_;
  platform::Images& images_;
  std::string documentFolder_;
  std::map<std::string, platform::ImageHandle> loaded_;
  std::vector<std::string> unread_;
};

}  // namespace drawlet
