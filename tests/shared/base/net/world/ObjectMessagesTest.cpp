// The handlers of the messages that create, move, equip, contain, hand back
// and delete world objects, over the real world model.
#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <utility>

#include "TWReport.h"
#include "WorldMessageFixture.h"
#include "resources/DHDCache.h"
#include "support/datafiles/DataFiles.h"
#include "world/MultiManager.h"

using namespace tw::test;

namespace {

// Item serials carry the kItem bit, so kItemA shows as 40000010 in the logged text; the mobile's
// serial has no such bit.
constexpr M_DWORD kItemA = kItem | 0x10;
constexpr M_DWORD kItemB = kItem | 0x11;
constexpr M_DWORD kObjectMobile = 0x20;

// The fields one 0x1A message should leave on the object it makes.
struct PutObjectCase {
    const char* name;
    std::vector<M_BYTE> message;
    int graphic, increment, amount, x, y, z, direction, hue, flags;
};

TEST_F(WorldMessageTest, PutObjectReadsTheFieldsItsHighBitsAnnounce) {
    // The optional fields follow the bits that announce them: serial bit 31 adds an amount,
    // graphic bit 15 an increment byte read before it, x bit 15 a direction byte after y, and y
    // bits 14 and 15 a hue and a flags byte after z. Without them the amount is 1 and the rest 0;
    // z is a signed byte, so 0xFE reads as -2.
    const PutObjectCase cases[] = {
        {"no optional field: 14 bytes", Msg(0x1A).u32(kItemA).u16(kShirt).u16(100).u16(101).u8(5),
         kShirt, 0, 1, 100, 101, 5, 0, 0, 0},
        {"increment before amount",
         Msg(0x1A)
             .u32(kItemA | 0x80000000)
             .u16(kShirt | 0x8000)
             .u8(2)
             .u16(7)
             .u16(100)
             .u16(101)
             .u8(0xFE),
         kShirt, 2, 7, 100, 101, -2, 0, 0, 0},
        {"direction, hue and flags",
         Msg(0x1A)
             .u32(kItemA)
             .u16(kShirt)
             .u16(100 | 0x8000)
             .u16(101 | 0xC000)
             .u8(3)
             .u8(4)
             .u16(33)
             .u8(0x20),
         kShirt, 0, 1, 100, 101, 4, 3, 33, 0x20},
    };
    for (const PutObjectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty object manager, so the object Find returns is the one
        // this case's message made.
        CObjectManager::reset();
        CObjectManager::startup();
        // One command byte, a two-byte length, then serial 4, graphic 2, x 2, y 2 and z 1: the
        // bare form is 14 bytes.
        if (c.message == cases[0].message) {
            EXPECT_EQ(c.message.size(), 14u);
        }
        Dispatch(c.message);
        CDynamicObj* o = Find(kItemA);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->objectType, c.graphic);
        EXPECT_EQ(o->increment, c.increment);
        EXPECT_EQ(o->amount, c.amount);
        EXPECT_EQ(o->locX, c.x);
        EXPECT_EQ(o->locY, c.y);
        EXPECT_EQ(o->z, c.z);
        EXPECT_EQ(o->direction, c.direction);
        EXPECT_EQ(o->hue, c.hue);
        EXPECT_EQ(o->statusFlags, c.flags);
    }
}

// Neither message may change or remove the player: 0x1A keeps its place and body, and 0x1D leaves
// pPlayerObject pointing at the same object.
TEST_F(WorldMessageTest, PutObjectAndDeleteLeaveThePlayerAlone) {
    CPlayer* player = MakePlayer(100, 100);
    Dispatch(Msg(0x1A).u32(kPlayerSerial).u16(kShirt).u16(5).u16(6).u8(0));
    EXPECT_EQ(player->locX, 100);
    EXPECT_EQ(player->objectType, kHuman);
    Dispatch(Msg(0x1D).u32(kPlayerSerial));
    EXPECT_EQ(pPlayerObject, player);
}

// A mobile with a link is kept when deleted and stays findable under its serial with bit 31 set; a
// held item that is deleted also ends the hold.
TEST_F(WorldMessageTest, DeleteKeepsADyingMobileAndEmptiesTheHand) {
    MakePlayer(100, 100);
    CMobile* dying = PlaceMobile(kObjectMobile, kHuman, 101, 100);
    PlaceItem(kItemA, kShirt, 102, 100);
    // This link is what keeps the mobile through the delete of its plain serial two lines down.
    CObjectManager::AddLink(dying, kItem | 0x99, 1);
    Dispatch(Msg(0x1D).u32(kObjectMobile | 0x80000000));
    Dispatch(Msg(0x1D).u32(kObjectMobile));
    EXPECT_NE(Find(kObjectMobile | 0x80000000), nullptr) << "linked: kept";
    // A mobile the server sent with the serial the link marks on another is
    // no dying one: the delete takes it, and only then reaches the one that
    // falls.
    constexpr M_DWORD kSecond = kObjectMobile + 1, kMarked = kSecond | 0x80000000;
    CMobile* falls = PlaceMobile(kSecond, kHuman, 103, 100);
    CMobile* other = PlaceMobile(kMarked, kHuman, 104, 100);
    CObjectManager::AddLink(falls, kItem | 0x98, 1);
    ASSERT_EQ(Find(kMarked), other);
    // The exact match goes first: the plain mobile that holds the marked serial is released, after
    // which the serial finds the linked one.
    Dispatch(Msg(0x1D).u32(kMarked));
    EXPECT_EQ(Find(kMarked), falls);
    // Now the serial names the linked mobile, so a second delete keeps it.
    Dispatch(Msg(0x1D).u32(kMarked));
    EXPECT_EQ(Find(kMarked), falls) << "linked: kept";

    // The held item is worn on the player's layer 0.
    CDynamicObj* held = Find(kItemA);
    // The held item is taken out of the world and worn on the player's layer 0; deleting it must
    // also clear holdingItem.
    held->ToVoid();
    held->ToEquipped(pPlayerObject, 0);
    CObjectManager::holdingItem = TRUE;
    Dispatch(Msg(0x1D).u32(kItemA));
    EXPECT_EQ(Find(kItemA), nullptr);
    EXPECT_FALSE(CObjectManager::holdingItem);
}

