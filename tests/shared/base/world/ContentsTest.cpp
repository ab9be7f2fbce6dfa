// What one container holds: at most so many objects.
#include <string>
#include <vector>

#include "PlacementFixture.h"
#include "world/Obj.h"

using namespace tw::test;

namespace {

using ContentsTest = PlacementFixture<WorldTest>;

// The contents from the first child, checked link by link against the
// last child and the count the container keeps.
std::vector<CObj*> LinkedContents(CContainerObj* c) {
    std::vector<CObj*> out;
    CObj* before = nullptr;
    for (CObj* o = c->firstChild; o; before = o, o = o->worldNext) {
        EXPECT_EQ(o->worldPrev, before);
        out.push_back(o);
    }
    EXPECT_EQ(c->lastChild, before);
    EXPECT_EQ(c->childCount, static_cast<int>(out.size()));
    return out;
}

TEST_F(ContentsTest, AContainerHoldsAtMostItsLimitWithALogLine) {
    ASSERT_EQ(CObjectManager::contentsLimit, 4096);
    CObjectManager::contentsLimit = 4;
    auto* bag = static_cast<CContainerObj*>(PlaceItem(kItem | 1, kBag, 100, 100));
    PlaceItem(kItem | 2, kBag, 100, 101);
    for (M_DWORD n = 0; n < 4; ++n)
        CObjectManager::HandleAddToContainer(kItem | (0x10 + n), kShirt, 0, 1, 0, 0, kItem | 1, 0);
    CObjectManager::HandleAddToContainer(kItem | 0x20, kShirt, 0, 1, 0, 0, kItem | 2, 0);
    ASSERT_EQ(LinkedContents(bag).size(), 4u);

    // A fifth is refused before anything is made or released: a new one is
    // not made, one known elsewhere stays where it was.
    const int objects = CObjectManager::objectCount;
    CObjectManager::HandleAddToContainer(kItem | 0x14, kShirt, 0, 1, 0, 0, kItem | 1, 0);
    EXPECT_EQ(CObjectManager::FindObject(kItem | 0x14), nullptr);
    CObjectManager::HandleAddToContainer(kItem | 0x20, kShirt, 0, 1, 0, 0, kItem | 1, 0);
    EXPECT_EQ(Where(CObjectManager::FindObject(kItem | 0x20)), "in 40000002 0,0");
    EXPECT_EQ(CObjectManager::objectCount, objects);
    EXPECT_NE(ReportLog().find("0x40000014 in 0x40000001: a container holds at most 4 objects; "
                               "ignored"),
              std::string::npos);

    // One it holds is made anew in its own place.
    CObjectManager::HandleAddToContainer(kItem | 0x11, kShirt, 0, 7, 3, 3, kItem | 1, 0);
    EXPECT_EQ(Where(CObjectManager::FindObject(kItem | 0x11)), "in 40000001 3,3");
    EXPECT_EQ(CObjectManager::FindObject(kItem | 0x11)->amount, 7);

    // Any other move into it is refused too, until an object leaves.
    CDynamicObj* loose = NewDynamicObj(kItem | 0x30, kShirt, 0);
    loose->ToContainer(bag, Coords(1, 1, 0));
    EXPECT_TRUE(loose->inVoid);
    EXPECT_NE(ReportLog().find("0x40000030 in 0x40000001: a container holds at most 4 objects; "
                               "not placed"),
              std::string::npos);
    CObjectManager::FindObject(kItem | 0x12)->Release();
    loose->ToContainer(bag, Coords(1, 1, 0));
    EXPECT_EQ(Where(loose), "in 40000001 1,1");
    EXPECT_EQ(LinkedContents(bag).size(), 4u);
}

}  // namespace
