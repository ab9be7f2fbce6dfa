// The fixture of the skill window's tests: the game dialogs' fixture (whose
// skills are 0 Alchemy, 1 Blacksmithy, 2 Camping, 3 Hiding, 4 Lore and
// 5 Mining; 0, 2 and 3 usable) with the fonts, three groups and the skills'
// values, and short ways to open the window, name its lines and groups,
// add groups and click.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "dialogs/SkillGroups.h"
#include "dialogs/SkillGump.h"
#include "net/WorldMessageState.h"

namespace tw::test {

// The test file derives SkillGumpTest from it, with the real services its
// program runs.
class SkillGumpFixture : public DialogTest {
protected:
    // The fixture's skills: 0 Alchemy, 1 Blacksmithy, 2 Camping, 3 Hiding,
    // 4 Lore, 5 Mining (0, 2 and 3 usable).
    static constexpr int kLeft = CSkillGump::kListLeft, kFirstY = CSkillGump::kListTop + 2;

    void SetUp() override {
        DialogTest::SetUp();
        LoadFonts();
        ThreeGroups();
        worldmsg::skills = SkillTables{};
        const M_WORD values[] = {505, 0, 1000, 123, 77, 900};
        for (int i = 0; i < 6; ++i) worldmsg::skills.values[i] = values[i];
    }
    void TearDown() override {
        g_skillGroups = SkillGroupTable{};
        worldmsg::skills = SkillTables{};
        DialogTest::TearDown();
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
    // A table of the test's own, which no file held.
    static void ThreeGroups() {
        ForgetSkillGroupFileForTests();
        g_skillGroups = SkillGroupTable{};
        g_skillGroups.count = 3;
        snprintf(g_skillGroups.names[1], 17, "Crafting");
        snprintf(g_skillGroups.names[2], 17, "Combat");
        const int groups[] = {1, 1, 0, -1, 2, 1};
        for (int i = 0; i < 6; ++i) g_skillGroups.groupOf[i] = groups[i];
    }
    // The fixture's groups and two more without skills: Magic, Tailoring.
    static void FiveGroups() {
        ThreeGroups();
        g_skillGroups.count = 5;
        snprintf(g_skillGroups.names[3], 17, "Magic");
        snprintf(g_skillGroups.names[4], 17, "Tailoring");
    }
    static std::string GroupNames() {
        std::string out;
        for (int g = 0; g < g_skillGroups.count; ++g) {
            if (g) out += ' ';
            out += g_skillGroups.names[g];
        }
        return out;
    }
    // A click: press and release, then the double-click time passes.
    static void Click(CSkillGump* gump, int x, int y) {
        gump->HandleLButtonDown(x, y);
        gump->HandleLButtonUp(x, y);
        Advance(300);
        gump->Tick();
    }
};

}  // namespace tw::test