// For the player, 0x77 applies only the flags byte; body 999 and position (5, 6) are never taken.
TEST_F(WorldMessageTest, MobileMovingGivesThePlayerOnlyItsFlags) {
    CPlayer* player = MakePlayer(100, 100);
    const std::vector<M_BYTE> same =
        Msg(0x77).u32(kPlayerSerial).u16(999).u16(5).u16(6).u8(0).u8(2).u16(0).u8(0).u8(7);
    // Flags 0 match the player's, so nothing changes and no status refresh is asked for.
    Dispatch(same);
    EXPECT_EQ(player->locX, 100);
    EXPECT_EQ(player->objectType, kHuman);
    EXPECT_TRUE(upper.Calls("RefreshStatusGumps").empty()) << "flags unchanged";
    // Flags 0x40 differ: they are stored and exactly one refresh of the status gumps follows.
    Dispatch(Msg(0x77).u32(kPlayerSerial).u16(999).u16(5).u16(6).u8(0).u8(2).u16(0).u8(0x40).u8(7));
    EXPECT_EQ(player->statusFlags, 0x40);
    EXPECT_EQ(upper.Calls("RefreshStatusGumps"), std::vector<std::string>{"RefreshStatusGumps 1"});

    // Another mobile steps; an unknown serial is ignored.
    CMobile* other = PlaceMobile(kObjectMobile, kHuman, 110, 110);
    // For another mobile the new position becomes its target cell and the last byte its state
    // value.
    Dispatch(
        Msg(0x77).u32(kObjectMobile).u16(kHuman).u16(111).u16(110).u8(0).u8(2).u16(0).u8(0).u8(3));
    int x, y, z;
    other->GetTargetCell(&x, &y, &z);
    EXPECT_EQ(x, 111);
    EXPECT_EQ(other->stateValue, 3);
    // A serial the world does not know makes no mobile.
    Dispatch(Msg(0x77).u32(0x77).u16(kHuman).u16(1).u16(1).u8(0).u8(2).u16(0).u8(0).u8(3));
    EXPECT_EQ(Find(0x77), nullptr);
}

// The header is serial, body, x, y, z, direction, hue, flags and notoriety; worn entries follow
// until the message's bytes run out.
TEST_F(WorldMessageTest, IncomingMobileWearsItsListUpToTheEndOfTheMessage) {
    MakePlayer(100, 100);
    // The list has no terminating 0: it ends with the message.
    Dispatch(Msg(0x78)
                 .u32(kObjectMobile)
                 .u16(kHuman)
                 .u16(101)
                 .u16(100)
                 .u8(0)
                 .u8(4)
                 .u16(0)
                 .u8(0)
                 .u8(1)
                 .u32(kItemA)
                 .u16(kShirt | 0x8000)
                 .u8(5)
                 .u16(55)
                 .u32(kItemB)
                 .u16(kBag)
                 .u8(21));
    // The first entry had graphic bit 15 set, so hue 55 followed its layer; the second, without
    // it, ends right after layer 21.
    CMobile* m = FindMobile(kObjectMobile);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->locX, 101);
    EXPECT_TRUE(m->inList);
    ASSERT_EQ(m->equippedItem[5], Find(kItemA));
    EXPECT_EQ(Find(kItemA)->hue, 55);
    ASSERT_EQ(m->equippedItem[21], Find(kItemB));
    EXPECT_TRUE(Find(kItemB)->IsContainer());
    EXPECT_EQ(Find(kItemB)->hue, 0) << "graphic bit 15 clear: no hue";
}

// More entries than layers must not stop the list early: each entry on a taken layer replaces the
// item there.
TEST_F(WorldMessageTest, AnIncomingMobileWearsAListLongerThanItsLayers) {
    // 70 entries: 69 items in turn on layer 2 (each takes the earlier's
    // place), the last on layer 5.  The mobile comes, wearing the last of
    // each layer.
    MakePlayer(100, 100);
    Msg incoming(0x78);
    incoming.u32(kObjectMobile).u16(kHuman).u16(101).u16(100).u8(0).u8(4).u16(0).u8(0).u8(1);
    constexpr int kEntries = 70;
    // Items 0 to 68 go on layer 2 and item 69 on layer 5, so layer 2 ends with 0x744 and layer 5
    // holds 0x745; the 0 after the loop closes the list.
    for (int i = 0; i < kEntries; ++i)
        incoming.u32(kItem | (0x700 + i)).u16(kShirt).u8(i + 1 < kEntries ? 2 : 5);
    Dispatch(incoming.u32(0));
    CMobile* m = FindMobile(kObjectMobile);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->inList);
    EXPECT_EQ(m->equippedItem[2], Find(kItem | (0x700 + kEntries - 2)));
    EXPECT_EQ(m->equippedItem[5], Find(kItem | (0x700 + kEntries - 1)));
}

