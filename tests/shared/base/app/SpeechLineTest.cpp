// The speech input line driven key by key: modes, Enter, dot commands, the
// prompt reply, the limits and recall.
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AppGumpFixture.h"
#include "Clock.h"
#include "FrameBuf.h"
#include "InputEvents.h"
#include "app/App.h"
#include "comm/InputGump.h"
#include "comm/Journal.h"
#include "comm/SpeechLine.h"
#include "config/Config.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/WorldGumps.h"
#include "net/ServerPrompt.h"
#include "net/WorldMessages.h"
#include "resources/FontManager.h"
#include "resources/UnicodeFont.h"
#include "support/WideText.h"
#include "support/datafiles/DataFiles.h"
#include "support/doubles/RecordingConnection.h"
#include "support/doubles/RecordingWorldView.h"
#include "world/MoveManager.h"
#include "world/Player.h"
// Xlib's macros come after the test framework.
#include <X11/keysym.h>

namespace {

using SpeechLineBytes = std::vector<M_BYTE>;

class SpeechLineTest : public tw::test::AppCommTest {
protected:
    void SetUp() override {
        AppCommTest::SetUp();
        doubles.inWorld = TRUE;
        g_inputWindow = &line;
        SpeechLine::skipNextKey = FALSE;
        g_serverPrompt = ServerPrompt();
        CApp::speechHue = 90;
        CApp::speechFont = 3;
    }
    void TearDown() override {
        g_inputWindow = nullptr;
        g_serverPrompt = ServerPrompt();
        g_keyControl = 0;
        AppCommTest::TearDown();
    }
    // Types the keys: '\b' Backspace, '\r' Enter, '\x1b' Esc (through the
    // application's character handler).
    void Keys(const std::string& keys) {
        for (char c : keys) {
            if (c == 27)
                CApp::OnChar(27);
            else
                line.HandleKey(static_cast<unsigned char>(c));
        }
    }
    std::string Typed() const {
        std::string s;
        for (int i = 0; i < line.length; ++i) s.push_back(static_cast<char>(line.text[i]));
        return s;
    }
    // The talk messages (0x03) sent: mode and text.
    std::vector<std::pair<int, std::string>> Talk() const {
        std::vector<std::pair<int, std::string>> talk;
        for (const SpeechLineBytes& m : Written())
            if (m[0] == 0x03) talk.emplace_back(m[3], std::string(m.begin() + 8, m.end() - 1));
        return talk;
    }

    SpeechLine line;
    tw::doubles::RecordingConnection windows;
};

TEST_F(SpeechLineTest, KeySequencesSpeakInTheirModes) {
    struct {
        const char* keys;
        int mode;
        const char* sent;
    } const cases[] = {
        {"hello\r", 0, "hello"},
        {"! shout\r", 9, "shout"},
        {"; psst\r", 8, "psst"},
        {": waves\r", 2, "*waves*"},
        {"!a b\r", 0, "!a b"},   // a sign and a letter: the blank is
                                 // typed
        {"! ' hi\r", 0, "hi"},   // the apostrophe goes back to saying
        {"! a\bb\r", 0, "b"},    // emptied by Backspace: back to saying
        {"; a  b\r", 8, "a b"},  // blank runs collapse when sent
    };
    for (const auto& c : cases) {
        Forget();
        Keys(c.keys);
        const auto talk = Talk();
        ASSERT_EQ(talk.size(), 1u) << c.keys;
        EXPECT_EQ(talk[0].first, c.mode) << c.keys;
        EXPECT_EQ(talk[0].second, c.sent) << c.keys;
        EXPECT_EQ(line.length, 0);
        EXPECT_EQ(line.mode, 0);
    }
    Forget();
    Keys("\r\b");
    EXPECT_TRUE(Written().empty()) << "an empty line sends nothing";
}

TEST_F(SpeechLineTest, UnicodeSpeechGoesOutAsItsOwnMessage) {
    UnicodeSpeech = TRUE;
    Keys("; hi\r");
    const auto written = Written();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0][0], 0xAD);
    EXPECT_EQ(written[0][3], 8);
}

