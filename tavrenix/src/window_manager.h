// What the display does with a window beyond what SDL reports.
#pragma once

struct SDL_Window;

namespace tavrenix {

// Whether the display carries out a switch of the window to full screen. On
// X it is the window manager that does: without one the window keeps its
// size while SDL takes the screen's for it, and draws the picture for a
// window it does not have. True wherever this cannot be told.
bool FullScreenCarriedOut(SDL_Window* window);

}  // namespace tavrenix
