/*
 * Starts a private Xvfb server in a forked child and drives a test's own X connection to it. The
 * server's constructor learns the display from the number Xvfb writes on a pipe and points DISPLAY
 * at it; its destructor stops the server and puts DISPLAY back, so an XvfbClient reaches this
 * server only when made after it. The client reads pixels back with XGetImage and gives input two
 * ways: through XTEST, which the server routes like a real keyboard and mouse, or with XSendEvent
 * straight to one window. Keys for Latin-1 letters the keyboard lacks are bound on demand and
 * remembered in boundKeys_.
 */
#include "support/Xvfb.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "support/FailureReport.h"

namespace tw::test {

namespace {
// A server starts in well under a second; on a machine busy with builds and
// other servers it has taken more than twenty seconds.
constexpr int kStartTimeoutMs = 60000;
}  // namespace

XvfbServer::XvfbServer(const XvfbOptions& options) {
    int fds[2];
    // On failure pid_ stays -1 and display_ stays empty, so ok() is false and the destructor does
    // nothing.
    if (pipe(fds) != 0) {
        error_ = "pipe failed";
        return;
    }
    const std::string screen = std::to_string(options.width) + "x" +
                               std::to_string(options.height) + "x" + std::to_string(options.depth);
    // The write end's number goes on the command line for -displayfd; pipe() sets no
    // close-on-exec, so the descriptor stays open in Xvfb after execvp.
    const std::string fd = std::to_string(fds[1]);
    // Built before fork: the child of a process with other threads may not
    // allocate (support/Subprocess.h).
    std::vector<const char*> args = {"Xvfb", "-displayfd",   fd.c_str(),  "-screen",
                                     "0",    screen.c_str(), "-nolisten", "tcp"};
    // The client draws with core requests and shared memory, never GL:
    // without GLX the server loads no GL driver, which took half of its
    // start-up, and the tests start a server each.
    args.push_back("-extension");
    args.push_back("GLX");
    if (options.noReset) args.push_back("-noreset");
    if (!options.sharedMemory) {
        args.push_back("-extension");
        args.push_back("MIT-SHM");
    }
    // execvp needs the argument list ended by a null pointer.
    args.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        // The server must not outlive a test that crashes.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(fds[0]);
        // Xvfb's own output goes to /dev/null; if that cannot be opened the child keeps the test's
        // streams.
        int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
        }
        execvp("Xvfb", const_cast<char* const*>(args.data()));
        // Reached only when execvp fails; the parent then reads end of file with no number and
        // reports that Xvfb ended.
        _exit(127);
    }
    // The parent must close its copy of the write end, or the pipe never reaches end of file when
    // Xvfb dies and a failed start waits out the whole timeout.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        error_ = "fork failed";
        return;
    }
    // The server writes its display number once it accepts connections.
    std::string number;
    // Reads one byte at a time until the newline, each byte given up to kStartTimeoutMs; for
    // display 3 Xvfb writes the digit and a newline, and number ends as "3".
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        int ready = poll(&p, 1, kStartTimeoutMs);
        if (ready <= 0) {
            error_ = "Xvfb did not report a display";
            break;
        }
        char c;
        ssize_t n = read(fds[0], &c, 1);
        // End of file after some digits keeps them as the number; with none read, the start
        // failed.
        if (n <= 0) {
            if (number.empty()) error_ = "Xvfb ended before it reported a display";
            break;
        }
        if (c == '\n') break;
        number.push_back(c);
    }
    close(fds[0]);
    // A timeout before any digit keeps the poll's message, and end of file with nothing read keeps
    // its own; only otherwise is the generic one set.
    if (number.empty()) {
        if (error_.empty()) error_ = "Xvfb reported no display";
        return;
    }
    display_ = ":" + number;
    // The previous DISPLAY, or its absence, is kept so the destructor can restore exactly that.
    const char* old = getenv("DISPLAY");
    hadDisplay_ = old != nullptr;
    if (old != nullptr) oldDisplay_ = old;
    setenv("DISPLAY", display_.c_str(), 1);
}

