// What follows placing: corpse links, leaving the game, picking up, using,
// overhead texts and the player's light.
#include "PlacementFixture.h"
#include "world/MultiManager.h"
#include "world/PathManager.h"

using namespace tw::test;

// The world model alone, with recording doubles above it.
using PlacementTest = PlacementFixture<WorldTest>;

TEST_F(PlacementTest, CorpseLinksHoldTheDyingMobileUntilItsAnimationEnds) {
    struct Case {
        int body;
        int flag;
        int action;
        int frames;
    } cases[] = {
        {100, 1, 130, 5}, {100, 0, 131, 5}, {160, 1, 136, 15}, {300, 1, 136, 5},
        {300, 0, 140, 5}, {400, 1, 149, 5}, {987, 0, 150, 5},
    };
    M_DWORD serial = 10;
    for (const Case& c : cases) {
        CMobile* m = PlaceMobile(++serial, c.body, 1, 1, 0, 3);
        CObjectManager::AddLink(m, kItem | serial, c.flag);
        EXPECT_EQ(m->GetSerial(), serial | 0x80000000);
        EXPECT_EQ(m->animAction, c.action) << c.body;
        EXPECT_EQ(m->animFrameCount, c.frames) << c.body;
    }
    auto* first = static_cast<CMobile*>(CObjectManager::FindObject(11 | 0x80000000));
    CObjectManager::AddLink(first, kItem | 11, 0);
    EXPECT_EQ(CObjectManager::linkedPairs.size(), std::size(cases)) << "a corpse is linked once";

    CDynamicObj* corpse = PlaceItem(kItem | 12, CORPSE_OBJ, 1, 1);
    auto* twelve = static_cast<CMobile*>(CObjectManager::FindObject(12 | 0x80000000));
    EXPECT_TRUE(CObjectManager::IsLinked(kItem | 12, nullptr));
    EXPECT_TRUE(CObjectManager::IsLinked(0, twelve));
    EXPECT_EQ(CObjectManager::GetLinkedObject(twelve), corpse);

    // The animation's end: the corpse faces as the mobile did (bit 7 for a
    // flag of 0) and the mobile goes.
    CObjectManager::RemoveLink(twelve, FALSE);
    EXPECT_FALSE(CObjectManager::IsLinked(kItem | 12, nullptr));
    EXPECT_EQ(corpse->direction, 3 | 0x80);
    EXPECT_EQ(view.CountObjEvents("add", corpse), 2) << "re-sorted";
    EXPECT_EQ(CObjectManager::FindObject(12 | 0x80000000), nullptr);

    // A mobile that goes otherwise takes its pair along, keeping itself.
    auto* thirteen = static_cast<CMobile*>(CObjectManager::FindObject(13 | 0x80000000));
    delete thirteen;
    EXPECT_FALSE(CObjectManager::IsLinked(kItem | 13, nullptr));

    // The player outlives its death animation, answering to its own serial
    // all along.
    CPlayer* player = MakePlayer(1, 1, 400, 50);
    CObjectManager::AddLink(player, kItem | 50, 1);
    EXPECT_EQ(CObjectManager::FindObject(50), player);
    CObjectManager::RemoveLink(player, FALSE);
    EXPECT_EQ(pPlayerObject, player);
    EXPECT_EQ(CObjectManager::FindObject(50), player);
    EXPECT_FALSE(CObjectManager::IsLinked(kItem | 50, nullptr));

    // A corpse serial that names no corpse: the fall's end leaves that
    // object facing as it did.
    CMobile* bystander = PlaceMobile(60, 400, 2, 2, 0, 2);
    CMobile* falls = PlaceMobile(61, 400, 3, 3, 0, 5);
    CObjectManager::AddLink(falls, 60, 0);
    CObjectManager::RemoveLink(falls, FALSE);
    EXPECT_EQ(bystander->direction, 2);
}

// Thousands of mobiles linked at once (a fall that finds the animation
// table full never ends): each is found by its serial and released with
// its own pair, looking at no other; a list walked for each grew with the
// square of the links.
TEST_F(PlacementTest, ThousandsOfLinksAreFoundAndReleasedPairByPair) {
    constexpr int kLinked = 3000;
    std::vector<CMobile*> mobiles;
    for (int i = 0; i < kLinked; ++i) {
        const M_DWORD serial = 0x100 + static_cast<M_DWORD>(i);
        mobiles.push_back(PlaceMobile(serial, 400, 1, 1, 0, 3));
        CObjectManager::AddLink(mobiles.back(), kItem | serial, 1);
    }
    CDynamicObj* corpse = PlaceItem(kItem | 0x107, CORPSE_OBJ, 1, 1);
    LinkedPairs::visited = 0;
    for (int i = 0; i < kLinked; ++i) {
        const M_DWORD serial = 0x100 + static_cast<M_DWORD>(i);
        ASSERT_TRUE(CObjectManager::IsLinked(0, mobiles[i]));
        ASSERT_TRUE(CObjectManager::IsLinked(kItem | serial, nullptr));
        ASSERT_EQ(CObjectManager::GetLinkedObject(mobiles[i]), serial == 0x107 ? corpse : nullptr);
    }
    EXPECT_LE(LinkedPairs::visited, 2 * kLinked);
    LinkedPairs::visited = 0;
    for (CMobile* m : mobiles) m->Release();
    EXPECT_EQ(LinkedPairs::visited, kLinked);
    EXPECT_TRUE(CObjectManager::linkedPairs.empty());
    EXPECT_EQ(corpse->direction, 3) << "the corpse faces as its mobile did";
}

