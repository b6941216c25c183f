#include "window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "loaded_library.h"

namespace tavrenix {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// Xlib, already loaded by SDL for its X windows.
struct XlibLibrary {
  LoadedLibrary library{"libX11.so.6"};
  TAVRENIX_LOADED_FUNCTION(library, XGetWindowAttributes);
};
#endif

}  // namespace

bool FullScreenCarriedOut(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo system;
  SDL_VERSION(&system.version);
  if (SDL_GetWindowWMInfo(window, &system) != SDL_TRUE || system.subsystem != SDL_SYSWM_X11) return true;
  static XlibLibrary xlib;
  if (xlib.XGetWindowAttributes == nullptr) return true;
  XWindowAttributes own{}, root{};
  if (xlib.XGetWindowAttributes(system.info.x11.display, system.info.x11.window, &own) == 0 ||
      xlib.XGetWindowAttributes(system.info.x11.display, own.root, &root) == 0)
    return true;
  // A window manager is the one client that takes over the placing of the
  // root window's children.
  return (root.all_event_masks & SubstructureRedirectMask) != 0;
#else
  (void)window;
  return true;
#endif
}

}  // namespace tavrenix
