// The options window end to end, through ./run.sh and the sample shard,
// played only through X input: F9, bound to "Open Configuration" in the
// sample's "macros.txt", opens the window over its sample layout; a click
// sets the "Play music" check box and Apply writes "Music=on" into "tw.cfg"
// after the separator, the user's lines kept before it.
#include <chrono>
#include <string>
#include <vector>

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

// The window stands in the middle of the 640 x 480 screen: 595 wide, 480
// high.
constexpr int kOptionsX = (640 - 595) / 2, kOptionsY = 0;

class OptionsRoadTest : public tw::test::TwTest, public ::testing::WithParamInterface<int> {};

TEST_P(OptionsRoadTest, TheMacroKeyOpensTheWindowAndApplyWritesTheCheckBox) {
    const int depth = GetParam();
    // The lines said on entering have faded before its picture: a picture
    // taken while they stand depends on how fast the machine is.
    tw::test::SampleRoad road(dir(), tw::test::SampleRoadOptions(depth));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();

    // F9 opens the window on its first tab.
    x.PressKey(XK_F9);
    x.FakeMotion(window, kOptionsX + 400, kOptionsY + 300);
    ASSERT_TRUE(road.frames(6));
    ASSERT_TRUE(road.SettlesToGolden("ar_unix/base/golden/options_d" + std::to_string(depth) +
                                     "_open.png"));
    // The second item's check box, "Play music" (the sample starts with
    // the music off); the rows are 19 pixels high from y 104.  The pointer
    // rests on each control before the click.
    auto click = [&](int gx, int gy) {
        x.FakeMotion(window, kOptionsX + gx, kOptionsY + gy);
        ASSERT_TRUE(road.frames(2));
        x.Click(window, kOptionsX + gx, kOptionsY + gy);
        ASSERT_TRUE(road.frames(4));
    };
    click(74, 104 + 19 + 4);

    // Apply keeps the window open and rewrites "tw.cfg".  On a loaded
    // machine a click may be lost; Apply again gives the same file.
    std::string cfg;
    for (int attempt = 0; attempt < 3 && cfg.find(";-----") == std::string::npos; ++attempt) {
        click(268, 415);
        WaitForLogLines(road.report(), "OptionsGump::Apply: save config options.", 1,
                        std::chrono::seconds(10));
        for (int i = 0; i < 20 && cfg.find(";-----") == std::string::npos; ++i) {
            ASSERT_TRUE(road.frames(1));
            cfg = ReadFile(road.sample() + "/tw.cfg");
        }
    }
    const size_t separator = cfg.find(";------------------------------\r\n");
    ASSERT_NE(separator, std::string::npos) << cfg;
    EXPECT_NE(cfg.find("\r\nMusic=on\r\n", separator), std::string::npos) << cfg;
    EXPECT_EQ(cfg.find("Music=off"), std::string::npos) << cfg;
    // The user's other lines stay before the separator.
    EXPECT_LT(cfg.find("AcctID=guest"), separator) << cfg;
    EXPECT_EQ(cfg.find(";------------------------------", separator + 1), std::string::npos);

    road.Close();
    road.ExpectCleanReport();
}

// The roads of the player's own lists and files, through the window's
// bottom row: Apply (258), Default (356) and OK (453) at y 405.
class OptionsFilesRoadTest : public tw::test::TwTest {
protected:
    // F9 opens the window; the pointer rests on each control before its
    // click.
    void OpenWindow(tw::test::SampleRoad& road) {
        road.x().PressKey(XK_F9);
        ASSERT_TRUE(road.frames(6));
    }
    void Click(tw::test::SampleRoad& road, int gx, int gy) {
        road.x().FakeMotion(road.window(), kOptionsX + gx, kOptionsY + gy);
        ASSERT_TRUE(road.frames(2));
        road.x().Click(road.window(), kOptionsX + gx, kOptionsY + gy);
        ASSERT_TRUE(road.frames(4));
    }
    // A button of the bottom row, pressed until the window logs it (a click
    // may be lost on a loaded machine; pressing again does the same).
    void Press(tw::test::SampleRoad& road, int buttonX, int id, size_t count) {
        const std::string line =
            "OptionsGump::HandleButtonPress: begin. param=" + std::to_string(id);
        for (int attempt = 0; attempt < 3; ++attempt) {
            Click(road, buttonX + 10, 405 + 10);
            if (WaitForLogLines(road.report(), line, count, std::chrono::seconds(10)).size() >=
                count)
                break;
        }
        ASSERT_GE(WaitForLogLines(road.report(), line, count, std::chrono::seconds(5)).size(),
                  count);
    }
    // Waits for the count-th Apply to have written "tw.cfg".
    void WaitForApply(tw::test::SampleRoad& road, size_t count) {
        ASSERT_GE(WaitForLogLines(road.report(), "OptionsGump::Apply: save config options.", count,
                                  std::chrono::seconds(30))
                      .size(),
                  count);
        ASSERT_TRUE(road.frames(2));
    }
};

