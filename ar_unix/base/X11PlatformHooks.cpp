// The work behind the seam's platform hooks: re-creating the back buffer,
// presenting a finished frame under the software cursor, resizing the
// window, the web-browser hook, the software cursor's window work and the
// keysym names.
//
// The cursor's pixels are read with XGetSubImage and written back with
// XPutImage through images that wrap the caller's buffers, and the pointer
// is queried on the window.  Xlib's keysym database needs no display; its
// calls still run under the X11 mutex, whichever thread calls.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FrameBuf.h"
#include "OssSound.h"
#include "PlatformServices.h"
#include "Service.h"
#include "TWReport.h"
#include "X11Lock.h"
#include "XErrors.h"
#include "X_FrameBuf.h"
#include "config/Config.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "view/WorldView.h"

namespace {

class X11Hooks final : public PlatformHooks {
public:
    void AllocateMainBitmap() override;
    void PresentBackBuffer() override;
    void ResizeMainWindow(int width, int height) override;
    int OpenWebBrowser() override;
    BOOL ReadWindow(int x, int y, int width, int height, M_WORD* pixels) override;
    void WriteWindow(int x, int y, int width, int height, const M_WORD* pixels) override;
    BOOL QueryPointer(int* x, int* y) override;
    M_DWORD KeySymFromName(const char* name) override;
    const char* KeySymName(M_DWORD keysym) override;
};

void X11Hooks::AllocateMainBitmap() {
    if (g_frameBuf != nullptr) {
        X11Lock lock;
        ClampViewOffset();
        const int width = g_displayWidth;
        const int height = g_displayHeight;
        if (g_frameBuf->GetWidth() != width || g_frameBuf->GetHeight() != height) {
            const int depth = use565 ? 16 : 15;
            std::string tried;
            if (!OpenDisplayAtEitherDepth(width, height, depth, &tried)) {
                fprintf(stderr, "AllocateMainBitmap: Failed to initialize %dx%dx%d display.\n",
                        width, height, depth);
                fprintf(stderr, "AllocateMainBitmap: tried %s.\n", tried.c_str());
                delete g_frameBuf;
                g_frameBuf = nullptr;
                // The cursor thread may be running: the atexit chain must not
                // stop the services under it.
                fflush(nullptr);
                _exit(1);
            }
        }
        g_backBuffer = g_frameBuf->GetPixels();
    } else {
        g_backBuffer = nullptr;
    }
    if (g_workBuffer != nullptr) {
        std::free(g_workBuffer);
        g_workBuffer = static_cast<M_WORD*>(
            std::malloc(static_cast<size_t>(g_displayWidth) * g_displayHeight * 2));
    }
    InvalidateScreen();
}

void X11Hooks::PresentBackBuffer() {
    if (g_backBuffer == nullptr || g_frameBuf == nullptr) return;
    X11Lock lock;
    MouseManager::DrawCursor();
    const long width = g_frameBuf->GetWidth();
    const long total = width * g_frameBuf->GetHeight();
    if (total > 0) {
        // The ring start may have wandered any distance from the view
        // offset; only its place in the ring counts.
        long offset =
            (static_cast<long>(g_ringStart) - (static_cast<long>(g_viewY) * width + g_viewX)) %
            total;
        if (offset < 0) offset += total;
        const std::vector<RECT>& pieces = CGumpManager::presentPieces;
        if (pieces.empty())
            g_frameBuf->PresentWrapped(static_cast<int>(offset % width),
                                       static_cast<int>(offset / width));
        else
            g_frameBuf->PresentPieces(pieces.data(), static_cast<int>(pieces.size()),
                                      static_cast<int>(offset % width),
                                      static_cast<int>(offset / width));
    }
    MouseManager::EraseCursor();
}

void X11Hooks::ResizeMainWindow(int width, int height) {
    X11Lock lock;
    if (g_xDisplay == nullptr || XConnectionLost(g_xDisplay) || width <= 0 || height <= 0) return;
    XResizeWindow(g_xDisplay, g_xWindow, static_cast<unsigned>(width),
                  static_cast<unsigned>(height));
    XFlush(g_xDisplay);
}

int X11Hooks::OpenWebBrowser() {
    CGumpManager::OpenWaitingGump("Web browser not found!", nullptr, 0, 0, 0);
    return 0;
}

// XGetSubImage reports a bad rectangle through the error handler; the
// default handler would end the process.  Set only while the X11 mutex is
// held.
bool g_readFailed = false;

int RecordReadError(Display*, XErrorEvent*) {
    g_readFailed = true;
    return 0;
}

// An image over the caller's pixels, at the window's depth; it must be
// released with releaseImage so that Xlib does not free the pixels.
XImage* wrapPixels(M_WORD* pixels, int width, int height) {
    if (g_xDisplay == nullptr || XConnectionLost(g_xDisplay) || g_xVisual == nullptr ||
        width <= 0 || height <= 0)
        return nullptr;
    return XCreateImage(g_xDisplay, g_xVisual, static_cast<unsigned>(g_xDepth), ZPixmap, 0,
                        reinterpret_cast<char*>(pixels), static_cast<unsigned>(width),
                        static_cast<unsigned>(height), 8, width * 2);
}

void releaseImage(XImage* image) {
    image->data = nullptr;
    XDestroyImage(image);
}

BOOL X11Hooks::ReadWindow(int x, int y, int width, int height, M_WORD* pixels) {
    XImage* image = wrapPixels(pixels, width, height);
    if (image == nullptr) return FALSE;
    g_readFailed = false;
    XSync(g_xDisplay, False);
    XErrorHandler previous = XSetErrorHandler(RecordReadError);
    const bool read =
        XGetSubImage(g_xDisplay, g_xWindow, x, y, static_cast<unsigned>(width),
                     static_cast<unsigned>(height), AllPlanes, ZPixmap, image, 0, 0) != nullptr;
    XSync(g_xDisplay, False);
    XSetErrorHandler(previous);
    releaseImage(image);
    return read && !g_readFailed ? TRUE : FALSE;
}

void X11Hooks::WriteWindow(int x, int y, int width, int height, const M_WORD* pixels) {
    // XPutImage only reads the pixels.
    XImage* image = wrapPixels(const_cast<M_WORD*>(pixels), width, height);
    if (image == nullptr) return;
    XPutImage(g_xDisplay, g_xWindow, g_xGC, image, 0, 0, x, y, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    XFlush(g_xDisplay);
    releaseImage(image);
}

BOOL X11Hooks::QueryPointer(int* x, int* y) {
    if (g_xDisplay == nullptr || XConnectionLost(g_xDisplay)) return FALSE;
    Window root, child;
    int rootX, rootY;
    unsigned int mask;
    return XQueryPointer(g_xDisplay, g_xWindow, &root, &child, &rootX, &rootY, x, y, &mask) != 0
               ? TRUE
               : FALSE;
}

M_DWORD X11Hooks::KeySymFromName(const char* name) {
    X11Lock lock;
    const KeySym sym = XStringToKeysym(name);
    return sym == NoSymbol ? 0 : static_cast<M_DWORD>(sym);
}

const char* X11Hooks::KeySymName(M_DWORD keysym) {
    X11Lock lock;
    return XKeysymToString(static_cast<KeySym>(keysym));
}

}  // namespace

bool OpenDisplayAtEitherDepth(int width, int height, int depth, std::string* tried) {
    constexpr int kAttempts = 5;
    Display* bridge = nullptr;
    for (int attempt = 1; attempt <= kAttempts && bridge == nullptr; ++attempt) {
        if (attempt > 1) {
            TWReport::warning(
                "OpenDisplayAtEitherDepth: no connection to the X server \"%s\"; attempt %d of "
                "%d.\n",
                XDisplayName(nullptr), attempt, kAttempts);
            usleep(100000 * static_cast<useconds_t>(attempt - 1));
        }
        bridge = XOpenDisplay(nullptr);
    }
    HoldConnection(bridge);
    g_frameBuf->CloseDisplay();
    std::string said;
    bool opened = false;
    for (const int d : {depth, 31 - depth}) {
        opened = g_frameBuf->OpenDisplay(width, height, d);
        if (opened) break;
        said += (said.empty() ? "depth " : "; depth ") + std::to_string(d) + ": " +
                g_frameBuf->OpenFailure();
    }
    CloseHeldConnection(bridge);
    if (tried != nullptr) *tried = said;
    return opened;
}

PlatformHooks& X11PlatformHooks() {
    static X11Hooks hooks;
    return hooks;
}

void InstallPlatform() {
    tw::Service<PlatformHooks>::Install(&X11PlatformHooks());
    static OssSound sound;
    tw::Service<SoundManager>::Install(&sound);
}
