// The paperdoll through the communication module's handlers of its messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "comm/CommServices.h"
#include "comm/GumpMessages.h"
#include "config/Config.h"
#include "dialogs/PaperdollGump.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "resources/GumpArt.h"
#include "shared/base/dialogs/PaperdollGumpFixture.h"
#include "support/ServerMessage.h"
#include "support/datafiles/ArtFormats.h"
#include "view/DragGump.h"
#include "world/ObjectManager.h"

namespace {

namespace items = tw::datafiles::dialogs;
namespace sample = tw::datafiles::sample;
using tw::test::Bytes;
using tw::test::kBackpackSerial;
using tw::test::kPlayerSerial;

M_DWORD DollSerial(const Bytes& m, size_t at) {
    return M_DWORD(m[at]) << 24 | M_DWORD(m[at + 1]) << 16 | M_DWORD(m[at + 2]) << 8 | m[at + 3];
}

// Communication's services and its handlers of the gump messages.
class PaperdollGumpTest : public tw::test::PaperdollGumpFixture {
protected:
    void InstallServices() override {
        PaperdollGumpFixture::InstallServices();
        InstallComm();
    }
    void SetUp() override {
        PaperdollGumpFixture::SetUp();
        RegisterGumpMessageHandlers();
    }
};

TEST_F(PaperdollGumpTest, TheMessageOpensOnePaperdollOfAMobileAndNoneOfAnItem) {
    CPaperdollGump* doll = OpenOwn();
    EXPECT_EQ(doll->x, 640 - 262);
    EXPECT_EQ(doll->y, 0);
    EXPECT_STREQ(doll->Title(), "Wanderer");
    // Again: the open one is raised, restored when minimized.
    CGump::Minimize(doll);
    Message88(kPlayerSerial);
    EXPECT_EQ(g_gumpList, doll);
    EXPECT_EQ(doll->next, nullptr);
    EXPECT_FALSE(doll->minimized);
    // An item's serial: one log line, nothing opens.
    Message88(kShirt);
    EXPECT_EQ(doll->next, nullptr);
    EXPECT_NE(ReportLog().find("message 0x88 (66 bytes) dropped: the serial names an item"),
              std::string::npos);
    // A title as long as its field is cut to it.
    auto* guard = new CMobile(kGuard, sample::kMaleBody, 0);
    guard->ToWorld(Coords(player->locX + 1, player->locY, 0));
    Message88(kGuard, std::string(60, 'T'));
    ASSERT_TRUE(g_gumpList->IsPaperdollGump());
    EXPECT_EQ(std::string(static_cast<CPaperdollGump*>(g_gumpList)->Title()), std::string(60, 'T'));
    // The mobile goes: its paperdoll closes with it.
    guard->Release();
    EXPECT_EQ(g_gumpList, doll);
    EXPECT_EQ(doll->next, nullptr);
}

// Another mobile's background narrower and shorter than the player's.
class OtherBackgroundTest : public PaperdollGumpTest {
protected:
    static constexpr int kOtherWidth = 200, kOtherHeight = 290;
    void AddTestGumpArt(tw::datafiles::IndexedPair& gumps) override {
        tw::datafiles::AddGumpArt(
            gumps, CPaperdollGump::kOtherBackground,
            tw::datafiles::Image(kOtherWidth, kOtherHeight, tw::datafiles::Rgb555(196, 196, 176)));
    }
};

TEST_F(OtherBackgroundTest, EachPaperdollTakesThePlaceAndSizeOfItsOwnBackground) {
    auto* guard = new CMobile(kGuard, sample::kMaleBody, 0);
    guard->ToWorld(Coords(player->locX + 1, player->locY, 0));
    struct Case {
        M_DWORD serial;
        int width, height;
    } cases[] = {{kGuard, kOtherWidth, kOtherHeight}, {kPlayerSerial, 262, 310}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        Message88(c.serial);
        ASSERT_TRUE(g_gumpList && g_gumpList->IsPaperdollGump());
        CGump* doll = g_gumpList;
        EXPECT_EQ(doll->x, 640 - c.width);
        EXPECT_EQ(doll->y, 0);
        EXPECT_EQ(doll->width, c.width);
        EXPECT_EQ(doll->height, c.height);
    }
}

TEST_F(PaperdollGumpTest, TheLayerUnderAPoint) {
    CPaperdollGump* doll = OpenOwn();
    struct Case {
        const char* name;
        int x, y;  // gump coordinates
        BOOL include21;
        int layer;
    } cases[] = {
        {"the shirt", 8 + kOnShirt[0], 19 + kOnShirt[1], FALSE, 5},
        {"a leg", 8 + kOnLeg[0], 19 + kOnLeg[1], FALSE, 4},
        {"the hair is never taken", 8 + kOnHead[0], 19 + 14, TRUE, -1},
        {"the backpack, when asked for", 8 + kOnBackpack[0], 19 + kOnBackpack[1], TRUE, 21},
        {"the backpack, when not", 8 + kOnBackpack[0], 19 + kOnBackpack[1], FALSE, -1},
        {"the backpack over the sleeve", 8 + kOnSleeveAndBackpack[0], 19 + kOnSleeveAndBackpack[1],
         TRUE, 21},
        {"the sleeve under it", 8 + kOnSleeveAndBackpack[0], 19 + kOnSleeveAndBackpack[1], FALSE,
         5},
        {"left of the figure", 7, 19 + kOnShirt[1], TRUE, -1},
        {"above the figure", 8 + kOnShirt[0], 18, TRUE, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doll->GetLayerAt(c.x, c.y, c.include21), c.layer) << c.name;
    CGump::Minimize(doll);
    EXPECT_EQ(doll->GetLayerAt(8 + kOnShirt[0], 19 + kOnShirt[1], TRUE), -1) << "minimized";
}

TEST_F(PaperdollGumpTest, TheDressedFigure) {
    CPaperdollGump* doll = OpenOwn();
    for (const bool is565 : {false, true}) {
        SCOPED_TRACE(is565 ? "5-6-5" : "5-5-5");
        Display565 = is565 ? TRUE : FALSE;
        doll->AssembleToBuffer();
        EXPECT_TRUE(tw::test::MatchesGolden(tw::test::FramePicture(doll),
                                            is565 ? "shared/base/comm/golden/paperdoll_d16.png"
                                                  : "shared/base/comm/golden/paperdoll_d15.png"));
    }
    Display565 = FALSE;
}

TEST_F(PaperdollGumpTest, CoveredLayersBodiesAndTheSecondBodysArt) {
    CPaperdollGump* doll = OpenOwn();
    const M_WORD shirt = Pixel(doll, kOnShirt), hair = Pixel(doll, {86, 12});
    const M_WORD pants = Pixel(doll, kOnLeg);
    // A cloak on layer 22 (drawn as the pants' picture) covers layers 13 and
    // 19; the hair stays unless the cloak is item 8270.
    constexpr M_WORD kCloak = 7000;
    CObjectManager::itemTiles[kCloak].fieldD = sample::kPantsAnimation;
    CObjectManager::itemTiles[8270].fieldD = sample::kPantsAnimation;
    CObj* worn = player->equippedItem[5];
    worn->ToVoid();
    worn->ToEquipped(player, 13);
    CDynamicObj* cloak = Wear(0x40000020, kCloak, 22, player);
    EXPECT_NE(Pixel(doll, kOnShirt), shirt) << "the shirt on layer 13 is covered";
    EXPECT_EQ(Pixel(doll, {86, 12}), hair);
    cloak->Release();
    CDynamicObj* hood = Wear(0x40000021, 8270, 22, player);
    EXPECT_NE(Pixel(doll, {86, 12}), hair) << "8270 covers the hair";
    hood->Release();

    // Not a human body: no body, no clothes, only the backpack.
    player->objectType = 10;
    doll->Invalidate();
    // The background is one colour: the leg shows it.
    const M_WORD background = doll->FramePixels(0)[2 * doll->pitch + 2];
    EXPECT_EQ(Pixel(doll, kOnLeg), background);
    EXPECT_NE(Pixel(doll, kOnBackpack), background);

    // The second body: its own art of an item when there is one, else the
    // first body's.
    player->objectType = sample::kFemaleBody;
    doll->Invalidate();
    EXPECT_EQ(Pixel(doll, kOnLeg), pants) << "the pants fall back to art 50452";
}

TEST_F(PaperdollGumpTest, TheOwnPaperdollHasTheButtonsAnotherOnlyTheStatusButton) {
    CPaperdollGump* doll = OpenOwn();
    auto buttons = [](CGump* g) {
        int n = 0;
        for (CGump* c = g->firstChild; c; c = c->next) n += c->IsButtonGump() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(buttons(doll), 9);
    auto* guard = new CMobile(kGuard, sample::kMaleBody, 0);
    guard->ToWorld(Coords(player->locX + 1, player->locY, 0));
    Message88(kGuard);
    EXPECT_EQ(buttons(g_gumpList), 1);
    // War mode changes the war button's picture.
    CButtonGump* war = nullptr;
    for (CGump* c = doll->firstChild; c; c = c->next)
        if (c->IsButtonGump() && c->x == 185 && c->y == 205) war = static_cast<CButtonGump*>(c);
    ASSERT_NE(war, nullptr);
    EXPECT_EQ(war->artId, 2021);
    CPaperdollGump::ShowWarMode(TRUE);
    EXPECT_EQ(war->artId, 2024);
    EXPECT_EQ(war->hoverArt, 2026);
    // The status button asks for the mobile's status (0x34, type 4).
    int sx = 0, sy = 0;
    ScreenPoint(g_gumpList, 185 + 5, 233 + 5, &sx, &sy);
    MoveTo(sx, sy);
    Press(sx, sy);
    Release(sx, sy);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0x34, 0xED, 0xED, 0xED, 0xED, 4, 0, 0, 0, 0x50}}));
}

