#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "MacroTestSupport.h"
#include "login/SkillList.h"

namespace {

using tw::test::ReadFile;
using tw::test::WriteFile;

class MacroFileTest : public tw::test::MacroFileFixture {};

TEST_F(MacroFileTest, UnreadableFilesGiveNoMacrosAndNoKeyNames) {
    // A directory opens for reading but every read fails: the reader stops
    // at the first failure instead of taking it for an endless run of empty
    // lines.
    mkdir("macros.txt", 0755);
    mkdir("keynames.txt", 0755);
    CApp::LoadMacros();
    EXPECT_EQ(g_macroCount, 0);
    EXPECT_EQ(g_keyNameCount, 0);
}

TEST_F(MacroFileTest, KeyNamesStopAt89) {
    std::string names;
    for (int i = 0; i < 100; ++i) names += "Key" + std::to_string(i) + "\r\n";
    WriteFile("keynames.txt", names);
    CApp::LoadMacros();
    ASSERT_EQ(g_keyNameCount, MAX_KEY_NAMES);
    EXPECT_STREQ(g_keyNames[0], "Key0");
    EXPECT_STREQ(g_keyNames[88], "Key88");

    // Loading again starts from an empty table.
    WriteFile("keynames.txt", "One\nTwo\n");
    CApp::LoadMacros();
    EXPECT_EQ(g_keyNameCount, 2);
}

TEST_F(MacroFileTest, ParsingActionLines) {
    struct Case {
        const char* line;
        int action;
        int argument;
        const char* text;  // null: no text
    };
    const Case cases[] = {
        {"Say   spaced    out  ", MACRO_SAY, 0, "spaced out"},
        {"Say", MACRO_SAY, 0, ""},
        {"say hello", MACRO_NULL, 0, nullptr},  // names are case-exact
        {"Dance now", MACRO_NULL, 0, nullptr},
        {"", MACRO_NULL, 0, nullptr},
        {"Walk W", MACRO_WALK, 7, nullptr},
        {"Walk w", MACRO_WALK, 0, nullptr},
        {"Open Mail extra", MACRO_OPEN, MACRO_WINDOW_MAIL, nullptr},
        {"Close Nowhere", MACRO_CLOSE, 0, nullptr},
        {"UseSkill Hiding", MACRO_USE_SKILL, 2, nullptr},
        {"UseSkill Animal", MACRO_USE_SKILL, 0, nullptr},
        {"CastSpell Clumsy", MACRO_CAST_SPELL, 0, nullptr},
        {"Arm/Disarm lefthand", MACRO_ARM_DISARM, 1, nullptr},
        {"Arm/Disarm", MACRO_ARM_DISARM, 2, nullptr},
        {"Delay 15", MACRO_DELAY, 0, "15"},
        {"CloseGumps", MACRO_CLOSE_GUMPS, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CMacroAction action;
        action.text = new char[4]{'o', 'l', 'd', 0};  // freed by the parser
        ParseMacroAction(c.line, action);
        EXPECT_EQ(action.action, c.action);
        EXPECT_EQ(action.argument, c.argument);
        if (c.text)
            EXPECT_STREQ(action.text, c.text);
        else
            EXPECT_EQ(action.text, nullptr);
        delete[] action.text;
    }
}

TEST_F(MacroFileTest, FormattingChecksEveryIndex) {
    struct Case {
        int action;
        int argument;
        const char* formatted;
    };
    const Case cases[] = {
        {MACRO_WALK, 8, "Walk "},
        {MACRO_WALK, -1, "Walk "},
        {MACRO_OPEN, 10, "Open "},
        {MACRO_MAXIMIZE, -5, "Maximize "},
        {MACRO_USE_SKILL, 3, "UseSkill "},
        {MACRO_USE_SKILL, -1, "UseSkill "},
        {MACRO_CAST_SPELL, -1, "CastSpell "},
        {MACRO_CAST_SPELL, 64, "CastSpell "},
        {MACRO_ARM_DISARM, 7, "Arm/Disarm RightHand"},
        {MACRO_SAY, 0, "Say "},  // no text
        {40, 0, "NULL "},
        {-1, 0, "NULL "},
    };
    for (const Case& c : cases) {
        CMacroAction action;
        action.action = c.action;
        action.argument = c.argument;
        char buffer[64];
        FormatMacroAction(action, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, c.formatted) << c.action << " " << c.argument;
    }
    // A small buffer is cut, never overrun.
    CMacroAction say;
    say.action = MACRO_SAY;
    say.text = const_cast<char*>("a long line of speech");
    char small[8];
    FormatMacroAction(say, small, sizeof small);
    EXPECT_STREQ(small, "Say a l");
}

}  // namespace