// A look request (0x09) goes out only when names are shown, the serial is new, flag bit 7 is
// clear, the body is not 0 and the mobile is not the player.
TEST_F(WorldMessageTest, OnlyAMobileSeenForTheFirstTimeIsLookedAtWhenNamesAreShown) {
    const struct {
        const char* name;
        bool showNames;
        bool knownBefore;
        M_DWORD serial;
        int body, flags;
        bool looked;
    } cases[] = {
        {"a new mobile", true, false, 0x21, kHuman, 0, true},
        {"names not shown", false, false, 0x22, kHuman, 0, false},
        {"already known", true, true, 0x23, kHuman, 0, false},
        {"flag bit 7 set", true, false, 0x24, kHuman, 0x80, false},
        {"flags without bit 7", true, false, 0x25, kHuman, 0x7F, true},
        {"body 0", true, false, 0x26, 0, 0, false},
        {"the player", true, true, kPlayerSerial, kHuman, 0, false},
    };
    MakePlayer(100, 100);
    // Cases run in order in one world, so each uses its own serial to stay new where that is
    // wanted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Known mobiles are placed before the message; the player is known already.
        if (c.knownBefore && c.serial != kPlayerSerial) PlaceMobile(c.serial, kHuman, 101, 100);
        ShowIncomingNames = c.showNames ? TRUE : FALSE;
        // A fresh connection per case, so SentPackets sees only this case's messages.
        CClientSock connection;
        g_pGameSocket = &connection;
        Dispatch(MobileIncoming({.serial = c.serial,
                                 .body = static_cast<M_WORD>(c.body),
                                 .x = 101,
                                 .y = 100,
                                 .direction = 4,
                                 .flags = static_cast<M_BYTE>(c.flags),
                                 .notoriety = 1}));
        g_pGameSocket = nullptr;
        const auto sent = SentPackets(connection);
        if (c.looked) {
            // 0x09 carries the serial in four big-endian bytes; these serials fit in the last one.
            EXPECT_EQ(
                sent,
                (std::vector<std::vector<M_BYTE>>{{0x09, 0, 0, 0, static_cast<M_BYTE>(c.serial)}}));
        } else {
            EXPECT_TRUE(sent.empty());
        }
    }
}

// 0x2E carries serial, graphic, increment byte, layer, wearer and hue; a known item worn by
// another mobile keeps its old graphic, while one worn by the player takes the graphic and hue
// sent.
TEST_F(WorldMessageTest, WornItemOfAnotherMobileKeepsItsGraphicThePlayersTakesTheNewOne) {
    CPlayer* player = MakePlayer(100, 100);
    CMobile* other = PlaceMobile(kObjectMobile, kHuman, 101, 100);
    PlaceItem(kItemA, kShirt, 102, 100);
    PlaceItem(kItemB, kShirt, 103, 100);
    Dispatch(Msg(0x2E).u32(kItemA).u16(kShirt + 1).u8(0).u8(5).u32(kObjectMobile).u16(9));
    Dispatch(Msg(0x2E).u32(kItemB).u16(kShirt + 1).u8(0).u8(5).u32(kPlayerSerial).u16(9));
    EXPECT_EQ(other->equippedItem[5], Find(kItemA));
    EXPECT_EQ(Find(kItemA)->objectType, kShirt);
    EXPECT_EQ(player->equippedItem[5], Find(kItemB));
    EXPECT_EQ(Find(kItemB)->objectType, kShirt + 1);
    EXPECT_EQ(Find(kItemB)->hue, 9);
    // Unknown wearer: nothing.
    Dispatch(Msg(0x2E).u32(kItem | 0x50).u16(kShirt).u8(0).u8(5).u32(0x5555).u16(0));
    EXPECT_EQ(Find(kItem | 0x50), nullptr);
    // The increment is a signed byte: 0xFF steps back to the bag's tile.
    Dispatch(Msg(0x2E).u32(kItem | 0x51).u16(kBag + 1).u8(0xFF).u8(21).u32(kObjectMobile).u16(0));
    // Taking the increment as unsigned would give a tile past the bag's, which is not a container.
    ASSERT_NE(Find(kItem | 0x51), nullptr);
    EXPECT_TRUE(Find(kItem | 0x51)->IsContainer());
}

