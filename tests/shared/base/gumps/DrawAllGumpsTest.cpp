// Drawing every gump over the ring back buffer: the ring split, the picture
// presented, the world put back, the save records running out.
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "GumpTestSupport.h"
#include "gumps/GumpManager.h"

namespace {

using tw::test::TestGump;

// A transparent gump over the whole screen that records the pieces of each
// drawing pass.
class PieceRecorder : public TestGump {
public:
    // The gump covers the whole display, so every piece a drawing pass splits the dirty rectangle
    // into reaches its Draw.
    PieceRecorder() : TestGump(0, 0, g_displayWidth, g_displayHeight, "recorder") {}
    // Each piece is recorded before the base drawing runs, so the vector keeps the pieces in the
    // order they were drawn.
    void Draw(const RECT& dirty) override {
        pieces.push_back(dirty);
        TestGump::Draw(dirty);
    }
    std::vector<RECT> pieces;
};

class DrawAllGumpsTest : public tw::test::GumpTest {
protected:
    void SetUp() override {
        GumpTest::SetUp();
        // Presents now go to the capture: frame.presents counts them and frame.shown keeps the
        // picture, which the tests below check.
        g_frameBuf = &frame;
    }

    PieceRecorder* Recorder() {
        auto* r = new PieceRecorder;
        // With no parent it goes in as a top-level gump; the caller must delete it, either
        // directly or by emptying g_gumpList.
        r->PutInGump(nullptr);
        return r;
    }

    // The screen as the world alone shows it.
    std::vector<M_WORD> World() {
        // Both sides are cast to size_t before the multiply, so the pixel count is worked out in
        // size_t rather than int.
        std::vector<M_WORD> screen(static_cast<size_t>(g_displayWidth) * g_displayHeight);
        for (int y = 0; y < g_displayHeight; ++y)
            for (int x = 0; x < g_displayWidth; ++x)
                screen[static_cast<size_t>(y) * g_displayWidth + x] = ScreenPixel(x, y);
        return screen;
    }

