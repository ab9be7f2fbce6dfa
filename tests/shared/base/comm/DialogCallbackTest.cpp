// The dialogs' button callbacks reach the installed service, which hands
// each to the dialog that owns it; that dialog acts only on a window of its
// own kind.
#include <string>

#include "CommTestSupport.h"
#include "gumps/ButtonGump.h"

namespace {

class DialogCallbackTest : public tw::test::CommGumpTest {};

TEST_F(DialogCallbackTest, ABoardOrSkillGroupButtonOnAnotherWindowLeavesItAlone) {
    tw::test::TestGump* window = Open(100, 100, 200, 100, nullptr, "plain");
    const GumpCallback callbacks[] = {&CGump::BBPost,           &CGump::BBRemove,
                                      &CGump::BBRequestMessage, &CGump::BBScrollList,
                                      &CGump::NewSkillGroup,    &CGump::RenameSkillGroup,
                                      &CGump::DeleteSkillGroup};
    for (GumpCallback callback : callbacks) {
        auto* button =
            new CButtonGump(10, 10, window, CButtonGump::PUSH, CButtonGump::UP, callback, 0, 0, 0);
        button->width = button->height = 20;
        button->PutInGump(window);
        button->HandleLButtonDown(1, 1);
        button->HandleLButtonUp(1, 1);
    }
    EXPECT_EQ(g_gumpList, window) << "the window stays open and nothing else opens";
    EXPECT_EQ(window->next, nullptr);
    EXPECT_EQ(ReportLog().find("not built yet"), std::string::npos);
}

}  // namespace
