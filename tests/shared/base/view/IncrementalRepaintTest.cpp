// The repaint's promise: whatever changed and however the view scrolled,
// the back buffer repainted only where it was marked dirty shows what a
// full repaint of the same world shows.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>
#include <string>

#include "FrameBuf.h"
#include "Service.h"
#include "ViewTestSupport.h"
#include "config/Config.h"
#include "net/ClientSock.h"
#include "resources/GraphicManager.h"
#include "view/DrawManager.h"
#include "view/Light.h"
#include "view/MapManager.h"
#include "view/Repaint.h"
#include "view/ViewApp.h"
#include "view/ViewServices.h"
#include "view/WorldView.h"
#include "world/Directions.h"
#include "world/ObjectManager.h"
#include "world/Player.h"

namespace {

namespace sample = tw::datafiles::sample;
using tw::test::Image16;

struct RunCase {
    tw::datafiles::sample::Place place;
    unsigned seed;
    int width, height;
    bool is565;
    bool coloured;
    int ambient;
};

class RepaintCheck : public tw::test::ViewTest {
protected:
    // A full repaint of the same state into a second buffer; the first
    // buffer, its ring start and the (empty) dirty list are left as they
    // were.
    Image16 FullRepaint() {
        std::vector<M_WORD> fresh(backBuffer.size(), 0);
        M_WORD* const saved = g_backBuffer;
        const int savedStart = g_ringStart;
        g_backBuffer = fresh.data();
        InvalidateScreen();
        Paint();
        const Image16 full =
            tw::test::PlayAreaOf(fresh, g_displayWidth, g_displayHeight, 0, PlayAreaWidth(),
                                 PlayAreaHeight(), use565 ? 16 : 15);
        g_backBuffer = saved;
        g_ringStart = savedStart;
        return full;
    }
    // Twelve overlapping rectangles round the player's cell (the middle of
    // the play area), cut into pieces by the dirty list.
    static void MarkAround() {
        const int cx = PlayAreaWidth() / 2, cy = PlayAreaHeight() / 2;
        for (int i = 0; i < 12; ++i) {
            const RECT r{cx - 60 + 9 * i, cy - 80 + 5 * i, cx + 9 * i, cy + 7 * i};
            DirtyRect(&r);
        }
    }
    // A frame as the client paints it, connected: the choice of a whole
    // repaint, the world's repaint and the windows over it (no input line).
    static void ViewFrame() {
        struct NoApp final : ViewApp {
            BOOL IsTargeting() override { return FALSE; }
            int TargetKind() override { return 0; }
            void AnswerTarget(CDrawItem*) override {}
            void EndTarget() override {}
            void RedrawInputLine() override {}
            CGump* MakeFreeText(const char*, int, int) override { return nullptr; }
            CMainMenuGump* OpenMainMenuGump() override { return nullptr; }
        } app;
        tw::ScopedService<ViewApp> installed(&app);
        CClientSock connection;
        g_pGameSocket = &connection;
        UpdateViewScreen();
        g_pGameSocket = nullptr;
    }

    // One step of the player, as the walk code plays it.
    void Step(int direction) {
        CPlayer* player = pPlayerObject;
        const int dx = DIR_DX[direction], dy = DIR_DY[direction];
        signed char corners[4];
        MapManager::GetLandCornerZ(player->locX + dx, player->locY + dy, corners);
        player->RemoveFromDrawList();
        player->locX = static_cast<short>(player->locX + dx);
        player->locY = static_cast<short>(player->locY + dy);
        player->z = corners[0];
        player->direction = static_cast<M_BYTE>(direction);
        MapManager::ShiftCenter(dx, dy, player->z);
        const int oldX = g_viewOffsetX, oldY = g_viewOffsetY;
        player->CalcDrawZ();
        const int sx = oldX - g_viewOffsetX, sy = oldY - g_viewOffsetY;
        if (std::abs(sx) < GraphicManager::getGameplayWindowPixelWidth() &&
            std::abs(sy) < GraphicManager::getGameplayWindowPixelHeight() / 2) {
            const int ringBefore = g_ringStart;
            thelightthingie::ScrollView(sx, sy);
            if (g_ringStart != ringBefore) ++ringTurns;
        } else
            InvalidateScreen();
        player->AddToDrawList();
    }

