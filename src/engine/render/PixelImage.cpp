/*
 * Holds a picture as tightly packed RGBA bytes and moves it between files, SDL surfaces and single
 * pixel access. Load decodes a file to a surface and hands it to FromSurface, which converts the
 * format and copies the rows into the image's own buffer. SavePng goes the other way, wrapping
 * that buffer in a temporary surface for SDL_image to encode. Failures come back as an empty
 * optional or false, with text in `error` when the caller gave one.
 */
#include "engine/render/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <system_error>

#include "engine/render/SdlHandles.h"

namespace cw {

namespace {

void SetError(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
}

}  // namespace

// A side of zero or less is stored as 0, which leaves the buffer empty. The buffer's size reads
// _width and _height, so those two must stay declared before _rgba.
PixelImage::PixelImage(int width, int height)
    : _width(width > 0 ? width : 0),
      _height(height > 0 ? height : 0),
      _rgba(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4u, 0) {}

std::optional<PixelImage> PixelImage::Load(const std::filesystem::path& path, std::string* error) {
  SurfaceHandle surface(IMG_Load(path.string().c_str()));
  if (!surface) {
    SetError(error, "cannot read image " + path.string() + ": " + SdlError());
    return std::nullopt;
  }
  return FromSurface(*surface, error);
}

std::optional<PixelImage> PixelImage::FromSurface(SDL_Surface& surface, std::string* error) {
  SurfaceHandle rgba(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    SetError(error, "cannot convert an image to RGBA: " + SdlError());
    return std::nullopt;
  }
  PixelImage image(rgba->w, rgba->h);
  SDL_LockSurface(rgba.get());
  // Rows are copied one at a time because a surface's pitch may be wider than its pixels, while
  // the image's is exactly 4 bytes times the width.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(image._rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Pitch()),
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                static_cast<std::size_t>(image.Pitch()));
  }
  SDL_UnlockSurface(rgba.get());
  return image;
}

bool PixelImage::SavePng(const std::filesystem::path& path, std::string* error) const {
  if (Empty()) {
    SetError(error, "cannot write " + path.string() + ": the image is empty");
    return false;
  }
  // The surface borrows _rgba instead of copying it, so it must not outlive this call. The
  // const_cast is there because SDL takes a non-const pointer; encoding only reads the pixels.
  SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(_rgba.data()), _width,
                                                           _height, 32, Pitch(), SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    SetError(error, "cannot write " + path.string() + ": " + SdlError());
    return false;
  }
  std::filesystem::path partial = path;
  partial += ".partial";
  if (IMG_SavePNG(surface.get(), partial.string().c_str()) != 0) {
    SetError(error, "cannot write " + path.string() + ": " + SdlError());
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(partial, path, ec);
  if (ec) {
    // The message is read before the cleanup below reuses `ec` and overwrites it.
    SetError(error, "cannot write " + path.string() + ": " + ec.message());
    std::filesystem::remove(partial, ec);
    return false;
  }
  return true;
}

Color PixelImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Transparent();
  // Pixels are counted row by row: in an image 10 wide, (3, 2) is pixel 23 and starts at byte 92.
  const std::uint8_t* p = _rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                                          static_cast<std::size_t>(x)) * 4u;
  return {p[0], p[1], p[2], p[3]};
}

// Writes outside the image are dropped, so callers may draw over the edge without clipping first.
void PixelImage::Set(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  std::uint8_t* p = _rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                                    static_cast<std::size_t>(x)) * 4u;
  p[0] = color.r;
  p[1] = color.g;
  p[2] = color.b;
  p[3] = color.a;
}

}  // namespace cw
