// Opening and closing the X11 display, and the three present paths.
#include "X_FrameBuf.h"

#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "Clock.h"
#include "InputEvents.h"
#include "PlatformServices.h"
#include "TWReport.h"
#include "XBlankCursor.h"
#include "XErrors.h"
#include "config/Config.h"

bool X_FrameBuf::s_sharedPixmapsAllowed = true;
Display* g_xDisplay = nullptr;
Window g_xWindow = 0;
GC g_xGC = nullptr;
Visual* g_xVisual = nullptr;
int g_xDepth = 0;

namespace {

constexpr int kMinWidth = 640;
constexpr int kMinHeight = 480;

// XShmAttach reports failure asynchronously through the error handler; the
// default handler would end the process.  A temporary handler catches it.
bool g_shmAttachFailed = false;

int CatchShmAttachError(Display*, XErrorEvent*) {
    g_shmAttachFailed = true;
    return 0;
}

}  // namespace

CFrameBuf* CreateFrameBuf() {
    // Both threads call Xlib; it must know before its first call.
    XInitThreads();
    InstallXErrorHandlers();
    return new (std::nothrow) X_FrameBuf;
}

X_FrameBuf::X_FrameBuf() {
    TWReport::print("X_FrameBuf::X_FrameBuf: begin.\n");
    shmInfo_.shmid = -1;
    shmInfo_.shmaddr = reinterpret_cast<char*>(-1);
}

X_FrameBuf::~X_FrameBuf() {
    CloseDisplay();
}

BOOL X_FrameBuf::Fail(std::string why) {
    failure_ = std::move(why);
    return FALSE;
}

BOOL X_FrameBuf::OpenDisplay(int width, int height, int depth) {
    TWReport::print("X_FrameBuf::OpenDisplay: begin.\n");
    failure_.clear();
    if (open_) {
        TWReport::error("X_FrameBuf::OpenDisplay: inited. will not open display.\n");
        return Fail("the display is open already");
    }
    width_ = width;
    height_ = height;
    depth_ = depth;
    bytesPerPixel_ = (depth + 7) / 8;
    g_xDepth = depth;

    TWReport::print("X_FrameBuf::OpenDisplay: get display.\n");
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr)
        return Fail("no connection to the X server \"" + std::string(XDisplayName(nullptr)) + "\"");
    GoOnWhenTheConnectionIsLost(display_);
    screen_ = DefaultScreen(display_);

    TWReport::print("X_FrameBuf::OpenDisplay: get visual.\n");
    XVisualInfo info;
    if (!XMatchVisualInfo(display_, screen_, depth, depth == 8 ? PseudoColor : TrueColor, &info)) {
        XCloseDisplay(display_);
        display_ = nullptr;
        return Fail("the X server offers no " +
                    std::string(depth == 8 ? "PseudoColor" : "TrueColor") + " visual of depth " +
                    std::to_string(depth));
    }
    visual_ = info.visual;
    if (info.red_mask == 0xF800) use565 = TRUE;
    if (info.red_mask == 0x7C00) use565 = FALSE;

    TWReport::print("X_FrameBuf::OpenDisplay: get shared memory info.\n");
    int major = 0, minor = 0;
    Bool pixmaps = False;
    shmAvailable_ = XShmQueryVersion(display_, &major, &minor, &pixmaps) != 0;
    shmPixmaps_ =
        shmAvailable_ && pixmaps && XShmPixmapFormat(display_) == ZPixmap && s_sharedPixmapsAllowed;

    TWReport::print("X_FrameBuf::OpenDisplay: get root window.\n");
    root_ = RootWindow(display_, screen_);

    TWReport::print("X_FrameBuf::OpenDisplay: create window.\n");
    XSetWindowAttributes attributes;
    std::memset(&attributes, 0, sizeof attributes);
    attributes.background_pixel = BlackPixel(display_, screen_);
    attributes.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | ExposureMask | FocusChangeMask |
                            (AllowWindowResize ? ResizeRedirectMask : 0);
    // A visual other than the root's needs its own colormap and border.
    attributes.colormap = XCreateColormap(display_, root_, visual_, AllocNone);
    attributes.border_pixel = 0;
    colormap_ = attributes.colormap;
    window_ = XCreateWindow(display_, root_, 10, 10, width, height, 3, depth, InputOutput, visual_,
                            CWBackPixel | CWEventMask | CWColormap | CWBorderPixel, &attributes);

    XSizeHints* hints = XAllocSizeHints();
    if (hints != nullptr) {
        hints->min_width = kMinWidth;
        hints->min_height = kMinHeight;
        hints->max_width = kMinWidth;
        hints->max_height = kMinHeight;
        hints->width_inc = 4;
        hints->height_inc = 4;
        hints->flags = AllowWindowResize ? (PMinSize | PResizeInc) : (PMinSize | PMaxSize);
        XSetWMNormalHints(display_, window_, hints);
        XFree(hints);
    }
    XStoreName(display_, window_, "Tarrowmere");
    XSetIconName(display_, window_, "Tarrowmere");
    deleteWindowAtom_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display_, window_, &deleteWindowAtom_, 1);

    TWReport::print("X_FrameBuf::OpenDisplay: create graphics context.\n");
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    if (gc_ == nullptr) {
        TWReport::error("X_FrameBuf::OpenDisplay: FAIL_GC.\n");
        XDestroyWindow(display_, window_);
        XFreeColormap(display_, colormap_);
        colormap_ = 0;
        XCloseDisplay(display_);
        display_ = nullptr;
        window_ = 0;
        return Fail("no graphics context");
    }

    // The client draws its own cursor; the pointer itself is invisible.
    invisibleCursor_ = CreateBlankCursor(display_, window_, 8, 4, 4);
    XDefineCursor(display_, window_, invisibleCursor_);
    XMapWindow(display_, window_);

    if (!CreateImage()) {
        FailAfterWindow();
        return FALSE;
    }

    Window rootReturn;
    int x, y;
    unsigned int border, rootDepth;
    XGetGeometry(display_, root_, &rootReturn, &x, &y, &rootWidth_, &rootHeight_, &border,
                 &rootDepth);

    TWReport::print("X_FrameBuf::OpenDisplay: wait for the window to show up.\n");
    WaitForFirstExposure();

    open_ = true;
    g_xDisplay = display_;
    g_xWindow = window_;
    g_xGC = gc_;
    g_xVisual = visual_;
    return TRUE;
}

