// Containers in containers: how deep a server may nest them, the levels
// each holder keeps of what it holds, and that releasing a nesting of any
// depth neither recurses per level nor writes a report line per container.
#include <pthread.h>

#include <algorithm>
#include <functional>
#include <string>

#include "PlacementFixture.h"
#include "world/Obj.h"

using namespace tw::test;

namespace {

using NestingTest = PlacementFixture<WorldTest>;

constexpr M_DWORD kMobileSerial = 0x50;

// Runs work on a thread whose stack is a quarter of a megabyte: a release
// that recursed per level would need some hundred bytes a level, and would
// overflow it long before the depths below.
void OnSmallStack(const std::function<void()>& work) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    auto run = [](void* arg) -> void* {
        (*static_cast<const std::function<void()>*>(arg))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&work)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

// Serial n of a chain of bags, each put into the one before by the server
// (0x25), the first into first.
M_DWORD ChainBag(int n) {
    return kItem | 0x100000 | static_cast<M_DWORD>(n);
}

void AddChain(M_DWORD first, int from, int count) {
    M_DWORD holder = first;
    for (int n = from; n < from + count; ++n) {
        CObjectManager::HandleAddToContainer(ChainBag(n), kBag, 0, 1, 0, 0, holder, 0);
        holder = ChainBag(n);
    }
}

int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(NestingTest, NestingStopsAtTheLimitWithALogLine) {
    ASSERT_EQ(CObjectManager::nestingLimit, 100);
    // A bag in the world holds the chain; the deepest bag lies 100 deep.
    PlaceItem(kItem | 1, kBag, 100, 100);
    AddChain(kItem | 1, 1, 100);
    ASSERT_EQ(Where(CObjectManager::FindObject(ChainBag(100))), "in 40100063 0,0");

    // One more is refused before anything is made or released: a new one is
    // not made, a known one stays where it was.
    const int objects = CObjectManager::objectCount;
    CObjectManager::HandleAddToContainer(kItem | 2, kShirt, 0, 1, 0, 0, ChainBag(100), 0);
    EXPECT_EQ(CObjectManager::FindObject(kItem | 2), nullptr);
    CObjectManager::HandleAddToContainer(ChainBag(1), kShirt, 0, 1, 0, 0, ChainBag(100), 0);
    EXPECT_EQ(Where(CObjectManager::FindObject(ChainBag(1))), "in 40000001 0,0");
    EXPECT_EQ(CObjectManager::objectCount, objects);
    EXPECT_NE(ReportLog().find("0x40000002 in 0x40100064 would nest more than 100 deep; ignored"),
              std::string::npos);

    // An object moves with what it holds: the bag in the world, holding a
    // chain of 100, may neither be worn nor go into a container; holding
    // 99, it may be worn (its deepest bag then lies 100 deep).
    CMobile* mobile = PlaceMobile(kMobileSerial, 400, 101, 100);
    auto* top = static_cast<CContainerObj*>(CObjectManager::FindObject(kItem | 1));
    top->ToVoid();
    top->ToEquipped(mobile, 21);
    EXPECT_TRUE(top->inVoid);
    EXPECT_NE(ReportLog().find("0x40000001 on 0x00000050 would nest more than 100 deep; not worn"),
              std::string::npos);
    top->ToContainer(static_cast<CContainerObj*>(PlaceItem(kItem | 3, kBag, 100, 101)),
                     Coords(0, 0, 0));
    EXPECT_TRUE(top->inVoid);
    EXPECT_NE(ReportLog().find("0x40000001 in 0x40000003 would nest more than 100 deep; not "
                               "placed"),
              std::string::npos);
    CObjectManager::FindObject(ChainBag(100))->Release();
    top->ToEquipped(mobile, 21);
    EXPECT_EQ(Where(top), "worn 50 21");

    // Cycles are refused as ever, also when the holder lies deep.
    top->ToVoid();
    top->ToContainer(static_cast<CContainerObj*>(CObjectManager::FindObject(ChainBag(50))),
                     Coords(0, 0, 0));
    EXPECT_TRUE(top->inVoid);
    EXPECT_NE(ReportLog().find("cannot go into itself or into what it holds"), std::string::npos);
    EXPECT_TRUE(IsContainedIn(top, CObjectManager::FindObject(ChainBag(99))));
    EXPECT_FALSE(IsContainedIn(CObjectManager::FindObject(ChainBag(99)), top));
}

// The levels a holder holds, walked down the whole tree as the check once
// did.
int WalkedLevels(CObj* object) {
    if (!object->IsContainer()) return 0;
    auto* holder = static_cast<CContainerObj*>(object);
    int most = -1;
    for (CObj* child = holder->firstChild; child; child = child->worldNext)
        most = std::max(most, WalkedLevels(child));
    if (CMobile* wearer = holder->AsWearer())
        for (CObj* worn : wearer->equippedItem)
            if (worn) most = std::max(most, WalkedLevels(worn));
    return most + 1;
}

// Every holder keeps the levels it holds as objects join and leave it, at
// any place of a tree: in contents and worn, through a mobile in a bag, as
// the tallest of several goes, with two of equal levels, as contents are
// sent anew and as holders are released.  After each step every holder's
// kept levels are those a walk down finds.
TEST_F(NestingTest, EveryHolderKeepsTheLevelsItHoldsAsObjectsComeAndGo) {
    MakePlayer();
    auto bag = [](M_DWORD serial) {
        return static_cast<CContainerObj*>(CObjectManager::FindObject(serial));
    };
    auto moveInto = [](M_DWORD serial, M_DWORD holder) {
        CDynamicObj* o = CObjectManager::FindObject(serial);
        o->ToVoid();
        o->ToContainer(static_cast<CContainerObj*>(CObjectManager::FindObject(holder)),
                       Coords(0, 0, 0));
    };
    auto wear = [](M_DWORD serial, M_DWORD mobile, int layer) {
        CDynamicObj* o = CObjectManager::FindObject(serial);
        if (!o->inVoid) o->ToVoid();
        o->ToEquipped(static_cast<CMobile*>(CObjectManager::FindObject(mobile)), layer);
    };
    const struct {
        const char* step;
        std::function<void()> run;
        M_DWORD top;  // a holder whose levels the step names
        int topLevels;
    } steps[] = {
        {"a bag on the ground holds a chain of five",
         [] {
             CObjectManager::HandleMove(kItem | 1, kBag, 0, 1, 100, 101, 0, 0, 0, 0);
             AddChain(kItem | 1, 1, 5);
         },
         kItem | 1, 5},
        {"a second branch of one bag and a shirt",
         [] {
             CObjectManager::HandleAddToContainer(kItem | 2, kBag, 0, 1, 0, 0, kItem | 1, 0);
             CObjectManager::HandleAddToContainer(kItem | 3, kShirt, 0, 1, 0, 0, kItem | 2, 0);
         },
         kItem | 1, 5},
        {"the chain's third bag goes to the world with what it holds",
         [] { CObjectManager::HandleMove(ChainBag(3), kBag, 0, 1, 100, 102, 0, 0, 0, 0); },
         kItem | 1, 2},
        {"it comes back into the deepest bag of the chain",
         [&] { moveInto(ChainBag(3), ChainBag(2)); }, kItem | 1, 5},
        {"a mobile in the bag wears a bag holding a chain of three",
         [&] {
             CObjectManager::HandleAddToContainer(kMobileSerial, 400, 0, 1, 0, 0, kItem | 2, 0);
             CObjectManager::HandleMove(kItem | 4, kBag, 0, 1, 100, 103, 0, 0, 0, 0);
             AddChain(kItem | 4, 10, 3);
             wear(kItem | 4, kMobileSerial, 21);
         },
         kItem | 1, 6},
        {"the worn bag moves to another layer", [&] { wear(kItem | 4, kMobileSerial, 22); },
         kItem | 1, 6},
        {"a second worn bag of equal levels, then the first leaves",
         [&] {
             CObjectManager::HandleMove(kItem | 5, kBag, 0, 1, 100, 103, 0, 0, 0, 0);
             AddChain(kItem | 5, 20, 3);
             wear(kItem | 5, kMobileSerial, 23);
             CObjectManager::FindObject(kItem | 4)->ToVoid();
         },
         kItem | 1, 6},
        {"the mobile is deleted", [] { CObjectManager::FindObject(kMobileSerial)->Release(); },
         kItem | 1, 5},
        {"the chain's top is deleted", [] { CObjectManager::FindObject(ChainBag(1))->Release(); },
         kItem | 1, 2},
        {"the bag's contents are sent anew",
         [&] {
             bag(kItem | 1)->ReleaseContents();
             CObjectManager::HandleAddToContainer(kItem | 6, kShirt, 0, 1, 0, 0, kItem | 1, 0);
         },
         kItem | 1, 1},
        {"the worn bag of before goes into the bag",
         [&] {
             CDynamicObj* o = CObjectManager::FindObject(kItem | 4);
             o->ToContainer(bag(kItem | 1), Coords(0, 0, 0));
         },
         kItem | 1, 4},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.run();
        ASSERT_NE(bag(s.top), nullptr);
        EXPECT_EQ(bag(s.top)->HeldLevels(), s.topLevels);
        for (CDynamicObj* o = CObjectManager::masterDynamicObjectList; o; o = o->masterNext) {
            if (!o->IsContainer()) continue;
            EXPECT_EQ(static_cast<CContainerObj*>(o)->HeldLevels(), WalkedLevels(o))
                << std::hex << o->GetSerial();
        }
    }
}

// A move's nesting check walks up from the new holder, and the levels the
// holders keep change only as far up as they change: wearing a bag of bags
// again on another layer, or putting it into another bag, looks at as many
// objects whatever the bag holds, and an item added to a bag deep in a
// chain costs a look per holder above it for each check of its place (two:
// before the item is made and as it is linked), and no more.
// The check once walked down everything the bag held: a bag of 4,096 bags
// made every wear of it visit 61,441 objects.
TEST_F(NestingTest, AMoveLooksAtTheHoldersAboveNotAtWhatTheObjectHolds) {
    MakePlayer();
    CObjectManager::HandleMove(kMobileSerial, 400, 0, 1, 100, 103, 0, 0, 0, 0);
    auto* wearer = static_cast<CMobile*>(CObjectManager::FindObject(kMobileSerial));
    ASSERT_NE(wearer, nullptr);
    PlaceItem(kItem | 2, kBag, 100, 102);
    // The work of moving a bag that holds `bags` bags of a shirt each.
    auto moves = [&](int bags) {
        PlaceItem(kItem | 1, kBag, 100, 101);
        for (int n = 0; n < bags; ++n) {
            const M_DWORD bag = kItem | 0x1000 | static_cast<M_DWORD>(n);
            CObjectManager::HandleAddToContainer(bag, kBag, 0, 1, 0, 0, kItem | 1, 0);
            CObjectManager::HandleAddToContainer(bag | 0x8000, kShirt, 0, 1, 0, 0, bag, 0);
        }
        CDynamicObj* big = CObjectManager::FindObject(kItem | 1);
        const long before = g_nestingVisits;
        for (int layer : {21, 22}) {
            big->ToVoid();
            big->ToEquipped(wearer, layer);
            EXPECT_TRUE(big->IsWornOn(wearer, layer));
        }
        big->ToVoid();
        big->ToContainer(static_cast<CContainerObj*>(CObjectManager::FindObject(kItem | 2)),
                         Coords(0, 0, 0));
        EXPECT_EQ(big->containedBy, CObjectManager::FindObject(kItem | 2));
        const long work = g_nestingVisits - before;
        big->Release();
        return work;
    };
    const long few = moves(16), many = moves(1024);
    EXPECT_GT(few, 0);
    EXPECT_EQ(many, few);

    // A shirt more in the deepest bag of a chain that holds one already.
    auto addDeep = [&](int depth, M_DWORD first) {
        PlaceItem(first, kBag, 100, 104);
        AddChain(first, depth * 10, depth);
        const M_DWORD deepest = ChainBag(depth * 10 + depth - 1);
        CObjectManager::HandleAddToContainer(kItem | 0x30, kShirt, 0, 1, 0, 0, deepest, 0);
        const long before = g_nestingVisits;
        CObjectManager::HandleAddToContainer(kItem | 0x31, kShirt, 0, 1, 0, 0, deepest, 0);
        const long work = g_nestingVisits - before;
        EXPECT_EQ(static_cast<CContainerObj*>(CObjectManager::FindObject(first))->HeldLevels(),
                  depth + 1);
        CObjectManager::FindObject(first)->Release();
        return work;
    };
    constexpr int kShallow = 10, kDeep = 60;
    const long shallow = addDeep(kShallow, kItem | 3), deep = addDeep(kDeep, kItem | 4);
    EXPECT_LE(deep - shallow, 2 * (kDeep - kShallow));
}

// A nesting far deeper than the limit allows (the limit raised for it): a
// bag in the world, 2,000 bags, a mobile in the last, a bag it wears and
// 2,000 bags more.  Each way of releasing it goes deepest first on a small
// stack and leaves nothing behind.
TEST_F(NestingTest, ANestingOfAnyDepthIsReleasedWithoutRecursion) {
    constexpr int kHalf = 2000;
    CObjectManager::nestingLimit = 4 * kHalf;
    MakePlayer();
    const int baseline = CObjectManager::objectCount;
    const struct {
        const char* how;
        std::function<void()> release;
    } ways[] = {
        {"the server deletes the bag (0x1D)",
         [] { CObjectManager::FindObject(kItem | 1)->Release(); }},
        {"the server sends the bag's contents anew (0x3C)",
         [] {
             static_cast<CContainerObj*>(CObjectManager::FindObject(kItem | 1))->ReleaseContents();
             CObjectManager::FindObject(kItem | 1)->Release();
         }},
        {"the mobile is deleted, then the world ends",
         [] {
             CObjectManager::FindObject(kMobileSerial)->Release();
             CObjectManager::ReleaseAllObjects();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        PlaceItem(kItem | 1, kBag, 100, 101);
        AddChain(kItem | 1, 0, kHalf);
        CObjectManager::HandleAddToContainer(kMobileSerial, 400, 0, 1, 0, 0, ChainBag(kHalf - 1),
                                             0);
        CObjectManager::HandleMove(kItem | 2, kBag, 0, 1, 0, 0, 0, 0, 0, 0);
        CDynamicObj* worn = CObjectManager::FindObject(kItem | 2);
        worn->ToVoid();
        worn->ToEquipped(static_cast<CMobile*>(CObjectManager::FindObject(kMobileSerial)), 21);
        AddChain(kItem | 2, kHalf, kHalf);
        ASSERT_EQ(CObjectManager::objectCount, baseline + 2 * kHalf + 3);
        ASSERT_TRUE(IsHeldBy(CObjectManager::FindObject(ChainBag(2 * kHalf - 1)),
                             CObjectManager::FindObject(kItem | 1)));

        OnSmallStack(way.release);
        EXPECT_EQ(CObjectManager::objectCount, baseline);
        EXPECT_EQ(CObjectManager::mobileCount, 1) << "the player alone";
    }
}

// A release outside any server message (here the world's end) logs the
// line of each container it destroys once per tenfold, as a message's
// handling does.
TEST_F(NestingTest, ReleasesOutsideAMessageLogARepeatedLineOncePerTenfold) {
    PlaceItem(kItem | 1, kBag, 100, 100);
    for (int n = 0; n < 2000; ++n)
        CObjectManager::HandleAddToContainer(ChainBag(n), kBag, 0, 1, 0, 0, kItem | 1, 0);
    const std::string line = "bigMobComponents is NULL or 0xdddddddd";
    CObjectManager::ReleaseAllObjects();
    const std::string log = ReportLog();
    EXPECT_EQ(CObjectManager::objectCount, 0);
    EXPECT_EQ(Occurrences(log, line), 4) << "the 1st, 10th, 100th and 1000th";
    EXPECT_NE(log.find("(1000 times) CContainerObj::~CContainerObj: bigMobComponents"),
              std::string::npos);
}

}  // namespace
