// Keys typed on a real window (Xvfb, input through XTest) reach the focused
// gump as the player meant them: punctuation that shares a code with a
// navigation key ('.' and Delete are both 46; '>' is '.' with Shift) arrives
// as text, while the navigation keys still arrive as navigation codes; the
// Latin letters are typed as their characters, those whose bytes are the
// character handler's walking codes too.
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlatformGumpFixture.h"
#include "support/Xvfb.h"
// Xlib's macros come after the test framework.
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "Clock.h"
#include "FrameBuf.h"
#include "PlatformServices.h"
#include "X11Lock.h"
#include "X_FrameBuf.h"
#include "app/App.h"
#include "config/Config.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "resources/FontManager.h"
#include "support/datafiles/DataFiles.h"
#include "support/datafiles/FontFormats.h"

namespace {

using tw::test::TestGump;

// The codes the focused gump received, in order.
class KeyRecordingGump : public TestGump {
public:
    KeyRecordingGump() : TestGump(100, 100, 200, 120, "keys") {}
    int HandleKey(int code) override {
        codes.push_back(code);
        return 1;
    }
    std::vector<int> codes;
};

class KeyPathOnWindowTest : public tw::test::PlatformGumpTest {
protected:
    void SetUp() override {
        PlatformGumpTest::SetUp();
        InitKeyTables();
        std::vector<std::optional<tw::datafiles::BitmapFont>> fonts(1);
        fonts[0] = tw::datafiles::TextFont(tw::datafiles::Rgb555(200, 200, 200));
        tw::datafiles::WriteBytes("fonts.mul", tw::datafiles::EncodeFonts(fonts));
        FontManager::startup();
        server_ = std::make_unique<tw::test::XvfbServer>();
        ASSERT_TRUE(server_->ok()) << server_->error();
        use565 = TRUE;
        g_frameBuf = CreateFrameBuf();
        CGumpManager::RecreateMainBitmap();
        ASSERT_NE(g_backBuffer, nullptr);
        client_ = std::make_unique<tw::test::XvfbClient>();
        // With no window manager the keyboard follows the pointer.
        client_->FakeMotion(g_xWindow, 320, 240);
    }
    void TearDown() override {
        g_focusGump = nullptr;
        while (CGump* head = g_gumpList) delete head;
        {
            X11Lock lock;
            delete g_frameBuf;
            g_frameBuf = nullptr;
        }
        client_.reset();
        server_.reset();
        PlatformGumpTest::TearDown();
    }
    // Pumps the window's events until the condition holds (3 s at most).
    bool PumpUntil(const std::function<bool()>& condition) {
        const M_DWORD start = GetTimeMs();
        while (true) {
            g_frameBuf->PumpEvents();
            CApp::DispatchInputEvents();
            if (condition()) return true;
            if (GetTimeMs() - start > 3000) return false;
            usleep(5000);
        }
    }