    tw::test::CaptureFrameBuf frame;
};

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Show(const std::vector<RECT>& rects) {
    std::ostringstream s;
    for (const RECT& r : rects)
        s << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
    return s.str();
}

// With ringStart 100*640+300 on a 640x480 ring of 307200, screen pixel (x,y) wraps once
// y*640+x+64300 reaches 307200, that is from (340,379). So columns 340 and on wrap one row earlier
// than columns 0 to 339, which gives the four pieces.
TEST_F(DrawAllGumpsTest, TheRingSplitsARectangleIntoOneTwoOrFourPieces) {
    // The pitch of a 640-wide screen: a ringStart that is a multiple of it puts the wrap at the
    // start of a row.
    const long row = 640;
    struct {
        const char* what;
        long ringStart;
        RECT rect;
        std::vector<RECT> pieces;
    } const cases[] = {
        {"no wrap", 0, {0, 0, 640, 480}, {{0, 0, 640, 480}}},
        {"wrap at a row start",
         100 * row,
         {0, 0, 640, 480},
         {{0, 0, 640, 380}, {0, 380, 640, 480}}},
        {"wrap point inside the columns",
         100 * row + 300,
         {0, 0, 640, 480},
         {{0, 0, 340, 380}, {340, 0, 640, 379}, {340, 379, 640, 480}, {0, 380, 340, 480}}},
        {"wrap point right of the rectangle",
         100 * row + 300,
         {0, 0, 200, 480},
         {{0, 0, 200, 380}, {0, 380, 200, 480}}},
        {"wrap point left of the rectangle",
         100 * row + 300,
         {400, 0, 640, 480},
         {{400, 0, 640, 379}, {400, 379, 640, 480}}},
        {"all of it after the wrap", 100 * row + 300, {0, 400, 640, 480}, {{0, 400, 640, 480}}},
        {"the rectangle is clipped to the screen first",
         0,
         {-20, -20, 700, 500},
         {{0, 0, 640, 480}}},
    };
    for (const auto& c : cases) {
        g_ringStart = static_cast<int>(c.ringStart);
        PieceRecorder* recorder = Recorder();
        // The flag 1 asks for a present, so each case presents exactly once, and the total is
        // checked after the loop.
        CGumpManager::DrawAllGumps(c.rect, 1);
        ASSERT_EQ(recorder->pieces.size(), c.pieces.size()) << c.what << Show(recorder->pieces);
        for (size_t i = 0; i < c.pieces.size(); ++i)
            EXPECT_TRUE(SameRect(recorder->pieces[i], c.pieces[i]))
                << c.what << ": " << Show(recorder->pieces);
        // Deleted on each pass, so the next case records into a fresh recorder and only one
        // recorder is ever on the list.
        delete recorder;
    }
    EXPECT_EQ(frame.presents, static_cast<int>(std::size(cases))) << "one present per call";
}

// What the screen must show: the world, with the visible gumps painted back
// to front inside the dirty rectangle, each clipped to its parent.
void Paint(CGump* gump, int parentX, int parentY, RECT clip, std::vector<M_WORD>& screen) {
    // A hidden gump paints nothing, and its children are skipped with it.
    if (!gump->visible) return;
    const int gx = parentX + gump->x, gy = parentY + gump->y;
    // Narrow the clip to the gump's drawn area in screen coordinates; the children are painted
    // within this narrowed clip.
    clip = RECT{std::max(clip.left, gx), std::max(clip.top, gy),
                std::min(clip.right, gx + gump->DrawWidth()),
                std::min(clip.bottom, gy + gump->DrawHeight())};
    const M_WORD* pixels = gump->FramePixels(gump->currentFrame);
    const int bw = gump->FrameWidth(gump->currentFrame), bh = gump->FrameHeight(gump->currentFrame);
    for (int y = clip.top; y < clip.bottom; ++y)
        for (int x = clip.left; x < clip.right; ++x) {
            // The block may be shorter than the gump and start frameTop rows down, so the gump's
            // row is shifted into the block's rows.
            const int row = y - gy - gump->frameTop;
            // A gump with no frame, or a pixel outside its block, leaves the screen as it was.
            if (!pixels || x - gx >= bw || row < 0 || row >= bh) continue;
            // Rows are FramePitch(bw) apart, which may be wider than the bw pixels that are drawn.
            const M_WORD p = pixels[row * FramePitch(bw) + (x - gx)];
            // A pixel of 0 is see-through only for a gump that uses the pixel hit test; any other
            // gump paints its 0 pixels.
            if (p || !gump->UsesPixelHitTest())
                screen[static_cast<size_t>(y) * g_displayWidth + x] = p;
        }
    // Children are walked from lastChild back through prev, so later children are painted over
    // earlier ones.
    for (CGump* c = gump->lastChild; c; c = c->prev) Paint(c, gx, gy, clip, screen);
}

TestGump* RandomGump(std::mt19937& rng, int x, int y, CGump* parent) {
    // colour is 0 in one draw of four, which is how the block gets some pixels of 0.
    std::uniform_int_distribution<int> size(1, 160), colour(0, 3);
    auto* g = new TestGump(x, y, size(rng), size(rng));
    // Three gumps in four use the pixel hit test, and one in eight is hidden.
    g->pixelHitTest = rng() % 4 != 0;
    g->visible = rng() % 8 != 0;
    // Five gumps in six get a frame; the rest have none, which Paint skips.
    if (rng() % 6 != 0) {
        // Blocks of the gump's size or smaller, a shorter one starting on
        // any of its rows; a few pixels of 0.
        const int bw = rng() % 3 ? g->width : 1 + static_cast<int>(rng() % g->width);
        const int bh = rng() % 3 ? g->height : 1 + static_cast<int>(rng() % g->height);
        // frameTop runs from 0 to height-bh, so the block always ends inside the gump.
        g->frameTop = static_cast<int>(rng() % (g->height - bh + 1));
        M_WORD* pixels = g->NewFrameBlock(0, bw, bh);
        const M_WORD base = static_cast<M_WORD>(rng() & 0x7FFF);
        // The padding past bw in each row is filled as well, though it is never painted.
        for (int i = 0; i < FramePitch(bw) * bh; ++i)
            pixels[i] = colour(rng) ? static_cast<M_WORD>(base + i) : 0;
    }
    g->PutInGump(parent);
    return g;
}

class DrawAllGumpsPropertyTest : public DrawAllGumpsTest,
                                 public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(DrawAllGumpsPropertyTest, PresentsTheGumpsOnceAndGivesTheWorldBack) {
    const auto [width, height] = GetParam();
    // Seeded from the screen size, so each instance replays the same rounds.
    std::mt19937 rng(width * 7 + height);
    for (int round = 0; round < 24; ++round) {
        UseScreen(width, height);
        const long total = static_cast<long>(width) * height;
        // The ring start can go past one screen's worth of pixels, up to three.
        g_ringStart = static_cast<int>(rng() % (3 * total));
        g_viewX = static_cast<int>(rng() % 64);
        g_viewY = static_cast<int>(rng() % 64);
        const int count = 1 + static_cast<int>(rng() % 12);
        for (int i = 0; i < count; ++i) {
            // Top-level gumps may start up to 100 pixels off the left or top edge; children may
            // overhang their parent by 20.
            std::uniform_int_distribution<int> px(-100, width), py(-100, height);
            TestGump* g = RandomGump(rng, px(rng), py(rng), nullptr);
            for (int c = static_cast<int>(rng() % 4); c > 0; --c)
                RandomGump(rng, static_cast<int>(rng() % 200) - 20,
                           static_cast<int>(rng() % 200) - 20, g);
        }
        PieceRecorder* recorder = Recorder();
        // The dirty rectangle may reach 60 pixels beyond each edge, and it may come out empty
        // after the swaps.
        std::uniform_int_distribution<int> ex(-60, width + 60), ey(-60, height + 60);
        int l = ex(rng), r = ex(rng), t = ey(rng), b = ey(rng);
        if (l > r) std::swap(l, r);
        if (t > b) std::swap(t, b);
        const RECT dirty{l, t, r, b};
        // The same clip to the screen that the last ring case expects; both the model and the
        // coverage check use it.
        const RECT onScreen{std::max(l, 0), std::max(t, 0), std::min(r, width),
                            std::min(b, height)};

        const std::vector<M_WORD> world = World();
        std::vector<M_WORD> expected = world;
        // The list is walked from tail back through prev, so the back-most gump is painted first
        // and the head last.
        for (CGump* g = CGumpManager::tail; g; g = g->prev) Paint(g, 0, 0, onScreen, expected);
        // Reset so this round sees only the present made by its own call.
        frame.presents = 0;
        frame.shown.clear();

        CGumpManager::DrawAllGumps(dirty, 1);

        ASSERT_EQ(frame.presents, 1) << "round " << round;
        EXPECT_TRUE(frame.shown == expected) << "round " << round;
        // The gumps are drawn into the back buffer, so after the present the world's pixels must
        // be put back exactly.
        EXPECT_TRUE(World() == world) << "round " << round << ": the world was not given back";
        // Each on-screen pixel of the dirty rectangle must lie in exactly one piece, and no other
        // pixel in any piece: the pieces split it with no gap and no overlap.
        std::vector<int> covered(static_cast<size_t>(total), 0);
        for (const RECT& p : recorder->pieces)
            for (int y = p.top; y < p.bottom; ++y)
                for (int x = p.left; x < p.right; ++x)
                    ++covered[static_cast<size_t>(y) * width + x];
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool inside = x >= onScreen.left && x < onScreen.right && y >= onScreen.top &&
                                    y < onScreen.bottom;
                ASSERT_EQ(covered[static_cast<size_t>(y) * width + x], inside ? 1 : 0)
                    << "round " << round << " pixel " << x << "," << y << Show(recorder->pieces);
            }
        while (CGump* head = g_gumpList) delete head;
    }
    // doubles.invalidations counts repaints of the world; across every round none is asked for.
    EXPECT_EQ(doubles.invalidations, 0);
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, DrawAllGumpsPropertyTest,
                         ::testing::Values(std::pair<int, int>{640, 480},
                                           std::pair<int, int>{800, 600}),
                         [](const auto& instance) {
                             return std::to_string(instance.param.first) + "x" +
                                    std::to_string(instance.param.second);
                         });

