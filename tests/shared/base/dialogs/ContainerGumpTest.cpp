// The container gump over the sample world's backpack: the click rule on a
// clock the test moves (look, use, pick-up by holding or by moving), where a
// dropped item lands and when it goes onto a stack or into a sub-container,
// what is drawn (the hover hue, stacks drawn twice, items left out, 5-6-5
// pictures) and the window's life (contents forgotten or kept, the worn
// container, the deleted container, missing art).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ContainerGumpFixture.h"
#include "DialogTestSupport.h"
#include "config/Config.h"
#include "dialogs/ContainerGump.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "net/WorldMessageState.h"
#include "resources/HueManager.h"
#include "resources/SpanHandlers.h"
#include "support/ServerMessage.h"
#include "view/DragGump.h"
#include "world/ObjectGumps.h"
#include "world/ObjectManager.h"

namespace {

namespace items = tw::datafiles::dialogs;
using tw::test::Bytes;
using tw::test::kBackpackSerial;
using tw::test::kPlayerSerial;

class ContainerGumpTest : public tw::test::ContainerGumpFixture {};

// ---- The click rule -----------------------------------------------------------------

// Each script presses and releases on the bottle, moves the pointer and the
// clock, and runs frames; the messages sent say what the gump did.
TEST_F(ContainerGumpTest, ClicksFollowTheDoubleClickTime) {
    struct Step {
        char what;  // p press, r release, m move by (dx, dy), t advance ms, f frame
        int a, b;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> sent;
    } cases[] = {
        {"a click waits out the double-click time, then looks",
         {{'p', 0, 0}, {'r', 0, 0}, {'t', 250, 0}, {'f', 0, 0}},
         {}},
        {"one look once it has passed",
         {{'p', 0, 0}, {'r', 0, 0}, {'t', 251, 0}, {'f', 0, 0}, {'f', 0, 0}},
         {0x09}},
        {"a second press in time uses and never looks",
         {{'p', 0, 0},
          {'r', 0, 0},
          {'t', 200, 0},
          {'f', 0, 0},
          {'p', 0, 0},
          {'r', 0, 0},
          {'t', 400, 0},
          {'f', 0, 0}},
         {0x06}},
        {"holding still picks up", {{'p', 0, 0}, {'t', 251, 0}, {'f', 0, 0}}, {0x07}},
        {"a move of 4 pixels does not pick up",
         {{'p', 0, 0}, {'m', 4, 4}, {'f', 0, 0}, {'r', 4, 4}},
         {}},
        {"a move of 5 on one axis does", {{'p', 0, 0}, {'m', 0, 5}, {'f', 0, 0}}, {0x07}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDynamicObj* bottle = Put(kBottle, items::kBottle, 1, 80, 90);
        CContainerGump* gump = Open();
        int sx = 0, sy = 0;
        OnItem(gump, bottle, &sx, &sy);
        int mx = sx, my = sy;
        MoveTo(mx, my);
        Frame();
        for (const Step& s : c.steps) {
            switch (s.what) {
                case 'p':
                    Press(mx, my);
                    break;
                case 'r':
                    Release(mx, my);
                    break;
                case 'm':
                    mx = sx + s.a;
                    my = sy + s.b;
                    MoveTo(mx, my);
                    break;
                case 't':
                    Advance(s.a);
                    break;
                case 'f':
                    Frame();
                    break;
            }
        }
        EXPECT_EQ(Ids(Sent()), c.sent);
        delete CObjectManager::dragGump;
        CObjectManager::holdingItem = FALSE;
        delete gump;
        if (CDynamicObj* left = CObjectManager::FindObject(kBottle)) left->Release();
    }
}

// A drag that takes nothing ends with its release, which clicks nothing:
// the player is dead, or the stack first asks how many.  Each is a drag by
// 5 pixels and one by holding still.
TEST_F(ContainerGumpTest, ADragThatTakesNothingEndsWithoutALook) {
    struct Case {
        const char* name;
        bool dead, stack;
    } const cases[] = {
        {"a dead player", true, false},
        {"a stack that asks how many", false, true},
    };
    for (const Case& c : cases) {
        for (const bool byMoving : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (byMoving ? ", moved" : ", held still"));
            CDynamicObj* item = c.stack ? Put(kGems, items::kGems, 12, 80, 90)
                                        : Put(kBottle, items::kBottle, 1, 80, 90);
            CContainerGump* gump = Open();
            const int gumpX = gump->x;
            player->dead = c.dead ? TRUE : FALSE;
            int sx = 0, sy = 0;
            OnItem(gump, item, &sx, &sy);
            MoveTo(sx, sy);
            Frame();
            Press(sx, sy);
            PickUpAndLetGo(sx, sy, byMoving);
            EXPECT_EQ(Ids(Sent()), std::vector<int>{});
            EXPECT_EQ(gump->x, gumpX) << "the window does not move under an item";
            player->dead = FALSE;
            delete CObjectManager::dragGump;
            CObjectManager::holdingItem = FALSE;
            for (CGump* g = g_gumpList; g;) {
                CGump* next = g->next;
                if (g->IsStackGump()) delete g;
                g = next;
            }
            delete gump;
            if (CDynamicObj* left = CObjectManager::FindObject(item->GetSerial())) left->Release();
        }
    }

    // Moving the window is a drag as well: the bottle the pointer comes to
    // rest on after a quick one is not looked at.
    CDynamicObj* bottle = Put(kBottle, items::kBottle, 1, 80, 90);
    CContainerGump* gump = Open();
    int gx = -1, gy = 140;
    for (int x = 150; x < 180 && gx < 0; ++x)
        if (gump->HitTest(x, gy) && !gump->GetChildObjectAt(x, gy)) gx = x;
    ASSERT_GE(gx, 0) << "an empty place of the window";
    int sx = 0, sy = 0, bx = 0, by = 0;
    ScreenPoint(gump, gx, gy, &sx, &sy);
    const int x0 = gump->x;
    MoveTo(sx, sy);
    Frame();
    Press(sx, sy);
    MoveTo(sx + 20, sy);
    Frame();
    Release(sx + 20, sy);
    EXPECT_EQ(gump->x, x0 + 20) << "the window moved";
    OnItem(gump, bottle, &bx, &by);
    MoveTo(bx, by);
    Frame();
    Advance(300);
    Frame();
    EXPECT_EQ(Ids(Sent()), std::vector<int>{});
}

// ---- Dropping -----------------------------------------------------------------------

TEST_F(ContainerGumpTest, ADroppedItemStaysInsideTheItemArea) {
    // The item area of art 60 is (44, 65) to (186, 159).
    const RECT area{44, 65, 186, 159};
    struct Case {
        int px, py, w, h, x, y;
    } cases[] = {
        {100, 100, 20, 10, 90, 95},    // centred on the pointer
        {10, 10, 20, 10, 44, 65},      // raised to the top-left corner
        {190, 170, 20, 10, 166, 149},  // pulled back from the bottom-right corner
        {100, 100, 200, 120, 44, 65},  // larger than the area: its top-left corner
    };
    for (const Case& c : cases) {
        int x = 0, y = 0;
        CContainerGump::DropPlace(area, c.px, c.py, c.w, c.h, &x, &y);
        EXPECT_EQ(x, c.x) << c.px << "," << c.py;
        EXPECT_EQ(y, c.y) << c.px << "," << c.py;
    }
}

TEST_F(ContainerGumpTest, AStackGoesOntoAnEqualStackOnly) {
    CDynamicObj* gems = Put(kGems, items::kGems, 5, 100, 100);
    CDynamicObj* bottle = Put(kBottle, items::kBottle, 1, 60, 70);
    const M_DWORD stackable = CObjectManager::ItemTile(items::kGems).flags;
    struct Case {
        const char* name;
        CDynamicObj* onto;
        M_WORD graphic;
        int amount;
        M_WORD hue;
        M_DWORD tileFlags;
        bool stacks;
    } cases[] = {
        {"equal art and hue", gems, items::kGems, 3, 0, stackable, true},
        {"another hue", gems, items::kGems, 3, 38, stackable, false},
        {"another art", gems, items::kBottle, 3, 0, stackable, false},
        {"no amount held", gems, items::kGems, 0, 0, stackable, false},
        {"the held tile not stackable", gems, items::kGems, 3, 0, 0, false},
        {"onto an item that does not stack", bottle, items::kBottle, 1, 0, 0x800, false},
    };
    for (const Case& c : cases) {
        HeldObject held;
        held.graphic = c.graphic;
        held.amount = static_cast<M_WORD>(c.amount);
        held.hue = c.hue;
        held.tileFlags = c.tileFlags;
        EXPECT_EQ(CContainerGump::TakesStack(c.onto, held), c.stacks) << c.name;
    }
    gems->amount = 0;
    HeldObject held;
    held.graphic = items::kGems;
    held.amount = 3;
    held.tileFlags = stackable;
    EXPECT_FALSE(CContainerGump::TakesStack(gems, held)) << "a stack of amount 0";
}

TEST_F(ContainerGumpTest, TheDropGoesOntoTheStackIntoTheSubContainerOrBeside) {
    CDynamicObj* gems = Put(kGems, items::kGems, 5, 100, 100);
    CDynamicObj* pouch = Put(kPouch, items::kPouch, 1, 50, 70);
    CContainerGump* gump = Open();
    int gx = 0, gy = 0;

    Hold(items::kGems, 3);
    ASSERT_TRUE(PointOnItem(gump, gems, &gx, &gy));
    EXPECT_TRUE(gump->HandleDrop(gx, gy));
    EXPECT_EQ(Sent(), (std::vector<Bytes>{Drop(100, 100, 0, kGems)}));
    delete CObjectManager::dragGump;

    // Another hue drops beside the stack, centred on the pointer.
    Hold(items::kGems, 3, 38);
    const int w = CObjectManager::dragGump->width, h = CObjectManager::dragGump->height;
    EXPECT_TRUE(gump->HandleDrop(gx, gy));
    EXPECT_EQ(Sent(), (std::vector<Bytes>{Drop(gx - w / 2, gy - h / 2, 0, kBackpackSerial)}));
    delete CObjectManager::dragGump;

    // Into the pouch at no place; a picture wider than the pouch's item area
    // is refused and sends nothing.
    ASSERT_TRUE(PointOnItem(gump, pouch, &gx, &gy));
    Hold(items::kBottle, 1);
    EXPECT_TRUE(gump->HandleDrop(gx, gy));
    EXPECT_EQ(Sent(), (std::vector<Bytes>{Drop(0xFFFF, 0xFFFF, 0, kPouch)}));
    CObjectManager::dragGump->width = 143;
    EXPECT_FALSE(gump->HandleDrop(gx, gy));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ContainerGumpTest, TheDragGumpDropsIntoTheWindowThroughTheDialogs) {
    Put(kGems, items::kGems, 5, 100, 100);
    CContainerGump* gump = Open();
    Hold(items::kBottle, 1);
    CGump* drag = CObjectManager::dragGump;
    int sx = 0, sy = 0;
    ScreenPoint(gump, 60, 140, &sx, &sy);
    drag->HandleLButtonUp(sx - drag->x, sy - drag->y);
    EXPECT_EQ(CObjectManager::dragGump, nullptr) << "the drop was taken";
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Serial(sent[0], 10), kBackpackSerial);
}