// Both messages must wear an item that sits in the void; the mobile ends with each on its layer.
TEST_F(WorldMessageTest, AKnownItemInTheVoidIsWornWithoutLeavingTheVoidAgain) {
    MakePlayer(100, 100);
    CMobile* other = PlaceMobile(kObjectMobile, kHuman, 101, 100);
    // Both items start in the void rather than on the ground.
    PlaceItem(kItemA, kShirt, 102, 100)->ToVoid();
    PlaceItem(kItemB, kShirt, 103, 100)->ToVoid();
    Dispatch(Msg(0x2E).u32(kItemA).u16(kShirt).u8(0).u8(5).u32(kObjectMobile).u16(0));
    Dispatch(Msg(0x78)
                 .u32(kObjectMobile)
                 .u16(kHuman)
                 .u16(101)
                 .u16(100)
                 .u8(0)
                 .u8(0)
                 .u16(0)
                 .u8(0)
                 .u8(0)
                 .u32(kItemB)
                 .u16(kShirt)
                 .u8(6)
                 .u32(0));
    EXPECT_EQ(other->equippedItem[5], Find(kItemA));
    EXPECT_EQ(other->equippedItem[6], Find(kItemB));
}

// 0x78 for a mobile at (101, 100) wearing the entries (serial, graphic,
// layer, hue; a hue given with graphic bit 15).
std::vector<M_BYTE> IncomingWearing(M_DWORD mobile,
                                    std::initializer_list<std::array<int, 4>> entries) {
    // Header fields after the position are z, direction, hue, flags and notoriety, all 0.
    Msg m(0x78);
    m.u32(mobile).u16(kHuman).u16(101).u16(100).u8(0).u8(0).u16(0).u8(0).u8(0);
    // Bit 15 is set on every graphic, so each entry carries its hue.
    for (const auto& e : entries)
        m.u32(static_cast<M_DWORD>(e[0])).u16(e[1] | 0x8000).u8(e[2]).u16(e[3]);
    // The closing 0 ends the list.
    m.u32(0);
    return m;
}

