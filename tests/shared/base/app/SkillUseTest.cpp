// The skill window's use button, which the application's callback answers.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "AppDialogFixture.h"
#include "dialogs/SkillGroups.h"
#include "dialogs/SkillGump.h"
#include "gumps/ButtonGump.h"
#include "gumps/DesktopFile.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/WaitingGump.h"
#include "login/SkillList.h"
#include "net/WorldMessageState.h"
#include "support/datafiles/PatchFormats.h"
#include "support/doubles/RecordingGumps.h"

namespace {

using tw::test::Bytes;

// The fixture's skills: 0 Alchemy, 1 Blacksmithy, 2 Camping, 3 Hiding,
// 4 Lore, 5 Mining (0, 2 and 3 usable).
constexpr int kLeft = CSkillGump::kListLeft, kFirstY = CSkillGump::kListTop + 2;

class SkillGumpTest : public tw::test::AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        LoadFonts();
        g_skillGroups = SkillGroupTable{};
        g_skillGroups.count = 3;
        snprintf(g_skillGroups.names[1], 17, "Crafting");
        snprintf(g_skillGroups.names[2], 17, "Combat");
        const int groups[] = {1, 1, 0, -1, 2, 1};
        for (int i = 0; i < 6; ++i) g_skillGroups.groupOf[i] = groups[i];
        worldmsg::skills = SkillTables{};
        const M_WORD values[] = {505, 0, 1000, 123, 77, 900};
        for (int i = 0; i < 6; ++i) worldmsg::skills.values[i] = values[i];
    }
    void TearDown() override {
        g_skillGroups = SkillGroupTable{};
        worldmsg::skills = SkillTables{};
        AppDialogTest::TearDown();
    }

    CSkillGump* Open() {
        CSkillGump* gump = CSkillGump::Create(100, 100);
        EXPECT_NE(gump, nullptr);
        if (gump) gump->PutInGump(nullptr);
        return gump;
    }
    static std::string Names(const std::vector<CSkillGump::Line>& lines) {
        std::string out;
        for (const auto& line : lines) {
            if (!out.empty()) out += ' ';
            out += line.header ? 'H' : 'S';
            out += std::to_string(line.index);
        }
        return out;
    }
    static int LineY(int shown) { return kFirstY + 17 * shown + 6; }
    // A click: press and release, then the double-click time passes.
    static void Click(CSkillGump* gump, int x, int y) {
        gump->HandleLButtonDown(x, y);
        gump->HandleLButtonUp(x, y);
        Advance(300);
        gump->Tick();
    }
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