// "twbscene.lst": each word's units plus 13, then the unit 23.
std::string WordFile(const std::vector<std::string>& words) {
    std::string bytes;
    for (const std::string& word : words) {
        for (char c : word) {
            bytes += static_cast<char>(c + 13);
            bytes += '\0';
        }
        bytes += std::string("\x17\0", 2);
    }
    return bytes;
}

// A word list of 80 (the most it holds) loses none on an Apply on the first
// tab, its last one included.
TEST_F(OptionsFilesRoadTest, AFullWordListKeepsItsLastWordOnApply) {
    std::vector<std::string> words;
    for (int i = 0; i < 80; ++i) words.push_back("word" + std::to_string(i));
    const std::string full = WordFile(words);
    tw::test::SampleRoad road(
        dir(), tw::test::SampleRoadOptions(16).Prepare([&full](const std::string& sample) {
            tw::test::WriteFile(sample + "/twbscene.lst", full);
        }));
    ASSERT_TRUE(road.Start());
    OpenWindow(road);
    Press(road, 258, 22, 1);
    WaitForApply(road, 1);
    EXPECT_EQ(ReadFile(road.sample() + "/twbscene.lst"), full);
    road.Close();
    road.ExpectCleanReport();
}

// The filter password locks the filter tab: Default there and OK leave the
// obscenity filter on, the lock on and the word list as they were, and
// write nothing.
TEST_F(OptionsFilesRoadTest, DefaultAndOkOnTheLockedFilterTabChangeNothing) {
    tw::test::SampleRoad road(
        dir(), tw::test::SampleRoadOptions(16).Prepare([](const std::string& sample) {
            // The password "abc", stored scrambled (each letter plus 13).
            tw::test::WriteFile(sample + "/tw.cfg", ReadFile(sample + "/tw.cfg") +
                                                        "ObscenityFilter=on\nFilterPWOn=on\n"
                                                        "FilterPassword=nop\n");
        }));
    ASSERT_TRUE(road.Start());
    const std::string words = ReadFile(road.sample() + "/twbscene.lst");
    ASSERT_EQ(words.size(), 20u);  // "darn" and "drat"
    const std::string before = ReadFile(road.sample() + "/tw.cfg");
    OpenWindow(road);
    // The filter tab, the last on the right (x 538, y 309, 27 x 60).
    Click(road, 538 + 13, 309 + 30);
    Press(road, 356, 23, 1);  // Default
    Press(road, 453, 21, 1);  // OK
    WaitForApply(road, 1);
    // Nothing changed: nothing is written.
    const std::string cfg = ReadFile(road.sample() + "/tw.cfg");
    EXPECT_EQ(cfg, before);
    EXPECT_NE(cfg.find("\nObscenityFilter=on\n"), std::string::npos) << cfg;
    EXPECT_NE(cfg.find("\nFilterPWOn=on\n"), std::string::npos) << cfg;
    EXPECT_EQ(ReadFile(road.sample() + "/twbscene.lst"), words);
    road.Close();
    road.ExpectCleanReport();
}