TEST_F(SpeechLineTest, DotCommandsRunInCommandMode) {
    struct {
        const char* keys;
        SpeechLineBytes message;  // empty: nothing sent
        const char* journal;
    } const cases[] = {
        {"WHERE\r", {}, "You are at: 0 0 0 in map0."},
        {"action bow\r", {0x12, 0x00, 0x08, 199, 'b', 'o', 'w', 0}, nullptr},
        {"  who\r", {}, nullptr},
        {"nosuch thing\r", {}, nullptr},
    };
    for (const auto& c : cases) {
        Forget();
        Journal::reset();
        line.SetMode(SpeechLine::COMMAND);
        Keys(c.keys);
        const auto written = Written();
        if (c.message.empty()) {
            EXPECT_TRUE(written.empty()) << c.keys;
        } else {
            ASSERT_EQ(written.size(), 1u) << c.keys;
            EXPECT_EQ(written[0], c.message) << c.keys;
        }
        const auto journal = JournalTexts();
        EXPECT_EQ(journal.empty() ? "" : journal.back(), c.journal ? c.journal : "") << c.keys;
    }
    // helpme: 0x9B with type 0 and the argument in its 256-byte field.
    Forget();
    line.SetMode(SpeechLine::COMMAND);
    Keys("helpme stuck\r");
    const auto written = Written();
    ASSERT_EQ(written.size(), 1u);
    ASSERT_EQ(written[0].size(), 258u);
    EXPECT_EQ(written[0][1], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&written[0][2])), "stuck");
}

TEST_F(SpeechLineTest, APendingPromptIsAnsweredByEnterOrCancelledByEsc) {
    for (const auto& [keys, type, text] :
         {std::tuple{"my name\r", 1, "my name"}, std::tuple{"abc\x1b", 0, ""}}) {
        Forget();
        g_serverPrompt = ServerPrompt{TRUE, 0x01020304, 0x0A0B0C0D};
        Keys(keys);
        const auto written = Written();
        ASSERT_EQ(written.size(), 1u) << keys;
        SpeechLineBytes expected = {
            0x9A, 0, 0, 1, 2, 3, 4, 0x0A, 0x0B, 0x0C, 0x0D, 0, 0, 0, static_cast<M_BYTE>(type)};
        expected.insert(expected.end(), text, text + strlen(text) + 1);
        expected[2] = static_cast<M_BYTE>(expected.size());
        EXPECT_EQ(written[0], expected) << keys;
        EXPECT_FALSE(g_serverPrompt.pending);
        EXPECT_EQ(line.length, 0);
        EXPECT_EQ(line.mode, 0);
    }
}

