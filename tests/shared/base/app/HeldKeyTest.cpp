// A held key's repeats go on only in the window that took its press: a held
// Enter or Esc that answered the server's text query (0xAB, its real
// handler) never answers the query the server asks after it, even where
// the new query takes the memory of the one answered.  A held macro key
// walks on when its macro only walks, and runs any other macro once.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "AppDialogFixture.h"
#include "FrameBuf.h"
#include "InputEvents.h"
#include "app/App.h"
#include "app/Macros.h"
#include "gumps/Gump.h"
#include "gumps/GumpManager.h"
#include "net/ClientSock.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "support/ServerMessage.h"
#include "world/MoveManager.h"
#include "world/Player.h"
// Xlib's macros come after the test framework.
#include <X11/keysym.h>

namespace {

using tw::test::Bytes;
using tw::test::Msg;

// 0xAB with a cancel button: a text of up to 20 letters for query id.
Bytes HeldKeyQuery(M_DWORD id) {
    return Msg(0xAB).u32(id).u16(1).u16(4).raw({'N', 'a', 'm', 'e'}).u8(1).u8(1).u32(20).u16(0);
}

// The key as the event pump queues it: its first press, or a repeat.
InputEvent HeldKeyEvent(unsigned long keysym, const std::string& text, bool repeat) {
    InputEvent key;
    key.kind = InputEvent::kKeyPress;
    key.keysym = static_cast<M_DWORD>(keysym);
    key.text = text;
    key.repeat = repeat;
    return key;
}

class HeldKeyTest : public tw::test::AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        LoadFonts();
    }
    void TearDown() override {
        FreeMacros();
        g_loginComplete = FALSE;
        CGumpManager::DeactivateGump();
        CGumpManager::CloseAllGumps();
        AppDialogTest::TearDown();
    }
    static void Dispatch(const Bytes& m) { PacketManager::Dispatch(PacketIn(m.data(), m.size())); }
    static void Key(unsigned long keysym, const std::string& text, bool repeat) {
        PushInputEvent(HeldKeyEvent(keysym, text, repeat));
        CApp::DispatchInputEvents();
    }
    // 0xAC: the query's answer, with the empty text.
    static Bytes Answer(M_DWORD id, M_BYTE response) {
        return Msg(0xAC).u32(id).u16(1).u8(response).u16(1).u8(0);
    }
    static int OpenQueries() {
        int open = 0;
        for (CGump* g = g_gumpList; g; g = g->next) open += g->IsStringQueryGump() ? 1 : 0;
        return open;
    }
};

// Enter answers the first query with its text and Esc cancels it; their
// repeats, still coming when the server's next query has opened and taken
// the keys, send nothing and leave it open.  A new press answers it.
TEST_F(HeldKeyTest, AHeldEnterOrEscAnswersNoQueryAskedAfterItsPress) {
    struct Case {
        const char* what;
        unsigned long keysym;
        const char* text;
        M_BYTE response;
    };
    const Case cases[] = {{"Enter", XK_Return, "\r", 1}, {"Esc", XK_Escape, "\x1b", 0}};
    M_DWORD id = 0x100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sent();
        const M_DWORD first = ++id, second = ++id;
        Dispatch(HeldKeyQuery(first));
        ASSERT_EQ(OpenQueries(), 1);
        ASSERT_NE(CGumpManager::KeyboardGump(), nullptr) << "the query took the keys";
        Key(c.keysym, c.text, false);
        ASSERT_EQ(Sent(), std::vector<Bytes>{Answer(first, c.response)});
        ASSERT_EQ(OpenQueries(), 0);

        Dispatch(HeldKeyQuery(second));
        ASSERT_EQ(OpenQueries(), 1);
        ASSERT_NE(CGumpManager::KeyboardGump(), nullptr) << "the second query took the keys";
        for (int repeat = 0; repeat < 3; ++repeat) Key(c.keysym, c.text, true);
        EXPECT_TRUE(Sent().empty()) << "a repeat answered the query asked after the press";
        EXPECT_EQ(OpenQueries(), 1);

        Key(c.keysym, c.text, false);
        EXPECT_EQ(Sent(), std::vector<Bytes>{Answer(second, c.response)});
        EXPECT_EQ(OpenQueries(), 0);
    }
}

// A window whose storage the next one of its kind takes, as an allocator
// often hands out the memory just freed.
class HeldKeyReusedGump : public CGump {
public:
    HeldKeyReusedGump() : CGump(0, 0, nullptr, nullptr, 1, 8, 8) { name = "reused window"; }
    int HandleKey(int code) override {
        codes.push_back(code);
        return 1;
    }
    std::vector<int> codes;
    static void* operator new(std::size_t size);
    static void operator delete(void* memory) { (void)memory; }
};

alignas(HeldKeyReusedGump) unsigned char g_heldKeyReusedSlot[sizeof(HeldKeyReusedGump)];

void* HeldKeyReusedGump::operator new(std::size_t size) {
    if (size != sizeof(HeldKeyReusedGump)) std::abort();
    return g_heldKeyReusedSlot;
}

// The window that took the press closes and the next opens at its address
// with the keys: the held key's repeats do not reach it, its next press
// does.
TEST_F(HeldKeyTest, ARepeatDoesNotReachAWindowMadeWhereItsPressedOneStood) {
    auto open = [] {
        auto* window = new HeldKeyReusedGump;
        window->PutInGump(nullptr);
        CGumpManager::SetActiveGump(window);
        return window;
    };
    HeldKeyReusedGump* pressed = open();
    Key(XK_a, "a", false);
    ASSERT_EQ(pressed->codes, std::vector<int>{'a'});
    void* const where = pressed;
    delete pressed;
    HeldKeyReusedGump* next = open();
    ASSERT_EQ(static_cast<void*>(next), where) << "the test's storage was not reused";
    Key(XK_a, "a", true);
    EXPECT_TRUE(next->codes.empty())
        << "the repeat reached the window made in the pressed one's place";
    Key(XK_b, "b", false);
    EXPECT_EQ(next->codes, std::vector<int>{'b'});
    delete next;
}

// F3 held: its press and three repeats, as the pump queues them.  A
// macro of Walk actions alone walks at each (the player at the crossroads
// turns east, then steps); a macro that also bows runs once, its walk and
// its bow sent once.
TEST_F(HeldKeyTest, AHeldMacroKeyWalksOnOnlyWhenItsMacroOnlyWalks) {
    InitKeyTables();
    g_loginComplete = TRUE;  // the macros act only in the game
    struct Case {
        std::vector<const char*> actions;
        std::vector<int> sent;
    };
    const Case cases[] = {
        {{"Walk E"}, {0x02, 0x02, 0x02, 0x02}},
        {{"Walk E", "Bow"}, {0x02, 0x12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actions.size() == 1 ? "walks only" : "walks and bows");
        FreeMacros();
        MoveManager::reset();
        player->direction = 0;
        Sent();
        auto* macro = new CMacro;
        macro->keyCode = 114;
        for (const char* line : c.actions)
            ASSERT_TRUE(ParseMacroAction(line, macro->actions[macro->actionCount++]));
        g_macroList = macro;
        g_macroCount = 1;
        for (int i = 0; i < 4; ++i) Key(XK_F3, "", i > 0);
        EXPECT_EQ(Ids(Sent()), c.sent);
    }
}

}  // namespace