XvfbServer::~XvfbServer() {
    if (pid_ > 0) {
        // SIGTERM goes out even when the server never reported a display; waitpid reaps it,
        // retrying when a signal interrupts the wait, so no zombie is left.
        kill(pid_, SIGTERM);
        int status;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    // DISPLAY was changed only when a display was set, so only then is it restored.
    if (!display_.empty()) {
        if (hadDisplay_)
            setenv("DISPLAY", oldDisplay_.c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
}

XvfbClient::XvfbClient() {
    display_ = XOpenDisplay(nullptr);
}

XvfbClient::~XvfbClient() {
    // On a failed test the windows are reported while the connection is still open.
    if (display_ != nullptr && TestHasFailed()) ReportWindows(display_);
    if (display_ != nullptr) XCloseDisplay(display_);
}

std::vector<std::uint16_t> XvfbClient::ReadPixels(Window window, int width, int height) {
    std::vector<std::uint16_t> pixels;
    // XSync makes the server finish every drawing request already sent before the pixels are read.
    XSync(display_, False);
    XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    // A failed read gives an empty vector, which ReadImage turns into a 0 by 0 image.
    if (image == nullptr) return pixels;
    pixels.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(static_cast<std::uint16_t>(XGetPixel(image, x, y)));
    XDestroyImage(image);
    return pixels;
}

Image16 XvfbClient::ReadImage(Window window, int width, int height) {
    Image16 image;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window, &attributes) == 0) return image;
    image.width = width;
    image.height = height;
    // Any depth but 15 is recorded as 16.
    image.depth = attributes.depth == 15 ? 15 : 16;
    image.pixels = ReadPixels(window, width, height);
    // A pixel count other than width times height (for 10 by 5, anything but 50) marks the image
    // empty.
    if (image.pixels.size() != static_cast<size_t>(width) * height) image.width = image.height = 0;
    return image;
}

unsigned int XvfbClient::KeyFor(unsigned long keysym) {
    // A key bound earlier is reused without asking the server again.
    const auto bound = boundKeys_.find(keysym);
    if (bound != boundKeys_.end()) return bound->second;
    const KeyCode own = XKeysymToKeycode(display_, keysym);
    // A key the keyboard already has is used; outside 0xA0-0xFF nothing is bound, so a keysym
    // without a key gives 0.
    if (own != 0 || keysym < 0xA0 || keysym > 0xFF) return own;
    // The highest key without any symbol that no letter took yet.
    int low = 0, high = 0;
    XDisplayKeycodes(display_, &low, &high);
    int perCode = 0;
    // The map holds perCode keysyms for each keycode from low to high; with low 8 and perCode 4,
    // keycode 10's entries are map[8] to map[11].
    KeySym* map =
        XGetKeyboardMapping(display_, static_cast<KeyCode>(low), high - low + 1, &perCode);
    if (map == nullptr) return 0;
    unsigned int spare = 0;
    // A code counts as free only when all its keysyms are 0; keys bound earlier now carry a symbol
    // in the server's map, so each letter gets a key of its own.
    for (int code = high; code >= low && spare == 0; --code) {
        bool empty = true;
        for (int i = 0; i < perCode; ++i) empty = empty && map[(code - low) * perCode + i] == 0;
        if (empty) spare = static_cast<unsigned int>(code);
    }
    XFree(map);
    if (spare == 0) return 0;
    KeySym symbol = keysym;
    // Binds the keysym as the only symbol of that key; XSync makes the server apply it before any
    // fake press that uses it.
    XChangeKeyboardMapping(display_, static_cast<int>(spare), 1, &symbol, 1);
    XSync(display_, False);
    boundKeys_[keysym] = spare;
    return spare;
}

void XvfbClient::AddLatin1Keys(const std::string& text) {
    // Each byte is widened through unsigned char, so the byte 0xFC gives keysym 0xFC and not a
    // negative value.
    for (char c : text) KeyFor(static_cast<unsigned char>(c));
}

void XvfbClient::FakeKey(unsigned long keysym, bool press) {
    XTestFakeKeyEvent(display_, KeyFor(keysym), press ? True : False, CurrentTime);
    XSync(display_, False);
}

void XvfbClient::PressKey(unsigned long keysym) {
    FakeKey(keysym, true);
    FakeKey(keysym, false);
}

void XvfbClient::TypeText(const std::string& text) {
    static const char kShifted[] = "~!@#$%^&*()_+{}|:\"<>?";
    for (char c : text) {
        unsigned long keysym;
        if (c == '\n')
            keysym = XK_Return;
        else if (c == '\t')
            keysym = XK_Tab;
        else
            keysym = static_cast<unsigned char>(c);
        // A keysym that sits shifted on its key needs Shift held; so does an
        // upper-case Latin-1 letter, whose key gives the lower case alone.
        const unsigned char byte = static_cast<unsigned char>(c);
        // The c != 0 test is needed because strchr finds the string's terminating null, which
        // would make a zero byte count as shifted; the last range is the upper-case Latin-1
        // letters with 0xD7 left out.
        bool shift = (c >= 'A' && c <= 'Z') || (c != 0 && std::strchr(kShifted, c) != nullptr) ||
                     (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7);
        // Shift goes down before the key and up after it, so the key is seen with Shift held.
        if (shift) FakeKey(XK_Shift_L, true);
        FakeKey(keysym, true);
        FakeKey(keysym, false);
        if (shift) FakeKey(XK_Shift_L, false);
    }
}

void XvfbClient::FakeMotion(Window window, int x, int y) {
    int rootX = 0, rootY = 0;
    Window child;
    // XTEST moves the pointer in root coordinates, so the window's point is translated first;
    // screen -1 means the current screen.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), x, y, &rootX, &rootY,
                          &child);
    XTestFakeMotionEvent(display_, -1, rootX, rootY, CurrentTime);
    XSync(display_, False);
}

