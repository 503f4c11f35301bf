/*
 * Loads PNG and JPEG files into cairo ARGB32 surfaces, reads the size a file declares without
 * decoding it, copies rectangles between surfaces and saves them as PNG. Load runs OpenRegular,
 * then KindOf and ReadSize to find the format and size, then checks ImageSizeFits before ReadPng
 * or ReadJpeg decode onto a surface from NewSurface. cairo keeps premultiplied alpha, so pixels
 * pass through Premultiplied on read and Straight on save. Each probe rewinds the stream, so the
 * next reader starts at byte 0.
 */
#include "platform/cairo/cairo_images.h"

#include <cairo.h>
#include <fcntl.h>
#include <jpeglib.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "platform/cairo/cairo_image.h"

namespace drawlet::platform {
namespace {

// cairo's ARGB32 pixel is a native-endian 32-bit word.
constexpr png_uint_32 ArgbWordFormat = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
// NewSurface refuses any side above this before cairo is asked for the surface.
constexpr int CairoSizeLimit = 32767;

// Rows are addressed by stride, which may exceed width * 4. The product is taken in ptrdiff_t so a
// large y times stride cannot overflow int. There is no bounds check, so y must lie in [0,
// height).
uint32_t* Row(cairo_surface_t* surface, int32_t y) {
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                     static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(surface));
}

// Scales each colour by alpha, rounded. For 0x80FF4000: a = 128, red (255 * 128 + 127) / 255 =
// 128, green (64 * 128 + 127) / 255 = 32. An opaque word is returned unchanged.
uint32_t Premultiplied(uint32_t word) {
  const uint32_t a = word >> 24;
  if (a == 255) return word;
  const auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (scale((word >> 16) & 0xFF) << 16) | (scale((word >> 8) & 0xFF) << 8) | scale(word & 0xFF);
}

// Undoes premultiplication, rounding by a / 2. For channel 128 and a = 128: (32640 + 64) / 128 =
// 255. The clamp holds a channel above its alpha to 255, and alpha 0 gives 0.
uint8_t Straight(uint32_t channel, uint32_t a) {
  return static_cast<uint8_t>(a == 0 ? 0 : std::min<uint32_t>(255, (channel * 255 + a / 2) / a));
}

// Takes int64 so unsigned sizes from libpng or libjpeg convert without wrapping. It returns null
// rather than cairo's error surface, and flushes before callers write into its data directly.
cairo_surface_t* NewSurface(int64_t width, int64_t height) {
  if (width <= 0 || height <= 0 || width > CairoSizeLimit || height > CairoSizeLimit) return nullptr;
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_surface_flush(surface);
  return surface;
}

cairo_surface_t* ReadPng(std::FILE* file) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_stdio(&png, file) == 0) return nullptr;
  // Set after begin_read, which fills format with the file's own layout. This asks libpng for the
  // native-endian word cairo uses, written straight into the surface with its stride.
  png.format = ArgbWordFormat;
  cairo_surface_t* surface = NewSurface(png.width, png.height);
  if (surface == nullptr) {
    png_image_free(&png);
    return nullptr;
  }
  if (png_image_finish_read(&png, nullptr, cairo_image_surface_get_data(surface),
                            cairo_image_surface_get_stride(surface), nullptr) == 0) {
    png_image_free(&png);
    cairo_surface_destroy(surface);
    return nullptr;
  }
  // libpng delivers straight alpha, so each row is premultiplied in place. mark_dirty then tells
  // cairo the data changed behind its back.
  for (int32_t y = 0; y < static_cast<int32_t>(png.height); ++y) {
    uint32_t* row = Row(surface, y);
    std::transform(row, row + png.width, row, Premultiplied);
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

// Manager comes first, so the jpeg_error_mgr pointer kept in info.err can be cast back to this
// struct in AbandonJpeg.
struct JpegErrors {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
};

// Replaces libjpeg's default error_exit, which ends the process, with a jump back to the setjmp in
// the reading function.
[[noreturn]] void AbandonJpeg(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->Jump, 1); }
// Drops warnings and trace messages instead of printing them.
void IgnoreJpegMessage(j_common_ptr) {}