TEST_F(PaperdollGumpTest, ClicksLookUseAndAskForTheProfile) {
    CPaperdollGump* doll = OpenOwn();
    int sx = 0, sy = 0;
    Figure(doll, kOnShirt, &sx, &sy);
    Click(sx, sy, 1);
    std::vector<Bytes> sent = Sent();
    ASSERT_EQ(Ids(sent), (std::vector<int>{0x09}));
    EXPECT_EQ(DollSerial(sent[0], 1), kShirt);

    Click(sx, sy, 2);
    sent = Sent();
    ASSERT_EQ(Ids(sent), (std::vector<int>{0x06}));
    EXPECT_EQ(DollSerial(sent[0], 1), kShirt);

    // The backpack is used on a double click though a press cannot drag it.
    Figure(doll, kOnBackpack, &sx, &sy);
    Click(sx, sy, 2);
    sent = Sent();
    ASSERT_EQ(Ids(sent), (std::vector<int>{0x06}));
    EXPECT_EQ(DollSerial(sent[0], 1), kBackpackSerial);

    // The profile picture: a click names it over the window (a text the
    // window owns), a double click asks for the profile.
    ScreenPoint(doll, CPaperdollGump::kProfileX + 10, CPaperdollGump::kProfileY + 10, &sx, &sy);
    Click(sx, sy, 1);
    bool named = false;
    for (CGump* g = g_gumpList; g; g = g->next)
        named = named || (g->IsBarkGump() && g->ownerGump.get() == doll);
    EXPECT_TRUE(named);
    EXPECT_TRUE(Sent().empty());
    Click(sx, sy, 2);
    sent = Sent();
    EXPECT_EQ(sent, (std::vector<Bytes>{{0xB8, 0, 8, 0, 0, 0, 0, M_BYTE(kPlayerSerial)}}));

    // A dead player uses nothing (but says so over its head).
    player->dead = TRUE;
    Figure(doll, kOnShirt, &sx, &sy);
    Click(sx, sy, 2);
    EXPECT_TRUE(Sent().empty());
    EXPECT_NE(player->textGumps, nullptr);
}

