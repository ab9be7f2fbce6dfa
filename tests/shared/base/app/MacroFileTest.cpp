#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "MacroTestSupport.h"
#include "config/TextLine.h"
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

// Words of four letters and single blanks, as the macro file keeps them,
// n characters in all.
std::string MacroFileWords(size_t n) {
    std::string text;
    while (text.size() < n)
        text += text.size() % 5 == 4 ? ' ' : static_cast<char>('a' + text.size() % 5);
    text.back() = 'z';
    return text;
}

// A line that names something unknown is kept as written (the whole line
// for an unknown action, the argument's words for an argument, -1) and
// said unknown; the rest is read as before.  "macros.txt" reads a line
// whole, however much longer than the 263 characters other files' line
// reader keeps, and writes it back whole.
TEST_F(MacroFileTest, ParsingActionLines) {
    const std::string words = MacroFileWords(300), many = MacroFileWords(5000);
    const std::string dance = "Dance " + words;
    struct Case {
        std::string line;
        int action;
        int argument;
        const char* text;  // null: no text
        bool known;
    };
    const Case cases[] = {
        {"Say   spaced    out  ", MACRO_SAY, 0, "spaced out", true},
        {"Say", MACRO_SAY, 0, "", true},
        {"say hello", MACRO_NULL, 0, "say hello", false},  // names are case-exact
        {"Dance  now", MACRO_NULL, 0, "Dance  now", false},
        {"", MACRO_NULL, 0, nullptr, true},
        {"NULL", MACRO_NULL, 0, nullptr, true},
        {"Walk W", MACRO_WALK, 7, nullptr, true},
        {"Walk w", MACRO_WALK, -1, "w", false},
        {"Walk", MACRO_WALK, -1, "", false},
        {"Open Mail extra", MACRO_OPEN, MACRO_WINDOW_MAIL, nullptr, true},
        {"Open status", MACRO_OPEN, -1, "status", false},
        {"Close Nowhere", MACRO_CLOSE, -1, "Nowhere", false},
        {"UseSkill Hiding", MACRO_USE_SKILL, 2, nullptr, true},
        {"UseSkill Animal  Taming", MACRO_USE_SKILL, -1, "Animal Taming", false},
        {"CastSpell Clumsy", MACRO_CAST_SPELL, 0, nullptr, true},
        {"CastSpell Fireball!", MACRO_CAST_SPELL, -1, "Fireball!", false},
        {"Arm/Disarm lefthand", MACRO_ARM_DISARM, 1, nullptr, true},
        {"Arm/Disarm", MACRO_ARM_DISARM, 2, nullptr, true},
        {"Delay 15", MACRO_DELAY, 0, "15", true},
        {"CloseGumps", MACRO_CLOSE_GUMPS, 0, nullptr, true},
        // Past the 263 characters of the line reader.
        {"Say " + words, MACRO_SAY, 0, words.c_str(), true},
        {"Yell " + many, MACRO_YELL, 0, many.c_str(), true},
        {dance, MACRO_NULL, 0, dance.c_str(), false},
        {"CastSpell " + words, MACRO_CAST_SPELL, -1, words.c_str(), false},
        {"Open " + words, MACRO_OPEN, -1, words.c_str(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 40));
        CMacroAction action;
        action.text = new char[4]{'o', 'l', 'd', 0};  // freed by the parser
        EXPECT_EQ(ParseMacroAction(c.line.c_str(), action), c.known);
        EXPECT_EQ(action.action, c.action);
        EXPECT_EQ(action.argument, c.argument);
        if (c.text)
            EXPECT_STREQ(action.text, c.text);
        else
            EXPECT_EQ(action.text, nullptr);
        // What was read is written back; a kept line as it was read.
        std::vector<char> written(c.line.size() + 16);
        EXPECT_TRUE(FormatMacroAction(action, written.data(), written.size()));
        CMacroAction again;
        ParseMacroAction(written.data(), again);
        EXPECT_EQ(again.action, action.action);
        EXPECT_EQ(again.argument, action.argument);
        EXPECT_STREQ(again.text ? again.text : "-", action.text ? action.text : "-");
        if (c.action == MACRO_NULL && c.text) {
            EXPECT_EQ(written.data(), c.line);
        }
        delete[] again.text;
        delete[] action.text;
    }
}

// An action without an argument is its name alone; an argument out of
// range names nothing; a line that would not read back as it stands (a line
// end in a skill name from the server, more than a line holds, a buffer
// too small) is said so.
TEST_F(MacroFileTest, FormattingChecksEveryIndex) {
    struct Case {
        int action;
        int argument;
        const char* formatted;
    };
    const Case cases[] = {
        {MACRO_WALK, 8, "Walk"},
        {MACRO_WALK, -1, "Walk"},
        {MACRO_OPEN, 10, "Open"},
        {MACRO_MAXIMIZE, -5, "Maximize"},
        {MACRO_USE_SKILL, 3, "UseSkill"},
        {MACRO_USE_SKILL, -1, "UseSkill"},
        {MACRO_CAST_SPELL, -1, "CastSpell"},
        {MACRO_CAST_SPELL, 64, "CastSpell"},
        {MACRO_ARM_DISARM, 7, "Arm/Disarm RightHand"},
        {MACRO_SAY, 0, "Say"},  // no text
        {MACRO_TARGET_NEXT, 0, "TargetNext"},
        {MACRO_CLOSE_GUMPS, 0, "CloseGumps"},
        {40, 0, "NULL"},
        {-1, 0, "NULL"},
    };
    for (const Case& c : cases) {
        CMacroAction action;
        action.action = c.action;
        action.argument = c.argument;
        char buffer[64];
        EXPECT_TRUE(FormatMacroAction(action, buffer, sizeof buffer));
        EXPECT_STREQ(buffer, c.formatted) << c.action << " " << c.argument;
    }
    // A small buffer is cut, never overrun.
    CMacroAction say;
    say.action = MACRO_SAY;
    say.text = const_cast<char*>("a long line of speech");
    char small[8];
    EXPECT_FALSE(FormatMacroAction(say, small, sizeof small));
    EXPECT_STREQ(small, "Say a l");

    // A line longer than other files' line reader keeps is written whole:
    // "macros.txt" reads it whole.
    char line[TEXT_LINE_SIZE * 2];
    const std::string longer(TEXT_LINE_SIZE, 'a');
    say.text = const_cast<char*>(longer.c_str());
    EXPECT_TRUE(FormatMacroAction(say, line, sizeof line));
    EXPECT_EQ(line, "Say " + longer);
    say.text = const_cast<char*>("two\nlines");
    EXPECT_FALSE(FormatMacroAction(say, line, sizeof line));
}

}  // namespace
