#pragma once
// A texture in the memory of one Renderer: a glyph atlas page, a sprite, a baked image.
//
// Owned by whoever made it (the font and sprite libraries hold theirs); it must not outlive the
// Renderer that created it. Drawn with Renderer::DrawTexture.

#include <memory>
#include <string>

#include "engine/render/SdlHandles.h"

namespace cw {

class Renderer;

class Texture {
 public:
  // Uploads a surface; blending on and linear filtering, so scaled sprites stay smooth.
  // Returns none and sets `error` when SDL refuses.
  [[nodiscard]] static std::unique_ptr<Texture> FromSurface(Renderer& renderer, SDL_Surface& surface,
                                                           std::string* error = nullptr);
  // A blank (fully transparent) RGBA texture that is filled later with Update().
  [[nodiscard]] static std::unique_ptr<Texture> CreateBlank(Renderer& renderer, int width, int height,
                                                           std::string* error = nullptr);

  // A texture holding `argbPixels` (width x height, `pitch` bytes a row) from the start: for a
  // picture made whole on the CPU, which then needs no blank texture to be cleared first.
  [[nodiscard]] static std::unique_ptr<Texture> FromPixels(Renderer& renderer, int width, int height,
                                                          const void* argbPixels, int pitch,
                                                          std::string* error = nullptr);

  // A texture the Renderer can draw into (Renderer::BeginTarget), for drawings that are composed
  // once and shown many times, such as a text block. Starts fully transparent.
  [[nodiscard]] static std::unique_ptr<Texture> CreateTarget(Renderer& renderer, int width, int height,
                                                            std::string* error = nullptr);

  // Copies ARGB8888 pixels into the rectangle (x, y, w, h) of the texture.
  bool Update(int x, int y, int w, int h, const void* argbPixels, int pitch);

  [[nodiscard]] int Width() const { return _width; }
  [[nodiscard]] int Height() const { return _height; }
  [[nodiscard]] SDL_Texture* Native() const { return _texture.get(); }

 private:
  Texture(TextureHandle texture, int width, int height);

  TextureHandle _texture;
  int _width = 0;
  int _height = 0;
};

}  // namespace cw