// ---- Drawing ------------------------------------------------------------------------

TEST_F(ContainerGumpTest, TheItemUnderThePointerTakesTheHoverHue) {
    CDynamicObj* bottle = Put(kBottle, items::kBottle, 1, 80, 90);
    CContainerGump* gump = Open();
    int gx = 0, gy = 0;
    ASSERT_TRUE(PointOnItem(gump, bottle, &gx, &gy));
    const M_WORD plain = gump->FramePixels(0)[gy * gump->pitch + gx];
    int sx = 0, sy = 0;
    ScreenPoint(gump, gx, gy, &sx, &sy);
    MoveTo(sx, sy);
    Frame();
    EXPECT_EQ(gump->HoveredItem(), bottle);
    const M_WORD hovered = gump->FramePixels(0)[gy * gump->pitch + gx];
    EXPECT_NE(hovered, plain);
    // The hue table's entry 53 coloured it.
    M_WORD expected = 0;
    DrawHue = CContainerGump::kHoverHue;
    HueSpanTransparent(&expected, &plain, 1);
    EXPECT_EQ(hovered, expected);
    // A hue past the table's end draws the item as it is.
    bottle->hue = 5000;
    MoveTo(5, 470);
    Frame();
    EXPECT_EQ(gump->FramePixels(0)[gy * gump->pitch + gx], plain);
    bottle->hue = 0;
    MoveTo(sx, sy);
    Frame();
    // Away again, the item is drawn as it was.
    MoveTo(5, 470);
    Frame();
    EXPECT_EQ(gump->HoveredItem(), nullptr);
    EXPECT_EQ(gump->FramePixels(0)[gy * gump->pitch + gx], plain);
}

