/*
 * Finds, limits and caches the images named by one read of a document, wrapping a platform image
 * loader. Load maps each path as written to a location, where a relative path missing from the
 * working folder is tried beside the document. Read then reads the header and caches each outcome
 * by device and inode, and Take applies the per-image and whole-document pixel limits before
 * decoding. Results are also cached per path, so a repeated path returns the same handle, and its
 * failure is listed once in unread_. With CheckOnly, sizes are counted from headers alone and
 * nothing is decoded.
 */
#include "document/document_images.h"

namespace drawlet {

namespace {

std::string SizeText(int64_t w, int64_t h) { return std::to_string(w) + " x " + std::to_string(h) + " pixels"; }

// Why a file whose header could not be read gives no image; empty for a missing file, whose
// message needs no reason.
std::string HeaderFault(platform::ImageFileKind kind) {
  switch (kind) {
    case platform::ImageFileKind::Image:
    case platform::ImageFileKind::Missing:
      break;
    case platform::ImageFileKind::Folder:
      return "it is a folder";
    case platform::ImageFileKind::NotRegular:
      return "it is not a regular file";
    case platform::ImageFileKind::Unopened:
      return "it cannot be opened";
    case platform::ImageFileKind::NotImage:
      return "it is not a PNG or JPEG image";
  }
  return {};
}

}  // namespace

DocumentImages::DocumentImages(platform::Files& files, platform::Images& images, const std::string& documentPath,
                               ImageUse use)
    : files_(files), images_(images), use_(use) {
  // Both separators count, and the folder keeps its trailing one: "art/cat.drw" gives "art/". A
  // bare file name leaves it empty, so Location never looks elsewhere.
  const size_t slash = documentPath.find_last_of("/\\");
  if (slash != std::string::npos) documentFolder_ = documentPath.substr(0, slash + 1);
}

std::string DocumentImages::Location(const std::string& path) {
  // Only a leading '/' marks a path absolute; an empty path is treated as not relative and
  // returned unchanged.
  const bool relative = !path.empty() && path[0] != '/';
  if (!relative || documentFolder_.empty() || files_.Kind(path) != platform::PathKind::Missing) return path;
  // Paths are saved as they were chosen, relative to the folder the editor ran in; the
  // document's own folder is the likely other place.
  const std::string beside = documentFolder_ + path;
  // When neither place holds the file, the path stays as given, so Read reports it missing with no
  // reason.
  return files_.Kind(beside) == platform::PathKind::Missing ? path : beside;
}

DocumentImages::Outcome DocumentImages::Take(const std::string& location, const platform::ImageFileHeader& header) {
  if (!platform::ImageSizeFits(header.Width, header.Height)) {
    return {nullptr, true,
            "it is " + SizeText(header.Width, header.Height) + ", beyond the largest image of " +
                std::to_string(platform::MaxImageSide) + " pixels on a side and " +
                std::to_string(platform::MaxImagePixels) + " pixels in all"};
  }
  const std::string overBudget = "the images of the document would pass " +
                                 std::to_string(MaxDocumentImagePixels) + " pixels in all";
  // The header's size is checked before anything is decoded; the decoded size again, in case
  // the file changed in between.
  if (pixels_ + header.Width * header.Height > MaxDocumentImagePixels) return {nullptr, true, overBudget};
  if (use_ == ImageUse::CheckOnly) {
    // The header's size is counted as if decoded, and the outcome is neither failed nor holds an
    // image.
    pixels_ += header.Width * header.Height;
    return {};
  }
  platform::ImageHandle image = images_.Load(location);
  if (!image) return {nullptr, true, "it cannot be decoded"};
  // The int64_t operand makes the multiplication 64-bit.
  const int64_t pixels = int64_t{image->Width()} * image->Height();
  if (pixels_ + pixels > MaxDocumentImagePixels) return {nullptr, true, overBudget};
  pixels_ += pixels;
  return {std::move(image), false, {}};
}

DocumentImages::Outcome DocumentImages::Read(const std::string& location) {
  // A missing file has no device and inode to key on, so it is not cached here; Load's path cache
  // keeps it from being looked up twice.
  if (files_.Kind(location) == platform::PathKind::Missing) return {nullptr, true, {}};
  const platform::ImageFileHeader header = images_.ReadHeader(location);
  if (header.Kind != platform::ImageFileKind::Image) return {nullptr, true, HeaderFault(header.Kind)};
  // Two spellings of one file share this key, so the file is decoded and counted against the
  // budget once.
  const std::pair<uint64_t, uint64_t> file{header.Device, header.Inode};
  const auto known = byFile_.find(file);
  if (known != byFile_.end()) return known->second;
  Outcome outcome = Take(location, header);
  // Failures are cached too, so a second spelling of a bad file gets the same reason without
  // another read.
  byFile_.emplace(file, outcome);
  return outcome;
}

platform::ImageHandle DocumentImages::Load(const std::string& path) {
  const auto known = byPath_.find(path);
  if (known != byPath_.end()) return known->second;
  Outcome outcome = Read(Location(path));
  // The path as written is listed, not the location it was looked for at.
  if (outcome.Failed) unread_.push_back({path, outcome.Reason});
  byPath_.emplace(path, outcome.Image);
  return outcome.Image;
}

}  // namespace drawlet