TEST_F(PlacementTest, LeavingTheGameReleasesEverythingButThePlayer) {
    CPlayer* player = MakePlayer();
    CDynamicObj* worn = NewDynamicObj(kItem | 1, kShirt, 0);
    worn->ToEquipped(player, 5);
    CDynamicObj* bank = NewDynamicObj(kItem | 2, kShirt, 0);
    bank->ToEquipped(player, 29);
    PlaceItem(kItem | 3, kBag, 101, 101);
    PlaceMobile(4, 400, 102, 102);
    CDynamicObj* stray = NewDynamicObj(kItem | 5, kShirt, 0);  // never placed
    CObj* part = NewStaticObj(kShirt);
    part->SetMultiComp();
    CObjectManager::AddMultiComp(part);  // out of range: in the void

    CObjectManager::ReleaseAllObjects();
    EXPECT_EQ(pPlayerObject, player);
    EXPECT_TRUE(player->inVoid);
    EXPECT_EQ(player->equippedItem[5], nullptr);
    EXPECT_EQ(player->equippedItem[29], bank) << "only layers 0..25 go";
    EXPECT_EQ(CObjectManager::worldList, nullptr);
    EXPECT_EQ(CObjectManager::multiCompList, nullptr);
    EXPECT_EQ(CObjectManager::FindObject(kItem | 5), nullptr);
    EXPECT_EQ(CObjectManager::masterMobileList, player);
    EXPECT_EQ(StaticPoolCounts().inUse, 0);
    (void)stray;
}

TEST_F(PlacementTest, RangeIsTakenFromTheHolderTheLastQueuedStepAndTheMultisExtent) {
    MakePlayer(100, 100);
    CDynamicObj* edge = PlaceItem(kItem | 1, kShirt, 103, 97);
    CDynamicObj* beyond = PlaceItem(kItem | 2, kShirt, 104, 100);
    EXPECT_TRUE(CObjectManager::IsInRange(edge, 3));
    EXPECT_FALSE(CObjectManager::IsInRange(beyond, 3));

    // A held object is where its top-level holder stands, whatever its
    // place in the holder.
    auto* bag = new CContainerObj(kItem | 3, kShirt, 0, TRUE);
    bag->ToWorld(Coords{101, 101, 0});
    CDynamicObj* coin = NewDynamicObj(kItem | 4, kShirt, 0);
    coin->ToContainer(bag, Coords{60, 70, 0});
    EXPECT_TRUE(CObjectManager::IsInRange(coin, 3));
    bag->ToVoid();
    bag->ToWorld(Coords{96, 100, 0});
    EXPECT_FALSE(CObjectManager::IsInRange(coin, 3));

    // A mobile is where its last queued step ends.
    CMobile* walker = PlaceMobile(5, 400, 102, 100);
    EXPECT_TRUE(CObjectManager::IsInRange(walker, 3));
    ASSERT_TRUE(walker->QueueStep(MobileStep{105, 100, 0, 400, 2, 0}));
    EXPECT_FALSE(CObjectManager::IsInRange(walker, 3));

    // A multi reaches as far again as its parts stand from its cell.
    beyond->multi = new MultiComponentList();
    beyond->multi->extent = 1;
    EXPECT_TRUE(CObjectManager::IsInRange(beyond, 3));
}

