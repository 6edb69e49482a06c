#pragma once
// Owning wrappers for the SDL C handles the drawing layer uses, and guards that keep the SDL
// libraries initialised while anything of theirs is alive.
//
// Every handle type is a std::unique_ptr with a deleter, so the C objects are freed exactly once
// and in reverse order of creation when their owner goes away. The SDL types are only forward
// declared here: game code that includes the render headers does not see SDL itself.

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct _TTF_Font;

namespace cw {

struct SdlDeleter {
  void operator()(SDL_Window* window) const;
  void operator()(SDL_Renderer* renderer) const;
  void operator()(SDL_Texture* texture) const;
  void operator()(SDL_Surface* surface) const;
  void operator()(_TTF_Font* font) const;
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlDeleter>;
using FontHandle = std::unique_ptr<_TTF_Font, SdlDeleter>;

// Keeps SDL_ttf initialised while it lives (SDL_ttf counts its initialisations). Whoever owns
// TTF_Font handles holds one of these, declared before the fonts so it is released after them.
class TtfGuard {
 public:
  TtfGuard();
  ~TtfGuard();
  TtfGuard(const TtfGuard&) = delete;
  TtfGuard& operator=(const TtfGuard&) = delete;
  [[nodiscard]] bool Ok() const { return _ok; }
  [[nodiscard]] const std::string& Error() const { return _error; }

 private:
  bool _ok = false;
  std::string _error;
};

// Keeps the SDL video subsystem initialised while it lives (a window needs it; the headless
// renderer does not).
class VideoGuard {
 public:
  VideoGuard();
  ~VideoGuard();
  VideoGuard(const VideoGuard&) = delete;
  VideoGuard& operator=(const VideoGuard&) = delete;
  [[nodiscard]] bool Ok() const { return _ok; }
  [[nodiscard]] const std::string& Error() const { return _error; }

 private:
  bool _ok = false;
  std::string _error;
};

// The last SDL error text, or "unknown error" when SDL left none.
[[nodiscard]] std::string SdlError();

}  // namespace cw