void X_FrameBuf::WaitForFirstExposure() {
    // Only the first exposure is taken out of the queue: whatever came
    // before it (a close request sent as soon as the window existed, a key
    // pressed on it) stays for the main loop, which would otherwise never
    // see it.  The exposure may never come: the window destroyed before it
    // was shown, the connection lost, a window manager that keeps it
    // unmapped.  So the wait also ends on whatever ends the client (a quit
    // signal, an X error, the lost connection: the handlers note both, and
    // no call is made on a lost connection after that), which the main
    // loop's first pass takes as the window's close request.  A window
    // destroyed by another program tells nothing by itself: it is asked
    // after now and then, and a destroyed one answers with an error.
    constexpr M_DWORD kAskAfterMs = 250;
    M_DWORD askedAt = GetTimeMs();
    XEvent event;
    while (!XCheckTypedWindowEvent(display_, window_, Expose, &event)) {
        if (EndNoted()) return;
        if (GetTimeMs() - askedAt >= kAskAfterMs) {
            askedAt = GetTimeMs();
            Window root;
            int x, y;
            unsigned int width, height, border, depth;
            XGetGeometry(display_, window_, &root, &x, &y, &width, &height, &border, &depth);
            continue;
        }
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        poll(&connection, 1, 100);
    }
}