TEST_F(PaperdollGumpTest, ItemsComeOffTheOwnFigureOnlyAndTheBackpackStaysOn) {
    CPaperdollGump* doll = OpenOwn();
    int sx = 0, sy = 0;
    Figure(doll, kOnShirt, &sx, &sy);
    MoveTo(sx, sy);
    Press(sx, sy);
    MoveTo(sx + 5, sy);
    Frame();
    std::vector<Bytes> sent = Sent();
    ASSERT_EQ(Ids(sent), (std::vector<int>{0x07}));
    EXPECT_EQ(DollSerial(sent[0], 1), kShirt);
    EXPECT_EQ(player->equippedItem[5], nullptr);
    // The ghost of the held shirt is where it was worn.
    EXPECT_EQ(doll->HoveredLayer(), 5);
    delete CObjectManager::dragGump;
    EXPECT_EQ(doll->HoveredLayer(), -1) << "the dropped item takes its ghost away";
    Release(sx + 5, sy);

    // A press on the backpack moves the window instead.
    const int before = doll->x;
    Figure(doll, kOnBackpack, &sx, &sy);
    MoveTo(sx, sy);
    Press(sx, sy);
    MoveTo(sx - 20, sy);
    Frame();
    Release(sx - 20, sy);
    EXPECT_EQ(doll->x, before - 20);
    // A drag, however quick: the release clicks nothing (no look at the
    // backpack).
    Advance(300);
    Frame();
    EXPECT_EQ(Ids(Sent()), std::vector<int>{});

    // Another mobile's paperdoll gives nothing.
    auto* guard = new CMobile(kGuard, sample::kMaleBody, 0);
    guard->ToWorld(Coords(player->locX + 1, player->locY, 0));
    Wear(0x40000030, sample::kShirt, 5, guard);
    Message88(kGuard);
    CGump* other = g_gumpList;
    Figure(other, kOnShirt, &sx, &sy);
    MoveTo(sx, sy);
    Press(sx, sy);
    Advance(300);
    Frame();
    MoveTo(sx + 10, sy);
    Frame();
    Release(sx + 10, sy);
    EXPECT_TRUE(Sent().empty());
    EXPECT_NE(guard->equippedItem[5], nullptr);

    // A dead player takes nothing off the own figure, moved or held still,
    // and the release clicks nothing.
    delete other;
    Wear(0x40000031, sample::kShirt, 5, player);
    player->dead = TRUE;
    for (const bool byMoving : {true, false}) {
        SCOPED_TRACE(byMoving ? "moved" : "held still");
        Figure(doll, kOnShirt, &sx, &sy);
        MoveTo(sx, sy);
        Frame();
        Press(sx, sy);
        if (byMoving) {
            MoveTo(sx + 5, sy);
        } else {
            Advance(300);
        }
        Frame();
        Release(sx + (byMoving ? 5 : 0), sy);
        Advance(300);
        Frame();
        EXPECT_EQ(Ids(Sent()), std::vector<int>{});
        EXPECT_NE(player->equippedItem[5], nullptr);
    }
}

TEST_F(PaperdollGumpTest, TheDragGumpMarksTheLayerAHeldItemWouldTake) {
    CPaperdollGump* doll = OpenOwn();
    player->equippedItem[5]->Release();
    const M_WORD bare = Pixel(doll, kOnShirt);
    CObjectManager::held = HeldObject{};
    CObjectManager::held.serial = 0x40000040;
    CObjectManager::held.graphic = sample::kShirt;
    CObjectManager::held.amount = 1;
    CObjectManager::holdingItem = TRUE;
    doll->MarkLayer(5);
    const M_WORD ghost = Pixel(doll, kOnShirt);
    EXPECT_NE(ghost, bare);
    // Translucent: half the shirt, half the skin under it.
    M_WORD blended = bare;
    const M_WORD grey = tw::datafiles::Rgb555(176, 176, 176);
    BlendSpan50(&blended, &grey, 1);
    EXPECT_EQ(ghost, blended);
    doll->MarkLayer(0);
    EXPECT_EQ(Pixel(doll, kOnShirt), bare);
    CObjectManager::holdingItem = FALSE;
}

}  // namespace
