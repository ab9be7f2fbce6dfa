// The gump base class: links, pages, hit tests, coordinates, raising,
// moving, closing a tree and forgetting a closed gump.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GumpTestSupport.h"
#include "gumps/GumpManager.h"
#include "gumps/MinimizedPositions.h"
#include "gumps/MouseManager.h"
#include "world/Obj.h"

namespace {

using tw::test::ClosedGumps;
using tw::test::TestGump;

class CGumpTest : public tw::test::GumpTest {};

// The parent spans (100,100) to (180,180) and the child sits at parent offset (10,10) with size
// 20x20, so it covers (110,110) to (130,130). The probe at (115,115) lies inside both, and the
// search returns whichever of the two it accepts.
TEST_F(CGumpTest, ChildHitSearchFollowsPagesButtonsVisibilityAndExclusion) {
    struct Case {
        const char* what;
        int parentPage;
        int childPage;
        bool childVisible;
        bool childIsMinimizedButton;
        bool parentMinimized;
        bool excludeChild;
        bool childHit;
    } const cases[] = {
        {"a child on page 0 shows on every page", 3, 0, true, false, false, false, true},
        {"a child of the page shown", 2, 2, true, false, false, false, true},
        {"a child of another page is never hit", 1, 2, true, false, false, false, false},
        {"pages compare as 8-bit values", 1, 257 & 0xFF, true, false, false, false, true},
        {"an invisible child", 0, 0, false, false, false, false, false},
        {"the excluded child", 0, 0, true, false, false, true, false},
        {"a minimized-state button of a normal parent", 0, 0, true, true, false, false, false},
        {"a minimized-state button of a minimized parent", 0, 0, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        // Each case builds a fresh pair of gumps, so one case's page, visibility or minimized
        // flags never reach the next.
        TestGump* parent = Open(100, 100, 80, 80);
        parent->Fill(0x1111);
        parent->page = static_cast<M_BYTE>(c.parentPage);
        parent->minimized = c.parentMinimized;
        // A minimized parent gets the same 80x80 size, so the probe still falls inside it in the
        // minimized cases.
        parent->minimizedWidth = parent->minimizedHeight = 80;
        TestGump* child = Open(10, 10, 20, 20, parent);
        child->Fill(0x2222);
        // In the 8-bit case, 257 & 0xFF is 1, so the child's page equals the parent's page 1 after
        // the M_BYTE cast.
        child->page = static_cast<M_BYTE>(c.childPage);
        child->visible = c.childVisible;
        child->button = c.childIsMinimizedButton;
        child->forMinimized = c.childIsMinimizedButton;
        // The third argument names a gump the search must skip; with the child excluded, the
        // parent is the expected hit.
        CGump* found = CGumpManager::GetGumpAt(115, 115, c.excludeChild ? child : nullptr, 0);
        EXPECT_EQ(found, c.childHit ? static_cast<CGump*>(child) : parent) << c.what;
        // Deleting the parent closes its child as well, leaving the list empty before the next
        // case.
        delete parent;
    }
}

TEST_F(CGumpTest, HitTestUsesTheFramePitchAndItsBlockAndRefusesOutsidePoints) {
    TestGump* g = Open(0, 0, 5, 4);  // pitch 8
    // Only the two pixels written below are non-zero; every other pixel stays 0, which the hit
    // test treats as transparent. That is why (3,0) misses.
    M_WORD* pixels = g->NewFrameBlock(0, 5, 4);
    ASSERT_NE(pixels, nullptr);
    // Pixels are addressed as row * pitch + column, so gump point (0,1) maps to index 8.
    pixels[1 * 8 + 0] = 0x7FFF;  // row 1, column 0
    pixels[0 * 8 + 4] = 0x7FFF;  // row 0, column 4
    struct {
        int x, y;
        BOOL hit;
    } const cases[] = {
        {0, 1, TRUE},  {4, 0, TRUE},  {3, 0, FALSE},  // 3 would be row 1 col 0 at pitch 5
        {5, 0, FALSE}, {0, 4, FALSE}, {-1, 1, FALSE}, {0, -1, FALSE},
    };
    // x = 5 and y = 4 equal the width and height, so they count as outside, as do negative
    // coordinates.
    for (const auto& c : cases) EXPECT_EQ(g->HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;

    // Without the pixel test, only the bounds decide: (3,3) is a transparent pixel but still hits,
    // and x = 5 stays outside.
    g->pixelHitTest = FALSE;  // every point inside hits, transparent or not
    EXPECT_TRUE(g->HitTest(3, 3));
    EXPECT_FALSE(g->HitTest(5, 3));

    g->pixelHitTest = TRUE;
    // Only frame 0 has a block, so frame 3 has no pixels and every point misses.
    g->currentFrame = 3;  // past the frame table
    EXPECT_FALSE(g->HitTest(0, 1));
    TestGump* bare = Open(0, 0, 10, 10);  // a frame without a block
    EXPECT_FALSE(bare->HitTest(1, 1));
    // A block smaller than the gump: points beyond it miss.
    TestGump* small = Open(0, 0, 10, 10);
    // A 4x4 block still uses pitch 8, so 8 * 4 pixels cover all four rows, padding included.
    std::fill_n(small->NewFrameBlock(0, 4, 4), 8 * 4, 0x0101);
    EXPECT_TRUE(small->HitTest(3, 3));
    // x = 6 is inside the 10-wide gump but past the block's 4 columns.
    EXPECT_FALSE(small->HitTest(6, 3));
    // A block of the gump's rows 5 to 8: the points above and below it miss,
    // its own pixels are hit where they stand.
    small->frameTop = 5;
    EXPECT_FALSE(small->HitTest(1, 1));
    EXPECT_TRUE(small->HitTest(1, 5));
    EXPECT_TRUE(small->HitTest(3, 8));
    EXPECT_FALSE(small->HitTest(1, 9));
    // Block row 1, column 2 is gump point (2,6); clearing it makes that point transparent.
    small->FramePixels(0)[8 * 1 + 2] = 0;
    EXPECT_FALSE(small->HitTest(2, 6));
}

TEST_F(CGumpTest, TooltipIdDefaultsToTheArtId) {
    TestGump* g = Open(0, 0, 10, 10);
    g->artId = 2050;
    // While tooltipId is unset, the art id is returned.
    EXPECT_EQ(g->GetTooltipId(0, 0), 2050);
    g->tooltipId = 5005;
    EXPECT_EQ(g->GetTooltipId(0, 0), 5005);
}

TEST_F(CGumpTest, CoordinatesAddTheChainAndTheGameAreaOnce) {
    g_viewX = 7;
    g_viewY = 9;
    TestGump* top = Open(100, 50, 200, 200);
    TestGump* mid = Open(10, 20, 100, 100, top);
    TestGump* leaf = Open(1, 2, 10, 10, mid);
    int x = 3, y = 4;
    // Without game-area gumps, the offsets of the chain add up: x 3+1+10+100 = 114, y 4+2+20+50 =
    // 76.
    CGump::GumpToScreenCoords(leaf, &x, &y);
    EXPECT_EQ(x, 114);
    EXPECT_EQ(y, 76);
    // Two gumps in the chain are in the game area, yet the view offset (7,9) is added once: 114+7
    // = 121 and 76+9 = 85.
    top->gameArea = mid->gameArea = TRUE;
    x = 3, y = 4;
    CGump::GumpToScreenCoords(leaf, &x, &y);
    EXPECT_EQ(x, 121);
    EXPECT_EQ(y, 85);
    // Screen-to-gump subtracts the same amounts, so the round trip gives back (3,4).
    CGump::ScreenToGumpCoords(leaf, &x, &y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    // A null gump leaves the coordinates unchanged.
    CGump::GumpToScreenCoords(nullptr, &x, &y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
}

TEST_F(CGumpTest, LinkingTwiceIsRefusedAndKeepsTheList) {
    TestGump* a = Open(0, 0, 10, 10);
    TestGump* b = Open(0, 0, 10, 10);
    // a is already linked at top level, so linking it again is refused.
    EXPECT_FALSE(a->PutInGump(nullptr));
    // b is the head here, so it tries to become a's child; it is already linked, so this is
    // refused too.
    EXPECT_FALSE(b->PutInGump(b == g_gumpList ? a : nullptr));
    EXPECT_EQ(g_gumpList, b);
    EXPECT_EQ(b->next, a);
    EXPECT_EQ(CGumpManager::tail, a);
    EXPECT_NE(ReportLog().find("is already linked"), std::string::npos);
}

TEST_F(CGumpTest, RaisingMovesTheGumpItsSpeechAndItsBill) {
    TestGump* bill = Open(0, 0, 10, 10, nullptr, "bill");
    TestGump* back = Open(0, 0, 10, 10, nullptr, "back");
    TestGump* speech = Open(0, 0, 10, 10, nullptr, "speech");
    speech->bark = TRUE;
    speech->ownerGump.set(back);
    TestGump* front = Open(0, 0, 10, 10, nullptr, "front");
    back->shop = TRUE;
    back->bill = bill;
    auto order = [] {
        std::string names;
        for (CGump* g = g_gumpList; g; g = g->next) names += std::string(g->name) + " ";
        return names;
    };
    // Each Open puts the new gump at the head, so the list runs in reverse order of opening.
    ASSERT_EQ(order(), "front speech back bill ");
    // Raising back also lifts its speech (a bark owned by back) and its bill. The bill ends at the
    // head, with the speech and then back behind it, and front becomes the tail.
    CGump::BringToFront(back, 1);
    EXPECT_EQ(order(), "bill speech back front ");
    EXPECT_EQ(CGumpManager::tail, front);
    // The new head must have no prev link, or walking backward from it would run on into stale
    // gumps.
    EXPECT_EQ(g_gumpList->prev, nullptr);

    // At the head already: only the bill is raised.
    CGump::BringToFront(bill, 1);
    EXPECT_EQ(order(), "bill speech back front ");
    // Once the group is in front, raising any member of it keeps this order.
    CGump::BringToFront(speech, 1);
    CGump::BringToFront(back, 1);
    EXPECT_EQ(order(), "bill speech back front ");

    // The character-creation gump and a pinned gump stay where they are.
    front->charCreation = TRUE;
    // front is now a character-creation gump and is not moved, so bill stays at the head.
    CGump::BringToFront(front, 1);
    EXPECT_EQ(g_gumpList, bill);
}

// Raising any part of the window that holds the keys (the window, a panel
// the field lies in, a scroll bar beside it, the field itself) leaves them
// where they are, and so does another window closing; raising another
// window with flag 0 ends the typing, and with flag 1 leaves it alone.
TEST_F(CGumpTest, RaisingEndsTheInputOnlyOfAnotherWindow) {
    TestGump* window = Open(0, 0, 50, 50);
    TestGump* panel = Open(0, 0, 40, 40, window);
    TestGump* field = Open(0, 0, 10, 10, panel);
    // The bar is a child of the field, so it lies deepest in the window's tree.
    TestGump* bar = Open(30, 0, 10, 40, field);
    TestGump* other = Open(0, 0, 10, 10);
    // The field takes the keys, and g_focusGump records it.
    CGumpManager::SetActiveGump(field);
    const std::vector<std::pair<const char*, CGump*>> parts = {
        {"the window", window}, {"the panel", panel}, {"the field", field}, {"the bar", bar}};
    for (const auto& [name, part] : parts) {
        CGump::BringToFront(part, 0);
        EXPECT_EQ(g_focusGump, field) << name;
    }
    // Because the focus never left the field, its Deactivate was never called.
    EXPECT_EQ(field->deactivations, 0);
    CGump::BringToFront(other, 1);
    EXPECT_EQ(g_focusGump, field);
    // Another window closing leaves them too.
    delete Open(0, 0, 10, 10);
    EXPECT_EQ(g_focusGump, field);
    CGump::BringToFront(other, 0);
    // Raising an unrelated window with flag 0 clears the focus and calls the field's Deactivate
    // exactly once.
    EXPECT_EQ(g_focusGump, nullptr);
    EXPECT_EQ(field->deactivations, 1);
}

// A field the player cannot see takes no keys: hidden, on a page its window
// turned away from, or in a minimized window, it gives them up at the next
// key, which goes to the speech line.
TEST_F(CGumpTest, AFieldThePlayerCannotSeeGivesUpTheKeys) {
    TestGump* window = Open(0, 0, 50, 50);
    TestGump* panel = Open(0, 0, 40, 40, window);
    TestGump* field = Open(0, 0, 10, 10, panel);
    // The panel (a list of fields) stands on the window's second page.
    panel->page = 2;
    window->page = 2;
    const std::vector<std::pair<const char*, std::function<void(bool)>>> hidings = {
        {"the window hidden", [&](bool hide) { window->visible = hide ? FALSE : TRUE; }},
        {"the panel hidden", [&](bool hide) { panel->visible = hide ? FALSE : TRUE; }},
        {"another page", [&](bool hide) { window->page = hide ? 1 : 2; }},
        {"the window minimized", [&](bool hide) { window->minimized = hide ? TRUE : FALSE; }},
    };
    for (const auto& [name, hide] : hidings) {
        SCOPED_TRACE(name);
        // The previous case cleared the focus, so it is set again for each hiding.
        CGumpManager::SetActiveGump(field);
        // TypeKey returns true when a field takes the key, and the field's HandleKey records it.
        ASSERT_TRUE(CGumpManager::TypeKey('a'));
        ASSERT_EQ(field->keys.back(), 'a');
        hide(true);
        // Once the field cannot be seen, the key is not delivered: TypeKey returns false, the
        // focus is dropped, and the field's last key stays 'a'.
        EXPECT_FALSE(CGumpManager::TypeKey('b'));
        EXPECT_EQ(g_focusGump, nullptr);
        EXPECT_EQ(field->keys.back(), 'a');
        // Undoing the hiding restores the field for the next case.
        hide(false);
    }
}

struct MoveCase {
    int screenW, screenH;
    int x, y, w, h;
    int dx, dy;
    int endX, endY;
};

class MoveByTest : public tw::test::GumpTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveByTest, ClampsToTheRealScreen) {
    const MoveCase& c = GetParam();
    // Each case sets its own screen size, and the clamp is measured against it.
    UseScreen(c.screenW, c.screenH);
    TestGump* g = Open(c.x, c.y, c.w, c.h);
    RECT rect{0, 0, 0, 0};
    // The rectangle starts empty, and the move widens it to the area that must be redrawn.
    g->MoveBy(c.dx, c.dy, TRUE, rect, TRUE);
    EXPECT_EQ(g->x, c.endX);
    EXPECT_EQ(g->y, c.endY);
    // The rectangle covers the old and the new place, on the screen only.
    EXPECT_EQ(rect.left, std::max(0, std::min(c.x, c.endX)));
    EXPECT_EQ(rect.top, std::max(0, std::min(c.y, c.endY)));
    // For example, a 30-pixel gump moved 500 left from x = 100 stops at 0, giving left 0 and right
    // min(640, 100+30) = 130.
    EXPECT_EQ(rect.right, std::min(c.screenW, std::max(c.x, c.endX) + c.w));
    EXPECT_EQ(rect.bottom, std::min(c.screenH, std::max(c.y, c.endY) + c.h));
}

INSTANTIATE_TEST_SUITE_P(Clamps, MoveByTest,
                         ::testing::Values(
                             // A 30-pixel gump keeps all 30 pixels on screen; a 300-pixel one 50.
                             MoveCase{640, 480, 100, 100, 30, 30, -500, 0, 0, 100},
                             MoveCase{640, 480, 100, 100, 30, 30, 900, 900, 610, 450},
                             MoveCase{640, 480, 100, 100, 300, 300, -500, -500, -250, -250},
                             MoveCase{640, 480, 100, 100, 300, 300, 900, 900, 590, 430},
                             MoveCase{800, 600, 100, 100, 300, 300, 900, 900, 750, 550},
                             MoveCase{800, 600, 100, 100, 40, 20, 10, -5, 110, 95}));

// A test of how a move carries the children and the speech, and how the rectangle grows.
TEST_F(CGumpTest, MovingCarriesChildrenAndOwnSpeechAndGrowsTheRectangle) {
    TestGump* g = Open(100, 100, 50, 50);
    TestGump* child = Open(60, 0, 20, 20, g);  // sticks out to the right
    TestGump* speech = Open(100, 80, 40, 10);
    speech->bark = TRUE;
    speech->ownerGump.set(g);
    RECT rect{0, 0, 0, 0};
    // Speech owned by g moves with it, from (100,80) to (120,90). The rectangle covers the old and
    // new places of g, the child and the speech.
    g->MoveBy(20, 10, TRUE, rect, TRUE);
    EXPECT_EQ(child->x, 60) << "children stay put relative to the parent";
    EXPECT_EQ(speech->x, 120);
    EXPECT_EQ(speech->y, 90);
    // Left 100 is g's old left edge, top 80 is the speech's old top, and bottom 160 is g's new
    // bottom (110+50).
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.top, 80);
    EXPECT_EQ(rect.right, 200);  // the child's new right edge
    EXPECT_EQ(rect.bottom, 160);
}

TEST_F(CGumpTest, ClosingATreeClosesDeepestFirstAndLeavesNothingLinked) {
    TestGump* root = Open(0, 0, 100, 100, nullptr, "root");
    TestGump* a = Open(0, 0, 10, 10, root, "a");
    Open(0, 0, 5, 5, a, "a1");
    Open(0, 0, 5, 5, a, "a2");
    TestGump* b = Open(0, 0, 10, 10, root, "b");
    Open(0, 0, 5, 5, b, "b1");
    // A child that closes its next sibling while it closes.
    TestGump* c = Open(0, 0, 10, 10, root, "c");
    // b is captured by value, so c's close deletes b before the base reaches it. b must then be
    // dropped from root's children, or it would close twice.
    c->onClose = [b] { delete b; };
    delete root;
    // Children close front to back (c, b, a), each after its own children.
    EXPECT_EQ(ClosedGumps(), (std::vector<std::string>{"root", "c", "b", "b1", "a", "a2", "a1"}));
    EXPECT_EQ(g_gumpList, nullptr);
    EXPECT_EQ(CGumpManager::tail, nullptr);
}

TEST_F(CGumpTest, ClosingForgetsTheGumpEverywhereItIsKept) {
    TestGump* g = Open(0, 0, 10, 10);
    TestGump* waiting = Open(0, 0, 10, 10);
    // A gump waiting on g holds it through ownerGump, which must be cleared when g closes.
    waiting->ownerGump.set(g);
    auto* bag = new CContainerObj(0x40000001, 0x0E75, 0, TRUE);
    g->owner = bag;
    bag->gump = g;
    bag->containerGump = g;
    g_focusGump = g;
    CGump** slots[] = {&CGumpManager::mouseonGump,
                       &CGumpManager::modalGump,
                       &CGumpManager::helpTextGump,
                       &CGumpManager::pWaitingGump,
                       &CGumpManager::configGump,
                       &CGumpManager::radarGump,
                       &CGumpManager::skillGump,
                       &CGumpManager::fightingGump,
                       &CGumpManager::arrowGump,
                       &CGumpManager::pChatGump,
                       &CGumpManager::pGMChatGump,
                       &CGumpManager::pHTMLGump,
                       &CGumpManager::pMailGump,
                       &CGumpManager::pMailReadGump,
                       &CGumpManager::pMailComposeGump,
                       &CGumpManager::pMailChooserGump,
                       &CGumpManager::pMailAddressBookGump,
                       &CGumpManager::wornContainerGump,
                       &CGumpManager::toolTipGump,
                       &CGumpManager::toolTipCandidate};
    // Every manager slot points at g, so each one must be cleared by the close.
    for (CGump** slot : slots) *slot = g;
    MouseManager::SetCapture(g);
    ASSERT_EQ(MouseManager::GetCapture(), g);
    CGumpManager::highlightedPaperdoll = g;
    int slotX = 0, slotY = 0;
    // The icon position is taken here and held by g; closing g must give it back.
    ASSERT_TRUE(AllocMinimizedPosition(&slotX, &slotY));
    g->iconSlotX = slotX;
    g->iconSlotY = slotY;
    g->iconSlotHeld = TRUE;
    delete g;
    for (CGump** slot : slots) EXPECT_EQ(*slot, nullptr);
    EXPECT_EQ(MouseManager::GetCapture(), nullptr);
    EXPECT_EQ(CGumpManager::highlightedPaperdoll, nullptr);
    EXPECT_EQ(g_focusGump, nullptr);
    EXPECT_EQ(waiting->ownerGump.get(), nullptr);
    EXPECT_EQ(bag->gump, nullptr);
    EXPECT_EQ(bag->containerGump, nullptr);
    // Its icon place is free again.
    int x = 0, y = 0;
    // The next allocation returns the same position, which shows that g's close freed it.
    ASSERT_TRUE(AllocMinimizedPosition(&x, &y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(slotX, slotY));
}

TEST(GumpRectTest, IntersectionAndRowCopies) {
    const RECT a{10, 10, 50, 50};
    // Right and bottom edges are exclusive: x = 49 overlaps a, while a rectangle starting at x =
    // 50 only touches it.
    EXPECT_TRUE(RectsIntersect(a, RECT{49, 49, 60, 60}));
    EXPECT_FALSE(RectsIntersect(a, RECT{50, 10, 60, 50}));
    RECT out;
    // The result is the overlap of the two: left and bottom from a, top and right from the second
    // rectangle.
    IntersectRect(a, RECT{0, 20, 30, 100}, &out);
    EXPECT_EQ(out.left, 10);
    EXPECT_EQ(out.top, 20);
    EXPECT_EQ(out.right, 30);
    EXPECT_EQ(out.bottom, 50);

    // Seven rows (not a multiple of four), pixel 0 left alone.
    std::vector<M_WORD> source(7 * 4), destination(7 * 6, 0x5555);
    // Every third source pixel is 0, and zero pixels must leave the destination's 0x5555 in place.
    for (size_t i = 0; i < source.size(); ++i) source[i] = i % 3 ? static_cast<M_WORD>(i) : 0;
    // Seven rows of 3 pixels each, with destination pitch 6 and source pitch 4. Columns 3 to 5 of
    // each destination row are never written.
    CopyPixelRows(7, 3, destination.data(), source.data(), 6, 4);
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 6; ++col) {
            const M_WORD s = col < 3 ? source[row * 4 + col] : 0;
            EXPECT_EQ(destination[row * 6 + col], s ? s : 0x5555) << row << "," << col;
        }
}

TEST(GumpRectTest, EveryBuildOfTheTransparentRowCopyWritesTheSamePixels) {
    GumpRowCopy builds[3];
    // TransparentRowCopies fills builds with up to three implementations and returns how many it
    // filled; each is checked against the same expected pixels.
    const int n = TransparentRowCopies(builds);
    ASSERT_GE(n, 1);
    constexpr int kLongest = 647;
    std::vector<M_WORD> source(kLongest);
    for (int i = 0; i < kLongest; ++i)
        source[i] = i % 4 == 1 ? 0 : static_cast<M_WORD>(i * 0x9E37u + 1);
    for (int b = 0; b < n; ++b)
        for (int count : {0, 1, 7, 31, 32, 33, 63, 64, 65, 640, kLongest})
            for (int shift : {0, 1}) {
                // The destination has a sentinel pixel on each side, and shift moves its start by
                // one pixel. A write before the start or past count shows up as a changed 0x1234.
                std::vector<M_WORD> dst(kLongest + 3, 0x1234);
                builds[b](dst.data() + 1 + shift, source.data(), count);
                for (int i = 0; i < kLongest + 3; ++i) {
                    const int k = i - 1 - shift;
                    const M_WORD want = k >= 0 && k < count && source[k] ? source[k] : 0x1234;
                    ASSERT_EQ(dst[i], want) << "build " << b << " count " << count << " shift "
                                            << shift << " pixel " << i;
                }
            }
}

}  // namespace