    std::unique_ptr<tw::test::XvfbServer> server_;
    std::unique_ptr<tw::test::XvfbClient> client_;
    tw::ScopedService<PlatformHooks> hooks_{&X11PlatformHooks()};
};

TEST_F(KeyPathOnWindowTest, PunctuationIsTextAndOnlyFunctionKeysNavigate) {
    auto* gump = new KeyRecordingGump;
    gump->PutInGump(nullptr);
    g_focusGump = gump;

    client_->TypeText("Hi. Ok>");
    const std::vector<int> typed = {'H', 'i', '.', ' ', 'O', 'k', '>'};
    EXPECT_TRUE(PumpUntil([&] { return gump->codes.size() >= typed.size(); }));
    EXPECT_EQ(gump->codes, typed);

    struct NavigationCase {
        unsigned long keysym;
        int code;
    };
    const NavigationCase navigation[] = {
        {XK_Prior, 0xE021},  {XK_Next, 0xE022},    {XK_End, 0xE023},   {XK_Home, 0xE024},
        {XK_Left, 0xE025},   {XK_Up, 0xE026},      {XK_Right, 0xE027}, {XK_Down, 0xE028},
        {XK_Delete, 0xE02E}, {XK_KP_Home, 0xE024},
    };
    for (const NavigationCase& key : navigation) {
        gump->codes.clear();
        client_->PressKey(key.keysym);
        EXPECT_TRUE(PumpUntil([&] { return !gump->codes.empty(); })) << std::hex << key.keysym;
        EXPECT_EQ(gump->codes, std::vector<int>{key.code}) << std::hex << key.keysym;
    }
}

TEST_F(KeyPathOnWindowTest, LatinLettersAreTypedAsTheirCharactersWhateverTheLocale) {
    // The test keyboard has no such letters: a key with no symbol of its
    // own is given each in turn.  Each reaches the focused gump as its
    // Latin-1 character, o-slash to y-diaeresis too (their bytes are the
    // character handler's walking codes), and under a UTF-8 locale as well,
    // whose text of the key would be two bytes.
    auto* gump = new KeyRecordingGump;
    gump->PutInGump(nullptr);
    g_focusGump = gump;
    Display* display = client_->display();
    int low = 0, high = 0;
    XDisplayKeycodes(display, &low, &high);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(low), high - low + 1, &perCode);
    int spare = 0;
    for (int code = high; code >= low && !spare; --code) {
        bool empty = true;
        for (int i = 0; i < perCode; ++i) empty = empty && map[(code - low) * perCode + i] == 0;
        if (empty) spare = code;
    }
    XFree(map);
    ASSERT_NE(spare, 0);
    const std::string saved = setlocale(LC_CTYPE, nullptr);
    for (const char* locale : {"C", "C.UTF-8"}) {
        if (!setlocale(LC_CTYPE, locale)) continue;
        // The window system's connection takes the locale's encoding when
        // it opens: the window opens again under it.
        {
            X11Lock lock;
            delete g_frameBuf;
            g_frameBuf = nullptr;
        }
        g_frameBuf = CreateFrameBuf();
        CGumpManager::RecreateMainBitmap();
        client_->FakeMotion(g_xWindow, 320, 240);
        for (KeySym letter : {XK_udiaeresis, XK_ssharp, XK_eacute, XK_oslash, XK_ydiaeresis}) {
            gump->codes.clear();
            XChangeKeyboardMapping(display, spare, 1, &letter, 1);
            XSync(display, False);
            XTestFakeKeyEvent(display, static_cast<unsigned>(spare), True, CurrentTime);
            XTestFakeKeyEvent(display, static_cast<unsigned>(spare), False, CurrentTime);
            XSync(display, False);
            EXPECT_TRUE(PumpUntil([&] { return !gump->codes.empty(); })) << locale << letter;
            EXPECT_EQ(gump->codes, std::vector<int>{static_cast<int>(letter)}) << locale << letter;
        }
    }
    setlocale(LC_CTYPE, saved.c_str());
}

TEST_F(KeyPathOnWindowTest, ATextFieldKeepsWhatIsTypedAndStillEditsByKey) {
    auto* owner = Open(50, 50, 300, 100);
    auto* field = new CInputControlGump(10, 10, owner, 280, 30, CInputControlGump::TEXT,
                                        CInputControlGump::MAX_TEXT, 0, 0, TRUE, FALSE, 0);
    field->PutInGump(owner);
    g_focusGump = field;

    client_->TypeText("Hi. Ok>");
    EXPECT_TRUE(PumpUntil([&] { return std::strcmp(field->text, "Hi. Ok>") == 0; })) << field->text;

    // Home, Right, Delete: the letter after the first goes.
    client_->PressKey(XK_Home);
    client_->PressKey(XK_Right);
    client_->PressKey(XK_Delete);
    EXPECT_TRUE(PumpUntil([&] { return std::strcmp(field->text, "H. Ok>") == 0; })) << field->text;
    client_->PressKey(XK_End);
    client_->PressKey(XK_Left);
    client_->PressKey(XK_BackSpace);
    EXPECT_TRUE(PumpUntil([&] { return std::strcmp(field->text, "H. O>") == 0; })) << field->text;
}

}  // namespace