// An item the message wears on the layer it is worn on already stays there
// with what it holds and its own window, for 0x2E and 0x78 alike: no move
// through the void (which closed the window, and once walked everything the
// item held).  Its new look is shown: the wearer's paperdolls repaint, and
// the player's item, which takes a new graphic, gives light by it.
TEST_F(WorldMessageTest, AnItemWornAgainOnItsLayerStaysWithWhatItHoldsAndItsWindows) {
    // The four cases run in order on the same two bags, each wearing a bag again on the layer it
    // already holds.
    MakePlayer(100, 100);
    PlaceMobile(kObjectMobile, kHuman, 101, 100);
    char window = 0;
    // The pointer is only stored and compared, never followed.
    CGump* const ownWindow = reinterpret_cast<CGump*>(&window);
    // Each wears a bag on layer 21 holding a bag with a shirt, the bag's own
    // window open.
    for (const auto& [wearer, bag] : {std::pair{kObjectMobile, kItemA}, {kPlayerSerial, kItemB}}) {
        Dispatch(Msg(0x2E).u32(bag).u16(kBag).u8(0).u8(21).u32(wearer).u16(0));
        Msg inner(0x25), shirt(0x25);
        Dispatch(ContainerRecord(inner, bag + 0x10, kBag, 1, 10, 10, bag));
        Dispatch(ContainerRecord(shirt, bag + 0x20, kShirt, 1, 10, 10, bag + 0x10));
        ASSERT_NE(Find(bag), nullptr);
        // Set after the bag is worn, so a later move through the void would show as this pointer
        // lost.
        Find(bag)->gump = ownWindow;
    }
    // The item takes this graphic only when the player wears it; then the bag must enter the light
    // list.
    constexpr int kLightGraphic = 15874;
    const struct {
        const char* name;
        M_DWORD wearer, bag;
        std::vector<M_BYTE> again;
        int graphic;
        bool light;
    } cases[] = {
        {"0x2E, another mobile's, which keeps its graphic", kObjectMobile, kItemA,
         Msg(0x2E).u32(kItemA).u16(kLightGraphic).u8(0).u8(21).u32(kObjectMobile).u16(9), kBag,
         false},
        {"0x78, three times", kObjectMobile, kItemA,
         IncomingWearing(
             kObjectMobile,
             {{int(kItemA), kBag, 21, 8}, {int(kItemA), kBag, 21, 8}, {int(kItemA), kBag, 21, 9}}),
         kBag, false},
        {"0x2E, the player's own, in a graphic that gives light", kPlayerSerial, kItemB,
         Msg(0x2E).u32(kItemB).u16(kLightGraphic).u8(0).u8(21).u32(kPlayerSerial).u16(9),
         kLightGraphic, true},
        {"0x2E, the player's own, in its graphic again", kPlayerSerial, kItemB,
         Msg(0x2E).u32(kItemB).u16(kBag).u8(0).u8(21).u32(kPlayerSerial).u16(9), kBag, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so the counts below belong to this message alone.
        objectGumps.calls.clear();
        Dispatch(c.again);
        CMobile* m = FindMobile(c.wearer);
        CDynamicObj* bag = Find(c.bag);
        ASSERT_NE(bag, nullptr);
        EXPECT_EQ(m->equippedItem[21], bag);
        EXPECT_TRUE(m->inList) << "the wearer is drawn again";
        EXPECT_EQ(bag->gump, ownWindow) << "its window stays open";
        EXPECT_EQ(Find(c.bag + 0x10)->containedBy, bag);
        EXPECT_EQ(bag->hue, 9);
        EXPECT_EQ(bag->objectType, c.graphic);
        EXPECT_EQ(bag->inLightList != 0, c.light);
        // No window may close: the bag never left its layer.
        EXPECT_EQ(std::count(objectGumps.calls.begin(), objectGumps.calls.end(), "CloseObjectGump"),
                  0);
        EXPECT_NE(
            std::find(objectGumps.calls.begin(), objectGumps.calls.end(), "InvalidatePaperdolls"),
            objectGumps.calls.end());
    }
    // The window lives on this test's stack, so the bags must not keep pointing at it once the
    // test ends.
    Find(kItemA)->gump = Find(kItemB)->gump = nullptr;
}

// A wear or a hand-back that would be refused leaves the item where it was,
// as it was, with all it holds: a box on the ground holding more levels
// than a wearer may carry (the limit lowered to 3), or worn by a mobile that
// lies inside it, stays on the ground, drawn; nothing is made for a wearer
// too deep to carry anything; and an item made anew for a hand-back whose
// place is refused, which is nowhere, is released.  Each refusal logs its
// line.
TEST_F(WorldMessageTest, ARefusedWearOrHandBackLeavesTheItemWhereItWas) {
    // Every case is refused, and after each the box must stand on the ground unchanged; the last
    // part checks that refusals leave no new object behind.
    MakePlayer(100, 100);
    PlaceMobile(kObjectMobile, kHuman, 101, 100);
    // With the limit at 3, the box's three levels leave no room for a wearer above it.
    CObjectManager::nestingLimit = 3;
    CDynamicObj* box = PlaceItem(kItemA, kBag, 102, 100);
    // The box holds three levels; a mobile lies in its second bag, two
    // holders deep in the box: three from the ground, too deep to wear.
    constexpr M_DWORD kInside = 0x21, kFull = kItem | 0x40;
    // The step sets the next holder to the bag just made: 0x30 goes into the box, 0x31 into 0x30,
    // 0x32 into 0x31.
    for (M_DWORD holder = kItemA, n = 0; n < 3; holder = kItem | (0x30 + n), ++n) {
        Msg put(0x25);
        Dispatch(ContainerRecord(put, kItem | (0x30 + n), kBag, 1, 1, 1, holder));
    }
    Msg mobile(0x25);
    // The mobile goes into 0x31, the box's second level.
    Dispatch(ContainerRecord(mobile, kInside, kHuman, 1, 1, 1, kItem | 0x31));
    ASSERT_NE(FindMobile(kInside), nullptr);
    // A full bag on the ground (one object, with the limit lowered to one).
    PlaceItem(kFull, kBag, 103, 100);
    Msg shirt(0x25);
    Dispatch(ContainerRecord(shirt, kItem | 0x41, kShirt, 1, 1, 1, kFull));
    // Lowered after the shirt goes in, so the full bag already holds its one object and any
    // hand-back into it is refused.
    CObjectManager::contentsLimit = 1;

    // Fills the held record as if the item were picked up from the mobile or container named, then
    // asks for it back with reason 0.
    auto handBack = [](M_DWORD serial, M_DWORD mobileSerial, M_DWORD containerSerial) {
        HeldObject& h = CObjectManager::held;
        h = HeldObject();
        h.serial = serial;
        h.graphic = kShirt;
        h.amount = 5;
        h.hue = 7;
        h.mobileSerial = mobileSerial;
        h.containerSerial = containerSerial;
        h.layer = 21;
        return std::vector<M_BYTE>(Msg(0x27).u8(0));
    };
    const struct {
        const char* name;
        std::function<std::vector<M_BYTE>()> message;
        const char* logged;
    } cases[] = {
        {"0x2E on another mobile",
         []() -> std::vector<M_BYTE> {
             // The box holds three levels; worn, it would add one more, past the limit of 3.
             return Msg(0x2E).u32(kItemA).u16(kShirt).u8(0).u8(21).u32(kObjectMobile).u16(5);
         },
         "0x40000010 on 0x00000020 would nest more than 3 deep; not worn"},
        {"0x2E on the player, in a new graphic",
         []() -> std::vector<M_BYTE> {
             return Msg(0x2E).u32(kItemA).u16(kShirt).u8(0).u8(21).u32(kPlayerSerial).u16(5);
         },
         "0x40000010 on 0x00000001 would nest more than 3 deep; not worn"},
        {"an entry of 0x78",
         [] {
             return IncomingWearing(kObjectMobile, {{int(kItemA), kShirt, 21, 5}});
         },
         "0x40000010 on 0x00000020 would nest more than 3 deep; not worn"},
        {"0x2E on the mobile inside it",
         []() -> std::vector<M_BYTE> {
             // The wearer lies inside the box, so wearing the box would make it hold itself.
             return Msg(0x2E).u32(kItemA).u16(kShirt).u8(0).u8(21).u32(kInside).u16(5);
         },
         "an object cannot be worn by what it holds"},
        {"0x27 back onto a mobile", [&] { return handBack(kItemA, kObjectMobile, 0); },
         "held item 40000010: its place is refused; it stays where the server put it"},
        {"0x27 back into a full bag", [&] { return handBack(kItemA, 0, kFull); },
         "held item 40000010: its place is refused; it stays where the server put it"},
    };
    // Every case must leave the box on the ground, in the list, with its graphic, hue and amount
    // and all three levels it holds.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Three cases log the same line, so each must count as a first.
        TWReport::forgetRepeats();
        const size_t logged = ReportLog().size();
        Dispatch(c.message());
        EXPECT_FALSE(box->inVoid);
        EXPECT_EQ(box->containedBy, nullptr);
        EXPECT_EQ(box->locX, 102);
        EXPECT_TRUE(box->inList) << "it is drawn";
        EXPECT_EQ(box->objectType, kBag);
        EXPECT_EQ(box->hue, 0);
        EXPECT_EQ(box->amount, 1);
        EXPECT_EQ(static_cast<CContainerObj*>(box)->HeldLevels(), 3);
        EXPECT_NE(ReportLog().find(c.logged, logged), std::string::npos);
    }

    // Nothing is made for a wearer too deep to carry anything, and an item
    // made anew for a refused hand-back is released: none waits in the void.
    const int objects = CObjectManager::objectCount;
    // kInside is three levels deep already, so even a new item cannot be worn by it.
    Dispatch(Msg(0x2E).u32(kItem | 0x50).u16(kShirt).u8(0).u8(21).u32(kInside).u16(0));
    EXPECT_EQ(Find(kItem | 0x50), nullptr);
    EXPECT_NE(ReportLog().find("worn item 40000050 on 00000021 would nest more than 3 deep; not "
                               "made"),
              std::string::npos);
    // 0x52 is unknown, so it is made for the hand-back; its place, the full bag, is refused, so it
    // is released.
    Dispatch(handBack(kItem | 0x52, 0, kFull));
    EXPECT_EQ(Find(kItem | 0x52), nullptr);
    EXPECT_NE(ReportLog().find("held item 40000052: its place is refused; released"),
              std::string::npos);
    EXPECT_EQ(CObjectManager::objectCount, objects);
}

