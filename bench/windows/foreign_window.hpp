#pragma once

// A plain window of the display system's own, 640 x 480 and shown, for SDL to
// adopt as the screensaver's preview window is adopted: an HWND on Windows, an
// X window id on X11, as SDL_CreateWindowFrom takes it. Null when none could be
// made.
void* make_foreign_window(int width, int height);
