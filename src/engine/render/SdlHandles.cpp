/*
 * Pairs each SDL handle type with its SDL release call and ties starting and stopping SDL_ttf and
 * SDL video to the lifetime of a guard object.
 */
#include "engine/render/SdlHandles.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace cw {

void SdlDeleter::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
void SdlDeleter::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
void SdlDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
void SdlDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
void SdlDeleter::operator()(TTF_Font* font) const { TTF_CloseFont(font); }

std::string SdlError() {
  const char* text = SDL_GetError();
  return (text != nullptr && *text != '\0') ? std::string(text) : std::string("unknown error");
}

TtfGuard::TtfGuard() {
  // The text is taken right after the failed call, before another SDL call can replace it.
  _ok = TTF_Init() == 0;
  if (!_ok) _error = "cannot initialise SDL_ttf: " + SdlError();
}

TtfGuard::~TtfGuard() {
  // A failed start has no matching quit, so the count held by other users stays right.
  if (_ok) TTF_Quit();
}

VideoGuard::VideoGuard() {
  _ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!_ok) _error = "cannot initialise SDL video: " + SdlError();
}

VideoGuard::~VideoGuard() {
  if (_ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace cw
