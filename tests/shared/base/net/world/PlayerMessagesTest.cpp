// The handlers of the player's messages (login confirmation, position,
// walking, status, vital pairs and skills), the extended commands, war mode
// and corpse links.
#include <cstring>

#include "WorldMessageFixture.h"
#include "config/Config.h"
#include "net/ClientSock.h"
#include "resources/GraphicManager.h"
#include "world/MoveManager.h"

using namespace tw::test;

namespace {

constexpr M_DWORD kPlayerMobile = 0x20;

// Builds a login confirmation for a human that always faces direction 2, which the first test
// checks. Coordinates are cast to M_WORD, so a value above 65535 would wrap before it reaches the
// message.
std::vector<M_BYTE> ConfirmLogin(M_DWORD serial, int x, int y, int z) {
    return tw::test::LoginConfirm(serial, kHuman, static_cast<M_WORD>(x), static_cast<M_WORD>(y),
                                  static_cast<M_WORD>(z), 2);
}

// Builds a full 0x11 status message in which only strength, dexterity and intelligence vary. The
// two 1 bytes after the 50 and 60 sit where the later short message puts two 0 bytes and carries
// no extended data.
std::vector<M_BYTE> ExtendedStatus(M_DWORD serial, int str, int dex, int intel) {
    return Msg(0x11)
        .u32(serial)
        .text("Alia", 30)
        .u16(50)
        .u16(60)
        .u8(1)
        .u8(1)
        .u8(0)
        .u16(str)
        .u16(dex)
        .u16(intel)
        .u16(10)
        .u16(20)
        .u16(30)
        .u16(40)
        .u32(0x12345)
        .u16(0)
        .u16(0);
}

// Serial 0x77 already names a placed mobile. The login confirmation must hand that serial to the
// player, so Find(0x77) afterwards has to return the player and not the old object.
TEST_F(WorldMessageTest, LoginConfirmationPlacesThePlayerAndAsksForItsStatus) {
    CPlayer* player = new CPlayer(0);
    pPlayerObject = player;
    PlaceMobile(0x77, kHuman, 5, 5);  // the serial still names an object
    CClientSock connection;
    // The handler sends through the global game socket. It is pointed at a local connection only
    // for this dispatch and cleared right after, before the connection goes out of scope.
    g_pGameSocket = &connection;
    ShowTips = FALSE;
    Dispatch(ConfirmLogin(0x77, 1200, 1300, 5));
    g_pGameSocket = nullptr;
    EXPECT_EQ(player->GetSerial(), 0x77u);
    EXPECT_EQ(Find(0x77), player);
    EXPECT_FALSE(player->inVoid);
    EXPECT_EQ(player->locX, 1200);
    EXPECT_EQ(player->locY, 1300);
    EXPECT_EQ(player->z, 5);
    EXPECT_EQ(player->direction, 2);
    EXPECT_EQ(worldmsg::mapArea.width, 6144);
    EXPECT_EQ(upper.characterTitles, 1);
    EXPECT_EQ(upper.calls, (std::vector<std::string>{"ResetWorldState", "CloseLoginGumps",
                                                     "ClearBackBuffer", "SetInWorld"}));
    EXPECT_EQ(text.SystemMessageLog(),
              std::vector<std::string>{"SystemMessage 0 3 Welcome to Tarrowmere!"});
    // Two packets go out. The first is compared byte for byte and ends with the player's serial
    // 0x77; for the second only the 0xBD lead byte is checked.
    const auto sent = SentPackets(connection);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (std::vector<M_BYTE>{0x34, 0xED, 0xED, 0xED, 0xED, 5, 0, 0, 0, 0x77}));
    EXPECT_EQ(sent[1][0], 0xBD);
}