// README has the newcomer add a macro's lines to "macros.txt"; added while
// the client runs, an Apply in the options window keeps them (and says so
// in the report), and the key works at once.
TEST_F(OptionsFilesRoadTest, AMacroAddedToTheFileWhileTheGameRunsOutlivesApplyAndWorks) {
    tw::test::SampleRoad road(dir(), tw::test::SampleRoadOptions(16));
    ASSERT_TRUE(road.Start());
    const std::string macros = road.sample() + "/macros.txt";
    const std::string added = "F2 0 0 0\nOpen Status\n########\n";
    tw::test::WriteFile(macros, ReadFile(macros) + added);
    OpenWindow(road);
    Press(road, 258, 22, 1);
    WaitForApply(road, 1);
    EXPECT_NE(ReadFile(macros).find(added), std::string::npos) << ReadFile(macros);
    EXPECT_NE(ReadFile(macros).find("F9 0 0 0\nOpen Configuration\n"), std::string::npos);
    EXPECT_EQ(WaitForLogLines(road.report(),
                              "TWReport::warning: CApp::SaveMacros: the macro of \"F2 0 0 0\", "
                              "added to 'macros.txt' since it was read, is kept.",
                              1, std::chrono::seconds(5))
                  .size(),
              1u);
    // A second Apply keeps it too.
    Press(road, 258, 22, 2);
    WaitForApply(road, 2);
    EXPECT_NE(ReadFile(macros).find(added), std::string::npos) << ReadFile(macros);
    // Cancel closes the window; F2 asks for the player's status.
    Press(road, 164, 20, 1);
    const size_t before = road.lines("game 0x34", 0, std::chrono::seconds(1)).size();
    road.x().PressKey(XK_F2);
    EXPECT_GE(road.lines("game 0x34", before + 1).size(), before + 1) << ReadFile(road.report());
    road.Close();
    road.ExpectCleanReport();
}

// Words of four letters and single blanks, as "macros.txt" keeps them, n
// characters in all.
std::string OptionsRoadWords(size_t n) {
    std::string text;
    while (text.size() < n)
        text += text.size() % 5 == 4 ? ' ' : static_cast<char>('a' + text.size() % 5);
    text.back() = 'z';
    return text;
}

// Lines of "macros.txt" longer than the 263 characters of the client's
// line reader, one it reads (Say) and one it cannot (an unknown action,
// kept as written and said once in the report), outlive an Apply that
// rewrites the file: the macro page's Delete takes the first macro away.
TEST_F(OptionsFilesRoadTest, AMacroLineLongerThanTheClientReadsOutlivesApply) {
    const std::string say = "Say " + OptionsRoadWords(300);
    const std::string unknown = "Dance " + OptionsRoadWords(400);
    const std::string block = "F2 0 0 0\n" + say + "\n" + unknown + "\n########\n";
    const std::string first = "F3 0 0 0\nOpen Overview\n########\n";
    tw::test::SampleRoad road(
        dir(), tw::test::SampleRoadOptions(16).Prepare([&block](const std::string& sample) {
            tw::test::WriteFile(sample + "/macros.txt", ReadFile(sample + "/macros.txt") + block);
        }));
    ASSERT_TRUE(road.Start());
    const std::string macros = road.sample() + "/macros.txt";
    ASSERT_EQ(ReadFile(macros).find(first), 0u) << ReadFile(macros);
    OpenWindow(road);
    // The macro tab (x 10, y 309, 27 x 60) shows the first macro; Delete
    // (x 215, y 111, 50 x 20) stands on its page alone.
    const std::string deleted = "OptionsGump::HandleButtonPress: begin. param=11";
    for (int attempt = 0; attempt < 3; ++attempt) {
        Click(road, 10 + 13, 309 + 30);
        Click(road, 215 + 25, 111 + 10);
        if (!WaitForLogLines(road.report(), deleted, 1, std::chrono::seconds(10)).empty()) break;
    }
    ASSERT_EQ(WaitForLogLines(road.report(), deleted, 1, std::chrono::seconds(5)).size(), 1u);
    Press(road, 258, 22, 1);
    WaitForApply(road, 1);
    const std::string file = ReadFile(macros);
    EXPECT_EQ(file.find(first), std::string::npos) << "not rewritten:\n" << file;
    EXPECT_NE(file.find("\n" + block), std::string::npos) << file;
    // Said once each time the file is read: as the client starts, and as
    // it enters the world; the save reads nothing new and says nothing.
    const std::string report = ReadFile(road.report());
    const size_t loop = report.find("Main Program Loop. Start.");
    ASSERT_NE(loop, std::string::npos);
    auto said = [&report](size_t from, size_t to) {
        size_t count = 0;
        for (size_t at = from;
             (at = report.find("TWReport::warning: CApp::LoadMacros: the line 'Dance", at)) < to;
             ++at)
            ++count;
        return count;
    };
    EXPECT_EQ(said(0, loop), 1u);
    EXPECT_EQ(said(loop, std::string::npos), 1u);
    EXPECT_EQ(report.find("CApp::SaveMacros:"), std::string::npos);
    road.Close();
    road.ExpectCleanReport();
}

INSTANTIATE_TEST_SUITE_P(Depths, OptionsRoadTest, ::testing::Values(16, 15),
                         [](const ::testing::TestParamInfo<int>& instance) {
                             return "Depth" + std::to_string(instance.param);
                         });

}  // namespace