TEST_F(ContainerGumpTest, StacksAreDrawnTwiceAndWornHairIsLeftOut) {
    Put(kGems, items::kGems, 5, 100, 100);
    // The dagger's tile made a hair item (wearable, layer 11): neither drawn
    // nor hit in a container.
    Put(kDagger, items::kDagger, 1, 60, 70);
    CObjectManager::itemTiles[items::kDagger].flags |= 0x400000;
    CObjectManager::itemTiles[items::kDagger].fieldB = 11;
    CContainerGump* gump = Open();
    for (const bool is565 : {false, true}) {
        SCOPED_TRACE(is565 ? "5-6-5" : "5-5-5");
        Display565 = is565 ? TRUE : FALSE;
        gump->AddContents(RECT{0, 0, gump->width, gump->height});
        EXPECT_TRUE(tw::test::MatchesGolden(tw::test::FramePicture(gump),
                                            is565 ? "shared/base/dialogs/golden/backpack_d16.png"
                                                  : "shared/base/dialogs/golden/backpack_d15.png"));
    }
    Display565 = FALSE;
    EXPECT_EQ(gump->GetChildObjectAt(61, 71), nullptr);
    // The second copy of the stack, 5 pixels on, is hit too.
    EXPECT_EQ(gump->GetChildObjectAt(118, 112), CObjectManager::FindObject(kGems));
    CObjectManager::itemTiles[items::kDagger].fieldB = 0;
    EXPECT_EQ(gump->GetChildObjectAt(61, 71), CObjectManager::FindObject(kDagger));
}