// A single 0x25 adds one item; 0x3C lists the whole contents and releases what the bag held
// before.
TEST_F(WorldMessageTest, ContainerContentReplacesTheContentsInOneBatch) {
    CDynamicObj* bag = PlaceItem(kItemA, kBag, 100, 100);
    Msg one(0x25);
    ContainerRecord(one, kItem | 0x30, kShirt, 1, 10, 10, kItemA);
    Dispatch(one);
    ASSERT_NE(Find(kItem | 0x30), nullptr);

    Msg all(0x3C);
    all.u16(2);
    // Two of the shirt, at (20, 21), with hue 5.
    ContainerRecord(all, kItem | 0x31, kShirt, 2, 20, 21, kItemA, 5);
    ContainerRecord(all, kItem | 0x32, kMap, 1, 30, 31, kItemA);
    Dispatch(all);
    EXPECT_EQ(Find(kItem | 0x30), nullptr) << "the old contents were released";
    ASSERT_NE(Find(kItem | 0x31), nullptr);
    EXPECT_EQ(Find(kItem | 0x31)->containedBy, bag);
    EXPECT_EQ(Find(kItem | 0x31)->amount, 2);
    EXPECT_TRUE(Find(kItem | 0x32)->IsItemObj());
    // The batch flag is raised only while 0x3C is handled and is down once it is done.
    EXPECT_FALSE(worldmsg::containerBatch);
    // The holder's shop gump closes when its contents are replaced.
    EXPECT_EQ(upper.Calls("CloseHolderShopGump"),
              std::vector<std::string>{"CloseHolderShopGump 40000010"});
}

TEST_F(WorldMessageTest, CorpseEquipmentStopsAfterFortyPairs) {
    CDynamicObj* corpse = PlaceItem(kItemA, CORPSE_OBJ, 100, 100);
    ASSERT_TRUE(corpse->IsCorpse());
    Msg m(0x89);
    m.u32(kItemA);
    // Layers go 1 to 25 and start over: pair 26 (i = 25) lands on layer 1 again, and pair 41 (i =
    // 40) would reach layer 16, which the limit of 40 pairs leaves with pair 16.
    for (int i = 0; i < 41; ++i) m.u8(1 + i % 25).u32(kItem | (0x100 + i));
    Dispatch(m);
    CCorpse* c = static_cast<CCorpse*>(corpse);
    EXPECT_EQ(c->equippedSerial[1], kItem | (0x100 + 25)) << "pair 26 overwrote layer 1";
    EXPECT_EQ(c->equippedSerial[16], kItem | (0x100 + 15)) << "pair 41 (layer 16) not taken";
}

struct ReturnCase {
    const char* name;
    M_DWORD container;
    M_DWORD mobile;
    std::string where;
};

