// The credits roll: the "credits.dat" reader, and the roll's steps over
// doubles of the window.
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CreditsRollFixture.h"
#include "FileManager.h"
#include "FrameBuf.h"
#include "InputEvents.h"
#include "Service.h"
#include "app/App.h"
#include "app/CreditsRoll.h"
#include "config/Config.h"
#include "resources/DHDCache.h"
#include "resources/SpanHandlers.h"
#include "resources/UnicodeFont.h"
#include "support/TwTest.h"
#include "support/WideText.h"
#include "support/datafiles/DataFiles.h"
#include "support/doubles/ForwardingPlatform.h"
#include "support/doubles/RecordingGumps.h"

namespace {

using tw::datafiles::Image;
using tw::test::Narrow;

// The window size the frame-buffer double reports and the back buffer is put back to after the
// short-buffer test; it matches the roll's 640 by 480 in the fixture.
constexpr int W = 640, H = 480;

// The fixture registers resets for the configuration, application, roll, fonts and cache, so each
// test starts from fresh state and the font files already exist.
class CreditsRollTest : public tw::test::CreditsRollFixture {};

// Each case writes its own file, loads a fresh roll and compares every line's text, colour and
// font, then the songs in order. 0x7777 is what a line gets with no colour command. Colours take
// the top five bits of each 8-bit channel: "#FF0000" gives red 0xFF >> 3 = 31, shifted to 0x7C00,
// and 255 gives blue 31, 0x001F.
TEST_F(CreditsRollTest, ReadsTextLinesAndCommandLines) {
    struct Line {
        std::string text;
        int colour, font;
    };
    struct Case {
        const char* what;
        const char* file;
        std::vector<Line> lines;
        std::vector<int> songs;
    } const cases[] = {
        {"plain lines, the empty one too",
         "Hello\n\nWorld\n",
         {{"Hello", 0x7777, 0}, {"", 0x7777, 0}, {"World", 0x7777, 0}},
         {}},
        // The empty last line is a line whatever ends the lines; the end of
        // the file after a line end is none.
        {"an empty last line, LF", "A\n\n", {{"A", 0x7777, 0}, {"", 0x7777, 0}}, {}},
        {"an empty last line, CR", "A\r\r", {{"A", 0x7777, 0}, {"", 0x7777, 0}}, {}},
        {"an empty last line, CR LF", "A\r\n\r\n", {{"A", 0x7777, 0}, {"", 0x7777, 0}}, {}},
        {"an empty last line, LF CR", "A\n\r\n\r", {{"A", 0x7777, 0}, {"", 0x7777, 0}}, {}},
        {"no line end at the end", "A\nB", {{"A", 0x7777, 0}, {"B", 0x7777, 0}}, {}},
        {"an empty line alone", "\n", {{"", 0x7777, 0}}, {}},
        {"color affects the next line only",
         "! color #FF0000\nRed\nPlain",
         {{"Red", 0x7C00, 0}, {"Plain", 0x7777, 0}},
         {}},
        {"defaultcolor affects every later line",
         "! defaultcolor 255 font 2\nA\nB\n",
         {{"A", 0x001F, 2}, {"B", 0x001F, 0}},
         {}},
        {"fonts outside 0-2 are refused", "! defaultfont 1\n! font 7\nA\n", {{"A", 0x7777, 1}}, {}},
        {"songs; other tokens skipped; a keyword without value ends the line",
         "! song 3 bogus song 4 song\nA\n",
         {{"A", 0x7777, 0}},
         {3, 4}},
        {"only the first token splits at '='", "!=color=#00FF00\nG\n", {{"G", 0x7777, 0}}, {}},
        {"a line that is not a command",
         "!x color #FF0000\n",
         {{"!x color #FF0000", 0x7777, 0}},
         {}},
    };
    for (const Case& c : cases) {
        // Defaults set by "defaultcolor" and "defaultfont" outlive a roll, so without this reset
        // the 0x001F of one case would colour the lines of the cases after it.
        CCreditsRoll::reset();
        tw::test::WriteFile("credits.dat", std::string(c.file));
        CCreditsRoll roll;
        // ASSERT stops the whole test at the first case whose file fails to load or whose line
        // count differs, so the loop below never indexes past the expected lines.
        ASSERT_TRUE(roll.Load()) << c.what;
        ASSERT_EQ(roll.GetLineCount(), static_cast<int>(c.lines.size())) << c.what;
        for (int i = 0; i < roll.GetLineCount(); ++i) {
            const CreditLine* line = roll.GetLine(i);
            EXPECT_EQ(Narrow(line->text.c_str()), c.lines[i].text) << c.what;
            EXPECT_EQ(line->colour, c.lines[i].colour) << c.what << " line " << i;
            EXPECT_EQ(line->font, c.lines[i].font) << c.what << " line " << i;
        }
        // One past the last index gives a null line rather than reading beyond the list.
        EXPECT_EQ(roll.GetLine(roll.GetLineCount()), nullptr);
        // The song array is copied over its first numSongs entries into a vector so one comparison
        // checks count and order together.
        std::vector<int> songs(roll.songs.songs, roll.songs.songs + roll.songs.numSongs);
        EXPECT_EQ(songs, c.songs) << c.what;
    }
}

// Width and height come from the fixture's text glyphs, and the default colour set by one roll is
// still in force for a roll loaded later in the same test.
TEST_F(CreditsRollTest, LinesAreMeasuredInTheirFontAndDefaultsOutliveTheRoll) {
    tw::test::WriteFile("credits.dat", std::string("! defaultcolor 31\nHello\n"));  // blue 3
    {
        CCreditsRoll roll;
        ASSERT_TRUE(roll.Load());
        EXPECT_EQ(roll.GetLine(0)->width, 30);  // five characters of 5 + 1 pixels
        EXPECT_EQ(roll.GetLine(0)->height, 18);
    }
    tw::test::WriteFile("credits.dat", std::string("Again\n"));
    CCreditsRoll next;
    ASSERT_TRUE(next.Load());
    // 31 is read as an 8-bit blue channel: 31 >> 3 = 3.
    EXPECT_EQ(next.GetLine(0)->colour, 3);
}

// Forty song commands on one line; only 32 are kept, and songs[31] == 31 shows the first ones are
// kept in order and the later ones dropped.
TEST_F(CreditsRollTest, ExtraSongsAreIgnored) {
    std::string file = "!";
    for (int i = 0; i < 40; ++i) file += " song " + std::to_string(i);
    tw::test::WriteFile("credits.dat", file + "\nA\n");
    CCreditsRoll roll;
    ASSERT_TRUE(roll.Load());
    EXPECT_EQ(roll.songs.numSongs, 32);
    EXPECT_EQ(roll.songs.songs[31], 31);
}

// Run gives false whenever there is no line to roll: no file, a file of commands only (Load also
// fails), or an empty file.
TEST_F(CreditsRollTest, NothingToRollRunsNothing) {
    CCreditsRoll missing;
    EXPECT_FALSE(missing.Run());
    tw::test::WriteFile("credits.dat", std::string("! song 5\n! color 3\n"));
    CCreditsRoll onlyCommands;
    EXPECT_FALSE(onlyCommands.Load());
    EXPECT_FALSE(onlyCommands.Run());
    tw::test::WriteFile("credits.dat", std::string(""));
    CCreditsRoll empty;
    EXPECT_FALSE(empty.Run());

    // A credits file that cannot be read (here a directory) ends the reading.
    std::remove("credits.dat");
    // The file is removed first so mkdir can make a directory under the same name.
    ASSERT_EQ(mkdir("credits.dat", 0755), 0);
    CCreditsRoll unreadable;
    EXPECT_FALSE(unreadable.Load());
}

// A back buffer shorter than the roll's 480 rows, with nothing after it: a
// line crossing its bottom is drawn down to its last row and no further.
TEST_F(CreditsRollTest, ABackBufferShorterThanTheRollIsNotWrittenPast) {
    // The background picture fills every pixel with kBackground, so a pixel the text does not
    // touch reads kBackground.
    InstallGumpArt();
    constexpr int kRows = 100;
    // Exactly W * 100 words: any write at row 100 or below would land outside the vector.
    std::vector<M_WORD> buffer(size_t(W) * kRows, 0);
    g_backBuffer = buffer.data();
    g_displayWidth = W;
    g_displayHeight = kRows;
    tw::test::WriteFile("credits.dat", std::string("H\n"));
    CCreditsRoll roll;
    ASSERT_TRUE(roll.Load());
    // With the line at y = 90 its glyph rows run 94 to 100; row 100 lies one past the buffer, so
    // row 99 is the last that may be written.
    roll.scroll = 389;  // the step puts the line at y = 90: "H" spans rows 94-100
    roll.Step();
    // The globals are restored before any check, so a failing expectation leaves no pointer to
    // this vector behind.
    g_backBuffer = nullptr;
    g_displayWidth = W;
    g_displayHeight = H;
    // "H" is 6 wide at x = 317; its side columns have ink down to its last row.
    EXPECT_EQ(buffer[size_t(94) * W + 317], 0x7777);
    EXPECT_EQ(buffer[size_t(kRows - 1) * W + 317], 0x7777);
    EXPECT_EQ(buffer[size_t(kRows - 1) * W + 318], kBackground);
}

// A frame buffer without a window whose pump hands over the events a test
// gave it, the way the X pump does: up to and including a resize or close
// request, and the rest at the next pump.
class QueuedEventsFrameBuf : public CFrameBuf {
public:
    std::vector<InputEvent::Kind> events;
    // The key presses are repeats of a key held down.
    bool repeats = false;