// Objects the server puts into an open window one message at a time, or
// takes out of it, are painted when the window is next drawn or hit, all
// at once (a server streaming thousands of them once cost a repaint of the
// whole contents for each): the picture then is a repaint's of the window.
TEST_F(ContainerGumpTest, ObjectsComingAndGoingArePaintedOnceBeforeTheNextDraw) {
    Put(kBottle, items::kBottle, 1, 80, 90);
    CContainerGump* gump = Open();
    auto picture = [gump] { return tw::test::FramePicture(gump).pixels; };
    auto repainted = [&] {
        const std::vector<M_WORD> shown = picture();
        gump->RedrawContents();
        return shown == picture();
    };
    const struct {
        const char* what;
        std::function<void()> show;
    } ways[] = {
        {"drawn",
         [gump] {
             gump->DrawContents(RECT{0, 0, 640, 480});
         }},
        {"hit", [gump] { gump->HitTest(1, 1); }},
    };
    M_DWORD serial = 0x40000400;
    int shift = 0;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        const std::vector<M_WORD> before = picture();
        for (int i = 0; i < 30; ++i)
            Put(++serial, i % 2 ? items::kGems : items::kDagger, 2, 50 + i * 4 + shift,
                70 + i % 7 * 10 + shift);
        shift += 3;
        CObjectManager::FindObject(serial - 12)->Release();
        if (CDynamicObj* bottle = CObjectManager::FindObject(kBottle)) bottle->Release();
        EXPECT_EQ(picture(), before) << "nothing is painted object by object";
        way.show();
        EXPECT_NE(picture(), before);
        EXPECT_TRUE(repainted());
    }
}