TEST_F(PlacementTest, OverheadTextsKeepTwoOrdinaryOnesAndSurviveARecreation) {
    CDynamicObj* o = PlaceItem(kItem | 1, kShirt, 1, 1);
    o->AddOverheadText("one", 0, 3, nullptr, 0);
    o->AddOverheadText("two", 0, 3, nullptr, 0);
    texts.kinds.push_back({o->textGumps, 1});  // "two" is of another kind
    o->AddOverheadText("three", 0, 3, nullptr, 0);
    o->AddOverheadText("four", 0, 3, nullptr, 0);
    EXPECT_EQ(texts.TextsOf(o), (std::vector<std::string>{"four", "three", "two"}));
    o->ReplaceOverheadText("five", 0, 3, nullptr);
    EXPECT_EQ(texts.TextsOf(o), (std::vector<std::string>{"five", "two"}));

    // Deleted and sent again within four frames: the texts come back.
    o->SaveOverheadText();
    o->Release();
    for (int i = 0; i < 4; ++i) CObjectManager::AgeRecentList();
    CDynamicObj* again = PlaceItem(kItem | 1, kShirt, 1, 1);
    EXPECT_EQ(texts.TextsOf(again), (std::vector<std::string>{"five", "two"}));
    EXPECT_TRUE(CObjectManager::recentTexts.empty());

    again->SaveOverheadText();
    again->Release();
    for (int i = 0; i < 5; ++i) CObjectManager::AgeRecentList();
    EXPECT_TRUE(CObjectManager::recentTexts.empty()) << "too late";
}

// A server that names objects, speaks over them and deletes them in a
// stream: the texts kept for their return are the newest thousand, and
// every object placed afterwards looks through no more than those.
TEST_F(PlacementTest, TextsKeptForReSentObjectsAreBoundedAndTheNewest) {
    constexpr int kSaved = CObjectManager::MAX_SAVED_TEXTS + 500;
    for (int i = 0; i < kSaved; ++i) {
        CDynamicObj* o = PlaceItem(kItem | static_cast<M_DWORD>(0x1000 + i), kShirt, 1, 1);
        o->AddOverheadText(("line " + std::to_string(i)).c_str(), 0, 3, nullptr, 0);
        o->SaveOverheadText();
        o->Release();
    }
    EXPECT_EQ(CObjectManager::recentTexts.size(),
              static_cast<size_t>(CObjectManager::MAX_SAVED_TEXTS));
    EXPECT_NE(ReportLog().find("texts are kept for re-sent objects; the oldest goes"),
              std::string::npos);
    CDynamicObj* newest =
        PlaceItem(kItem | static_cast<M_DWORD>(0x1000 + kSaved - 1), kShirt, 1, 1);
    EXPECT_EQ(texts.TextsOf(newest),
              (std::vector<std::string>{"line " + std::to_string(kSaved - 1)}));
    CDynamicObj* oldest = PlaceItem(kItem | 0x1000, kShirt, 1, 1);
    EXPECT_TRUE(texts.TextsOf(oldest).empty());
    for (int i = 0; i < 5; ++i) CObjectManager::AgeRecentList();
    EXPECT_TRUE(CObjectManager::recentTexts.empty());
}

// Aging the kept texts is one pass: with as many too old as new behind
// them, the records moved are at most the records kept, at 100 and at 500
// of each (erasing the old ones one at a time moved every later record for
// each).
TEST_F(PlacementTest, AgingTheKeptTextsMovesEachRecordAtMostOnce) {
    for (int count : {100, 500}) {
        SCOPED_TRACE(count);
        auto save = [this](int first, int n) {
            for (int i = first; i < first + n; ++i) {
                CDynamicObj* o = PlaceItem(kItem | static_cast<M_DWORD>(0x1000 + i), kShirt, 1, 1);
                o->AddOverheadText("a line", 0, 3, nullptr, 0);
                o->SaveOverheadText();
                o->Release();
            }
        };
        save(0, count);
        for (int i = 0; i < 4; ++i) CObjectManager::AgeRecentList();
        save(count, count);
        ASSERT_EQ(CObjectManager::recentTexts.size(), static_cast<size_t>(2 * count));
        const long before = RecordMoves::count;
        CObjectManager::AgeRecentList();
        EXPECT_EQ(CObjectManager::recentTexts.size(), static_cast<size_t>(count));
        EXPECT_LE(RecordMoves::count - before, 2 * count);
        CObjectManager::recentTexts.clear();
    }
}

TEST_F(PlacementTest, ThePlayersLightFollowsItIntoAndOutOfTheWorld) {
    CPlayer* player = MakePlayer();
    CObjectManager::SetPlayerLight(player, 5);
    EXPECT_EQ(view.personalLight, 5);
    CObjectManager::SetPlayerLight(player, 3);
    EXPECT_EQ(view.personalLight, 3);
    player->ToVoid();
    EXPECT_EQ(view.personalLight, 0);
    CObjectManager::SetPlayerLight(player, 4);  // in the void: stored only
    EXPECT_EQ(view.personalLight, 0);
    player->ToWorld(Coords(1, 1, 0));
    EXPECT_EQ(view.personalLight, 4);
    CDynamicObj* other = PlaceItem(kItem | 1, kShirt, 1, 1);
    CObjectManager::SetPlayerLight(other, 9);
    EXPECT_EQ(other->personalLight, 0) << "only the player's light counts";
}
