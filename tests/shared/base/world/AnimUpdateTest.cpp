// The per-frame walk over the animated items: each item in a draw list steps
// by its animation data.
#include <map>
#include <vector>

#include "WorldResourceFixture.h"
#include "resources/AnimData.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

using namespace tw::test;
using namespace tw::datafiles;

TEST_F(WorldResourceTest, ItemsSharingAnEntryAdvanceOncePerTick) {
    std::map<int, AnimDataRecord> records;
    records[50] = AnimSequence(4, 1, 0);
    WriteBytes("animdata.mul", EncodeAnimData(records, 7));
    LoadAnimData();
    CObj a, b, c, hidden;
    for (CObj* o : {&a, &b, &c, &hidden}) o->objectType = 50;
    c.objectType = 51;  // not animated (interval 0)
    a.nextAnimated = &b;
    b.nextAnimated = &c;
    c.nextAnimated = &hidden;
    CObjectManager::animatedItemList = &a;
    // Only items the view draws (in a draw list) animate.
    for (CObj* o : {&a, &b, &c}) o->inList = TRUE;

    animCrap::Update();
    EXPECT_EQ(a.frameOffset, 3);
    EXPECT_EQ(b.frameOffset, 3) << "the second item does not step the entry again";
    animCrap::Update();
    EXPECT_EQ(a.frameOffset, 5);
    EXPECT_EQ(b.frameOffset, 5);
    EXPECT_EQ(c.frameOffset, 0);
    EXPECT_EQ(hidden.frameOffset, 0);
    auto& events = world.view.objEvents;
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events[0].what, "remove");
    EXPECT_EQ(events[1].what, "add");
    EXPECT_EQ(events[1].item, &a);

    // A broken link ends the walk with a log line instead of a crash.
    CObj dead;
    dead.validation = 0;
    b.nextAnimated = &dead;
    dead.nextAnimated = &a;
    animCrap::Update();
    EXPECT_NE(ReportLog().find("animCrap::Update: either pointer 'pObj' is not valid"),
              std::string::npos);
}

// Thousands of animated items, as a server may place them: the newest
// thousand step each frame, each filed again once, and the rest keep the
// frame they show; every one of them once stepped every frame.
TEST_F(WorldResourceTest, AtMostAThousandAnimatedItemsStepAFrame) {
    std::map<int, AnimDataRecord> records;
    records[50] = AnimSequence(4, 1, 0);
    WriteBytes("animdata.mul", EncodeAnimData(records, 7));
    LoadAnimData();
    constexpr int kItems = CObjectManager::MAX_ANIMATED + 500;
    std::vector<CObj> items(kItems);
    for (int i = 0; i < kItems; ++i) {
        items[i].objectType = 50;
        items[i].inList = TRUE;
        items[i].nextAnimated = i + 1 < kItems ? &items[i + 1] : nullptr;
    }
    CObjectManager::animatedItemList = &items[0];
    animCrap::Update();
    int stepped = 0;
    for (const CObj& o : items) stepped += o.frameOffset != 0;
    EXPECT_EQ(stepped, CObjectManager::MAX_ANIMATED);
    EXPECT_NE(items[CObjectManager::MAX_ANIMATED - 1].frameOffset, 0);
    EXPECT_EQ(items[CObjectManager::MAX_ANIMATED].frameOffset, 0);
    EXPECT_EQ(world.view.objEvents.size(), 2u * CObjectManager::MAX_ANIMATED);
    EXPECT_NE(ReportLog().find("more than 1024 animated items; the oldest stand still"),
              std::string::npos);
    CObjectManager::animatedItemList = nullptr;
}
