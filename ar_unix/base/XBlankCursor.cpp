/*
 * Builds an invisible cursor by sending the CreatePixmap and CreateCursor requests directly
 * through Xlib's request macros, then clearing the one bitmap that serves as both source and mask.
 */
#include "XBlankCursor.h"

// Xlib's request macros, after every other header: they use the names dpy
// and req.
#include <X11/Xlibint.h>

namespace {

// A depth-1 pixmap with undefined contents.
Pixmap CreateBitmap(Display* dpy, Window window, unsigned side) {
    LockDisplay(dpy);
    xCreatePixmapReq* req;
    GetReq(CreatePixmap, req);
    const Pixmap pixmap = XAllocID(dpy);
    req->pid = static_cast<CARD32>(pixmap);
    req->drawable = static_cast<CARD32>(window);
    req->width = req->height = static_cast<CARD16>(side);
    // Depth 1 is what the core protocol requires of a cursor's source and mask.
    req->depth = 1;
    UnlockDisplay(dpy);
    // Runs the display's synchronous hook, if one is set, as Xlib's own calls do after a request.
    SyncHandle();
    return pixmap;
}

Cursor CreateBlackCursor(Display* dpy, Pixmap source, Pixmap mask, unsigned x, unsigned y) {
    LockDisplay(dpy);
    xCreateCursorReq* req;
    GetReq(CreateCursor, req);
    const Cursor cursor = XAllocID(dpy);
    req->cid = static_cast<CARD32>(cursor);
    req->source = static_cast<CARD32>(source);
    req->mask = static_cast<CARD32>(mask);
    req->foreRed = req->foreGreen = req->foreBlue = 0;
    req->backRed = req->backGreen = req->backBlue = 0;
    req->x = static_cast<CARD16>(x);
    req->y = static_cast<CARD16>(y);
    UnlockDisplay(dpy);
    SyncHandle();
    return cursor;
}

}  // namespace

Cursor CreateBlankCursor(Display* display, Window window, unsigned side, unsigned x, unsigned y) {
    const Pixmap blank = CreateBitmap(display, window, side);
    XGCValues values;
    values.foreground = 0;
    GC zeros = XCreateGC(display, blank, GCForeground, &values);
    // The pixmap's contents start undefined; a zero mask shows no pixel at all.
    XFillRectangle(display, blank, zeros, 0, 0, side, side);
    XFreeGC(display, zeros);
    const Cursor cursor = CreateBlackCursor(display, blank, blank, x, y);
    // The protocol lets the pixmap go once CreateCursor has been sent.
    XFreePixmap(display, blank);
    return cursor;
}