TEST_F(WorldMessageTest, StatusReportsChangesOnlyOnceTheAttributesAreKnown) {
    MakePlayer(100, 100);
    StatReport = TRUE;
    Dispatch(ConfirmLogin(kPlayerSerial, 100, 100, 0));
    upper.calls.clear();
    text.systemMessages.clear();
    // The first status after login only records the attributes as a baseline and reports nothing.
    Dispatch(ExtendedStatus(kPlayerSerial, 50, 40, 30));
    EXPECT_TRUE(text.SystemMessageLog().empty()) << "first status after login";
    // Each change is reported as a delta against the baseline. Strength 50 to 48 gives -2 and
    // intelligence 30 to 33 gives 3, while dexterity stays at 40 and gets no message.
    Dispatch(ExtendedStatus(kPlayerSerial, 48, 40, 33));
    EXPECT_EQ(text.SystemMessageLog(),
              (std::vector<std::string>{
                  "SystemMessage 368 3 Your strength has changed by -2.  It is now 48.",
                  "SystemMessage 368 3 Your intelligence has changed by 3.  It is now 33."}));
    // SetShopGold is called once for each extended status, with the same value both times because
    // that field did not change.
    EXPECT_EQ(upper.Calls("SetShopGold"), std::vector<std::string>(2, "SetShopGold 9029"));
    EXPECT_EQ(worldmsg::status.vital2Maximum, 40);

    // Without extended data the attributes are 0 and nothing is reported.
    upper.calls.clear();
    text.systemMessages.clear();
    // The message stops right after the two 0 bytes. The attributes read as 0 and nothing is
    // reported, but ShowStatus still runs with the name and rename=0.
    Dispatch(Msg(0x11).u32(kPlayerSerial).text("Alia", 30).u16(50).u16(60).u8(0).u8(0));
    EXPECT_EQ(worldmsg::status.strength, 0);
    EXPECT_TRUE(text.SystemMessageLog().empty());
    EXPECT_EQ(upper.Calls("ShowStatus"), std::vector<std::string>{"ShowStatus 1 Alia rename=0"});
}

// The name fills all 30 bytes with no terminator. Reading it back as exactly 30 'N's shows the
// stored copy is terminated at index 30.
TEST_F(WorldMessageTest, ANameThatFillsItsFieldIsCutAndTerminated) {
    Dispatch(Msg(0x11).u32(5).text(std::string(30, 'N'), 30).u16(1).u16(2).u8(1).u8(0));
    EXPECT_EQ(std::string(worldmsg::status.name), std::string(30, 'N'));
}

// An update for serial 0x55, which is not the player, changes neither the position nor the resync
// flags.
TEST_F(WorldMessageTest, PlayerUpdateMovesOnlyThePlayerAndEndsTheResync) {
    CPlayer* player = MakePlayer(100, 100);
    MoveManager::resync = TRUE;
    MoveManager::resyncSent = TRUE;
    Dispatch(Msg(0x20).u32(0x55).u16(kHuman).u8(0).u16(0).u8(0).u16(5).u16(6).u16(0).u8(0).u8(0));
    EXPECT_EQ(player->locX, 100);
    EXPECT_TRUE(MoveManager::resync);
    // The last two bytes give direction 6 and then z 3, and 3001 sits in the hue field. The
    // player's own update also clears both resync flags, stops the weather once and refreshes the
    // status gumps.
    Dispatch(Msg(0x20)
                 .u32(kPlayerSerial)
                 .u16(kHuman)
                 .u8(0)
                 .u16(3001)
                 .u8(4)
                 .u16(110)
                 .u16(111)
                 .u16(0)
                 .u8(6)
                 .u8(3));
    EXPECT_EQ(player->locX, 110);
    EXPECT_EQ(player->locY, 111);
    EXPECT_EQ(player->z, 3);
    EXPECT_EQ(player->direction, 6);
    EXPECT_EQ(player->hue, 1) << "hues above 2999 become 1";
    EXPECT_TRUE(player->inList);
    EXPECT_FALSE(MoveManager::resync);
    EXPECT_FALSE(MoveManager::resyncSent);
    EXPECT_EQ(weather.stops, 1);
    EXPECT_EQ(upper.Calls("RefreshStatusGumps"), std::vector<std::string>{"RefreshStatusGumps 1"});
}

TEST_F(WorldMessageTest, WalkRejectionResetsTheSequenceAndAckTakesTheState) {
    CPlayer* player = MakePlayer(100, 100);
    MoveManager::sequence = 7;
    // Rejection of step 7 carries x 90, y 91 and direction 5. The sequence goes back to 0 and the
    // walk queue is emptied.
    Dispatch(Msg(0x21).u8(7).u16(90).u16(91).u8(5).u8(2));
    EXPECT_EQ(MoveManager::sequence, 0u);
    EXPECT_EQ(MoveManager::queueCount, 0);
    EXPECT_EQ(player->locX, 90);
    EXPECT_EQ(player->direction, 5);
    // The second byte of the 0x22 acknowledgement becomes the player's stateValue.
    Dispatch(Msg(0x22).u8(0).u8(4));
    EXPECT_EQ(player->stateValue, 4);
}