TEST_F(ContainerGumpTest, TheContentsMessagePaintsTheWholeWindowAtTheEnd) {
    CContainerGump* gump = Open();
    auto pixels = [gump] {
        return std::vector<M_WORD>(gump->FramePixels(0),
                                   gump->FramePixels(0) + gump->pitch * gump->height);
    };
    const std::vector<M_WORD> empty = pixels();
    // While the contents arrive, an item put in is not painted on its own.
    worldmsg::containerBatch = TRUE;
    Put(kDagger, items::kDagger, 1, 60, 70);
    worldmsg::containerBatch = FALSE;
    EXPECT_EQ(pixels(), empty);
    // 0x3C: everything is painted once the last item is in.
    PacketManager::reset();
    RegisterWorldHandlers();
    tw::test::Msg m(0x3C);
    m.u16(2);
    m.u32(kBottle).u16(items::kBottle).u8(0).u16(1).u16(80).u16(90).u32(kBackpackSerial).u16(0);
    m.u32(kGems).u16(items::kGems).u8(0).u16(5).u16(100).u16(100).u32(kBackpackSerial).u16(0);
    const Bytes bytes = m;
    PacketManager::Dispatch(PacketIn(bytes.data(), bytes.size()));
    EXPECT_NE(pixels(), empty);
    EXPECT_NE(gump->GetChildObjectAt(81 + 3, 91 + 3), nullptr);
}

TEST_F(ContainerGumpTest, TheSpellbookIdOnAnOpenContainerRepaintsItsWindow) {
    CContainerGump* gump = Open();
    M_WORD* corner = gump->FramePixels(0) + 10 * gump->pitch + 10;
    const M_WORD painted = *corner;
    *corner = 0x7FFF;
    PacketManager::reset();
    RegisterWorldHandlers();
    const Bytes m = tw::test::Msg(0x24).u32(kBackpackSerial).u16(0xFFFF);
    PacketManager::Dispatch(PacketIn(m.data(), m.size()));
    EXPECT_EQ(*corner, painted);
    EXPECT_EQ(g_gumpList, gump);
    EXPECT_EQ(gump->next, nullptr) << "no spellbook is opened";
    EXPECT_EQ(ReportLog().find("not built yet"), std::string::npos);
}

// ---- Life ----------------------------------------------------------------------------

TEST_F(ContainerGumpTest, ClosingForgetsTheContentsOfAContainerButNotOfACorpse) {
    Put(kBottle, items::kBottle, 1, 80, 90);
    CContainerGump* gump = Open();
    EXPECT_EQ(Sounds(), (std::vector<int>{72}));
    int sx = 0, sy = 0;
    ScreenPoint(gump, 10, 10, &sx, &sy);
    MouseManager::OnRButtonDown(static_cast<short>(sx), static_cast<short>(sy));
    MouseManager::OnRButtonUp(static_cast<short>(sx), static_cast<short>(sy));
    EXPECT_EQ(g_gumpList, nullptr);
    EXPECT_EQ(Sounds(), (std::vector<int>{88}));
    EXPECT_EQ(CObjectManager::FindObject(kBottle), nullptr);
    EXPECT_EQ(backpack->containerGump, nullptr);
    EXPECT_EQ(CObjectManager::FindObject(kBackpackSerial), backpack);

    auto* corpse = new CCorpse(0x40000400, CORPSE_OBJ);
    corpse->ToWorld(Coords(player->locX + 1, player->locY, 0));
    Put(kDagger, items::kDagger, 1, 50, 70, 0x40000400);
    CGump* corpseGump = CGumpManager::OpenGump(corpse, 9, nullptr, TRUE);
    ASSERT_NE(corpseGump, nullptr);
    delete corpseGump;
    EXPECT_NE(CObjectManager::FindObject(kDagger), nullptr) << "a corpse keeps what it holds";
}

TEST_F(ContainerGumpTest, TheWornContainerClosesWithoutTakingItsObject) {
    auto* bag = static_cast<CContainerObj*>(Wear(0x40000500, items::kPouch, 29, player));
    CGump* gump = CGumpManager::OpenGump(bag, 60, nullptr, TRUE);
    ASSERT_NE(gump, nullptr);
    EXPECT_EQ(CGumpManager::wornContainerGump, gump);
    delete gump;
    EXPECT_EQ(CGumpManager::wornContainerGump, nullptr);
    EXPECT_EQ(CObjectManager::FindObject(0x40000500), bag) << "the object manager's object stays";
    EXPECT_EQ(player->equippedItem[29], bag);
    EXPECT_EQ(bag->containerGump, nullptr);
}