TEST_F(DrawAllGumpsTest, WhenTheSaveRecordsRunOutTheWorldIsRepainted) {
    CGumpManager::saveRecordLimit = 2;
    // Four 40-pixel gumps at x 0, 50, 100 and 150, each opened in front of the last; with a limit
    // of 2, the gumps at 100 and 150 get no save record, which forces one invalidation.
    for (int i = 0; i < 4; ++i) Open(i * 50, 0, 40, 40)->Fill(0x7C00);
    const std::vector<M_WORD> world = World();
    CGumpManager::DrawAllGumps(RECT{0, 0, 640, 480}, 1);
    EXPECT_EQ(frame.presents, 1);
    EXPECT_EQ(doubles.invalidations, 1);
    // The two gumps saved first (the back-most) were put back.
    EXPECT_EQ(ScreenPixel(10, 10), world[10 * 640 + 10]);
    EXPECT_EQ(ScreenPixel(60, 10), world[10 * 640 + 60]);
    EXPECT_EQ(ScreenPixel(160, 10), 0x7C00) << "unsaved: left for the repaint";
}

TEST_F(DrawAllGumpsTest, ASecondPieceWithoutPresentKeepsItsRecordsForTheOneThatPresents) {
    Open(10, 10, 40, 40)->Fill(0x03E0);
    const std::vector<M_WORD> world = World();
    // The flag 0 draws the top 30 rows without a present and leaves the world covered, as the
    // check at (20,20) shows; the records are used by the next call, which presents.
    CGumpManager::DrawAllGumps(RECT{0, 0, 640, 30}, 0);
    EXPECT_EQ(frame.presents, 0);
    EXPECT_EQ(ScreenPixel(20, 20), 0x03E0);
    CGumpManager::DrawAllGumps(RECT{0, 30, 640, 480}, 1);
    EXPECT_EQ(frame.presents, 1);
    EXPECT_TRUE(World() == world);
}

TEST_F(DrawAllGumpsTest, AReleasedMainBitmapIsNotPresentedButGivenBack) {
    Open(10, 10, 40, 40)->Fill(0x001F);
    const std::vector<M_WORD> world = World();
    // Even with the main bitmap released, the call must still give the world back, while making no
    // present and no animation step.
    CGumpManager::mainBitmapReleased = TRUE;
    CGumpManager::DrawAllGumps(RECT{0, 0, 640, 480}, 1);
    EXPECT_EQ(frame.presents, 0);
    EXPECT_EQ(doubles.animationSteps, 0);
    EXPECT_TRUE(World() == world);
}

}  // namespace
