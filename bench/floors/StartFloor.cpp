// The floor of a start: what any SDL program that shows one line of text must do. SDL's event
// queue, a portrait drawing surface (headless) or window, SDL_ttf with one font, one text frame
// drawn, then exit. scripts/measure-start runs it beside the game as whole processes.
//
//   cw_start_floor [--window] [FONT.ttf]
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  bool window = false;
  const char* fontPath = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0)
      window = true;
    else
      fontPath = argv[i];
  }
  if (SDL_Init(window ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "cw_start_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* shown = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  if (window) {
    shown = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, 0);
    renderer = shown ? SDL_CreateRenderer(shown, -1, 0) : nullptr;
  } else {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  }
  if (!renderer || TTF_Init() != 0) {
    std::fprintf(stderr, "cw_start_floor: %s\n", SDL_GetError());
    return 1;
  }
  TTF_Font* font = TTF_OpenFont(fontPath, 32);
  if (!font) {
    std::fprintf(stderr, "cw_start_floor: %s\n", TTF_GetError());
    return 1;
  }
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Today's crossword", SDL_Color{20, 20, 20, 255});
  SDL_Texture* texture = text ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
  SDL_SetRenderDrawColor(renderer, 250, 250, 250, 255);
  SDL_RenderClear(renderer);
  if (texture) {
    SDL_Rect where{40, 40, text->w, text->h};
    SDL_RenderCopy(renderer, texture, nullptr, &where);
  }
  SDL_RenderPresent(renderer);
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(text);
  TTF_CloseFont(font);
  TTF_Quit();
  SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
  if (shown) SDL_DestroyWindow(shown);
  SDL_Quit();
  return 0;
}
