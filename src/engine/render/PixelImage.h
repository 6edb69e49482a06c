#pragma once
// A frame (or any picture) read back into memory as RGBA bytes: screenshots and pixel probes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Color.h"

struct SDL_Surface;

namespace cw {

class PixelImage {
 public:
  PixelImage() = default;
  PixelImage(int width, int height);

  // Reads a PNG (or any format SDL_image knows); none and `error` set when it cannot.
  [[nodiscard]] static std::optional<PixelImage> Load(const std::filesystem::path& path,
                                                      std::string* error = nullptr);
  // Copies any SDL surface, converting its format.
  [[nodiscard]] static std::optional<PixelImage> FromSurface(SDL_Surface& surface, std::string* error = nullptr);

  // Writes a PNG. The file appears whole or not at all: it is written beside the target and
  // renamed into place, so a failed write never leaves half an image under the asked name.
  bool SavePng(const std::filesystem::path& path, std::string* error = nullptr) const;

  [[nodiscard]] int Width() const { return _width; }
  [[nodiscard]] int Height() const { return _height; }
  [[nodiscard]] bool Empty() const { return _width <= 0 || _height <= 0; }
  // Transparent black outside the image.
  [[nodiscard]] Color At(int x, int y) const;
  void Set(int x, int y, Color color);
  // Row-major RGBA bytes, 4 per pixel, no padding.
  [[nodiscard]] std::uint8_t* Data() { return _rgba.data(); }
  [[nodiscard]] const std::uint8_t* Data() const { return _rgba.data(); }
  [[nodiscard]] int Pitch() const { return _width * 4; }

 private:
  int _width = 0;
  int _height = 0;
  std::vector<std::uint8_t> _rgba;
};

}  // namespace cw