TEST_F(ContainerGumpTest, AnObjectThatGoesIsForgottenByTheWindow) {
    CDynamicObj* bottle = Put(kBottle, items::kBottle, 1, 80, 90);
    CContainerGump* gump = Open();
    int sx = 0, sy = 0;
    OnItem(gump, bottle, &sx, &sy);
    MoveTo(sx, sy);
    Frame();
    ASSERT_EQ(gump->HoveredItem(), bottle);
    // The server deletes the hovered item, and the pool hands its place to
    // another object: the window names neither.
    bottle->Release();
    Put(kDagger, items::kDagger, 1, 20, 20, 0x40000999);
    EXPECT_EQ(gump->HoveredItem(), nullptr);
    Press(sx, sy);
    Release(sx, sy);
    Advance(300);
    Frame();
    EXPECT_TRUE(Sent().empty());
    // The container goes: its window closes.
    backpack->Release();
    backpack = nullptr;
    EXPECT_EQ(g_gumpList, nullptr);
}

// The pressed bottle is deleted (0x1D) and the server puts another item
// into the backpack under its serial, where the bottle lay (0x25): the
// press was on the bottle, so neither holding still nor moving picks the
// other item up (no 0x07).
TEST_F(ContainerGumpTest, AHeldPressPicksUpOnlyTheItemItWasOn) {
    PacketManager::reset();
    RegisterWorldHandlers();
    auto dispatch = [](const Bytes& m) { PacketManager::Dispatch(PacketIn(m.data(), m.size())); };
    for (const bool byMoving : {false, true}) {
        SCOPED_TRACE(byMoving ? "moved" : "held still");
        CDynamicObj* bottle = Put(kBottle, items::kBottle, 1, 80, 90);
        CContainerGump* gump = Open();
        int gx = 0, gy = 0, sx = 0, sy = 0;
        ASSERT_TRUE(PointOnItem(gump, bottle, &gx, &gy));
        ScreenPoint(gump, gx, gy, &sx, &sy);
        MoveTo(sx, sy);
        Frame();
        Press(sx, sy);
        dispatch(tw::test::Msg(0x1D).u32(kBottle));
        dispatch(tw::test::Msg(0x25)
                     .u32(kBottle)
                     .u16(items::kDagger)
                     .u8(0)
                     .u16(1)
                     .u16(80)
                     .u16(90)
                     .u32(kBackpackSerial)
                     .u16(0));
        CDynamicObj* other = CObjectManager::FindObject(kBottle);
        ASSERT_NE(other, nullptr);
        ASSERT_EQ(gump->GetChildObjectAt(gx, gy), other) << "the other item lies under the pointer";
        PickUpAndLetGo(sx, sy, byMoving);
        EXPECT_EQ(Ids(Sent()), std::vector<int>{});
        EXPECT_FALSE(CObjectManager::holdingItem);
        EXPECT_EQ(CObjectManager::FindObject(kBottle), other) << "the other item stays in the box";
        delete gump;
    }
}

TEST_F(ContainerGumpTest, WalkingAwayClosesAContainerWithTheWindowsOfWhatItHolds) {
    // A chest out of reach holding a pouch; the pouch's window opened first,
    // so that closing the chest's window closes the next one of the walk.
    constexpr M_DWORD kChest = 0x40000600;
    CObjectManager::HandleMove(kChest, items::kPouch, 0, 1, player->locX + 8, player->locY, 0, 0, 0,
                               0);
    CDynamicObj* pouch = Put(kPouch, items::kPouch, 1, 50, 70, kChest);
    ASSERT_NE(CGumpManager::OpenGump(pouch, 60, nullptr, TRUE), nullptr);
    ASSERT_NE(CGumpManager::OpenGump(CObjectManager::FindObject(kChest), 60, nullptr, TRUE),
              nullptr);
    CGump* own = CGumpManager::OpenGump(backpack, 60, nullptr, TRUE);
    ObjectGumps::Get().CloseContainersOutOfReach();
    EXPECT_EQ(g_gumpList, own);
    EXPECT_EQ(own->next, nullptr);
}