// libjpeg reports fatal errors through longjmp, so nothing here may own a destructor.
cairo_surface_t* ReadJpeg(std::FILE* file) {
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  // volatile, so the value assigned after setjmp is still valid after a longjmp and the cleanup
  // can destroy it.
  cairo_surface_t* volatile surface = nullptr;
  info.err = jpeg_std_error(&errors.Manager);
  errors.Manager.error_exit = AbandonJpeg;
  errors.Manager.output_message = IgnoreJpegMessage;
  if (setjmp(errors.Jump) != 0) {
    jpeg_destroy_decompress(&info);
    if (surface != nullptr) cairo_surface_destroy(surface);
    return nullptr;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  // Asks for RGB output so every pixel arrives as three samples, matching the step of 3 in the
  // loop below.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  surface = NewSurface(info.output_width, info.output_height);
  if (surface == nullptr) {
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  // The row buffer comes from the JPOOL_IMAGE pool and is released by jpeg_destroy_decompress, so
  // nothing here needs a destructor.
  JSAMPARRAY samples =
      (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, info.output_width * 3, 1);
  while (info.output_scanline < info.output_height) {
    // The row is chosen before jpeg_read_scanlines, which advances output_scanline.
    uint32_t* row = Row(surface, static_cast<int32_t>(info.output_scanline));
    jpeg_read_scanlines(&info, samples, 1);
    const JSAMPLE* rgb = samples[0];
    for (JDIMENSION x = 0; x < info.output_width; ++x, rgb += 3) {
      // An opaque pixel needs no premultiplying. For R 0x12, G 0x34, B 0x56 this gives 0xFF123456.
      row[x] = 0xFF000000u | (uint32_t{rgb[0]} << 16) | (uint32_t{rgb[1]} << 8) | rgb[2];
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  cairo_surface_mark_dirty(surface);
  return surface;
}

enum class FileKind { Png, Jpeg, Other };

// A PNG needs the full 8-byte signature; a JPEG is recognised by its FF D8 start marker followed
// by FF. A shorter file is Other.
FileKind KindOf(std::FILE* file) {
  unsigned char head[8] = {};
  const size_t got = std::fread(head, 1, sizeof head, file);
  std::rewind(file);
  if (got == 8 && png_sig_cmp(head, 0, 8) == 0) return FileKind::Png;
  if (got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return FileKind::Jpeg;
  return FileKind::Other;
}

// begin_read parses only the header, and png_image_free releases it without decoding any pixels.
bool ReadPngSize(std::FILE* file, ImageFileHeader& header) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_stdio(&png, file) == 0) return false;
  header.Width = png.width;
  header.Height = png.height;
  png_image_free(&png);
  return true;
}

// The frame header (SOF) gives the size; nothing past the markers before the scan is read.
bool ReadJpegSize(std::FILE* file, ImageFileHeader& header) {
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  info.err = jpeg_std_error(&errors.Manager);
  errors.Manager.error_exit = AbandonJpeg;
  errors.Manager.output_message = IgnoreJpegMessage;
  if (setjmp(errors.Jump) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  header.Width = info.image_width;
  header.Height = info.image_height;
  jpeg_destroy_decompress(&info);
  return true;
}

// Reads the size the header declares; the file is back at its start afterwards.
FileKind ReadSize(std::FILE* file, ImageFileHeader& header) {
  // The || short-circuits, so only the reader for the sniffed kind runs. A failed header read
  // reports NotImage and Other, and Load then decodes nothing.
  const FileKind kind = KindOf(file);
  const bool read = (kind == FileKind::Png && ReadPngSize(file, header)) ||
                    (kind == FileKind::Jpeg && ReadJpegSize(file, header));
  // The size readers have consumed bytes, so the stream goes back to its start for the decoder.
  std::rewind(file);
  header.Kind = read ? ImageFileKind::Image : ImageFileKind::NotImage;
  return read ? kind : FileKind::Other;
}

// Opens a regular file to read. Anything else is refused before it is opened, since opening a
// FIFO waits for a writer; O_NONBLOCK and a second look at the open file cover a path that
// changed in between.
std::FILE* OpenRegular(const std::string& path, ImageFileHeader& header) {
  struct stat info {};
  const auto refuse = [&header](ImageFileKind kind) -> std::FILE* {
    header.Kind = kind;
    return nullptr;
  };
  if (::stat(path.c_str(), &info) != 0) {
    // ENOENT and ENOTDIR mean the path names nothing; any other failure, such as EACCES, means it
    // exists but could not be examined.
    return refuse(errno == ENOENT || errno == ENOTDIR ? ImageFileKind::Missing : ImageFileKind::Unopened);
  }
  if (S_ISDIR(info.st_mode)) return refuse(ImageFileKind::Folder);
  if (!S_ISREG(info.st_mode)) return refuse(ImageFileKind::NotRegular);
  // O_CLOEXEC keeps the descriptor out of child processes.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return refuse(ImageFileKind::Unopened);
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return refuse(S_ISDIR(info.st_mode) ? ImageFileKind::Folder : ImageFileKind::NotRegular);
  }
  // On success the FILE owns fd and fclose closes it; on failure fd is still ours to close.
  std::FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) {
    ::close(fd);
    return refuse(ImageFileKind::Unopened);
  }
  // Device and inode identify the object actually opened.
  header.Device = info.st_dev;
  header.Inode = info.st_ino;
  return file;
}

}  // namespace

uint8_t CairoImage::AlphaAt(int32_t x, int32_t y) const {
  // Any point outside the image reads as transparent, so callers may probe past the edges.
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
  return static_cast<uint8_t>(Row(surface_, y)[x] >> 24);
}

ImageFileHeader CairoImages::ReadHeader(const std::string& path) {
  ImageFileHeader header;
  std::FILE* file = OpenRegular(path, header);
  // header.Kind was already set by OpenRegular's refusal.
  if (file == nullptr) return header;
  ReadSize(file, header);
  std::fclose(file);
  return header;
}

ImageHandle CairoImages::Load(const std::string& path) {
  ImageFileHeader header;
  std::FILE* file = OpenRegular(path, header);
  if (file == nullptr) return nullptr;
  cairo_surface_t* surface = nullptr;
  // The size is known before a pixel is decoded, so a header declaring a huge image costs nothing.
  const FileKind kind = ReadSize(file, header);
  // ImageSizeFits is checked before any decoding; NewSurface still enforces cairo's own limit.
  if (kind != FileKind::Other && ImageSizeFits(header.Width, header.Height)) {
    surface = kind == FileKind::Png ? ReadPng(file) : ReadJpeg(file);
  }
  std::fclose(file);
  if (surface == nullptr) return nullptr;
  return std::make_shared<CairoImage>(surface);
}

ImageHandle CairoImages::Copy(const Image& source, int32_t x, int32_t y, int32_t w, int32_t h) {
  const auto* from = dynamic_cast<const CairoImage*>(&source);
  if (from == nullptr || w <= 0 || h <= 0) return nullptr;
  // Computed in int64 so x + w cannot overflow. With x = -5 and w = 10, right = 5, so the copy
  // goes ahead and source columns -5 to -1 stay transparent.
  const int64_t right = int64_t{x} + w, bottom = int64_t{y} + h;
  if (right <= 0 || bottom <= 0 || x >= from->Width() || y >= from->Height()) return nullptr;
  cairo_surface_t* surface = NewSurface(w, h);
  if (surface == nullptr) return nullptr;
  // Flushes pending drawing on the source into its data before it is read as a pattern.
  cairo_surface_flush(from->Surface());
  cairo_t* cr = cairo_create(surface);
  // SOURCE replaces the destination pixels instead of compositing, so the copied alpha comes
  // through unchanged.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, from->Surface(), -x, -y);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  return std::make_shared<CairoImage>(surface);
}

bool CairoImages::SavePng(const Image& image, const std::string& path) {
  const auto* from = dynamic_cast<const CairoImage*>(&image);
  if (from == nullptr) return false;
  cairo_surface_flush(from->Surface());
  const int32_t width = from->Width(), height = from->Height();
  // A large image may find no memory for its straight copy; that is a failed save, not a crash.
  std::vector<uint8_t> rgba;
  try {
    // The size is multiplied in size_t, so a large width times height does not overflow int32.
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  } catch (const std::bad_alloc&) {
    // Sets ENOMEM so a caller reading errno on false sees a reason.
    errno = ENOMEM;
    return false;
  }
  uint8_t* out = rgba.data();
  for (int32_t y = 0; y < height; ++y) {
    const uint32_t* row = Row(from->Surface(), y);
    for (int32_t x = 0; x < width; ++x, out += 4) {
      const uint32_t word = row[x], a = word >> 24;
      out[0] = Straight((word >> 16) & 0xFF, a);
      out[1] = Straight((word >> 8) & 0xFF, a);
      out[2] = Straight(word & 0xFF, a);
      out[3] = static_cast<uint8_t>(a);
    }
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width);
  png.height = static_cast<png_uint_32>(height);
  png.format = PNG_FORMAT_RGBA;
  // A row stride of 0 tells libpng the rows are packed. The call returns nonzero on success.
  return png_image_write_to_file(&png, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

}  // namespace drawlet::platform
