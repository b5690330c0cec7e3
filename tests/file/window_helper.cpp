// A program with one X11 window that waits to be asked to close: it writes its first argument's
// file once the window exists and its second argument's file when the close request arrives.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

void Touch(const char* path) {
  if (std::FILE* file = std::fopen(path, "w")) std::fclose(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  setenv("SDL_VIDEODRIVER", "x11", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 3;
  SDL_Window* window = SDL_CreateWindow("helper", 0, 0, 64, 64, SDL_WINDOW_SHOWN);
  if (!window) return 4;
  Touch(argv[1]);
  SDL_Event event;
  while (SDL_WaitEvent(&event))
    if (event.type == SDL_QUIT) break;
  Touch(argv[2]);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