// The 8-bit line answers with its bytes as typed; the Unicode line's answer
// keeps its characters below 128, a character beyond 255 included (it must
// not survive as a '?').
TEST_F(SpeechLineTest, PromptAnswersKeepWhatTheirLineCanCarry) {
    std::vector<std::optional<tw::datafiles::BitmapFont>> fonts(4);
    fonts[3] = tw::datafiles::TextFont(0x7BDE);
    tw::datafiles::WriteBytes("fonts.mul", tw::datafiles::EncodeFonts(fonts));
    FontManager::reset();
    FontManager::startup();
    auto glyphs = tw::datafiles::TextUnicodeGlyphs();
    glyphs[0x3A9] = glyphs['O'];
    for (const char* name : {"unifont.mul", "unifont1.mul", "unifont2.mul"})
        tw::datafiles::WriteBytes(name, tw::datafiles::EncodeUnicodeFont(glyphs));
    ResetUnicodeFontsForTests();
    struct {
        BOOL unicode;
        std::vector<int> keys;
        std::string sent;
    } const cases[] = {
        {FALSE, {'Z', 'o', 0xE9, ' ', 'C', 'a', 'f', 0xE9}, "Zo\xE9 Caf\xE9"},
        {TRUE, {'Z', 'o', 0xE9, ' ', 'C', 'a', 'f', 0xE9}, "Zo Caf"},
        {TRUE, {'a', 0x3A9, 'b', 0xE9, 'c'}, "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        UnicodeSpeech = c.unicode;
        Forget();
        g_serverPrompt = ServerPrompt{TRUE, 1, 2};
        for (int key : c.keys) line.HandleKey(key);
        EXPECT_EQ(line.length, static_cast<int>(c.keys.size())) << "every letter typed";
        line.HandleKey('\r');
        const auto written = Written();
        ASSERT_EQ(written.size(), 1u);
        ASSERT_EQ(written[0][0], 0x9A);
        EXPECT_EQ(std::string(written[0].begin() + 15, written[0].end() - 1), c.sent);
        EXPECT_FALSE(g_serverPrompt.pending);
        EXPECT_EQ(line.length, 0);
    }
}

TEST_F(SpeechLineTest, TheLineStopsAtItsWidthOrLengthAndBackspaceStillWorks) {
    Keys(std::string(300, 'W'));
    EXPECT_LT(line.length, 128);
    char narrow[200] = {};
    for (int i = 0; i < line.length; ++i) narrow[i] = 'W';
    const int width = FontManager::GetStringWidth(3, line.length, narrow);
    EXPECT_GT(width, 599 - FontManager::GetCharWidth(3, 'W'));
    EXPECT_LE(FontManager::GetStringWidth(3, line.length - 1, narrow), 599);
    const int full = line.length;
    Keys("\b");
    EXPECT_EQ(line.length, full - 1);

    // With a 2-pixel '.', 128 of them fit in 599 pixels: the length stops.
    Keys("\r");
    std::vector<std::optional<tw::datafiles::BitmapFont>> fonts(4);
    fonts[3] = tw::datafiles::TextFont(0x7BDE);
    (*fonts[3])['.'] = tw::datafiles::Glyph{2, 1, 0, {0x7BDE, 0}};
    tw::datafiles::WriteBytes("fonts.mul", tw::datafiles::EncodeFonts(fonts));
    FontManager::reset();
    FontManager::startup();
    Keys(std::string(300, '.'));
    EXPECT_EQ(line.length, 128);
    EXPECT_EQ(line.text[128], 0);
    // A key without a glyph is not typed.
    Keys("\b");
    line.HandleKey(150);
    EXPECT_EQ(line.length, 127);
}

TEST_F(SpeechLineTest, TheWalkingKeysWalkOnlyWhileTheLineIsEmpty) {
    // The walk requests go out through the real game connection; the map
    // is a recording one with no ground.
    GameConnectionMessages messages;
    tw::ScopedService<WorldMessages> installedMessages{&messages};
    WorldGumps objectGumps;
    ScopedWorldGumps installedGumps{&objectGumps};
    tw::doubles::RecordingWorldView view;
    pPlayerObject = new CPlayer(5, 400, 0);
    struct {
        int key;
        const char* typed;  // before the key
        bool modal;
        int direction;  // -1: no walk
        int used;
    } const cases[] = {
        {33, "", false, 1, 1},   {34, "", false, 3, 1},
        {35, "", false, 5, 1},   {36, "", false, 7, 1},
        {37, "", false, 6, 1},   {38, "", false, 0, 1},
        {39, "", false, 2, 1},   {40, "", false, 4, 1},
        {38, "a", false, -1, 1},  // a typed line keeps the key
        {38, "", true, -1, 1},    // so does a modal gump
        {46, "", false, -1, 0},   // Delete is no walking key
        {32, "", false, -1, 0},
    };
    for (const auto& c : cases) {
        MoveManager::ClearWalkQueue();
        // Facing away, each key turns the player: no ground is needed.
        pPlayerObject->direction = static_cast<M_BYTE>((c.direction < 0 ? 0 : c.direction) ^ 4);
        Keys(c.typed);
        CGump modal;
        if (c.modal) CGumpManager::modalGump = &modal;
        EXPECT_EQ(line.HandleSpecialKey(c.key, 0), c.used) << c.key;
        CGumpManager::modalGump = nullptr;
        if (c.direction < 0) {
            EXPECT_EQ(MoveManager::queueCount, 0) << c.key << " '" << c.typed << "'";
        } else {
            ASSERT_EQ(MoveManager::queueCount, 1) << c.key;
            EXPECT_EQ(MoveManager::queue[0].direction, c.direction) << c.key;
        }
        Keys(std::string(line.length, '\b'));
    }
    MoveManager::reset();
}

TEST_F(SpeechLineTest, RecallBringsBackTheLastLineAndItsMode) {
    Keys("! hey\r");
    g_keyControl = 1;
    EXPECT_EQ(line.HandleSpecialKey(81, 0), 1);
    EXPECT_EQ(Typed(), "hey");
    EXPECT_EQ(line.mode, SpeechLine::YELL);
    Keys("q");  // the character of the same key press
    EXPECT_EQ(Typed(), "hey");
    Keys("!");
    EXPECT_EQ(Typed(), "hey!");
    // With text typed the special keys are taken but do nothing.
    EXPECT_EQ(line.HandleSpecialKey(81, 0), 1);
    EXPECT_EQ(Typed(), "hey!");
    g_keyControl = 0;
    // Out of the world the line takes nothing.
    doubles.inWorld = FALSE;
    Keys("x");
    EXPECT_EQ(Typed(), "hey!");
}

// Ctrl+Q while a field has the keys is the field's: the speech line behind
// it is not filled with the last line, and no key typed into the line later
// is dropped as the recall key's character.  Keys as the event pump queues
// them, through the application's key path.
TEST_F(SpeechLineTest, RecallWhileAFieldHasTheKeysLeavesTheSpeechLineAlone) {
    InitKeyTables();
    auto press = [](unsigned long keysym, const std::string& text, unsigned state = 0) {
        InputEvent key;
        key.kind = InputEvent::kKeyPress;
        key.keysym = static_cast<M_DWORD>(keysym);
        key.state = state;
        key.text = text;
        PushInputEvent(key);
        CApp::DispatchInputEvents();
    };
    auto type = [&](const std::string& letters) {
        for (char c : letters) press(c == '\r' ? XK_Return : static_cast<unsigned char>(c), {c});
    };
    type("entry\r");
    auto* field = new CInputControlGump(0, 0, nullptr, 300, 30, CInputControlGump::TEXT,
                                        CInputControlGump::MAX_TEXT, 3, 0, TRUE, FALSE, 0);
    field->PutInGump(nullptr);
    CGumpManager::SetActiveGump(field);
    type("ab");
    press(XK_q, "\x11", InputEvent::kControlBit);
    type("\r");
    EXPECT_EQ(Typed(), "") << "the recall filled the line behind the field";
    CGumpManager::DeactivateGump();
    delete field;
    type("hello\r");
    EXPECT_EQ(Talk(), (std::vector<std::pair<int, std::string>>{{0, "entry"}, {0, "hello"}}));

    // The line's own recall still drops the character of its key press.
    press(XK_q, "\x11", InputEvent::kControlBit);
    EXPECT_EQ(Typed(), "hello");
    type("!");
    EXPECT_EQ(Typed(), "hello!");
}

TEST_F(SpeechLineTest, TheLineIsShownWithItsPromptAtTheFootOfTheGameWindow) {
    Keys("; ab");
    ASSERT_NE(line.LineGump(), nullptr);
    CInputGump* shown = line.LineGump();
    EXPECT_EQ(g_gumpList, shown);
    EXPECT_EQ(shown->y + shown->height, 480);
    char expected[] = "Whisper: ab_";
    int w = 0, h = 0, baseline = 0;
    FontManager::GetStringSize(3, expected, &w, &h, &baseline);
    EXPECT_EQ(shown->width, w);
    const size_t capacity = shown->Capacity();
    Keys("\b\b");
    EXPECT_EQ(shown->Capacity(), capacity) << "a shorter line reuses the frame";
    // Closing every gump leaves the line open.
    CGumpManager::CloseAllGumps();
    EXPECT_EQ(g_gumpList, shown);
}

// A window of the line gump's size: an optimised build's allocator hands it
// the memory of the line gump just closed.
class LineSizedGump : public CGump {
public:
    LineSizedGump() : CGump(0, 0, nullptr, nullptr, 1, 8, 8) { name = "line-sized window"; }
    static void* operator new(std::size_t) { return ::operator new(sizeof(CInputGump)); }
    static void operator delete(void* memory) { ::operator delete(memory); }
};
static_assert(sizeof(LineSizedGump) <= sizeof(CInputGump), "the window fits the line's memory");

// The line's gump closes (every window closes as the gump manager stops),
// and another window opens, perhaps where it stood: the next key shows the
// line in a gump of its own and leaves the other window as it was.
TEST_F(SpeechLineTest, AClosedLineGumpIsMadeAgainAndNoOtherWindowTakenForIt) {
    Keys("ab");
    CInputGump* closed = line.LineGump();
    ASSERT_NE(closed, nullptr);
    const void* const where = closed;
    delete closed;
    auto* other = new LineSizedGump;
    other->PutInGump(nullptr);
    Keys("c");
    EXPECT_NE(static_cast<CGump*>(line.LineGump()), other)
        << (static_cast<void*>(other) == where ? "the window made where the line's stood" : "");
    ASSERT_NE(line.LineGump(), nullptr);
    EXPECT_EQ(g_gumpList, line.LineGump());
    EXPECT_EQ(other->width, 8);
    delete other;
}

TEST_F(SpeechLineTest, TypingIntoTheLineLogsItsPixelMemoryOnce) {
    Keys("Typing a line of thirty letters");
    ASSERT_NE(line.LineGump(), nullptr);
    const std::string log = ReportLog();
    size_t lines = 0;
    for (size_t at = log.find("pixelFrameMemory"); at != std::string::npos;
         at = log.find("pixelFrameMemory", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << log;
}

TEST_F(SpeechLineTest, TheLineGumpShowsAnEmptyLineAndTheFrameRate) {
    M_DWORD now = 500;
    static M_DWORD* clock = nullptr;
    clock = &now;
    SetTimeSourceForTests([] { return *clock; });
    auto* gump = new CInputGump("", 0, 12, FALSE);  // no such font: nothing to measure
    EXPECT_EQ(gump->width, 2);
    EXPECT_EQ(gump->height, 1);
    EXPECT_EQ(gump->y, 480 - 1);
    FrameCounter = TRUE;
    gump->Redraw("x", 0, 3);
    gump->Redraw("x", 0, 3);  // the same millisecond
    int w = 0, h = 0, baseline = 0;
    FontManager::GetStringSize(3, "  0 fps x", &w, &h, &baseline);
    EXPECT_EQ(gump->width, w);
    now += 20;
    gump->Redraw("x", 0, 3);
    FontManager::GetStringSize(3, " 50 fps x", &w, &h, &baseline);
    EXPECT_EQ(gump->width, w);
    FrameCounter = FALSE;
    // A wide line in the bark font, outlined: 2 more each way.
    const tw::test::Wide wide("abc");
    gump->RedrawUnicode(wide.data(), 0x21);
    UnicodeSetCurrentFont(BarkFontNumber);
    UnicodeCalcInfoLine(wide.data(), &w, &h, &baseline);
    EXPECT_EQ(gump->width, w + 2);
    EXPECT_EQ(gump->height, h + 2);
    EXPECT_EQ(gump->y + gump->height, 480);
    SetTimeSourceForTests(nullptr);
    delete gump;
}

}  // namespace