BOOL X_FrameBuf::CreateImage() {
    if (shmAvailable_) {
        TWReport::print("X_FrameBuf::OpenDisplay: set up shared memory stuff.\n");
        image_ = XShmCreateImage(display_, visual_, depth_, ZPixmap, nullptr, &shmInfo_, width_,
                                 height_);
        if (image_ == nullptr) {
            TWReport::error("X_FrameBuf::OpenDisplay: FAIL_IMAGE.\n");
            return Fail("no shared-memory image");
        }
        // Only this user may reach the segment: it holds what the window
        // shows.
        shmInfo_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * height_,
                                IPC_CREAT | 0600);
        if (shmInfo_.shmid < 0) {
            const int error = errno;
            TWReport::error("X_FrameBuf::OpenDisplay: FAIL_SHMGET.\n");
            DestroyImage();
            return Fail("no shared memory (" + std::string(strerror(error)) + ")");
        }
        shmInfo_.shmaddr = image_->data = static_cast<char*>(shmat(shmInfo_.shmid, nullptr, 0));
        if (shmInfo_.shmaddr == reinterpret_cast<char*>(-1)) {
            const int error = errno;
            TWReport::error("X_FrameBuf::OpenDisplay: FAIL_SHMAT.\n");
            // Nobody is attached yet: without the removal mark the segment
            // would outlive the process.
            shmctl(shmInfo_.shmid, IPC_RMID, nullptr);
            shmInfo_.shmid = -1;
            image_->data = nullptr;
            DestroyImage();
            return Fail("the shared memory cannot be attached (" + std::string(strerror(error)) +
                        ")");
        }
        shmInfo_.readOnly = False;
        // The errors of the requests before (the window's, when another
        // program destroyed it as it was made) go to the client's own
        // handler: taken for the attachment's, they would fail the display
        // for the wrong reason.
        XSync(display_, False);
        g_shmAttachFailed = false;
        XErrorHandler previous = XSetErrorHandler(CatchShmAttachError);
        Status attached = XShmAttach(display_, &shmInfo_);
        XSync(display_, False);
        XSetErrorHandler(previous);
        // The server holds its own attachment now; marking the segment for
        // removal here means no exit path can leak it.
        shmctl(shmInfo_.shmid, IPC_RMID, nullptr);
        if (!attached || g_shmAttachFailed) {
            TWReport::error("X_FrameBuf::OpenDisplay: FAIL_SHMATTACH.\n");
            shmdt(shmInfo_.shmaddr);
            shmInfo_.shmaddr = reinterpret_cast<char*>(-1);
            image_->data = nullptr;
            DestroyImage();
            return Fail("the X server cannot attach the shared memory");
        }
        if (shmPixmaps_) {
            sharedPixmap_ = XShmCreatePixmap(display_, window_, shmInfo_.shmaddr, &shmInfo_, width_,
                                             height_, depth_);
        }
        return TRUE;
    }

    TWReport::print("X_FrameBuf::OpenDisplay: no shared mem.\n");
    char* pixels =
        static_cast<char*>(std::malloc(static_cast<size_t>(width_) * height_ * bytesPerPixel_));
    if (pixels == nullptr) return Fail("no memory for the image");
    image_ = XCreateImage(display_, visual_, depth_, ZPixmap, 0, pixels, width_, height_, 8,
                          width_ * bytesPerPixel_);
    if (image_ == nullptr) {
        std::free(pixels);
        return Fail("no image");
    }
    return TRUE;
}

void X_FrameBuf::DestroyImage() {
    if (image_ == nullptr) return;
    if (shmAvailable_) {
        // The pixels live in the segment (or nowhere): never free them.
        image_->data = nullptr;
    }
    XDestroyImage(image_);
    image_ = nullptr;
}

void X_FrameBuf::FailAfterWindow() {
    XUnmapWindow(display_, window_);
    XFreeCursor(display_, invisibleCursor_);
    XFreeGC(display_, gc_);
    XDestroyWindow(display_, window_);
    XFreeColormap(display_, colormap_);
    XCloseDisplay(display_);
    display_ = nullptr;
    window_ = 0;
    gc_ = nullptr;
    invisibleCursor_ = 0;
    colormap_ = 0;
}

void X_FrameBuf::CloseDisplay() {
    if (!open_) return;
    // A lost connection takes no more calls; what the server held went with
    // it, and only the client's own memory is given back.
    const bool live = Live();
    if (shmAvailable_) {
        if (live) {
            if (sharedPixmap_ != 0) XFreePixmap(display_, sharedPixmap_);
            XShmDetach(display_, &shmInfo_);
            XFlush(display_);
        }
        sharedPixmap_ = 0;
        shmdt(shmInfo_.shmaddr);
        shmInfo_.shmaddr = reinterpret_cast<char*>(-1);
        shmInfo_.shmid = -1;
    }
    DestroyImage();
    if (live) {
        FreeColormap();
        XUnmapWindow(display_, window_);
        XFreeCursor(display_, invisibleCursor_);
        XFreeGC(display_, gc_);
        XDestroyWindow(display_, window_);
        if (colormap_ != 0) XFreeColormap(display_, colormap_);
        XCloseDisplay(display_);
    }
    ownColormap_ = false;
    colormap_ = 0;
    display_ = nullptr;
    window_ = 0;
    gc_ = nullptr;
    invisibleCursor_ = 0;
    open_ = false;
    if (g_xDisplay != nullptr) {
        g_xDisplay = nullptr;
        g_xWindow = 0;
        g_xGC = nullptr;
        g_xVisual = nullptr;
    }
}

M_WORD* X_FrameBuf::GetPixels() {
    if (!open_ || image_ == nullptr) return nullptr;
    return reinterpret_cast<M_WORD*>(image_->data);
}

bool X_FrameBuf::Live() const {
    return open_ && !XConnectionLost(display_);
}

