// What one container holds: at most so many objects, and in the sorted
// containers the order their rule gives, whatever order the server sends
// the objects in and however the contents came to be.
#include <functional>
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

// The sorted kinds' rule, walked from the first child of a model of the
// contents: an object goes before the first child that meets the test of
// its container's graphic, after all of them when none does.
void ModelInsert(std::vector<CObj*>& model, int graphic, CObj* object) {
    auto meets = [&](CObj* child) {
        switch (graphic) {
            case VENDOR_STOCK_CONTAINER:
                return child->locX >= object->locX;
            case Y_SORTED_CONTAINER:
                return child->locY <= object->locY;
            default:
                return child->amount >= object->amount;
        }
    };
    auto at = model.begin();
    while (at != model.end() && !meets(*at)) ++at;
    model.insert(at, object);
}

// The server puts an object into the container with the key of its kind
// (x, y or amount); the object is found again by its serial.
CDynamicObj* PutWithKey(M_DWORD serial, int graphic, M_DWORD container, int key) {
    const int x = graphic == VENDOR_STOCK_CONTAINER ? key : 0;
    const int y = graphic == Y_SORTED_CONTAINER ? key : 0;
    const int amount = graphic == AMOUNT_SORTED_CONTAINER_A ? key : 1;
    CObjectManager::HandleAddToContainer(serial, kShirt, 0, amount, x, y, container, 0);
    return CObjectManager::FindObject(serial);
}

TEST_F(ContentsTest, SortedContainersFollowTheirRuleInEveryOrder) {
    constexpr int kCount = 120;
    const struct {
        const char* order;
        std::function<int(int)> key;
    } orders[] = {
        {"rising", [](int i) { return i + 1; }},
        {"falling", [](int i) { return kCount - i; }},
        {"all equal", [](int) { return 7; }},
        {"rising in pairs", [](int i) { return i / 2 + 1; }},
        {"falling in runs of five", [](int i) { return kCount - i / 5; }},
        {"converging on the middle", [](int i) { return i % 2 ? kCount - i / 2 : i / 2 + 1; }},
        {"scattered", [](int i) { return (i * 37 + 11) % 23 + 1; }},
    };
    M_DWORD serial = kItem | 0x1000;
    for (int graphic : {VENDOR_STOCK_CONTAINER, Y_SORTED_CONTAINER, AMOUNT_SORTED_CONTAINER_A}) {
        for (const auto& order : orders) {
            SCOPED_TRACE(std::to_string(graphic) + ", " + order.order);
            const M_DWORD holder = ++serial;
            auto* container = static_cast<CContainerObj*>(PlaceItem(holder, graphic, 100, 100));
            std::vector<CObj*> model;
            for (int i = 0; i < kCount; ++i) {
                ModelInsert(model, graphic, PutWithKey(++serial, graphic, holder, order.key(i)));
                // The server deletes one now and then, from anywhere.
                if (i % 5 == 4) {
                    const size_t gone = static_cast<size_t>(i * 7) % model.size();
                    model[gone]->Release();
                    model.erase(model.begin() + static_cast<long>(gone));
                }
            }
            EXPECT_EQ(LinkedContents(container), model);
            container->Release();
        }
    }
}

// Contents that the sorted rule did not build alone are walked from the
// first child, as the rule is: a bag that becomes a vendor's stock, a stock
// that is a bag for a while (bags take each object at the head), and a
// mobile in a stock that steps to another x.
TEST_F(ContentsTest, ContentsInAnotherOrderAreWalkedByTheRule) {
    constexpr M_DWORD kStock = kItem | 1;
    M_DWORD serial = kItem | 0x100;
    std::vector<CObj*> model;
    auto sorted = [&](std::initializer_list<int> keys) {
        for (int key : keys)
            ModelInsert(model, VENDOR_STOCK_CONTAINER,
                        PutWithKey(++serial, VENDOR_STOCK_CONTAINER, kStock, key));
    };
    auto plain = [&](std::initializer_list<int> keys) {
        for (int key : keys)
            model.insert(model.begin(), PutWithKey(++serial, VENDOR_STOCK_CONTAINER, kStock, key));
    };
    auto become = [&](int graphic) { PlaceItem(kStock, graphic, 100, 100); };
    const struct {
        const char* how;
        std::function<void()> fill;
    } cases[] = {
        {"a bag that becomes a vendor's stock",
         [&] {
             become(kBag);
             plain({5, 9, 1});
             become(VENDOR_STOCK_CONTAINER);
             sorted({6, 0, 10, 9});
         }},
        {"a stock that is a bag for a while",
         [&] {
             become(VENDOR_STOCK_CONTAINER);
             sorted({1, 2, 9});
             become(kBag);
             plain({8});
             become(VENDOR_STOCK_CONTAINER);
             sorted({0, 5});
         }},
        {"a mobile in a stock that steps to x 20",
         [&] {
             become(VENDOR_STOCK_CONTAINER);
             sorted({1, 9});
             CObjectManager::HandleAddToContainer(0x60, 400, 0, 1, 5, 0, kStock, 0);
             CDynamicObj* mobile = CObjectManager::FindObject(0x60);
             ASSERT_TRUE(mobile && mobile->IsMobile());
             ModelInsert(model, VENDOR_STOCK_CONTAINER, mobile);
             mobile->locX = 20;
             sorted({10});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        model.clear();
        c.fill();
        auto* stock = static_cast<CContainerObj*>(CObjectManager::FindObject(kStock));
        EXPECT_EQ(LinkedContents(stock), model);
        stock->ReleaseContents();
    }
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
