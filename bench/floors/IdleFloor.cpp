// The floor of an idle screen with a clock on it: an SDL window of the game's size whose picture
// (a clear and one line of text) is redrawn once a second, sleeping in SDL's event wait in between.
// scripts/measure-idle-cpu --floor runs it beside the game.
//
//   cw_idle_floor [FONT.ttf]
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  const char* fontPath = argc > 1 ? argv[1] : "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "cw_idle_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("idle floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960,
                                        SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  TTF_Font* font = TTF_OpenFont(fontPath, 32);
  if (!renderer || !font) {
    std::fprintf(stderr, "cw_idle_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RenderSetLogicalSize(renderer, 540, 960);
  for (int seconds = 0;; ++seconds) {
    const std::string clock = "00:" + std::to_string(seconds / 10 % 6) + std::to_string(seconds % 10);
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, clock.c_str(), SDL_Color{20, 20, 20, 255});
    SDL_Texture* texture = text ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
    SDL_SetRenderDrawColor(renderer, 250, 250, 250, 255);
    SDL_RenderClear(renderer);
    if (texture) {
      SDL_Rect where{420, 20, text->w, text->h};
      SDL_RenderCopy(renderer, texture, nullptr, &where);
    }
    SDL_RenderPresent(renderer);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(text);
    const Uint32 until = SDL_GetTicks() + 1000;
    SDL_Event event;
    for (Sint32 left = 1000; left > 0; left = static_cast<Sint32>(until - SDL_GetTicks())) {
      if (!SDL_WaitEventTimeout(&event, left)) continue;
      if (event.type == SDL_QUIT) {
        SDL_Quit();
        return 0;
      }
    }
  }
}
