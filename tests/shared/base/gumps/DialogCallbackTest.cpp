// A dialog's own button callback runs in the window that holds the button
// (CGump::RunCallback); on a window of any other kind it does nothing.
#include "GumpTestSupport.h"
#include "gumps/ButtonGump.h"
#include "gumps/DialogCallbackList.h"

namespace {

class DialogCallbackTest : public tw::test::GumpTest {};

TEST_F(DialogCallbackTest, EveryDialogsButtonOnAPlainWindowLeavesItAlone) {
    struct Case {
        const char* name;
        GumpCallback callback;
    };
    const Case cases[] = {
#define TW_DIALOG_CALLBACK_CASE(name) {#name, &CGump::name},
        TW_DIALOG_CALLBACKS(TW_DIALOG_CALLBACK_CASE)
#undef TW_DIALOG_CALLBACK_CASE
    };
    tw::test::TestGump* window = Open(100, 100, 200, 100, nullptr, "plain");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* button = new CButtonGump(10, 10, window, CButtonGump::PUSH, CButtonGump::UP,
                                       c.callback, 0, 0, 0);
        button->width = button->height = 20;
        button->PutInGump(window);
        button->HandleLButtonDown(1, 1);
        button->HandleLButtonUp(1, 1);
        EXPECT_EQ(g_gumpList, window) << "the window stays open and nothing else opens";
        EXPECT_EQ(window->next, nullptr);
        EXPECT_TRUE(doubles.calls.empty());
        EXPECT_TRUE(tw::test::ClosedGumps().empty());
        delete button;
    }
}

}  // namespace