void XvfbClient::FakeButton(unsigned int button, bool press) {
    XTestFakeButtonEvent(display_, button, press ? True : False, CurrentTime);
    XSync(display_, False);
}

void XvfbClient::Click(Window window, int x, int y, unsigned int button) {
    // Moving first makes the server deliver the button to whichever window is under that point.
    FakeMotion(window, x, y);
    FakeButton(button, true);
    FakeButton(button, false);
}

void XvfbClient::DoubleClick(Window window, int x, int y) {
    Click(window, x, y);
    Click(window, x, y);
}

void XvfbClient::SendKey(Window window, unsigned long keysym, unsigned int state, bool press) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xkey.type = press ? KeyPress : KeyRelease;
    event.xkey.display = display_;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display_);
    event.xkey.state = state;
    // The keycode comes straight from the current keyboard mapping, without KeyFor's binding.
    event.xkey.keycode = XKeysymToKeycode(display_, keysym);
    event.xkey.same_screen = True;
    // With propagate False the event goes only to clients that selected this mask on the window
    // itself; XFlush sends it without waiting for the server, unlike the XTEST calls.
    XSendEvent(display_, window, False, press ? KeyPressMask : KeyReleaseMask, &event);
    XFlush(display_);
}

void XvfbClient::SendButton(Window window, unsigned int button, int x, int y, bool press) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xbutton.type = press ? ButtonPress : ButtonRelease;
    event.xbutton.display = display_;
    event.xbutton.window = window;
    event.xbutton.root = DefaultRootWindow(display_);
    event.xbutton.button = button;
    // x and y are in the window's own coordinates; the root coordinates stay 0 from the memset.
    event.xbutton.x = x;
    event.xbutton.y = y;
    event.xbutton.same_screen = True;
    XSendEvent(display_, window, False, press ? ButtonPressMask : ButtonReleaseMask, &event);
    XFlush(display_);
}

void XvfbClient::SendMotion(Window window, int x, int y) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xmotion.type = MotionNotify;
    event.xmotion.display = display_;
    event.xmotion.window = window;
    event.xmotion.root = DefaultRootWindow(display_);
    event.xmotion.x = x;
    event.xmotion.y = y;
    event.xmotion.same_screen = True;
    XSendEvent(display_, window, False, PointerMotionMask, &event);
    XFlush(display_);
}

void XvfbClient::SendDeleteWindow(Window window) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    // With only_if_exists False the atoms are created when the server has no such names yet.
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // An empty event mask sends the event to the client that created the window.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
}

std::string XvfbClient::WindowName(Window window) {
    char* name = nullptr;
    std::string result;
    // XFetchName returns zero when the window has no name, leaving result empty; a returned name
    // is freed with XFree.
    if (XFetchName(display_, window, &name) && name != nullptr) {
        result = name;
        XFree(name);
    }
    return result;
}

XWindow XvfbClient::FindWindow(const std::string& title) {
    Window root = DefaultRootWindow(display_), parent, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    // Only direct children of the root are searched and the first match wins; XQueryTree also
    // overwrites root with the root it reports.
    if (XQueryTree(display_, root, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && found == 0; ++i)
            if (WindowName(children[i]) == title) found = children[i];
        if (children != nullptr) XFree(children);
    }
    return found;
}

}  // namespace tw::test