    // One event is erased before it is pushed, and pumping stops after a resize or close: for
    // {kClose, kKeyPress} the first pump leaves the key press queued for the next pump.
    void PumpEvents() override {
        while (!events.empty()) {
            InputEvent event;
            event.kind = events.front();
            // Only key presses carry the repeat flag.
            event.repeat = repeats && event.kind == InputEvent::kKeyPress;
            events.erase(events.begin());
            PushInputEvent(event);
            if (event.kind == InputEvent::kResize || event.kind == InputEvent::kClose) return;
        }
    }
    // The rest of the display interface does nothing; the size reported is W by H.
    BOOL OpenDisplay(int, int, int) override { return TRUE; }
    void CloseDisplay() override {}
    void Present() override {}
    void PresentWrapped(int, int) override {}
    void Reserved5() override {}
    void SetPalette(unsigned char*) override {}
    void InstallColormap() override {}
    void FreeColormap() override {}
    M_WORD* GetPixels() override { return nullptr; }
    int GetWidth() override { return W; }
    int GetHeight() override { return H; }
};

// Counts back-buffer presents so a test can tell whether a step showed a frame; the other hooks do
// nothing.
class CountingPresents : public tw::doubles::ForwardingPlatformHooks {
public:
    int presents = 0;
    void AllocateMainBitmap() override {}
    void PresentBackBuffer() override { ++presents; }
    void ResizeMainWindow(int, int) override {}
    int OpenWebBrowser() override { return 0; }
};

// One Step per case: it must empty the double's queue even across a close that stops a pump, end
// only on a fresh key press or a close, present nothing when it ends, and leave only the close in
// the input queue.
TEST_F(CreditsRollTest, TheRollTakesEveryQueuedEventAndEndsAtAKeyPressOrAClose) {
    using K = InputEvent;
    struct Case {
        const char* what;
        std::vector<InputEvent::Kind> events;
        bool ends;
        // The close request stays queued for the main loop.
        bool closeKept;
        bool repeats = false;
    } const cases[] = {
        {"nothing happens", {}, false, false},
        {"the pointer moves and clicks",
         {K::kMotion, K::kButtonPress, K::kButtonRelease},
         false,
         false},
        {"a key press behind pointer motion", {K::kMotion, K::kMotion, K::kKeyPress}, true, false},
        {"a close request", {K::kMotion, K::kClose}, true, true},
        {"a key press behind a close request", {K::kClose, K::kKeyPress}, true, true},
        {"a released key is no press", {K::kKeyRelease, K::kExpose, K::kResize}, false, false},
        {"a key held since before the roll", {K::kKeyPress, K::kKeyPress}, false, false, true},
    };
    tw::test::WriteFile("credits.dat", std::string("One\nTwo\n"));
    QueuedEventsFrameBuf frameBuf;
    CountingPresents hooks;
    // The hooks are installed for the test's scope; g_frameBuf is set by hand and cleared at the
    // end.
    tw::ScopedService<PlatformHooks> installed(&hooks);
    g_frameBuf = &frameBuf;
    for (const Case& c : cases) {
        CCreditsRoll roll;
        ASSERT_TRUE(roll.Load());
        frameBuf.events = c.events;
        frameBuf.repeats = c.repeats;
        // Cleared per case so the count covers this step only.
        hooks.presents = 0;
        roll.Step();
        EXPECT_EQ(roll.done != 0, c.ends) << c.what;
        EXPECT_EQ(hooks.presents, c.ends ? 0 : 1) << c.what << ": a roll that ends shows nothing";
        EXPECT_TRUE(frameBuf.events.empty()) << c.what;
        InputEvent left;
        // A kept close is popped here, so the check below finds the input queue empty in every
        // case.
        if (c.closeKept) {
            ASSERT_TRUE(PopInputEvent(&left)) << c.what;
            EXPECT_EQ(left.kind, InputEvent::kClose) << c.what;
        }
        EXPECT_FALSE(PopInputEvent(&left)) << c.what << ": every other event is taken";
    }
    g_frameBuf = nullptr;
}

}  // namespace
