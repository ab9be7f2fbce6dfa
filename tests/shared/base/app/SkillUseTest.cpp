// The skill window's use button, which the application's callback answers.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/ClientServices.h"
#include "dialogs/SkillGroups.h"
#include "dialogs/SkillGump.h"
#include "gumps/ButtonGump.h"
#include "gumps/DesktopFile.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/WaitingGump.h"
#include "login/SkillList.h"
#include "net/WorldMessageState.h"
#include "shared/base/dialogs/SkillGumpFixture.h"
#include "support/datafiles/PatchFormats.h"
#include "support/doubles/RecordingGumps.h"

namespace {

using tw::test::Bytes;

// Every module's services, as the program installs them.
class SkillGumpTest : public tw::test::SkillGumpFixture {
protected:
    void InstallServices() override { InstallClientServices(); }
};

TEST_F(SkillGumpTest, TheUseButtonSendsTheSkillsNumber) {
    CSkillGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    Sent();
    // Hiding (skill 3, no group) stands on the first line with its button.
    CButtonGump* use = nullptr;
    for (CGump* c = gump->firstChild; c; c = c->next)
        if (c->IsButtonGump() && c->x == kLeft + 8 && c->y == kFirstY + 1)
            use = static_cast<CButtonGump*>(c);
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(use->ownerValue, 3);
    use->HandleLButtonDown(2, 2);
    use->HandleLButtonUp(2, 2);
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    const std::string text = "3 0";
    Bytes expected{0x12, 0x00, static_cast<M_BYTE>(4 + text.size() + 1), 0x24};
    expected.insert(expected.end(), text.begin(), text.end());
    expected.push_back(0);
    EXPECT_EQ(sent[0], expected);
}

}  // namespace