TEST_F(ContainerGumpTest, TheWindowsArtChoosesItsSounds) {
    struct Case {
        int art;
        std::vector<int> sounds;  // opening, closing
    } cases[] = {
        {60, {72, 88}}, {61, {72, 88}}, {65, {79, 88}},
        {62, {47, 46}}, {66, {45, 44}}, {70, {}},  // not a window of the table: silent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.art);
        CGump* gump = CGumpManager::OpenGump(backpack, c.art, nullptr, TRUE);
        ASSERT_NE(gump, nullptr);
        delete gump;
        EXPECT_EQ(Sounds(), c.sounds);
    }
}

TEST_F(ContainerGumpTest, ArtNineBlinksBetweenItsTwoPictures) {
    CGump* opened = CGumpManager::OpenGump(backpack, CContainerGump::kAnimatedArt, nullptr, TRUE);
    ASSERT_TRUE(opened && opened->IsContainerGump());
    auto* gump = static_cast<CContainerGump*>(opened);
    // The middle of the picture drawn at (45, 30).
    auto blink = [gump] { return gump->FramePixels(0)[40 * gump->pitch + 55]; };
    const M_WORD background = blink();
    const M_WORD first = tw::datafiles::Rgb555(0, 0, 250),
                 second = tw::datafiles::Rgb555(250, 0, 0);
    // Each flip comes within the longest interval (24 updates) and never
    // before the shortest (5).
    for (const M_WORD expected : {first, second, first}) {
        const M_WORD before = blink();
        int updates = 0;
        while (blink() == before && updates < 25) {
            gump->UpdateState();
            ++updates;
        }
        EXPECT_EQ(blink(), expected);
        EXPECT_GE(updates, 5);
        EXPECT_LE(updates, 24);
    }
    EXPECT_NE(background, first);
}

TEST_F(ContainerGumpTest, APictureWindowDrawsAndHitsItsItemsAsGumpArt) {
    // Graphic 13700 is gump art 2331 (13700 - 11369) in a picture window.
    CDynamicObj* picture = Put(0x40000700, 13700, 1, 40, 50);
    CGump* opened = CGumpManager::OpenGump(backpack, CContainerGump::kPictureArt, nullptr, TRUE);
    ASSERT_TRUE(opened && opened->IsContainerGump());
    auto* gump = static_cast<CContainerGump*>(opened);
    EXPECT_EQ(gump->FramePixels(0)[65 * gump->pitch + 55], tw::datafiles::Rgb555(200, 200, 200));
    EXPECT_EQ(gump->GetChildObjectAt(55, 65), picture);
    EXPECT_EQ(gump->GetChildObjectAt(40 + 29, 50 + 29), picture);
    EXPECT_EQ(gump->GetChildObjectAt(40 + 30, 65), nullptr);
    EXPECT_EQ(gump->GetChildObjectAt(39, 65), nullptr);
}

TEST_F(ContainerGumpTest, MissingArtIsOneLogLineAndNoWindow) {
    EXPECT_EQ(CGumpManager::OpenGump(backpack, 63, nullptr, TRUE), nullptr);
    EXPECT_EQ(g_gumpList, nullptr);
    EXPECT_NE(ReportLog().find("CContainerGump: gump art 63 is missing"), std::string::npos);
}

TEST_F(ContainerGumpTest, TheMinimizedBackpackRestoresOnADoubleClick) {
    CContainerGump* gump = Open();
    int sx = 0, sy = 0;
    ScreenPoint(gump, 110, 170, &sx, &sy);
    MoveTo(sx, sy);
    Press(sx, sy);
    Release(sx, sy);
    EXPECT_TRUE(gump->minimized);
    EXPECT_EQ(gump->DrawWidth(), 40);
    ScreenPoint(gump, 5, 5, &sx, &sy);
    MoveTo(sx, sy);
    Press(sx, sy);
    Release(sx, sy);
    Press(sx, sy);
    Release(sx, sy);
    EXPECT_FALSE(gump->minimized);
}

}  // namespace