// A refusal makes the item again from the held record: at its x and y, in its container, or worn
// by its mobile on its layer, with amount and hue kept.
TEST_F(WorldMessageTest, PickupRejectPutsTheItemBackWhereItWasTaken) {
    MakePlayer(100, 100);
    CMobile* m = PlaceMobile(kObjectMobile, kHuman, 101, 100);
    PlaceItem(kItemB, kBag, 102, 100);
    const ReturnCase cases[] = {
        {"from the world", 0, 0, "world"},
        {"from a container", kItemB, 0, "container"},
        {"worn", 0, kObjectMobile, "worn"},
    };
    for (const ReturnCase& c : cases) {
        SCOPED_TRACE(c.name);
        upper.calls.clear();
        text.systemMessages.clear();
        objectGumps.calls.clear();
        // The recording gumps never look behind the drag gump's pointer.
        char dragGump = 0;
        // A drag gump must be present so its deletion can be counted.
        CObjectManager::dragGump = reinterpret_cast<CGump*>(&dragGump);
        HeldObject& h = CObjectManager::held;
        h = HeldObject();
        h.serial = kItemA;
        h.graphic = kShirt;
        h.amount = 3;
        h.hue = 7;
        h.x = 104;
        h.y = 105;
        h.z = 2;
        h.containerSerial = c.container;
        h.mobileSerial = c.mobile;
        h.layer = 4;
        CObjectManager::holdingItem = TRUE;
        // Reason 4 picks the message that an item is held already.
        Dispatch(Msg(0x27).u8(4));
        CDynamicObj* item = Find(kItemA);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->amount, 3);
        EXPECT_EQ(item->hue, 7);
        if (c.where == "world") {
            EXPECT_EQ(item->locX, 104);
        } else if (c.where == "container") {
            EXPECT_EQ(item->containedBy, Find(kItemB));
        } else {
            EXPECT_EQ(m->equippedItem[4], item);
        }
        EXPECT_FALSE(CObjectManager::holdingItem);
        EXPECT_EQ(CObjectManager::dragGump, nullptr);
        EXPECT_EQ(std::count(objectGumps.calls.begin(), objectGumps.calls.end(), "DeleteGump"), 1)
            << "the drag gump closes";
        // The return asks nothing of the services above the world; it only shows the message.
        EXPECT_TRUE(upper.calls.empty());
        EXPECT_EQ(text.SystemMessageLog(),
                  std::vector<std::string>{"SystemMessage 0 3 You are already holding an item."});
        // Released so the next case makes the item again.
        item->Release();
    }
    // Refused after a quick drop (the drop cleared the flag): the item
    // still comes back, once.
    HeldObject& h = CObjectManager::held;
    h = HeldObject();
    h.serial = kItemA;
    h.graphic = kShirt;
    h.amount = 1;
    h.x = 103;
    h.y = 100;
    CObjectManager::holdingItem = FALSE;
    upper.calls.clear();
    text.systemMessages.clear();
    // Reason 0 gives the message that the item can not be picked up.
    Dispatch(Msg(0x27).u8(0));
    ASSERT_NE(Find(kItemA), nullptr);
    EXPECT_EQ(Find(kItemA)->locX, 103);
    EXPECT_EQ(text.SystemMessageLog(),
              std::vector<std::string>{"SystemMessage 0 3 You can not pick that up."});
    Find(kItemA)->Release();

    // Nothing in the hand, or handed back already: the message is dropped
    // and nothing is made.
    const int drops = DropsLogged();
    // The hold was cleared by the return above, so this refusal finds nothing to give back.
    Dispatch(Msg(0x27).u8(1));
    EXPECT_EQ(Find(kItemA), nullptr);
    EXPECT_EQ(DropsLogged(), drops + 1);
}

struct OpenCase {
    M_DWORD serial;
    int id;
    std::vector<std::string> calls;
};

// Id 10 opens for any known item and once more, ending in 1, for a container; id 60 opens only for
// a known container; an unknown or special serial opens with serial 0; 5011 closes the radar gump
// and 0xFFFF opens a spellbook.
TEST_F(WorldMessageTest, OpenContainerChoosesTheGumpByIdAndObject) {
    PlaceItem(kItemA, kBag, 100, 100);
    PlaceItem(kItemB, kShirt, 101, 100);
    const OpenCase cases[] = {
        {0xFFFFFFFF, 7, {"OpenGump 0 7 0"}},
        {kItemA, 10, {"OpenGump 40000010 10 0", "OpenGump 40000010 10 1"}},
        {kItemB, 10, {"OpenGump 40000011 10 0"}},
        {kItemA, 60, {"OpenGump 40000010 60 1"}},
        {kItemB, 60, {}},
        {0x999, 60, {}},
        {0x999, 500, {"OpenGump 0 500 0"}},
        {1, 5010, {"OpenGump 0 5010 0"}},
        {0, 5011, {"CloseRadarGump"}},
        {kItemA, 0xFFFF, {"OpenSpellBook 40000010"}},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.id);
        upper.calls.clear();
        Dispatch(Msg(0x24).u32(c.serial).u16(c.id));
        EXPECT_EQ(upper.calls, c.calls);
    }
}

