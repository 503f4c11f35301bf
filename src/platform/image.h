#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace drawlet::platform {

// Read-only view of pixels: premultiplied ARGB in native-endian 32-bit words
// (the layout of cairo's ARGB32 and Qt's ARGB32_Premultiplied), rows Stride bytes apart.
struct PixelRows {
  const uint8_t* Data = nullptr;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Stride = 0;
};

// A raster image; adapters derive from it to keep their pixel storage.
class Image {
 public:
  virtual ~Image() = default;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  // Alpha of the pixel at (x, y), 0 outside the image.
  virtual uint8_t AlphaAt(int32_t x, int32_t y) const = 0;
  // The pixels for display; empty where an adapter keeps none in that layout.
  virtual PixelRows Pixels() const { return {}; }
};

// Reference-counted, so copies of an image shape share one loaded image safely.
using ImageHandle = std::shared_ptr<const Image>;

// The largest image decoded: a hostile header may declare 32767 x 32767 pixels (4 GB) in a few bytes.
inline constexpr int64_t MaxImageSide = 16384;
inline constexpr int64_t MaxImagePixels = int64_t{16384} * 4096;

// Whether an image of w by h pixels is within MaxImageSide and MaxImagePixels.
inline bool ImageSizeFits(int64_t w, int64_t h) {
  // The sides first, so that the product cannot overflow.
  return w > 0 && h > 0 && w <= MaxImageSide && h <= MaxImageSide && w * h <= MaxImagePixels;
}

// What a look at an image file found before any pixel was decoded.
enum class ImageFileKind : uint8_t {
  Image,       // a PNG or JPEG whose header was read
  Missing,     // nothing at the path
  Folder,      // a folder
  NotRegular,  // a FIFO, a device or a socket, never opened
  Unopened,    // the system would not open it
  NotImage,    // no PNG or JPEG header could be read from it
};

// An image file's header: its kind, the size it declares and which file it is.
struct ImageFileHeader {
  ImageFileKind Kind = ImageFileKind::Missing;
  int64_t Width = 0;
  int64_t Height = 0;
  // The same file under any spelling of its path has the same device and inode.
  uint64_t Device = 0;
  uint64_t Inode = 0;
};

// Loads, creates, crops and saves images.
class Images {
 public:
  virtual ~Images() = default;
  // Reads the header of a PNG or JPEG file without decoding its pixels, and without waiting
  // on a FIFO or a device.
  virtual ImageFileHeader ReadHeader(const std::string& path) = 0;
  // Loads a PNG or JPEG file; null when it cannot be read, is no regular file or is larger
  // than ImageSizeFits allows.
  virtual ImageHandle Load(const std::string& path) = 0;
  // Copies the rectangle (x, y, w, h) of an image into a new image; null when it lies outside.
  virtual ImageHandle Copy(const Image& source, int32_t x, int32_t y, int32_t w, int32_t h) = 0;
  // Saves as an 8-bit RGBA PNG; false when the file cannot be written.
  virtual bool SavePng(const Image& image, const std::string& path) = 0;
};

}  // namespace drawlet::platform
