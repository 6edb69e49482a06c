/*
 * Creates SDL textures for a Renderer from a surface, from raw ARGB8888 pixels, blank, or as a
 * target to draw into. Each factory first obtains a TextureHandle and passes it to the private
 * constructor only if SDL delivered one; otherwise it returns null and the reason goes to `error`.
 * Update later replaces part of the pixels.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/render/Renderer.h"

namespace cw {

namespace {

// Callers may pass no error string, so null is accepted here once for all factories.
void SetError(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
}

}  // namespace

Texture::Texture(TextureHandle texture, int width, int height)
    : _texture(std::move(texture)), _width(width), _height(height) {
  // Uses the member, since the parameter is empty after the move. The handle must not be null,
  // which the factories check beforehand.
  SDL_SetTextureBlendMode(_texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(_texture.get(), SDL_ScaleModeLinear);
}

std::unique_ptr<Texture> Texture::FromSurface(Renderer& renderer, SDL_Surface& surface, std::string* error) {
  TextureHandle texture(SDL_CreateTextureFromSurface(renderer.Native(), &surface));
  if (!texture) {
    SetError(error, "cannot create a texture: " + SdlError());
    return nullptr;
  }
  // The size comes from the surface, which stays the caller's.
  return std::unique_ptr<Texture>(new Texture(std::move(texture), surface.w, surface.h));
}

namespace {

// `what` only words the message, as in "cannot create a 64x64 target texture: ...".
TextureHandle NewTexture(Renderer& renderer, int width, int height, int access, const char* what, std::string* error) {
  TextureHandle texture(SDL_CreateTexture(renderer.Native(), SDL_PIXELFORMAT_ARGB8888, access, width, height));
  if (!texture)
    SetError(error, "cannot create a " + std::to_string(width) + "x" + std::to_string(height) + " " + what + ": " +
                        SdlError());
  return texture;
}

}  // namespace

std::unique_ptr<Texture> Texture::CreateBlank(Renderer& renderer, int width, int height, std::string* error) {
  // A new texture's memory is undefined on the accelerated back ends: clear it once. SDL's
  // software renderer keeps a texture in a surface, which SDL clears as it makes it.
  SDL_RendererInfo info{};
  // If the query fails, the code takes the clearing path, which works for either kind of renderer.
  if (SDL_GetRendererInfo(renderer.Native(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
    TextureHandle texture = NewTexture(renderer, width, height, SDL_TEXTUREACCESS_STATIC, "texture", error);
    if (!texture) return nullptr;
    return std::unique_ptr<Texture>(new Texture(std::move(texture), width, height));
  }
  // Negative sides become 0, as the cast would turn them into huge counts. A 256x256 texture needs
  // 65536 zeros, 256 KiB for the moment of the upload.
  const std::vector<std::uint32_t> zeros(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)), 0u);
  return FromPixels(renderer, width, height, zeros.data(), width * 4, error);
}

std::unique_ptr<Texture> Texture::FromPixels(Renderer& renderer, int width, int height, const void* argbPixels,
                                             int pitch, std::string* error) {
  TextureHandle texture = NewTexture(renderer, width, height, SDL_TEXTUREACCESS_STATIC, "texture", error);
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture.get(), nullptr, argbPixels, pitch);
  return std::unique_ptr<Texture>(new Texture(std::move(texture), width, height));
}

std::unique_ptr<Texture> Texture::CreateTarget(Renderer& renderer, int width, int height, std::string* error) {
  // SDL accepts only textures made with target access as a render target.
  TextureHandle texture = NewTexture(renderer, width, height, SDL_TEXTUREACCESS_TARGET, "target texture", error);
  if (!texture) return nullptr;
  return std::unique_ptr<Texture>(new Texture(std::move(texture), width, height));
}

// `argbPixels` points at the first pixel of the rectangle, not of the whole texture, and `pitch`
// is the byte length of a source row. False means SDL refused the copy.
bool Texture::Update(int x, int y, int w, int h, const void* argbPixels, int pitch) {
  const SDL_Rect rect{x, y, w, h};
  return SDL_UpdateTexture(_texture.get(), &rect, argbPixels, pitch) == 0;
}

}  // namespace cw
