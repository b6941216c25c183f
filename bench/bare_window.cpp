// The least a program on SDL does to put a first frame up, the reference for
// the game's start: the window and renderer the game opens (or, with
// TAVRENIX_HEADLESS=1, the off-screen picture and software renderer it draws
// into headless), one frame cleared and presented, and headless the frame
// written as the PNG named by TAVRENIX_SCREENSHOT, as the game writes it.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kWidth = 800, kHeight = 600;

int Headless(const char* screenshot) {
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = picture != nullptr ? SDL_CreateSoftwareRenderer(picture) : nullptr;
  if (renderer == nullptr) return 1;
  IMG_Init(IMG_INIT_PNG);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  const bool saved = screenshot == nullptr || *screenshot == 0 || IMG_SavePNG(picture, screenshot) == 0;
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(picture);
  return saved ? 0 : 1;
}

int Windowed() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                        SDL_WINDOW_RESIZABLE);
  if (window == nullptr) return 1;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) return 1;
  SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int, char**) {
  const char* headless = std::getenv("TAVRENIX_HEADLESS");
  if (headless != nullptr && std::strcmp(headless, "1") == 0) return Headless(std::getenv("TAVRENIX_SCREENSHOT"));
  return Windowed();
}
