// The frame of the world view draws and shows only what changed: after
// every kind of change the window, which keeps what earlier frames showed,
// holds exactly the picture of a frame drawn and shown whole; and a frame
// in which nothing changed copies next to nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FrameBuf.h"
#include "GumpTestSupport.h"
#include "Platform.h"
#include "Service.h"
#include "gumps/Gump.h"
#include "gumps/GumpManager.h"

namespace {

using tw::test::TestGump;

// The window: a present copies the screen rectangles it is given (the
// whole screen when none) from the ring, as the platform does.
class WindowPlatform : public PlatformHooks {
public:
    std::vector<M_WORD> window;
    long copied = 0;  // pixels copied by the last present

    void AllocateMainBitmap() override {}
    void PresentBackBuffer() override {
        const int w = g_displayWidth, h = g_displayHeight;
        window.resize(static_cast<size_t>(w) * h);
        std::vector<RECT> pieces = CGumpManager::presentPieces;
        if (pieces.empty()) pieces.push_back(RECT{0, 0, w, h});
        copied = 0;
        const long total = static_cast<long>(w) * h;
        for (const RECT& r : pieces)
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) {
                    long i = (static_cast<long>(y) * w + x + g_ringStart - g_viewX -
                              static_cast<long>(w) * g_viewY) %
                             total;
                    if (i < 0) i += total;
                    window[static_cast<size_t>(y) * w + x] = g_backBuffer[i];
                    ++copied;
                }
    }
    void ResizeMainWindow(int, int) override {}
    int OpenWebBrowser() override { return 0; }
    BOOL ReadWindow(int, int, int, int, M_WORD*) override { return FALSE; }
    void WriteWindow(int, int, int, int, const M_WORD*) override {}
    BOOL QueryPointer(int*, int*) override { return FALSE; }
    M_DWORD KeySymFromName(const char*) override { return 0; }
    const char* KeySymName(M_DWORD) override { return nullptr; }
};

// A gump that blends itself into what lies behind it, straight on the
// screen, with a shade that changes every frame.
class BlendingGump : public TestGump {
public:
    using TestGump::TestGump;
    void DrawContents(const RECT& dirty) override {
        const GumpDrawTarget& target = CGumpManager::drawTarget;
        if (!visible || !target.active()) return;
        const RECT s = ScreenRect();
        for (int y = std::max(s.top, dirty.top); y < std::min(s.bottom, dirty.bottom); ++y)
            for (int x = std::max(s.left, dirty.left); x < std::min(s.right, dirty.right); ++x)
                target.pixels[target.Index(x, y)] ^= shade;
        ++shade;
    }
    M_WORD shade = 1;
};

class DrawFrameTest : public tw::test::GumpTest {
protected:
    void SetUp() override {
        GumpTest::SetUp();
        UseScreen(640, 480);
        ring_ = std::make_unique<tw::ScopedService<PlatformHooks>>(&platform);
    }
    void TearDown() override {
        ring_.reset();
        GumpTest::TearDown();
    }

    // A frame that draws what changed, then the window it leaves beside the
    // window of a frame drawn whole.
    void ExpectFrameShowsAll(const std::string& what, const std::vector<RECT>& world = {}) {
        CGumpManager::DrawFrame(world.data(), static_cast<int>(world.size()), FALSE);
        const std::vector<M_WORD> partly = platform.window;
        CGumpManager::ForgetShownFrame();
        CGumpManager::DrawFrame(nullptr, 0, FALSE);
        EXPECT_TRUE(partly == platform.window) << what;
    }
    TestGump* Window(int x, int y, int w, int h, M_WORD colour) {
        TestGump* g = Open(x, y, w, h);
        g->Fill(colour);
        return g;
    }

    WindowPlatform platform;

private:
    std::unique_ptr<tw::ScopedService<PlatformHooks>> ring_;
};

TEST_F(DrawFrameTest, TheWindowShowsWhatAWholeFrameShowsAfterEveryKindOfChange) {
    TestGump* a = Window(50, 50, 120, 90, 0x1111);
    TestGump* b = Window(100, 80, 120, 90, 0x2222);
    TestGump* c = Window(140, 60, 120, 90, 0x3333);
    TestGump* child = Open(10, 10, 30, 20, b);
    child->Fill(0x4444);
    a->pixelHitTest = FALSE;  // a's pixels of 0 are drawn; b's let what lies behind show
    CGumpManager::DrawFrame(nullptr, 0, TRUE);

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    TestGump* opened = nullptr;
    const Change changes[] = {
        {"nothing", [] {}},
        {"pixels written", [&] { a->FramePixels(0)[5] = 0x7C00; }},
        {"moved", [&] { c->x += 7; }},
        {"hidden", [&] { c->visible = FALSE; }},
        {"shown again", [&] { c->visible = TRUE; }},
        {"a child's frame", [&] { child->Fill(0x0F0F); }},
        {"a child on another page", [&] { child->page = 2; }},
        {"raised from the back", [&] { CGump::BringToFront(a, 1); }},
        {"the front one sent back",
         [&] {
             // The order a, c, b becomes b, a, c: only the front one moved.
             CGump::BringToFront(c, 1);
             CGump::BringToFront(a, 1);
         }},
        {"opened", [&] { opened = Window(300, 200, 60, 60, 0x5555); }},
        {"closed", [&] { delete opened; }},
        {"transparent pixels", [&] { b->FramePixels(0)[3] = 0; }},
    };
    for (const Change& change : changes) {
        change.make();
        ExpectFrameShowsAll(change.what);
    }

    // The world under the gumps repainted: what it drew shows through.
    for (int y = 60; y < 100; ++y)
        for (int x = 90; x < 130; ++x) ScreenPixel(x, y) = 0x0ABC;
    ExpectFrameShowsAll("the world repainted", {RECT{90, 60, 130, 100}});
}

TEST_F(DrawFrameTest, AnUnchangedFrameCopiesAlmostNothingAndAGumpDrawingOnItsOwnIsDrawnEachTime) {
    for (int i = 0; i < 20; ++i) Window(20 * i, 15 * i, 100, 80, static_cast<M_WORD>(0x100 + i));
    CGumpManager::DrawFrame(nullptr, 0, TRUE);
    EXPECT_EQ(platform.copied, 640 * 480);
    CGumpManager::DrawFrame(nullptr, 0, FALSE);
    EXPECT_EQ(platform.copied, 1) << "a frame still goes out, of one pixel";

    auto* blending = new BlendingGump(400, 300, 50, 40);
    blending->PutInGump(nullptr);
    CGumpManager::DrawFrame(nullptr, 0, FALSE);
    for (int i = 0; i < 3; ++i) {
        CGumpManager::DrawFrame(nullptr, 0, FALSE);
        EXPECT_EQ(platform.copied, 50 * 40) << "frame " << i;
    }

    // A frame drawn another way, or any other present (the credits roll's),
    // is followed by a whole one.
    CGumpManager::DrawAllGumps(RECT{0, 0, 640, 480}, 1);
    CGumpManager::DrawFrame(nullptr, 0, FALSE);
    EXPECT_EQ(platform.copied, 640 * 480);
    PresentBackBuffer();
    CGumpManager::DrawFrame(nullptr, 0, FALSE);
    EXPECT_EQ(platform.copied, 640 * 480);
}

}  // namespace