TEST_F(WorldMessageTest, FollowAndGroupShowTheirTextsOverTheRightObject) {
    MakePlayer(100, 100);
    PlaceMobile(kPlayerMobile, kHuman, 101, 100);
    // With 0 as the first serial and a known mobile as the second, both texts appear and following
    // is set.
    Dispatch(Msg(0x15).u32(0).u32(kPlayerMobile));
    EXPECT_TRUE(MoveManager::following) << "0 first, known second: both texts, flag set";
    ASSERT_EQ(texts.made, 2);
    Dispatch(Msg(0x39).u32(0).u32(2));
    EXPECT_EQ(texts.made, 2) << "first 0, second 2: nothing";
    Dispatch(Msg(0x39).u32(kPlayerSerial).u32(kPlayerMobile));
    EXPECT_EQ(texts.made, 3);
}

TEST_F(WorldMessageTest, VitalsReachThePlayerAndOnlyKnownMobiles) {
    CPlayer* player = MakePlayer(100, 100);
    PlaceItem(kItem | 1, kShirt, 101, 100);
    // Each pair is maximum then current, in index order 0 to 2, so pair 2 is 30/29 and pair 1 is
    // 20/19.
    Dispatch(Msg(0x2D).u32(kPlayerSerial).u16(10).u16(9).u16(20).u16(19).u16(30).u16(29));
    EXPECT_EQ(player->vitalMaximum[2], 30);
    EXPECT_EQ(player->vitalCurrent[1], 19);
    // 0xA3 replaces only pair 2.
    Dispatch(Msg(0xA3).u32(kPlayerSerial).u16(40).u16(39));
    EXPECT_EQ(player->vitalCurrent[2], 39);
    EXPECT_EQ(player->vitalCurrent[0], 9) << "the other pairs stay";
    upper.calls.clear();
    // 0xA1 aimed at an item is dropped. The report gives 9 bytes: 1 lead byte, a 4-byte serial and
    // two 2-byte values.
    Dispatch(Msg(0xA1).u32(kItem | 1).u16(1).u16(1));
    EXPECT_TRUE(upper.calls.empty());
    EXPECT_NE(ReportLog().find("message 0xA1 (9 bytes) dropped: no such mobile"),
              std::string::npos);
}

TEST_F(WorldMessageTest, SkillsFillTheTablesWithinTheirBounds) {
    // Type 0 lists number/value pairs up to a number of 0. Numbers here count from 1, so 1 goes to
    // index 0 and 50 to index 49.
    Dispatch(Msg(0x3A).u8(0).u16(1).u16(500).u16(50).u16(700).u16(51).u16(9).u16(0));
    EXPECT_EQ(worldmsg::skills.values[0], 500) << "skill number 1 is index 0";
    EXPECT_EQ(worldmsg::skills.values[49], 700);
    // Type 255 carries one number/value pair, and number 0 lands at index 0.
    Dispatch(Msg(0x3A).u8(255).u16(0).u16(510));
    EXPECT_EQ(worldmsg::skills.values[0], 510);
    Dispatch(Msg(0x3A).u8(255).u16(50).u16(1));
    // The calls gathered over all three messages hold a single SkillChange, so the update for
    // number 50 makes none.
    EXPECT_EQ(upper.calls,
              (std::vector<std::string>{"SkillList 0", "SkillChange 0 510", "RedrawSkillGump"}));
    Msg names(0x3A);
    // Two names follow. The first is 5 bytes holding "Alch". The second is 100 bytes, longer than
    // the table's field, and is stored cut to SKILL_NAME_LENGTH - 1 characters.
    names.u8(254).u16(2).u8(1).u8(5).text("Alch", 5).u8(0).u8(100).raw(
        std::vector<M_BYTE>(100, 'x'));
    Dispatch(names);
    EXPECT_EQ(worldmsg::skillNames.nameCount, 2);
    EXPECT_STREQ(worldmsg::skillNames.names[0], "Alch");
    EXPECT_EQ(strlen(worldmsg::skillNames.names[1]), size_t(SKILL_NAME_LENGTH - 1));
}