    // Steps that scrolled the picture by turning the ring.
    int ringTurns = 0;
};

class IncrementalRepaint : public RepaintCheck, public ::testing::WithParamInterface<RunCase> {};

TEST_P(IncrementalRepaint, EqualsAFullRepaintAfterEveryFrame) {
    const RunCase& c = GetParam();
    StartSampleWorld();
    UseBackBuffer(c.width, c.height, c.width, c.height, c.is565);
    ColoredLighting = c.coloured ? TRUE : FALSE;
    thelightthingie::ambientLevel = c.ambient;
    PlacePlayer(c.place.x, c.place.y);
    Paint();

    std::mt19937 rng(c.seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const int graphics[] = {sample::kCrate, sample::kBarrel, sample::kLamp,     sample::kBush,
                            sample::kTree,  sample::kFloor,  sample::kCampfire, 5000};
    const int hues[] = {0, 33, 1100, 2999, 5000};
    std::string history;
    for (int frame = 0; frame < 80; ++frame) {
        // A few changes a frame.
        for (int change = pick(4); change >= 0; --change) {
            const M_DWORD serial = tw::test::kItemSerial + static_cast<M_DWORD>(pick(10));
            CDynamicObj* object = CObjectManager::FindObject(serial);
            const int what = pick(10);
            if (what < 4) {  // placed or moved
                const int x = pPlayerObject->locX + pick(17) - 8;
                const int y = pPlayerObject->locY + pick(17) - 8;
                CObjectManager::HandleMove(serial, graphics[pick(8)], 0, 1 + pick(3), x, y,
                                           pick(3) * 5, 0, hues[pick(5)], 0);
                history += " place";
            } else if (what < 6 && object) {
                object->Release();
                history += " remove";
            } else if (what < 8 && object) {
                object->hue = static_cast<M_WORD>(hues[pick(5)]);
                object->Invalidate();
                history += " hue";
            } else if (what < 10) {
                Step(pick(8));
                history += " step";
            }
        }
        Paint();
        const Image16 incremental = PlayArea();
        const Image16 full = FullRepaint();
        int differ = 0, firstX = 0, firstY = 0;
        for (int y = 0; y < full.height; ++y)
            for (int x = 0; x < full.width; ++x)
                if (incremental.at(x, y) != full.at(x, y) && differ++ == 0) {
                    firstX = x;
                    firstY = y;
                }
        if (differ) {
            // Both pictures, for a look at what differs.
            const std::string name =
                tw::test::GoldenFailureDir() + "/incremental_" + std::to_string(c.seed);
            tw::test::WriteRgbPng(name + ".incremental.png", incremental.width, incremental.height,
                                  tw::test::ToRgb(incremental));
            tw::test::WriteRgbPng(name + ".full.png", full.width, full.height,
                                  tw::test::ToRgb(full));
        }
        ASSERT_EQ(differ, 0) << "frame " << frame << ", first at " << firstX << "," << firstY
                             << " after:" << history;
        history.clear();
    }
    EXPECT_GT(ringTurns, 0) << "no step scrolled the ring";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, IncrementalRepaint,
    ::testing::Values(RunCase{sample::kHillside, 1, 640, 480, true, false, 0},
                      RunCase{sample::kCrossroads, 2, 640, 480, false, false, 22},
                      RunCase{sample::kLakeShore, 3, 800, 600, true, true, 18},
                      RunCase{sample::kHillside, 4, 800, 600, false, false, 6}));

}  // namespace

namespace {

// Where the cells' items lie is kept from one repaint in many rectangles to
// the next while nothing is filed or taken out.  A tree filed in between
// (taller than anything else in its cell) must be drawn in every rectangle
// it meets, and once taken out, in none, also in the repaints after the one
// of the area that filing it marked.
TEST_F(RepaintCheck, RectanglesSeeWhatWasFiledOrTakenOutSinceTheLastRepaint) {
    StartSampleWorld();
    UseBackBuffer(640, 480, 640, 480, false);
    CPlayer* player = PlacePlayer(sample::kCrossroads.x, sample::kCrossroads.y);
    Paint();
    auto paintInPieces = [] {
        for (int y = 0; y < PlayAreaHeight(); y += 41)
            for (int x = 0; x < PlayAreaWidth(); x += 53) {
                const RECT r{x, y, x + 53, y + 41};
                DirtyRect(&r);
            }
        thelightthingie::PaintFrame();
    };
    paintInPieces();
    const Image16 before = PlayArea();
    CObjectManager::HandleMove(tw::test::kItemSerial, sample::kTree, 0, 1, player->locX + 2,
                               player->locY - 2, player->z, 0, 0, 0);
    Paint();
    paintInPieces();
    const Image16 withTree = PlayArea();
    EXPECT_NE(withTree.pixels, before.pixels);
    EXPECT_EQ(withTree.pixels, FullRepaint().pixels);
    CObjectManager::FindObject(tw::test::kItemSerial)->Release();
    Paint();
    paintInPieces();
    EXPECT_EQ(PlayArea().pixels, before.pixels);
}

// The frame's choice between its rectangles and one whole repaint looks
// where the items lie, and the repaint of an ordinary frame takes up what
// it found, only for the rectangles it looked at and only while nothing
// was filed since: a tree filed between the two, reaching up from below
// into rectangles its cell's items did not meet before, is drawn in every
// rectangle it meets all the same.
TEST_F(RepaintCheck, AnItemFiledBetweenTheChoiceAndTheRepaintIsDrawnWhereItReaches) {
    StartSampleWorld();
    UseBackBuffer(640, 480, 640, 480, false);
    CPlayer* player = PlacePlayer(sample::kCrossroads.x, sample::kCrossroads.y);
    Paint();
    const RECT corners[] = {{0, 0, 40, 40}, {600, 440, 640, 480}};
    DrawManager::ItemsWalkedAtMost(corners, 2, LONG_MAX);
    MarkAround();
    thelightthingie::PaintFrame();
    EXPECT_EQ(PlayArea().pixels, FullRepaint().pixels) << "what was found for other rectangles";

    MarkAround();
    RepaintWholeWhenCheaper();
    ASSERT_FALSE(DirtyList::fullRepaintPending);
    CObjectManager::HandleMove(tw::test::kItemSerial, sample::kTree, 0, 1, player->locX + 2,
                               player->locY + 2, player->z, 0, 0, 0);
    thelightthingie::PaintFrame();
    EXPECT_EQ(PlayArea().pixels, FullRepaint().pixels);
}

// Rectangles that overlap a stack of thousands of items would each walk
// the whole stack; the frame repaints the play area once instead, with the
// same picture.  Over an ordinary scene the same rectangles stay as they
// are, and the choice does not count the scene's items.
TEST_F(RepaintCheck, RectanglesOverAStackOfThousandsBecomeOneRepaintOfTheSamePicture) {
    StartSampleWorld();
    UseBackBuffer(640, 480, 640, 480, false);
    CPlayer* player = PlacePlayer(sample::kCrossroads.x, sample::kCrossroads.y);
    Paint();
    MarkAround();
    const int pieces = DirtyList::count;
    ASSERT_GT(pieces, 4);
    DrawManager::itemsCounted = 0;
    RepaintWholeWhenCheaper();
    EXPECT_EQ(DirtyList::count, pieces) << "an ordinary scene was repainted whole";
    // Nor was it counted item by item, the rectangles' or the screen's:
    // the choice costs the cells the rectangles meet.
    EXPECT_EQ(DrawManager::itemsCounted, 0);
    Paint();

    for (M_DWORD i = 0; i < 3000; ++i)
        CObjectManager::HandleMove(tw::test::kItemSerial + i, sample::kBarrel, 0, 1, player->locX,
                                   player->locY, player->z, 0, 0, 0);
    Paint();
    MarkAround();
    RepaintWholeWhenCheaper();
    EXPECT_GT(DrawManager::itemsCounted, 3000);
    EXPECT_TRUE(DirtyList::fullRepaintPending);
    EXPECT_EQ(DirtyList::count, 1);
    Paint();
    EXPECT_EQ(PlayArea().pixels, FullRepaint().pixels);

    // The client's frame makes the choice: its repaint walks the stack
    // once, not once for each rectangle over it.
    const long skipped = DrawManager::coveredObjectsSkipped;
    InvalidateScreen();
    ViewFrame();
    const long wholeOnce = DrawManager::coveredObjectsSkipped - skipped;
    ASSERT_GT(wholeOnce, 1000);
    MarkAround();
    ViewFrame();
    EXPECT_LE(DrawManager::coveredObjectsSkipped - skipped - wholeOnce, wholeOnce);
    EXPECT_EQ(PlayArea().pixels, FullRepaint().pixels);
}

// A stack of twins, the same art at the same place: each under the one
// above is found covered as soon as it is met, without its art's runs
// being gathered, so that a repaint of a stack of a thousand gathers what
// one of ten does.
TEST_F(RepaintCheck, ATwinUnderTheSameArtIsFoundCoveredWithoutItsRuns) {
    StartSampleWorld();
    UseBackBuffer(640, 480, 640, 480, false);
    CPlayer* player = PlacePlayer(sample::kCrossroads.x, sample::kCrossroads.y);
    auto gathered = [&](int twins) {
        for (int i = 0; i < twins; ++i)
            CObjectManager::HandleMove(tw::test::kItemSerial + static_cast<M_DWORD>(i),
                                       sample::kBarrel, 0, 1, player->locX + 1, player->locY + 1,
                                       player->z, 0, 0, 0);
        Paint();
        const long before = DrawManager::coverRunsGathered;
        InvalidateScreen();
        Paint();
        const long runs = DrawManager::coverRunsGathered - before;
        for (int i = 0; i < twins; ++i)
            CObjectManager::FindObject(tw::test::kItemSerial + static_cast<M_DWORD>(i))->Release();
        Paint();
        return runs;
    };
    const long few = gathered(10), many = gathered(1000);
    EXPECT_GT(few, 0);
    EXPECT_EQ(many, few);
}

}  // namespace

namespace {

// A pile of thousands of items on one cell in view costs the frames whose
// rectangles or picks meet it, and no other.  A still frame gathers, lays
// out and visits nothing; a rectangle or a pick away from the pile visits
// none of its cell's items; an item filed elsewhere, or a step of the
// player that moves the ring, has only the cells it changed gathered again
// (the step lays the cells out once); an item more on the pile has its
// cell gathered once for the frame, not for each rectangle.  Every picture
// equals a full repaint.
TEST_F(RepaintCheck, APileCostsOnlyTheRectanglesAndPicksThatMeetIt) {
    StartSampleWorld();
    UseBackBuffer(640, 480, 640, 480, false);
    CPlayer* player = PlacePlayer(sample::kCrossroads.x, sample::kCrossroads.y);
    constexpr int kBarrels = 3000;
    const int pileX = player->locX + 3, pileY = player->locY + 3;
    auto serial = [](int i) { return tw::test::kItemSerial + static_cast<M_DWORD>(i); };
    for (int i = 0; i < kBarrels; ++i)
        CObjectManager::HandleMove(serial(i), sample::kBarrel, 0, 1, pileX, pileY, player->z, 0, 0,
                                   0);
    Paint();
    CDrawItem* picked = nullptr;
    auto pick = [&](int x, int y) { picked = DrawManager::GetItemAtScreenPoint(x, y, TRUE); };
    // The middle of the pile's barrels, on the play area as it stands.
    auto pickOnThePile = [&] {
        const RECT& r = CObjectManager::FindObject(serial(0))->rect;
        pick((r.left + r.right) / 2 - g_viewOffsetX, (r.top + r.bottom) / 2 - g_viewOffsetY);
    };
    auto corner = [](int x, int y) {
        const RECT r{x, y, x + 40, y + 40};
        DirtyRect(&r);
    };
    enum Visits { kNone, kNotThePile, kThePile };
    const struct {
        const char* what;
        std::function<void()> frame;
        bool gathersThePile;  // else fewer items than the pile's
        int layouts;
        Visits visits;
    } frames[] = {
        {"a still frame", [&] { Paint(); }, false, 0, kNone},
        {"a rectangle in a corner",
         [&] {
             corner(0, 0);
             Paint();
         },
         false, 0, kNotThePile},
        {"rectangles in two corners",
         [&] {
             corner(0, 0);
             corner(600, 440);
             Paint();
         },
         false, 0, kNotThePile},
        {"a pick in a corner", [&] { pick(10, 10); }, false, 0, kNotThePile},
        {"a pick on the pile", pickOnThePile, false, 0, kThePile},
        {"a crate filed by the player",
         [&] {
             CObjectManager::HandleMove(serial(kBarrels), sample::kCrate, 0, 1, player->locX - 2,
                                        player->locY - 2, player->z, 0, 0, 0);
             Paint();
         },
         false, 0, kNotThePile},
        {"a step that moves the ring",
         [&] {
             Step(6);
             Paint();
         },
         false, 1, kNotThePile},
        {"a barrel more on the pile, rectangles round the player",
         [&] {
             CObjectManager::HandleMove(serial(kBarrels + 1), sample::kBarrel, 0, 1, pileX, pileY,
                                        player->z, 0, 0, 0);
             MarkAround();
             Paint();
         },
         true, 0, kThePile},
    };
    for (const auto& f : frames) {
        const long gathered = DrawManager::itemsGathered, visited = DrawManager::cellItemsVisited;
        const long layouts = DrawManager::cellIndexLayouts;
        f.frame();
        const long g = DrawManager::itemsGathered - gathered;
        const long v = DrawManager::cellItemsVisited - visited;
        if (f.gathersThePile) {
            EXPECT_GT(g, kBarrels) << f.what;
            EXPECT_LT(g, 2 * kBarrels) << f.what << ": gathered for each rectangle";
        } else {
            EXPECT_LT(g, kBarrels) << f.what;
        }
        EXPECT_EQ(DrawManager::cellIndexLayouts - layouts, f.layouts) << f.what;
        switch (f.visits) {
            case kNone:
                EXPECT_EQ(v, 0) << f.what;
                break;
            case kNotThePile:
                EXPECT_GT(v, 0) << f.what;
                EXPECT_LT(v, kBarrels) << f.what;
                break;
            case kThePile:
                EXPECT_GT(v, kBarrels) << f.what;
                break;
        }
        EXPECT_EQ(PlayArea().pixels, FullRepaint().pixels) << f.what;
    }
    // The pick finds the pile's top barrel.
    pickOnThePile();
    EXPECT_EQ(picked, CObjectManager::FindObject(serial(kBarrels + 1)));
}

}  // namespace
