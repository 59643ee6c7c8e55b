// The plain SDL counterpart of `larkspur --headless --frames 1`, for the start-up and peak
// memory figures of game_bench: the same software renderer over an in-memory 1024 x 768
// surface, one cleared frame presented, then everything released.
#include <SDL2/SDL.h>

#include <cstdio>

int main(int, char**) {
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "plain_sdl_start: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "plain_sdl_start: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RenderSetLogicalSize(renderer, 1024, 768);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  SDL_Quit();
  return 0;
}
