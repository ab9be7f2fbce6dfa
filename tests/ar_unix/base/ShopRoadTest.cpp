// The merchant and the traveller, through ./run.sh against the sample shard
// and only through X input: the word "vendor" brings the merchant, a double
// click on him opens his buy list with its bill; two goods double-clicked
// onto the bill and the bill accepted send the purchase (0x3B), which the
// shard answers by closing the list; the word "trade" has the traveller
// offer a trade, whose window opens.
#include <chrono>

#include "support/SampleRoad.h"
#include "support/TwTest.h"
#include "support/Xvfb.h"
// Xlib's macros (None, Bool, Status) must come after the test framework.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using tw::test::ReadFile;
using tw::test::WaitForLogLines;
using tw::test::XvfbClient;

// The merchant stands two cells east and one north of the player; the buy
// list opens at (150, 5), its rows 62 pixels apart from y 66 of the list,
// the bill at (320, 219) with its accept button at (34, 196) in it.
constexpr int kShopRoadVendorX = 385, kShopRoadVendorY = 226;
constexpr int kShopRoadShopX = 150, kShopRoadShopY = 5;
constexpr int kShopRoadBillX = 320, kShopRoadBillY = 219;

class ShopRoadTest : public tw::test::TwTest, public ::testing::WithParamInterface<int> {
protected:
    static void Say(XvfbClient& x, const char* words) {
        x.TypeText(words);
        x.FakeKey(XK_Return, true);
        x.FakeKey(XK_Return, false);
    }
};

TEST_P(ShopRoadTest, ABuyListTwoGoodsOnTheBillThePurchaseAndATrade) {
    const int depth = GetParam();
    const std::string golden = "ar_unix/base/golden/shop_d" + std::to_string(depth) + "_";
    // The merchant steps up; the words over the player's head fade.
    tw::test::SampleRoad road(dir(), tw::test::SampleRoadOptions(depth).Word("vendor"));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();

    // His buy list: the goods (0x3C), their prices (0x74) and the list
    // (0x24, gump 48).
    ASSERT_TRUE(road.UseByDoubleClick(kShopRoadVendorX, kShopRoadVendorY, 1))
        << ReadFile(road.report());
    ASSERT_TRUE(road.frames(8));

    // Two goods onto the bill: a double click on the first and on the
    // second row.
    x.DoubleClick(window, kShopRoadShopX + 100, kShopRoadShopY + 80);
    ASSERT_TRUE(road.frames(3));
    x.DoubleClick(window, kShopRoadShopX + 100, kShopRoadShopY + 80 + 62);
    ASSERT_TRUE(road.frames(3));
    x.FakeMotion(window, 620, 470);
    ASSERT_TRUE(road.frames(6));
    EXPECT_TRUE(road.SettlesToGolden(golden + "bill.png"));

    // Accepted: the signature, then the purchase of one of each, and the
    // shard closes the list.
    x.Click(window, kShopRoadBillX + 44, kShopRoadBillY + 207);
    const std::vector<std::string> bought = road.lines("game 0x3B", 1);
    ASSERT_EQ(bought.size(), 1u) << ReadFile(road.report());
    EXPECT_EQ(bought[0],
              "game 0x3B 22 bytes: 3b 00 16 00 00 00 53 02 1a 40 00 00 84 00 01 1a 40 00 00 83 00 "
              "01");
    ASSERT_TRUE(road.frames(10));

    // The traveller offers a trade.
    Say(x, "trade");
    ASSERT_EQ(road.lines("game 0x03", 2).size(), 2u) << ReadFile(road.report());
    ASSERT_TRUE(road.WaitForFade());
    x.FakeMotion(window, 620, 470);
    ASSERT_TRUE(road.frames(6));
    EXPECT_TRUE(road.SettlesToGolden(golden + "trade.png"));

    road.Close();
    road.ExpectCleanReport();
}

INSTANTIATE_TEST_SUITE_P(Depths, ShopRoadTest, ::testing::Values(16, 15),
                         [](const ::testing::TestParamInfo<int>& instance) {
                             return "Depth" + std::to_string(instance.param);
                         });

}  // namespace