TEST_F(WorldMessageTest, MissileLaunchesFromWhatIsKnown) {
    PlaceMobile(kObjectMobile, kHuman, 100, 100);
    PlaceItem(kItemA, kShirt, 101, 100);
    // Fields: art 0x36D4, a speed byte, two words, then source serial and position, then target
    // serial and position.
    auto missile = [](M_DWORD source, M_DWORD target) -> std::vector<M_BYTE> {
        return Msg(0x23)
            .u16(0x36D4)
            .u8(1)
            .u16(0)
            .u16(0)
            .u32(source)
            .u16(1)
            .u16(2)
            .u8(3)
            .u32(target)
            .u16(4)
            .u16(5)
            .u8(6);
    };
    // Known mobile to known item: object to object. The art goes out as 14037, one above the 14036
    // sent.
    Dispatch(missile(kObjectMobile, kItemA));
    // An item source is replaced by the source position (1, 2, 3).
    Dispatch(missile(kItemA, kItemA));  // an item is no source
    // A target serial of 0 falls back to the target position (4, 5, 6).
    Dispatch(missile(kObjectMobile, 0));
    Dispatch(missile(0, 0));
    EXPECT_EQ(upper.calls, (std::vector<std::string>{
                               "MissileObjToObj 14037 20 40000010 5 1 0",
                               "MissilePosToObj 14037 1,2,3 40000010 5 1 0",
                               "MissileObjToPos 14037 20 4,5,6 5 1 0",
                               "MissilePosToPos 14037 1,2,3 4,5,6 5 1 0",
                           }));
}

}  // namespace

namespace {

// A house, multi 12, of two parts; the data files hold nothing else.
void InstallHouse() {
    // Every data file is written filled with 0xFF, 196 bytes for map 0 and 12 for the others, so
    // only the multi files carry meaning.
    for (int i = 0; i < CDHDCache::NUM_FILES; ++i)
        tw::datafiles::WriteBytes(CDHDCache::GetFileName(i),
                                  tw::datafiles::Bytes(i == FN_MAP0 ? 196 : 12, 0xFF));
    tw::datafiles::IndexedPair multis;
    multis.add(12, tw::datafiles::EncodeMulti(
                       {{500, 0, 0, 0, 0}, {1100, 0, 0, 0, 1}, {1101, 1, 1, 0, 1}}));
    // Multi 12 holds three records; the test expects two parts once the house stands.
    multis.write("multi.idx", "multi.mul");
    hdConfig = MaxHD;
    CacheSize = 1;
    // Startup, then Init, so the cache reads the files just written.
    CDHDCache::startup();
    CDHDCache::Init();
}

}  // namespace

// A house named as a worn item (0x2E, 0x78), or handed back (0x27, the held
// record naming its serial) onto a mobile, into a bag or onto the ground,
// is a house no longer: its parts leave the world with it, as they do when
// 0x1A sends it as a plain object or 0x25 puts it in a container.
TEST_F(WorldMessageTest, AHouseMovedAnywhereButAsAHouseTakesItsPartsAlong) {
    InstallHouse();
    MakePlayer(100, 100);
    PlaceMobile(kObjectMobile, kHuman, 101, 100);
    PlaceItem(kItemB, kBag, 102, 100);
    auto handBack = [](M_DWORD mobileSerial, M_DWORD containerSerial) {
        HeldObject& h = CObjectManager::held;
        h = HeldObject();
        h.serial = kItemA;
        h.graphic = kShirt;
        h.amount = 1;
        h.x = 103;
        h.y = 100;
        h.mobileSerial = mobileSerial;
        h.containerSerial = containerSerial;
        h.layer = 5;
        return std::vector<M_BYTE>(Msg(0x27).u8(0));
    };
    const struct {
        const char* name;
        std::function<std::vector<M_BYTE>()> message;
    } cases[] = {
        {"0x2E on another mobile",
         []() -> std::vector<M_BYTE> {
             return Msg(0x2E).u32(kItemA).u16(kShirt).u8(0).u8(5).u32(kObjectMobile).u16(0);
         }},
        {"0x2E on the player",
         []() -> std::vector<M_BYTE> {
             return Msg(0x2E).u32(kItemA).u16(kShirt).u8(0).u8(5).u32(kPlayerSerial).u16(0);
         }},
        {"an entry of 0x78",
         [] {
             return IncomingWearing(kObjectMobile, {{int(kItemA), kShirt, 5, 0}});
         }},
        {"0x27 back onto a mobile", [&] { return handBack(kObjectMobile, 0); }},
        {"0x27 back into a bag", [&] { return handBack(0, kItemB); }},
        {"0x27 back onto the ground", [&] { return handBack(0, 0); }},
        {"0x1A as a plain object",
         []() -> std::vector<M_BYTE> {
             return Msg(0x1A).u32(kItemA).u16(kShirt).u16(103).u16(100).u8(0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Graphic bit 14 names a multi by the low bits, here 12, so the object stands as a house
        // with its parts.
        Dispatch(Msg(0x1A).u32(kItemA).u16(0x4000 | 12).u16(105).u16(105).u8(0));
        CDynamicObj* house = Find(kItemA);
        ASSERT_NE(house, nullptr);
        ASSERT_NE(house->multi, nullptr);
        ASSERT_EQ(MultiManager::partCount, 2);
        // Each case moves the house by a route other than as a multi.
        Dispatch(c.message());
        // The same object stays, so the parts must go with it rather than with a release.
        EXPECT_EQ(Find(kItemA), house) << "moved, not made anew";
        EXPECT_EQ(house->multi, nullptr);
        EXPECT_EQ(MultiManager::partCount, 0);
        EXPECT_EQ(CObjectManager::multiCompList, nullptr) << "no part is left standing";
        // Deleted so the next case makes the house anew.
        Dispatch(Msg(0x1D).u32(kItemA));
        ASSERT_EQ(Find(kItemA), nullptr);
    }
    // The cache keeps the files read here; reset so they do not reach later tests.
    CDHDCache::reset();
}