void X_FrameBuf::PresentRect(int destX, int destY, int width, int height, int srcX, int srcY) {
    if (!Live() || width <= 0 || height <= 0) return;
    if (!shmAvailable_) {
        XPutImage(display_, window_, gc_, image_, srcX, srcY, destX, destY, width, height);
    } else if (sharedPixmap_ != 0) {
        XCopyArea(display_, sharedPixmap_, window_, gc_, srcX, srcY, width, height, destX, destY);
    } else {
        XShmPutImage(display_, window_, gc_, image_, srcX, srcY, destX, destY, width, height,
                     False);
    }
}

void X_FrameBuf::FinishPresent() {
    // The server reads a shared pixmap when it carries out the copy: the
    // pixels must stay as they are until then, and the caller changes them
    // next (the cursor is taken out at once).  One round trip after the
    // last piece covers every piece.
    if (!Live()) return;
    if (shmAvailable_ && sharedPixmap_ != 0)
        XSync(display_, False);
    else
        XFlush(display_);
}

void X_FrameBuf::Present() {
    if (!open_) return;
    PresentRect(0, 0, width_, height_, 0, 0);
    FinishPresent();
}

void X_FrameBuf::PresentWrapped(int x, int y) {
    if (!open_) return;
    if (x == 0 && y == 0) {
        Present();
        return;
    }
    const int w = width_;
    const int h = height_;
    // The buffer is a ring in row order; pixel (x, y) goes to the top-left
    // corner and everything after it follows row by row.
    PresentRect(0, 0, w - x, h - y, x, y);
    if (x != 0) PresentRect(w - x, 0, x, h - y - 1, 0, y + 1);
    if (y != 0) PresentRect(0, h - y, w - x, y, x, 0);
    if (x != 0) PresentRect(w - x, h - y - 1, x, y + 1, 0, 0);
    FinishPresent();
}

void X_FrameBuf::PresentPieces(const RECT* rects, int count, int x, int y) {
    if (!open_) return;
    const int w = width_;
    const int h = height_;
    if (x < 0 || x >= w || y < 0 || y >= h) return;
    // Screen column c lies in image column c + x, on the next image row
    // from column w - x on; screen row r lies in image row r + y (+ that
    // row), wrapping at the image's end.  So a rectangle is up to two
    // column parts of up to two row parts each.
    for (int i = 0; i < count; ++i) {
        const RECT& r = rects[i];
        const int left = std::max(static_cast<int>(r.left), 0);
        const int top = std::max(static_cast<int>(r.top), 0);
        const int right = std::min(static_cast<int>(r.right), w);
        const int bottom = std::min(static_cast<int>(r.bottom), h);
        for (int carry = 0; carry < 2; ++carry) {
            const int from = carry ? std::max(left, w - x) : left;
            const int to = carry ? right : std::min(right, w - x);
            if (from >= to) continue;
            const int srcX = from + x - (carry ? w : 0);
            const int split = h - y - carry;  // the first screen row that wraps
            if (top < std::min(bottom, split))
                PresentRect(from, top, to - from, std::min(bottom, split) - top, srcX,
                            top + y + carry);
            if (std::max(top, split) < bottom)
                PresentRect(from, std::max(top, split), to - from, bottom - std::max(top, split),
                            srcX, std::max(top, split) + y + carry - h);
        }
    }
    FinishPresent();
}

void X_FrameBuf::SetPalette(unsigned char* rgb) {
    // Only an 8-bit PseudoColor display has a palette; the client opens 15
    // and 16 bits only.
    if (!Live() || depth_ != 8 || rgb == nullptr) return;
    XColor colors[256];
    for (int i = 0; i < 256; ++i) {
        colors[i].pixel = static_cast<unsigned long>(i);
        colors[i].red = static_cast<unsigned short>(rgb[i * 3] * 256);
        colors[i].green = static_cast<unsigned short>(rgb[i * 3 + 1] * 256);
        colors[i].blue = static_cast<unsigned short>(rgb[i * 3 + 2] * 256);
        colors[i].flags = DoRed | DoGreen | DoBlue;
    }
    FreeColormap();
    colormap_ = XCreateColormap(display_, window_, visual_, AllocAll);
    ownColormap_ = true;
    XStoreColors(display_, colormap_, colors, 256);
}

void X_FrameBuf::InstallColormap() {
    if (Live() && ownColormap_) XSetWindowColormap(display_, window_, colormap_);
}

void X_FrameBuf::FreeColormap() {
    if (ownColormap_ && display_ != nullptr && !XConnectionLost(display_)) {
        XFreeColormap(display_, colormap_);
        colormap_ = 0;
    }
    ownColormap_ = false;
}
