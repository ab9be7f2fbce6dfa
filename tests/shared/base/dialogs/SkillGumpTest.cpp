// The skill window: its lines by group, scrolling, dragging a skill to
// another group, the group buttons and keys, resizing, the use buttons and
// its picture.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "SkillGumpFixture.h"
#include "config/Config.h"
#include "dialogs/SkillGroups.h"
#include "dialogs/SkillGump.h"
#include "gumps/ButtonGump.h"
#include "gumps/DesktopFile.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/WaitingGump.h"
#include "login/SkillList.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "net/WorldMessageState.h"
#include "resources/FontManager.h"
#include "resources/GraphicManager.h"
#include "resources/SpanHandlers.h"
#include "support/ServerMessage.h"
#include "support/datafiles/PatchFormats.h"
#include "support/doubles/RecordingGumps.h"
#include "support/doubles/RecordingTextManager.h"

namespace {

using tw::test::Bytes;

class SkillGumpTest : public tw::test::SkillGumpFixture {};

// The open group editor (the last one in list order), found by its name; null
// when none is open.
CEditGroupGump* OpenEditor() {
    CEditGroupGump* found = nullptr;
    for (CGump* g = g_gumpList; g; g = g->next)
        if (std::string(g->name) == "EditGroup gump") found = static_cast<CEditGroupGump*>(g);
    return found;
}

TEST_F(SkillGumpTest, LinesFollowTheGroupsAndScrollOneByOne) {
    CSkillGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    EXPECT_EQ(g_skillList.count, 6) << "the skill list is read at construction";
    struct {
        std::vector<int> expanded;
        const char* lines;
    } cases[] = {
        {{}, "S3 H0 H1 H2"},
        {{1}, "S3 H0 H1 S0 S1 S5 H2"},
        {{0, 2}, "S3 H0 S2 H1 H2 S4"},
        {{0, 1, 2}, "S3 H0 S2 H1 S0 S1 S5 H2 S4"},
    };
    for (const auto& c : cases) {
        for (int g = 0; g < 3; ++g) gump->SetExpanded(g, FALSE);
        for (int g : c.expanded) gump->SetExpanded(g, TRUE);
        EXPECT_EQ(Names(gump->Lines()), c.lines);
    }
    // Scrolling walks the lines one at a time and stops at either end.
    std::vector<std::string> tops;
    for (int i = 0; i < 10; ++i) {
        tops.push_back(Names({gump->TopLine()}));
        gump->ScrollLines(1);
    }
    EXPECT_EQ(tops, (std::vector<std::string>{"S3", "H0", "S2", "H1", "S0", "S1", "S5", "H2", "S4",
                                              "S4"}));
    EXPECT_EQ(gump->TopLineNumber(), 8);
    for (int i = 0; i < 20; ++i) gump->ScrollLines(-1);
    EXPECT_EQ(Names({gump->TopLine()}), "S3");
    EXPECT_EQ(gump->TopLineNumber(), 0);
    // The thumb at the middle shows the middle line.
    gump->HandleScroll(1, 2, nullptr);
    EXPECT_EQ(gump->TopLineNumber(), 4);
    gump->HandleScroll(1, 0, nullptr);
    EXPECT_EQ(gump->TopLineNumber(), 0) << "a range of 0 is the start";
}

TEST_F(SkillGumpTest, TheArrowOpensAGroupWithSkillsOnly) {
    g_skillGroups.count = 4;
    snprintf(g_skillGroups.names[3], 17, "Empty");
    CSkillGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    // Lines: S3 H0 H1 H2 H3; the arrow lies left of the name.
    Click(gump, kLeft + 4, LineY(2));
    EXPECT_TRUE(gump->Expanded(1));
    EXPECT_EQ(Names(gump->Lines()), "S3 H0 H1 S0 S1 S5 H2 H3");
    Click(gump, kLeft + 4, LineY(7));
    EXPECT_FALSE(gump->Expanded(3)) << "a group without skills has no arrow";
    Click(gump, kLeft + 4, LineY(2));
    EXPECT_FALSE(gump->Expanded(1));
}

TEST_F(SkillGumpTest, ADraggedSkillMovesToTheGroupUnderThePointer) {
    CSkillGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    gump->SetExpanded(1, TRUE);
    // Lines: S3 H0 H1 S0 S1 S5 H2.  Alchemy (line 3) onto Combat's header.
    gump->HandleLButtonDown(kLeft + 24, LineY(3));
    gump->HandleMouseDrag(kLeft + 24, LineY(4));
    EXPECT_EQ(Names(gump->Lines()), "S3 H0 H1 S0 S1 S5 H2") << "not yet a drag";
    gump->HandleMouseDrag(kLeft + 24, LineY(6));
    EXPECT_EQ(Names(gump->Lines()), "S3 H0 H1 S1 S5 H2") << "shown in its drop group, collapsed";
    gump->HandleLButtonUp(kLeft + 24, LineY(6));
    EXPECT_EQ(g_skillGroups.groupOf[0], 2);
    Bytes expected = EncodeSkillGroups(g_skillGroups);
    EXPECT_EQ(tw::test::ReadFile("skillgrp.mul"), std::string(expected.begin(), expected.end()))
        << "the groups file is written";

    struct {
        const char* what;
        int skill, group;
        std::vector<int> scrolls;  // lines scrolled before the drop
        const char* top;
        const char* lines;
    } cases[] = {
        {"onto its own group", 1, 1, {}, "S3", "S3 H0 H1 S1 S5 H2"},
        {"the top line gives way to the next", 1, 0, {3}, "S5", "S3 H0 H1 S5 H2"},
        {"out of every group, above the headers", 5, -1, {}, "S3", "S3 S5 H0 H1 H2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int step : c.scrolls) gump->ScrollLines(step);
        remove("skillgrp.mul");
        gump->DropSkill(c.skill, c.group);
        EXPECT_EQ(Names({gump->TopLine()}), c.top);
        EXPECT_EQ(Names(gump->Lines()), c.lines);
        EXPECT_FALSE(tw::test::ReadFile("skillgrp.mul").empty()) << "written every time";
        while (gump->TopLineNumber() > 0) gump->ScrollLines(-1);
    }
}

// A marked group's highlight is the window's own colour on either display:
// the window's picture holds the display's pixels, so on a 5-6-5 display the
// 5-5-5 colour is widened first (it showed green there).
TEST_F(SkillGumpTest, TheHighlightHasItsColourOnEitherDisplay) {
    const int saved = ::Display565;
    for (const int wide : {0, 1}) {
        SCOPED_TRACE(wide);
        ::Display565 = wide;
        CSkillGump* gump = Open();
        ASSERT_NE(gump, nullptr);
        Click(gump, kLeft + 20, LineY(1));
        ASSERT_EQ(gump->Highlighted(), 0);
        // The highlight's pixels are the colour in the display's format.
        const M_WORD plain = GraphicManager::MakeColor(169, 152, 99);
        const M_WORD expected = wide ? To565(plain) : plain;
        int shown = 0, unwidened = 0;
        for (int i = 0; i < gump->pitch * gump->height; ++i) {
            shown += gump->FramePixels(0)[i] == expected;
            unwidened += wide && gump->FramePixels(0)[i] == plain;
        }
        EXPECT_GT(shown, 100);
        EXPECT_EQ(unwidened, 0);
        // It is a band of rows that end in one column, whatever the
        // window's width (its rows are padded to a multiple of 8); the name
        // over it covers some of their beginnings.
        ASSERT_NE(gump->width % 8, 0);
        std::set<int> lastColumns;
        for (int y = 0; y < gump->height; ++y)
            for (int x = gump->width - 1; x >= 0; --x)
                if (gump->FramePixels(0)[y * gump->pitch + x] == expected) {
                    lastColumns.insert(x);
                    break;
                }
        EXPECT_EQ(lastColumns.size(), 1u);
        delete gump;
    }
    ::Display565 = saved;
}

TEST_F(SkillGumpTest, GroupsAreMadeRenamedAndDeletedFromTheWindow) {
    CSkillGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    gump->NewGroup();
    EXPECT_EQ(g_skillGroups.count, 4);
    EXPECT_STREQ(g_skillGroups.names[3], "New Group");
    EXPECT_EQ(Names({gump->TopLine()}), "H3");

    // Two single clicks on the header's name: highlight, then rename.
    while (gump->TopLineNumber() > 0) gump->ScrollLines(-1);
    Click(gump, kLeft + 20, LineY(4));
    EXPECT_EQ(gump->Highlighted(), 3);
    Click(gump, kLeft + 20, LineY(4));
    ASSERT_TRUE(gump->Editing());
    EXPECT_EQ(g_focusGump, gump->Editor());
    for (int i = 0; i < 9; ++i) gump->Editor()->HandleKey(8);
    for (char c : std::string("Magic")) gump->Editor()->HandleKey(c);
    gump->Editor()->HandleKey(13);
    EXPECT_FALSE(gump->Editing());
    EXPECT_STREQ(g_skillGroups.names[3], "Magic");
    EXPECT_EQ(gump->Highlighted(), -1);

    // The Delete key: the highlighted group goes and its skills move.
    Click(gump, kLeft + 20, LineY(3));  // Combat, with Lore
    ASSERT_EQ(gump->Highlighted(), 2);
    tw::doubles::RecordingTextManager texts;
    gump->HandleKey(0xE02E);
    EXPECT_EQ(g_skillGroups.count, 3);
    EXPECT_STREQ(g_skillGroups.names[2], "Magic");
    EXPECT_EQ(g_skillGroups.groupOf[4], 0);
    ASSERT_EQ(texts.systemMessages.size(), 1u);
    EXPECT_EQ(texts.systemMessages[0].text, "Skills moved to Miscellaneous.");
    EXPECT_EQ(texts.systemMessages[0].font, 3);
    // Group 0 is never deleted.
    Click(gump, kLeft + 20, LineY(1));
    ASSERT_EQ(gump->Highlighted(), 0);
    gump->HandleKey(0xE02E);
    EXPECT_EQ(g_skillGroups.count, 3);
    ASSERT_TRUE(g_gumpList->IsWaitingGump());
    delete g_gumpList;

    // Twelve groups at most.
    while (g_skillGroups.count < 12) gump->NewGroup();
    gump->NewGroup();
    EXPECT_EQ(g_skillGroups.count, 12);
    EXPECT_TRUE(g_gumpList->IsWaitingGump());
}

// Another client of the folder deleted Crafting meanwhile: the new group
// made here joins its table, and the window follows its groups there, the
// open Combat among them.
TEST_F(SkillGumpTest, TheWindowFollowsItsGroupsIntoTheTableAnotherClientSaved) {
    SaveSkillGroups();  // the file as this client knows it
    CSkillGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    gump->SetExpanded(2, TRUE);
    // Lines: S3 H0 H1 H2 S4.
    ASSERT_EQ(Names(gump->Lines()), "S3 H0 H1 H2 S4");
    tw::test::WriteFile("skillgrp.mul",
                        tw::datafiles::EncodeSkillGroups({"Combat"}, {0, 0, 0, -1, 1, 0}));
    gump->NewGroup();
    EXPECT_EQ(GroupNames(), "Miscellaneous Combat New Group");
    EXPECT_TRUE(gump->Expanded(1));
    EXPECT_FALSE(gump->Expanded(2));
    EXPECT_EQ(Names(gump->Lines()), "S3 H0 H1 S4 H2");
    const Bytes expected = EncodeSkillGroups(g_skillGroups);
    EXPECT_EQ(tw::test::ReadFile("skillgrp.mul"), std::string(expected.begin(), expected.end()));
}

TEST_F(SkillGumpTest, TheGroupEditorRenamesAndDeletes) {
    CSkillGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    // A double click on Crafting's header opens its editor.
    gump->HandleLButtonDown(kLeft + 20, LineY(2));
    gump->HandleLButtonUp(kLeft + 20, LineY(2));
    Advance(100);
    gump->HandleLButtonDown(kLeft + 20, LineY(2));
    gump->HandleLButtonUp(kLeft + 20, LineY(2));
    CEditGroupGump* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Group(), 1);
    EXPECT_STREQ(editor->NameField()->text, "Crafting");
    editor->NameField()->SetText("");
    editor->OnAccept();
    EXPECT_STREQ(g_skillGroups.names[1], "Crafting") << "an empty name changes nothing";
    EXPECT_EQ(OpenEditor(), nullptr) << "closed";

    editor = new CEditGroupGump(1);
    editor->PutInGump(nullptr);
    editor->Delete();
    EXPECT_EQ(g_skillGroups.count, 2);
    EXPECT_STREQ(g_skillGroups.names[1], "Combat");
    EXPECT_EQ(g_skillGroups.groupOf[0], 0);
    EXPECT_EQ(g_skillGroups.groupOf[4], 1);
}

// The editor takes 12 typed letters, but a group's name may hold 16: the
// name is offered whole, and renaming without a change keeps it whole.
TEST_F(SkillGumpTest, TheGroupEditorKeepsALongNameWhole) {
    Open();
    snprintf(g_skillGroups.names[1], SkillGroupTable::kNameSize, "%s", "Craftsmanship 16");
    auto* editor = new CEditGroupGump(1);
    editor->PutInGump(nullptr);
    EXPECT_STREQ(editor->NameField()->text, "Craftsmanship 16");
    editor->NameField()->HandleKey('!');
    editor->Rename();
    EXPECT_STREQ(g_skillGroups.names[1], "Craftsmanship 16");
}

// Windows that act on a group keep its identity: a group deleted before
// theirs moves its number, and an editor whose own group was deleted only
// closes.
TEST_F(SkillGumpTest, TheEditorActsOnItsOwnGroupAfterAnotherIsDeleted) {
    struct Case {
        const char* what;
        int editorOn, deleted;
        const char* rename;  // null: Delete
        const char* names;
    } const cases[] = {
        {"a group before it deleted, then Delete", 2, 1, nullptr, "Miscellaneous Magic Tailoring"},
        {"a group before it deleted, then Rename", 2, 1, "Fighting",
         "Miscellaneous Fighting Magic Tailoring"},
        {"its own group deleted, then Delete", 1, 1, nullptr,
         "Miscellaneous Combat Magic Tailoring"},
        {"its own group deleted, then Rename", 1, 1, "Fighting",
         "Miscellaneous Combat Magic Tailoring"},
    };
    for (const Case& c : cases) {
        FiveGroups();
        CSkillGump* gump = Open();
        ASSERT_NE(gump, nullptr);
        auto* editor = new CEditGroupGump(c.editorOn);
        editor->PutInGump(nullptr);
        // The Delete key on the highlighted header (lines: S3 H0 H1 ...).
        Click(gump, kLeft + 20, LineY(c.deleted + 1));
        ASSERT_EQ(gump->Highlighted(), c.deleted) << c.what;
        gump->HandleKey(0xE02E);
        if (c.rename) {
            editor->NameField()->SetText(c.rename);
            editor->Rename();
        } else {
            editor->Delete();
        }
        EXPECT_EQ(GroupNames(), c.names) << c.what;
        EXPECT_EQ(OpenEditor(), nullptr) << c.what << ": closed";
        delete gump;
    }
}

// The inline rename of Magic ends on Magic when the editor deletes a group
// before it, and every skill window's open groups follow their groups.
TEST_F(SkillGumpTest, TheInlineRenameEndsOnItsOwnGroup) {
    FiveGroups();
    g_skillGroups.groupOf[5] = 3;
    CSkillGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    gump->SetExpanded(3, TRUE);
    // Lines: S3 H0 H1 H2 H3 S5 H4; two clicks on Magic's name.
    Click(gump, kLeft + 20, LineY(4));
    Click(gump, kLeft + 20, LineY(4));
    ASSERT_TRUE(gump->Editing());
    gump->Editor()->SetText("Arcana");
    auto* editor = new CEditGroupGump(1);
    editor->PutInGump(nullptr);
    editor->Delete();
    EXPECT_EQ(GroupNames(), "Miscellaneous Combat Arcana Tailoring");
    EXPECT_TRUE(gump->Expanded(2));
    EXPECT_FALSE(gump->Expanded(3));
}

// The inline editor holds the keyboard while a name is typed; whatever
// takes the keyboard from it (a click on another window, a box that opens)
// ends the rename as the window's own deactivation does, and so does the
// window closing: the name is stored and written.  A click into the editor
// itself ends nothing.
TEST_F(SkillGumpTest, TheInlineRenameEndsWhenTheKeyboardOrTheWindowGoes) {
    const struct {
        const char* what;
        void (*leave)(CSkillGump*);
    } cases[] = {
        {"a click on another window",
         [](CSkillGump*) {
             auto* other = new CEditGroupGump(1);
             other->PutInGump(nullptr);
             other->HandleLButtonDown(10, 10);
             other->HandleLButtonUp(10, 10);
         }},
        {"a box that opens",
         [](CSkillGump*) { CGumpManager::OpenWaitingGump("Hello", nullptr, 1, 0, 0); }},
        {"the window closing", [](CSkillGump* gump) { delete gump; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ThreeGroups();
        remove("skillgrp.mul");
        CSkillGump* gump = Open();
        ASSERT_NE(gump, nullptr);
        // Lines: S3 H0 H1 H2; two clicks on Combat's name.
        Click(gump, kLeft + 20, LineY(3));
        Click(gump, kLeft + 20, LineY(3));
        ASSERT_TRUE(gump->Editing());
        for (int i = 0; i < 6; ++i) gump->Editor()->HandleKey(8);
        for (char ch : std::string("Arcana")) gump->Editor()->HandleKey(ch);
        gump->Editor()->HandleLButtonDown(4, 4);
        gump->Editor()->HandleLButtonUp(4, 4);
        CGumpManager::Update();
        ASSERT_TRUE(gump->Editing()) << "a click into the editor keeps it";

        const GumpHandle open(gump);
        c.leave(gump);
        CGumpManager::Update();
        if (open) {
            EXPECT_FALSE(gump->Editing());
        }
        EXPECT_STREQ(g_skillGroups.names[2], "Arcana");
        const Bytes expected = EncodeSkillGroups(g_skillGroups);
        EXPECT_EQ(tw::test::ReadFile("skillgrp.mul"),
                  std::string(expected.begin(), expected.end()));
        while (g_gumpList) delete g_gumpList;
    }
}

// The name being typed stands where the header's name stood: on its line's
// baseline (the skill font's) and at its left, whatever the fonts measure.
TEST_F(SkillGumpTest, TheInlineRenameStandsOnTheNamesLine) {
    CSkillGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    // Lines: S3 H0 H1 H2; Crafting's header is the third.
    Click(gump, kLeft + 20, LineY(2));
    Click(gump, kLeft + 20, LineY(2));
    ASSERT_TRUE(gump->Editing());
    int w = 0, h = 0, headerBaseline = 0, lineBaseline = 0;
    FontManager::GetStringSize(6, "Aq", &w, &h, &headerBaseline);
    FontManager::GetStringSize(9, "Aq", &w, &h, &lineBaseline);
    const CInputControlGump* editor = gump->Editor();
    EXPECT_EQ(editor->y + editor->topMargin + headerBaseline, kFirstY + 2 * 17 + lineBaseline);
    EXPECT_EQ(editor->x + editor->leftMargin, kLeft + 16);
    // The field covers its own line, and the line above no more than it
    // did.
    EXPECT_GE(editor->y + editor->height, kFirstY + 3 * 17);
    EXPECT_GE(editor->y, kFirstY + 2 * 17 - 8);
}

TEST_F(SkillGumpTest, TheGroupEditorIsAFramedWindow) {
    auto* editor = new CEditGroupGump(1);
    editor->PutInGump(nullptr);
    EXPECT_TRUE(tw::test::MatchesGolden(
        tw::test::ScreenPicture(
            RECT{editor->x, editor->y, editor->x + editor->width, editor->y + editor->height}),
        "shared/base/dialogs/golden/skill_group_editor.png"));
}

TEST_F(SkillGumpTest, AResizeKeepsTheFootAndRoundsTheWidth) {
    CSkillGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    const int bottom = gump->ListBottom();
    gump->Resize(301, 400, 0);
    EXPECT_EQ(gump->width, 304);
    EXPECT_EQ(gump->FrameWidth(0), 304);
    EXPECT_EQ(gump->height, 400);
    EXPECT_EQ(gump->ListBottom(), bottom + 100);
    // No larger than the largest screen, whatever it is asked.
    gump->Resize(INT_MAX, INT_MAX, 0);
    EXPECT_EQ(gump->width, kDesktopMaxWidth);
    EXPECT_EQ(gump->FrameHeight(0), kDesktopMaxHeight);
}

TEST_F(SkillGumpTest, ARestoredDesktopPlacesSizesAndMinimizesTheWindow) {
    struct Case {
        const char* what;
        PendingPlacement saved;
        int width, height;  // expected; 0 keeps the window's own
    };
    const Case cases[] = {
        {"placed and sized", {DSK_SKILLS, FALSE, 300, 360, 40, 50}, 304, 360},
        {"minimized", {DSK_SKILLS, TRUE, 300, 360, 40, 50}, 304, 360},
        // A size no screen shows is a damaged file's; the place still holds.
        {"oversized", {DSK_SKILLS, FALSE, 1 << 30, 360, 40, 50}, 0, 0},
        {"larger than any screen", {DSK_SKILLS, FALSE, 4000, 4000, 40, 50}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PendingPlacements::Begin();
        ASSERT_TRUE(PendingPlacements::Add(c.saved));
        CSkillGump* gump = Open();
        ASSERT_NE(gump, nullptr);
        EXPECT_FALSE(PendingPlacements::Restoring());
        EXPECT_EQ(CGumpManager::skillGump, gump);
        EXPECT_EQ(gump->minimized, c.saved.minimized);
        if (!c.saved.minimized) {
            EXPECT_EQ(gump->x, 40);
            EXPECT_EQ(gump->y, 50);
        }
        if (c.width) {
            EXPECT_EQ(gump->width, c.width);
            EXPECT_EQ(gump->height, c.height);
        } else {
            EXPECT_EQ(gump->height, CSkillGump::kDefaultHeight);
        }
        delete gump;
        EXPECT_EQ(CGumpManager::skillGump, nullptr);
    }
    // Without a restore the window opens where it is asked to.
    CSkillGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    EXPECT_EQ(gump->x, 100);
    EXPECT_EQ(gump->height, CSkillGump::kDefaultHeight);
}

TEST_F(SkillGumpTest, AListForANewWindowShowsItsOwnValues) {
    // The list of command 1 names Alchemy (number 1) and Mining (6): the
    // new window looks as a window over stored values that hold the list's
    // would, while the stored values stay as the full list left them.
    const Bytes list = tw::test::Msg(0x3A).u8(1).u16(1).u16(777).u16(6).u16(15).u16(0);
    PacketManager::Dispatch(PacketIn(list.data(), list.size()));
    ASSERT_TRUE(g_gumpList && g_gumpList->IsSkillGump());
    auto* listed = static_cast<CSkillGump*>(g_gumpList);
    EXPECT_EQ(CGumpManager::skillGump, nullptr) << "not the full list's window";
    EXPECT_EQ(worldmsg::skills.values[0], 505);
    EXPECT_EQ(worldmsg::skills.values[5], 900);
    listed->SetExpanded(1, TRUE);
    listed->RedrawFrame(-1);
    const tw::test::Image16 shown = tw::test::FramePicture(listed);
    delete listed;

    worldmsg::skills.values[0] = 777;
    worldmsg::skills.values[5] = 15;
    CSkillGump* stored = Open();
    ASSERT_NE(stored, nullptr);
    stored->SetExpanded(1, TRUE);
    stored->RedrawFrame(-1);
    EXPECT_EQ(shown.pixels, tw::test::FramePicture(stored).pixels);
}

TEST_F(SkillGumpTest, OnlyTheAskedForFullListRaisesTheWindow) {
    // The registered window lies minimised under another one; a full list
    // arrives, asked for by the player or pushed by the server.
    const Bytes full = tw::test::Msg(0x3A).u8(0).u16(1).u16(600).u16(0);
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "asked for" : "unasked");
        CSkillGump* window = Open();
        ASSERT_NE(window, nullptr);
        CGumpManager::skillGump = window;
        CGump::Minimize(window);
        CSkillGump* other = Open();
        ASSERT_NE(other, nullptr);
        if (asked) NoteSkillListRequested();
        PacketManager::Dispatch(PacketIn(full.data(), full.size()));
        EXPECT_EQ(window->minimized, asked ? FALSE : TRUE);
        EXPECT_EQ(g_gumpList == window, asked);
        EXPECT_FALSE(SkillListRequested());
        EXPECT_EQ(worldmsg::skills.values[0], 600);
        delete other;
        delete window;
        CGumpManager::skillGump = nullptr;
    }
}

TEST_F(SkillGumpTest, AListForANewWindowLeavesTheRequestPending) {
    // The player asks; a list for a new window comes first and opens its
    // own window; the full list after it still opens the skill window.
    NoteSkillListRequested();
    const Bytes listed = tw::test::Msg(0x3A).u8(1).u16(1).u16(777).u16(0);
    PacketManager::Dispatch(PacketIn(listed.data(), listed.size()));
    ASSERT_TRUE(g_gumpList && g_gumpList->IsSkillGump());
    CGump* own = g_gumpList;
    EXPECT_TRUE(SkillListRequested());
    EXPECT_EQ(CGumpManager::skillGump, nullptr);
    const Bytes full = tw::test::Msg(0x3A).u8(0).u16(1).u16(600).u16(0);
    PacketManager::Dispatch(PacketIn(full.data(), full.size()));
    ASSERT_NE(CGumpManager::skillGump, nullptr);
    EXPECT_NE(CGumpManager::skillGump, own);
    EXPECT_FALSE(SkillListRequested());
}

TEST_F(SkillGumpTest, TheWindowShowsItsGroupsAndValues) {
    CSkillGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    gump->SetExpanded(1, TRUE);
    gump->RedrawFrame(-1);
    EXPECT_TRUE(tw::test::MatchesGolden(tw::test::FramePicture(gump),
                                        "shared/base/dialogs/golden/skill_gump.png"));
}

}  // namespace