TEST_F(WorldMessageTest, ExtendedCommandsFillTheWalkKeys) {
    CPlayer* player = MakePlayer(100, 100);
    player->walkKeys[3] = 99;
    Msg all(0xBF);
    all.u16(1);
    // Subcommand 1 fills the ten walk key slots in order, and a key of 0 leaves its slot empty.
    for (int i = 0; i < 10; ++i) all.u32(i == 3 ? 0 : 100 + i);
    Dispatch(all);
    EXPECT_EQ(player->walkKeys[0], 100u);
    EXPECT_EQ(player->walkKeys[3], 0u) << "0 leaves the slot empty";
    player->walkKeys[3] = 5;
    // Subcommand 2 adds one key to a free slot. Slot 3 was refilled with 5, so all ten are full
    // and 777 is dropped.
    Dispatch(Msg(0xBF).u16(2).u32(777));
    EXPECT_EQ(player->walkKeys[9], 109u) << "all full: the key is dropped";
    // Subcommands 0 and 4 leave the walk keys untouched.
    for (int sub : {0, 4}) Dispatch(Msg(0xBF).u16(sub).u32(1));
    EXPECT_EQ(player->walkKeys[0], 100u);
}

TEST_F(WorldMessageTest, WarModeKeepsTheFightSettingsAndCorpseLinksNeedAMobile) {
    MakePlayer(100, 100);
    Dispatch(Msg(0x72).u8(0).u8(4).u8(5).u8(6));
    Dispatch(Msg(0x72).u8(0).u8(7).u8(8).u8(9));
    // The second message's fight settings replace the first's, and each message applies war mode
    // with its first byte, 0.
    EXPECT_EQ(upper.fightModes[0], 7);
    EXPECT_EQ(upper.Calls("ApplyWarMode"), std::vector<std::string>(2, "ApplyWarMode 0"));

    PlaceItem(kItem | 1, kShirt, 101, 100);
    // The first serial must name a known mobile, so an item serial and the unknown 0x5555 both
    // create no link.
    Dispatch(Msg(0xAF).u32(kItem | 1).u32(kItem | 2).u32(0));
    Dispatch(Msg(0xAF).u32(0x5555).u32(kItem | 2).u32(0));
    EXPECT_TRUE(CObjectManager::linkedPairs.empty());
    PlaceMobile(kPlayerMobile, kHuman, 102, 100);
    Dispatch(Msg(0xAF).u32(kPlayerMobile).u32(kItem | 2).u32(0));
    ASSERT_EQ(CObjectManager::linkedPairs.size(), 1u);
    ASSERT_NE(CObjectManager::linkedPairs.OfCorpse(kItem | 2), nullptr);
    EXPECT_EQ(CObjectManager::linkedPairs.OfCorpse(kItem | 2)->flag, 1);
}

TEST_F(WorldMessageTest, TheDeathMessageStartsTheFadeForEveryActionButOne) {
    CPlayer* player = MakePlayer(100, 100);
    struct {
        int action;
        int counter;
        bool dead;
        const char* closed;
    } const cases[] = {
        {1, 0, false, "CloseDeathMenuGumps 0"},
        {0, 1, true, "CloseDeathMenuGumps 1"},
        {2, 1, true, "CloseDeathMenuGumps 1"},
    };
    for (const auto& c : cases) {
        // deathCounter and the player's dead flag persist between dispatches, so they are reset
        // before each case and the counter again after the loop.
        GraphicManager::deathCounter = 0;
        player->dead = FALSE;
        upper.calls.clear();
        Dispatch(Msg(0x2C).u8(c.action));
        EXPECT_EQ(GraphicManager::deathCounter, c.counter) << c.action;
        EXPECT_EQ(player->dead != 0, c.dead) << c.action;
        EXPECT_EQ(upper.Calls("CloseDeathMenuGumps"), std::vector<std::string>{c.closed});
    }
    GraphicManager::deathCounter = 0;
}

}  // namespace
