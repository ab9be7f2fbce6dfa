// The pointer the window shows: none, for the client draws its own cursor.
#pragma once

#include <X11/Xlib.h>

// A cursor whose source and mask are one side x side bitmap of zeros, both
// colours black, with its hot spot at (x, y), for the window's screen.  It
// is what XCreateBitmapFromData and XCreatePixmapCursor make, asked of the
// server directly: Xlib's bitmap and cursor calls first load the
// cursor-theme library (and the two it needs) and read the resource files,
// to look for a themed cursor of the same shape, which the start-up pays
// for and which never exists for an all-blank bitmap.
Cursor CreateBlankCursor(Display* display, Window window, unsigned side, unsigned x, unsigned y);
