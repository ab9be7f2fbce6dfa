// A server floods the client with one kind of window after another, each
// message opening a new window of its kind: whatever the message, no more
// than the kind's cap stay open, the newest among them.  The windows the
// player uses, the windows the player wrote into and the player's own stay,
// and a window the cap closes is answered as the player's closing would
// answer it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppDialogFixture.h"
#include "app/App.h"
#include "app/Macros.h"
#include "comm/BBGump.h"
#include "comm/ChatDialogBase.h"
#include "comm/ChatParts.h"
#include "comm/SpeechLine.h"
#include "dialogs/BookGump.h"
#include "dialogs/ShopGump.h"
#include "dialogs/SkillGump.h"
#include "dialogs/StackGump.h"
#include "dialogs/StatusGump.h"
#include "dialogs/StringQueryGump.h"
#include "gumps/GenericGump.h"
#include "gumps/Gump.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/InputWindow.h"
#include "gumps/MouseManager.h"
#include "gumps/WindowCaps.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "support/ServerMessage.h"
#include "support/WideText.h"
#include "support/datafiles/ArtFormats.h"
#include "support/datafiles/DialogArt.h"
#include "support/datafiles/MapArt.h"
#include "support/datafiles/WrittenArt.h"
#include "world/Mobile.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

namespace {

using tw::test::Bytes;
using tw::test::Msg;

// The objects a flood names: serial base + i.
constexpr M_DWORD kFloodItems = 0x40010000;
constexpr M_DWORD kFloodMobiles = 0x00010000;
constexpr M_WORD kFloodBody = 400;

struct FloodCase {
    const char* what;
    WindowKind kind;
    // How many windows of the kind the player meets at most (0 where the
    // client keeps one window, which no cap bounds).
    int cap;
    // The objects message n needs, made before it is sent (n names the
    // objects and differs from one message to the next).
    std::function<void(int)> prepare;
    std::function<Bytes(int)> message;
};

// 0x24 on an object (or 0xFFFFFFFF) with a gump id.
Bytes OpenGumpMessage(M_DWORD serial, M_WORD id) {
    return Msg(0x24).u32(serial).u16(id);
}

// 0x93: a book's header, writable.
Bytes BookMessage(M_DWORD serial) {
    return Msg(0x93).u32(serial).u8(1).u8(1).u16(4).text("T", 60).text("A", 30);
}

// 0x90: a course map of an item.
Bytes MapMessage(M_DWORD serial) {
    return Msg(0x90).u32(serial).u16(5022).u16(0).u16(0).u16(1024).u16(1024).u16(200).u16(150);
}

// 0x7C: a menu of two choices, of pictures (graphic) or of words (0).
Bytes MenuMessage(int i, M_WORD graphic) {
    Msg m(0x7C);
    m.u32(static_cast<M_DWORD>(i)).u16(1).u8(4).raw({'M', 'e', 'n', 'u'}).u8(2);
    for (int c = 0; c < 2; ++c) m.u16(graphic).u16(0).u8(3).raw({'o', 'n', 'e'});
    return m;
}

// 0xAB: a query of a name up to 20 letters, with a cancel button or
// without one.
Bytes TextQueryMessage(int i, bool cancelButton) {
    return Msg(0xAB)
        .u32(static_cast<M_DWORD>(i))
        .u16(1)
        .u16(4)
        .raw({'N', 'a', 'm', 'e'})
        .u8(cancelButton ? 1 : 0)
        .u8(1)
        .u32(20)
        .u16(0);
}

// 0x3A command 1: a list of one skill, for a window of its own.
Bytes SkillListMessage() {
    return Msg(0x3A).u8(1).u16(1).u16(500).u16(0);
}

// 0xB2 1003: the chat asks for a name.
Bytes ChatNamePromptMessage() {
    return Msg(0xB2).u16(1003).raw({'E', 'N', 'U', 0}).u16(0).u16(0);
}

// 0x71 2: a message of a board, as the answer to the player's request.
Bytes BoardBodyMessage(M_DWORD board, M_DWORD message) {
    return Msg(0x71)
        .u8(2)
        .u32(board)
        .u32(message)
        .u8(1)
        .raw({'P'})
        .u8(1)
        .raw({'S'})
        .u8(1)
        .raw({'T'})
        .u16(0)
        .u16(0)
        .u8(0)
        .u8(0);
}

// 0xB0 with serial 0x100 + i and gump id i, and the texts its layout shows
// (each widened to u16 characters).
Bytes ServerGumpMessage(int i, const std::string& layout, const std::vector<std::string>& texts) {
    Msg m(0xB0);
    m.u32(0x100 + static_cast<M_DWORD>(i)).u32(static_cast<M_DWORD>(i)).u32(0).u32(0);
    m.u16(static_cast<M_WORD>(layout.size())).raw(Bytes(layout.begin(), layout.end()));
    m.u16(static_cast<M_WORD>(texts.size()));
    for (const std::string& t : texts) {
        m.u16(static_cast<M_WORD>(t.size()));
        for (char c : t) m.u16(static_cast<M_BYTE>(c));
    }
    return m;
}

class WindowFloodTest : public tw::test::AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        LoadFonts();
        LoadUnicodeFonts();
    }
    void AddTestGumpArt(tw::datafiles::IndexedPair& gumps) override {
        tw::datafiles::written::AddWrittenGumpArt(gumps);
        // The status sheet and another mobile's bar.
        const M_WORD grey = tw::datafiles::Rgb555(128, 128, 128);
        tw::datafiles::AddGumpArt(gumps, CStatusGump::SHEET_ART,
                                  tw::datafiles::Image(200, 120, grey));
        tw::datafiles::AddGumpArt(gumps, CStatusGump::OTHER_BAR_ART,
                                  tw::datafiles::Image(120, 40, grey));
    }
    static void Dispatch(const Bytes& m) { PacketManager::Dispatch(PacketIn(m.data(), m.size())); }
    // A mobile and a container of the world, out of the player's hands.
    static void FloodMobile(int i) {
        const M_DWORD serial = kFloodMobiles + static_cast<M_DWORD>(i);
        if (!CObjectManager::FindObject(serial)) new CMobile(serial, kFloodBody, 0);
    }
    static void FloodContainer(int i) {
        const M_DWORD serial = kFloodItems + static_cast<M_DWORD>(i);
        if (!CObjectManager::FindObject(serial))
            new CContainerObj(serial, tw::datafiles::dialogs::kPouch, 0, TRUE);
    }
    // The top-level window that holds the keyboard, or null.
    static CGump* WindowOfFocus() {
        CGump* g = g_focusGump;
        while (g && g->parent) g = g->parent;
        return g;
    }
    // The top-level windows of a kind, front (newest) first.
    static std::vector<CGump*> OpenOf(WindowKind kind) {
        std::vector<CGump*> open;
        for (CGump* g = g_gumpList; g; g = g->next)
            if (g->CapKind() == kind) open.push_back(g);
        return open;
    }
    // A message of every kind of window a server opens, each opening a new
    // window of its kind, with the objects it needs.
    std::vector<FloodCase> EveryKind() {
        auto item = [](int i) {
            const M_DWORD serial = kFloodItems + static_cast<M_DWORD>(i);
            if (!CObjectManager::FindObject(serial))
                new CItemObj(serial, tw::datafiles::kMapItem, 0, TRUE);
        };
        auto container = [](int i) {
            const M_DWORD serial = kFloodItems + static_cast<M_DWORD>(i);
            if (!CObjectManager::FindObject(serial))
                new CContainerObj(serial, tw::datafiles::dialogs::kPouch, 0, TRUE);
        };
        auto mobile = [](int i) {
            const M_DWORD serial = kFloodMobiles + static_cast<M_DWORD>(i);
            if (!CObjectManager::FindObject(serial)) new CMobile(serial, kFloodBody, 0);
        };
        // A vendor wears the container of what it sells.
        auto vendor = [=, this](int i) {
            mobile(i);
            auto* who = static_cast<CMobile*>(CObjectManager::FindObject(kFloodMobiles + i));
            Wear(kFloodItems + 0x100000 + static_cast<M_DWORD>(i), tw::datafiles::dialogs::kPouch,
                 CShopGump::EQPOS_SELLS, who);
        };
        auto none = [](int) {};
        auto itemSerial = [](int i) { return kFloodItems + static_cast<M_DWORD>(i); };
        auto mobileSerial = [](int i) { return kFloodMobiles + static_cast<M_DWORD>(i); };
        const std::string layout = "{gumppic 0 0 60}";

        return {
            {"0xB0 server gumps", WindowKind::ServerGump, 16, none,
             [=](int i) -> Bytes {
                 return Msg(0xB0)
                     .u32(1)
                     .u32(static_cast<M_DWORD>(i))
                     .u32(0)
                     .u32(0)
                     .u16(static_cast<M_WORD>(layout.size()))
                     .raw(Bytes(layout.begin(), layout.end()))
                     .u16(0);
             }},
            {"0xA6 tips", WindowKind::Tip, 4, none,
             [](int i) -> Bytes {
                 return Msg(0xA6).u8(0).u32(static_cast<M_DWORD>(i)).u16(3).raw({'t', 'i', 'p'});
             }},
            {"0x1C speech over objects", WindowKind::Speech, 100, mobile,
             [=](int i) -> Bytes {
                 return Msg(0x1C)
                     .u32(mobileSerial(i))
                     .u16(kFloodBody)
                     .u8(0)
                     .u16(0x3B2)
                     .u16(3)
                     .text("Speaker", 30)
                     .raw({'h', 'e', 'l', 'l', 'o', 0});
             }},
            {"0x70 effects", WindowKind::Effect, 256, none,
             [](int) -> Bytes {
                 return Msg(0x70)
                     .u8(3)
                     .u32(tw::test::kPlayerSerial)
                     .u32(0)
                     .u16(tw::datafiles::dialogs::kGems)
                     .u16(0)
                     .u16(0)
                     .u8(0)
                     .u16(0)
                     .u16(0)
                     .u8(0)
                     .u8(10)
                     .u8(200)
                     .u8(0)
                     .u8(0)
                     .u8(0)
                     .u8(0);
             }},
            {"0x8B signs", WindowKind::Sign, 8, none,
             [](int) -> Bytes {
                 return Msg(0x8B).u32(0).u16(60).u16(4).raw({'S', 'i', 'g', 'n'}).u16(0);
             }},
            {"0xAB text queries", WindowKind::TextQuery, 4, none,
             [](int i) { return TextQueryMessage(i, true); }},
            {"0x95 hue pickers", WindowKind::HuePicker, 4, none,
             [](int i) -> Bytes {
                 return Msg(0x95).u32(static_cast<M_DWORD>(i)).u16(0).u16(0x1517);
             }},
            {"0x7C picture menus", WindowKind::PictureMenu, 4, none,
             [](int i) -> Bytes { return MenuMessage(i, tw::datafiles::dialogs::kBottle); }},
            {"0x7C word menus", WindowKind::WordMenu, 4, none,
             [](int i) -> Bytes { return MenuMessage(i, 0); }},
            {"0xB8 profiles, any serial", WindowKind::Profile, 8, none,
             [](int i) -> Bytes {
                 return Msg(0xB8).u32(0x7000 + static_cast<M_DWORD>(i)).raw({'T', 0, 0, 0, 0, 0});
             }},
            {"0x93 books", WindowKind::Book, 8, item,
             [=](int i) -> Bytes {
                 return Msg(0x93).u32(itemSerial(i)).u8(1).u8(1).u16(4).text("T", 60).text("A", 30);
             }},
            {"0x24 spellbooks", WindowKind::SpellBook, 4, container,
             [=](int i) -> Bytes { return OpenGumpMessage(itemSerial(i), 0xFFFF); }},
            {"0x71 boards", WindowKind::Board, 4, container,
             [=](int i) -> Bytes { return Msg(0x71).u8(0).u32(itemSerial(i)).text("Board", 30); }},
            {"0x90 maps", WindowKind::CourseMap, 8, item,
             [=](int i) -> Bytes {
                 return Msg(0x90)
                     .u32(itemSerial(i))
                     .u16(5022)
                     .u16(0)
                     .u16(0)
                     .u16(1024)
                     .u16(1024)
                     .u16(200)
                     .u16(150);
             }},
            {"0x24 containers", WindowKind::Container, 32, container,
             [=](int i) -> Bytes { return OpenGumpMessage(itemSerial(i), 60); }},
            {"0x88 paperdolls", WindowKind::Paperdoll, 8, mobile,
             [=](int i) -> Bytes { return Msg(0x88).u32(mobileSerial(i)).text("Doll", 60).u8(0); }},
            {"0x9E shops", WindowKind::Shop, 2, vendor,
             [=](int i) -> Bytes {
                 return Msg(0x9E)
                     .u32(mobileSerial(i))
                     .u16(1)
                     .u32(kFloodItems + 0x8000)
                     .u16(tw::datafiles::dialogs::kBottle)
                     .u16(0)
                     .u16(1)
                     .u16(5)
                     .u16(6)
                     .raw({'b', 'o', 't', 't', 'l', 'e'});
             }},
            {"0x6F trades", WindowKind::Trade, 4, mobile,
             [=](int i) -> Bytes {
                 // Each trade names boxes of its own, which need not be known.
                 return Msg(0x6F)
                     .u8(0)
                     .u32(mobileSerial(i))
                     .u32(itemSerial(i) + 0x200000)
                     .u32(itemSerial(i) + 0x300000)
                     .u8(0);
             }},
            {"0x24 art windows", WindowKind::ArtWindow, 8, none,
             [](int) -> Bytes { return OpenGumpMessage(0xFFFFFFFF, 60); }},
            {"0x24 status bars", WindowKind::StatusBar, 8, mobile,
             [=](int i) -> Bytes { return OpenGumpMessage(mobileSerial(i), 8); }},
            {"0x3A skill windows", WindowKind::SkillWindow, 4, none,
             [](int) { return SkillListMessage(); }},
            {"0xB2 chat name prompts", WindowKind::ChatNamePrompt, 4, none,
             [](int) { return ChatNamePromptMessage(); }},
            {"0x24 amount windows", WindowKind::AmountWindow, 4, container,
             [=](int i) -> Bytes { return OpenGumpMessage(itemSerial(i), 49); }},
        };
    }
};

TEST_F(WindowFloodTest, EachKindKeepsItsCapOpenTheNewestAmongThem) {
    std::vector<FloodCase> cases = EveryKind();
    // Each answers the player's double click on a line of one board.
    cases.push_back({"0x71 board messages read", WindowKind::BoardMessage, 8,
                     [](int i) {
                         FloodContainer(0x70000);
                         const M_DWORD serial = kFloodItems + static_cast<M_DWORD>(i);
                         if (!CObjectManager::FindObject(serial))
                             new CItemObj(serial, tw::datafiles::kMapItem, 0, TRUE);
                         g_bbReadPending = TRUE;
                         g_bbReplyTo = 0;
                     },
                     [](int i) -> Bytes {
                         return BoardBodyMessage(kFloodItems + 0x70000,
                                                 kFloodItems + static_cast<M_DWORD>(i));
                     }});
    // A case that fails stops only itself: every other still reports.
    auto run = [&](const FloodCase& c, int serials) {
        const int cap = c.cap;
        CGump* newest = nullptr;
        for (int n = serials; n < serials + cap + 3; ++n) {
            c.prepare(n);
            Dispatch(c.message(n));
            const int i = n - serials;
            const std::vector<CGump*> open = OpenOf(c.kind);
            ASSERT_FALSE(open.empty()) << "message " << i << " opened nothing";
            newest = open.front();
        }
        const std::vector<CGump*> open = OpenOf(c.kind);
        EXPECT_EQ(static_cast<int>(open.size()), cap);
        EXPECT_EQ(window_caps::Open(c.kind).size(), open.size());
        EXPECT_NE(std::find(open.begin(), open.end(), newest), open.end()) << "the newest stays";
    };
    int serials = 0;
    for (const FloodCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case names objects of its own.
        serials += 0x1000;
        run(c, serials);
        CGumpManager::CloseAllGumps();
    }
}

// Whatever window a server opens while the player types, and opens again
// (which raises the one open), the keys stay where the player types: in a
// server gump's entry, whose close then sends all that was typed, or in
// the speech line.
TEST_F(WindowFloodTest, AWindowTheServerOpensLeavesTheKeysWhereThePlayerTypes) {
    // A text entry at (10, 10) that a press starts editing.
    const std::string layout = "{gumppic 0 0 60}{textentry 10 10 80 20 0 1 0}";
    const Bytes typedReply =
        Msg(0xB1).u32(0x17F).u32(0x7F).u32(0).u32(0).u32(1).u16(1).u16(2).u16('a').u16('b');
    // The player in the world, where the speech line takes keys.
    SpeechLine line;
    g_inputWindow = &line;
    const BOOL wasInWorld = CApp::inWorld;
    CApp::inWorld = TRUE;
    struct Unset {
        BOOL inWorld;
        ~Unset() {
            g_inputWindow = nullptr;
            CApp::inWorld = inWorld;
        }
    } unset{wasInWorld};
    auto run = [&](const FloodCase& c, int serial, bool intoGump) {
        GumpHandle field;
        if (intoGump) {
            Dispatch(ServerGumpMessage(0x7F, layout, {""}));
            field.set(g_gumpList);
            field.get()->HandleLButtonDown(12, 12);
            field.get()->HandleLButtonUp(12, 12);
            ASSERT_EQ(WindowOfFocus(), field.get());
        }
        CApp::OnTypedChar('a');
        c.prepare(serial);
        Dispatch(c.message(serial));
        Dispatch(c.message(serial));
        CApp::OnTypedChar('b');
        if (!intoGump) {
            EXPECT_EQ(WindowOfFocus(), nullptr) << "the keys left the speech line";
            EXPECT_EQ(line.length, 2);
            return;
        }
        ASSERT_TRUE(field) << "the window typed into closed";
        EXPECT_EQ(WindowOfFocus(), field.get()) << "the keys left the entry";
        Sent();
        field.get()->HandleRButtonUp(0, 0);
        EXPECT_EQ(Sent(), std::vector<Bytes>{typedReply});
    };
    // And the windows the client keeps one of, opened again.
    std::vector<FloodCase> cases = EveryKind();
    auto none = [](int) {};
    cases.push_back(
        {"0xB2 1005 the chat window", WindowKind::Uncapped, 0, none, [](int) {
             return Msg(0xB2).u16(1005).raw({'E', 'N', 'U', 0}).u16('A').u16(0).u16(0).bytes();
         }});
    cases.push_back({"0x53 a message box", WindowKind::Uncapped, 0, none,
                     [](int) { return Msg(0x53).u8(5).bytes(); }});
    cases.push_back({"0x24 the radar", WindowKind::Uncapped, 0, none,
                     [](int) { return OpenGumpMessage(1, 5010); }});
    cases.push_back({"0x24 the journal", WindowKind::Uncapped, 0, none,
                     [](int) { return OpenGumpMessage(0xFFFFFFFF, 7); }});
    // A mobile's status that lets the player rename it, its bar open.
    cases.push_back({"0x11 a status that offers a rename", WindowKind::Uncapped, 0,
                     [](int i) {
                         FloodMobile(i);
                         Dispatch(OpenGumpMessage(kFloodMobiles + static_cast<M_DWORD>(i), 8));
                     },
                     [](int i) {
                         return Msg(0x11)
                             .u32(kFloodMobiles + static_cast<M_DWORD>(i))
                             .text("Pet", 30)
                             .u16(5)
                             .u16(10)
                             .u8(1)
                             .u8(0)
                             .bytes();
                     }});
    cases.push_back({"0xBA the pointing arrow", WindowKind::Uncapped, 0, none,
                     [](int) { return Msg(0xBA).u8(1).u16(100).u16(100).bytes(); }});
    int serial = 0;
    for (const FloodCase& c : cases) {
        for (bool intoGump : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (intoGump ? ", a gump's entry" : ", speech"));
            serial += 0x1000;
            run(c, serial, intoGump);
            line.length = 0;
            line.text[0] = 0;
            CGumpManager::DeactivateGump();
            CGumpManager::CloseAllGumps();
            Sent();
        }
    }
}

// A death (and the CloseGumps macro, which closes the same windows), and
// the server's login completed again while the player is in the world,
// close windows the player did not close: each is answered as the
// player's close would answer it, a gump typed into with what was typed, a
// menu with its "no choice", a hue picker with the hue shown, a query
// (which a death leaves open) with its cancel and the typed name.
// What the player is writing that a close would ask about (a post on a
// board) stays open with what was written; a post nothing was written
// into closes.
TEST_F(WindowFloodTest, ClosingEveryWindowAnswersEachAndKeepsWhatIsBeingWritten) {
    const Bytes gumpReply =
        Msg(0xB1).u32(0x17F).u32(0x7F).u32(0).u32(0).u32(1).u16(1).u16(2).u16('a').u16('b').bytes();
    const Bytes hueReply = Msg(0x95).u32(4).u16(7).u16(3).bytes();
    const Bytes menuReply = Msg(0x7D).u32(3).u16(1).u16(0).u16(0).u16(0).bytes();
    const Bytes queryCancel = Msg(0xAC).u32(2).u16(1).u8(0).u16(2).u8('q').u8(0).bytes();
    const struct {
        const char* path;
        std::function<void()> close;
        std::vector<Bytes> answers;
        bool queryStays;
    } paths[] = {
        {"0x2C a death", [] { Dispatch(Msg(0x2C).u8(0)); }, {hueReply, menuReply, gumpReply}, true},
        {"the CloseGumps macro",
         [] {
             CMacro macro;
             macro.actionCount = 1;
             macro.actions[0].action = MACRO_CLOSE_GUMPS;
             CApp::ExecuteMacro(&macro, 0);
         },
         {hueReply, menuReply, gumpReply},
         true},
        {"0x55 the login completed again",
         [] { Dispatch(Msg(0x55)); },
         {hueReply, menuReply, gumpReply, queryCancel},
         false},
    };
    const std::string layout = "{gumppic 0 0 60}{textentry 10 10 80 20 0 1 0}";
    constexpr M_DWORD kBoard = kFloodItems + 0x7000;
    FloodContainer(static_cast<int>(kBoard - kFloodItems));
    auto openPost = [] {
        for (CGump* g = g_gumpList; g; g = g->next)
            if (g->IsBBGump()) CBBGump::OpenPostGump(static_cast<CBBGump*>(g), 0, "");
        return g_gumpList && g_gumpList->IsBBMsgGump() ? g_gumpList : nullptr;
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.path);
        Dispatch(Msg(0x71).u8(0).u32(kBoard).text("Board", 30));
        GumpHandle blankPost(openPost());
        GumpHandle writtenPost(openPost());
        ASSERT_TRUE(blankPost && writtenPost && blankPost.get() != writtenPost.get());
        CGumpManager::SetActiveGump(static_cast<CBBMsgGump*>(writtenPost.get())->subjectControl);
        CApp::OnTypedChar('x');
        CGumpManager::DeactivateGump();
        // The query takes the keys as nobody types.
        Dispatch(TextQueryMessage(2, true));
        GumpHandle query(g_gumpList);
        CApp::OnTypedChar('q');
        Dispatch(ServerGumpMessage(0x7F, layout, {""}));
        g_gumpList->HandleLButtonDown(12, 12);
        g_gumpList->HandleLButtonUp(12, 12);
        CApp::OnTypedChar('a');
        CApp::OnTypedChar('b');
        Dispatch(MenuMessage(3, 0));
        Dispatch(Msg(0x95).u32(4).u16(7).u16(0x1517));
        Sent();

        path.close();
        EXPECT_EQ(Sent(), path.answers);
        EXPECT_TRUE(writtenPost) << "the post being written closed";
        EXPECT_FALSE(blankPost);
        EXPECT_EQ(static_cast<bool>(query), path.queryStays);
        for (CGump* g = g_gumpList; g; g = g->next)
            EXPECT_FALSE(g->IsGenericGump() || g->CapKind() == WindowKind::WordMenu ||
                         g->CapKind() == WindowKind::HuePicker)
                << g->name << " outlived the closing";
        while (CGump* head = g_gumpList) delete head;
        Sent();
    }
}

// The windows of which the client keeps one: the same message again and
// again raises, replaces or repeats the one window, and never opens a
// second.
TEST_F(WindowFloodTest, AWindowTheClientKeepsOneOfOpensOnceHoweverOftenItIsSent) {
    auto topLevel = [] {
        int n = 0;
        for (CGump* g = g_gumpList; g; g = g->next) ++n;
        return n;
    };
    struct Single {
        const char* what;
        std::function<Bytes(int)> message;
    };
    const Single cases[] = {
        {"0xBA the pointing arrow",
         [](int i) { return Msg(0xBA).u8(1).u16(static_cast<M_WORD>(100 + i)).u16(100).bytes(); }},
        {"0xAA the server's target bar, on one mobile or another",
         [](int i) {
             FloodMobile(i % 2);
             return Msg(0xAA).u32(kFloodMobiles + static_cast<M_DWORD>(i % 2)).bytes();
         }},
        {"0xB2 1005 the chat window",
         [](int) {
             return Msg(0xB2).u16(1005).raw({'E', 'N', 'U', 0}).u16('A').u16(0).u16(0).bytes();
         }},
        {"0x24 the radar", [](int) { return OpenGumpMessage(1, 5010); }},
        {"0x24 the journal", [](int) { return OpenGumpMessage(0xFFFFFFFF, 7); }},
        {"0x53 a message box",
         [](int i) { return Msg(0x53).u8(static_cast<M_BYTE>(5 + i % 3)).bytes(); }},
        {"0x7B a sequence begun twice", [](int) { return Msg(0x7B).u8(0).bytes(); }},
    };
    for (const Single& c : cases) {
        SCOPED_TRACE(c.what);
        // A sequence's first begins it and opens nothing; the second is
        // refused with a box.
        const int before = topLevel();
        Dispatch(c.message(0));
        Dispatch(c.message(1));
        const int once = topLevel();
        EXPECT_EQ(once, before + 1);
        for (int i = 2; i < 12; ++i) Dispatch(c.message(i));
        EXPECT_EQ(topLevel(), once);
        CGumpManager::CloseAllGumps();
    }
}

// The player's own window opens first, then more than a cap of another's
// windows of its kind: another's windows close among themselves, and the
// player's stays.  Then a flood of the player's own windows (a server may
// open the player's containers unasked): they close among themselves, and
// the cap still holds.
TEST_F(WindowFloodTest, AnothersWindowsNeverCloseThePlayersOwn) {
    // Closing a container's window lets its contents go: each case puts
    // what the player carries anew.
    constexpr M_DWORD kOwnBag = 0x40000200, kOwnItem = 0x40000201;
    auto carry = [this](M_WORD graphic) -> M_DWORD {
        Put(kOwnBag, tw::datafiles::dialogs::kPouch, 1, 40, 40);
        Put(kOwnItem, graphic, 1, 50, 40);
        return kOwnItem;
    };
    auto item = [](int i) {
        const M_DWORD serial = kFloodItems + static_cast<M_DWORD>(i);
        if (!CObjectManager::FindObject(serial))
            new CItemObj(serial, tw::datafiles::kMapItem, 0, TRUE);
    };
    auto paperdoll = [](M_DWORD serial) -> Bytes {
        return Msg(0x88).u32(serial).text("Doll", 60).u8(0);
    };
    auto profile = [](M_DWORD serial) -> Bytes {
        return Msg(0xB8).u32(serial).raw({'T', 0, 0, 0, 0, 0});
    };
    auto itemSerial = [](int i) { return kFloodItems + static_cast<M_DWORD>(i); };
    auto mobileSerial = [](int i) { return kFloodMobiles + static_cast<M_DWORD>(i); };
    struct OwnCase {
        const char* what;
        WindowKind kind;
        std::function<Bytes()> own;
        std::function<void(int)> prepare;
        std::function<Bytes(int)> other;
    };
    const OwnCase cases[] = {
        {"the backpack", WindowKind::Container,
         [] { return OpenGumpMessage(tw::test::kBackpackSerial, 60); }, FloodContainer,
         [&](int i) { return OpenGumpMessage(itemSerial(i), 60); }},
        {"a bag in the backpack", WindowKind::Container,
         [&] {
             carry(tw::datafiles::dialogs::kPouch);
             return OpenGumpMessage(kOwnBag, 60);
         },
         FloodContainer, [&](int i) { return OpenGumpMessage(itemSerial(i), 60); }},
        {"the amount of a bag in the backpack", WindowKind::AmountWindow,
         [&] {
             carry(tw::datafiles::dialogs::kPouch);
             return OpenGumpMessage(kOwnBag, 49);
         },
         FloodContainer, [&](int i) { return OpenGumpMessage(itemSerial(i), 49); }},
        {"the player's paperdoll", WindowKind::Paperdoll,
         [&] { return paperdoll(tw::test::kPlayerSerial); }, FloodMobile,
         [&](int i) { return paperdoll(mobileSerial(i)); }},
        {"the player's profile", WindowKind::Profile,
         [&] { return profile(tw::test::kPlayerSerial); }, [](int) {},
         [&](int i) { return profile(mobileSerial(i)); }},
        {"a spellbook in the backpack", WindowKind::SpellBook,
         [&] { return OpenGumpMessage(carry(tw::datafiles::dialogs::kPouch), 0xFFFF); },
         FloodContainer, [&](int i) { return OpenGumpMessage(itemSerial(i), 0xFFFF); }},
        {"a book in the backpack", WindowKind::Book,
         [&] { return BookMessage(carry(tw::datafiles::kMapItem)); }, item,
         [&](int i) { return BookMessage(itemSerial(i)); }},
        // Carried two deep.
        {"a map in a bag in the backpack", WindowKind::CourseMap,
         [&] {
             carry(tw::datafiles::dialogs::kPouch);
             auto* bag = static_cast<CContainerObj*>(CObjectManager::FindObject(kOwnBag));
             auto* mapItem = new CItemObj(kOwnItem + 1, tw::datafiles::kMapItem, 0, TRUE);
             mapItem->ToContainer(bag, Coords(40, 40, 0));
             return MapMessage(kOwnItem + 1);
         },
         item, [&](int i) { return MapMessage(itemSerial(i)); }},
    };
    // A case that fails stops only itself: every other still reports.
    auto run = [&](const OwnCase& c, int serials) {
        Dispatch(c.own());
        ASSERT_EQ(OpenOf(c.kind).size(), 1u) << "the player's window did not open";
        GumpHandle own(OpenOf(c.kind).front());
        ASSERT_TRUE(own.get()->IsPlayersOwn());
        const int cap = window_caps::Limit(c.kind);
        for (int n = serials; n < serials + cap + 3; ++n) {
            c.prepare(n);
            Dispatch(c.other(n));
        }
        EXPECT_TRUE(own) << "the player's window closed";
        EXPECT_EQ(static_cast<int>(OpenOf(c.kind).size()), cap);
    };
    int serials = 0;
    for (const OwnCase& c : cases) {
        SCOPED_TRACE(c.what);
        serials += 0x1000;
        run(c, serials);
        CGumpManager::CloseAllGumps();
    }

    const int cap = window_caps::Limit(WindowKind::Container);
    for (int i = 0; i < cap + 3; ++i) {
        const M_DWORD bag = 0x40000300 + static_cast<M_DWORD>(i);
        Put(bag, tw::datafiles::dialogs::kPouch, 1, 40, 40);
        Dispatch(OpenGumpMessage(bag, 60));
    }
    EXPECT_EQ(static_cast<int>(OpenOf(WindowKind::Container).size()), cap);
}

// The skill window the player asked for (the full list, 0x3A command 0)
// is the player's and not counted: the windows of other lists (command 1)
// close among themselves.
TEST_F(WindowFloodTest, ThePlayersSkillWindowOutlastsTheOtherLists) {
    NoteSkillListRequested();
    Dispatch(Msg(0x3A).u8(0).u16(1).u16(500).u16(0));
    ASSERT_NE(CGumpManager::skillGump, nullptr);
    GumpHandle own(CGumpManager::skillGump);
    const int cap = 4;
    for (int i = 0; i < cap + 2; ++i) Dispatch(SkillListMessage());
    EXPECT_TRUE(own) << "the player's skill window closed";
    EXPECT_EQ(static_cast<int>(OpenOf(WindowKind::SkillWindow).size()), cap);
    EXPECT_EQ(static_cast<int>(window_caps::Open(WindowKind::SkillWindow).size()), cap);
}

// A kind's cap full of the player's own windows (what the player carries):
// another's window opens past the cap and closes none of them.  A new one
// of the player's own then closes the oldest of the player's own, another's
// being spared as the front one, until the cap holds again.
TEST_F(WindowFloodTest, ThePlayersOwnWindowsGiveWayOnlyToANewOwnWindow) {
    auto item = [](int i) {
        const M_DWORD serial = kFloodItems + static_cast<M_DWORD>(i);
        if (!CObjectManager::FindObject(serial))
            new CItemObj(serial, tw::datafiles::kMapItem, 0, TRUE);
    };
    auto put = [this](M_WORD graphic) {
        return [this, graphic](M_DWORD serial) { Put(serial, graphic, 1, 40, 40); };
    };
    struct OwnKind {
        const char* what;
        WindowKind kind;
        // Puts one in the backpack, and the message that opens its window.
        std::function<void(M_DWORD)> carry;
        std::function<Bytes(M_DWORD)> open;
        // Another's object of the kind, on the ground.
        std::function<void(int)> prepare;
    };
    const OwnKind cases[] = {
        {"bags", WindowKind::Container, put(tw::datafiles::dialogs::kPouch),
         [](M_DWORD serial) { return OpenGumpMessage(serial, 60); }, FloodContainer},
        {"spellbooks", WindowKind::SpellBook, put(tw::datafiles::dialogs::kPouch),
         [](M_DWORD serial) { return OpenGumpMessage(serial, 0xFFFF); }, FloodContainer},
        {"books", WindowKind::Book, put(tw::datafiles::kMapItem), BookMessage, item},
        // A map's window needs an item object.
        {"maps", WindowKind::CourseMap,
         [this](M_DWORD serial) {
             (new CItemObj(serial, tw::datafiles::kMapItem, 0, TRUE))
                 ->ToContainer(backpack, Coords(40, 40, 0));
         },
         MapMessage, item},
    };
    auto run = [&](const OwnKind& c, M_DWORD carried, int other) {
        const int cap = window_caps::Limit(c.kind);
        std::vector<std::unique_ptr<GumpHandle>> own;
        for (int i = 0; i <= cap; ++i) {
            c.carry(carried + static_cast<M_DWORD>(i));
            if (i == cap) break;
            Dispatch(c.open(carried + static_cast<M_DWORD>(i)));
            ASSERT_EQ(static_cast<int>(OpenOf(c.kind).size()), i + 1) << "own window " << i;
            own.push_back(std::make_unique<GumpHandle>(OpenOf(c.kind).front()));
            ASSERT_TRUE(own.back()->get()->IsPlayersOwn()) << i;
        }
        ASSERT_EQ(static_cast<int>(OpenOf(c.kind).size()), cap);

        c.prepare(other);
        Dispatch(c.open(kFloodItems + static_cast<M_DWORD>(other)));
        ASSERT_EQ(static_cast<int>(OpenOf(c.kind).size()), cap + 1) << "another's did not open";
        GumpHandle anothers(OpenOf(c.kind).front());
        EXPECT_FALSE(anothers.get()->IsPlayersOwn());
        for (int i = 0; i < cap; ++i) EXPECT_TRUE(*own[i]) << "own window " << i << " closed";

        Dispatch(c.open(carried + static_cast<M_DWORD>(cap)));
        EXPECT_EQ(static_cast<int>(OpenOf(c.kind).size()), cap);
        EXPECT_TRUE(anothers);
        EXPECT_TRUE(OpenOf(c.kind).front()->IsPlayersOwn()) << "the new one opened";
        for (int i = 0; i < cap; ++i)
            EXPECT_EQ(static_cast<bool>(*own[i]), i >= 2) << "own window " << i;
    };
    M_DWORD carried = 0x40000400;
    int other = 0x7800;
    for (const OwnKind& c : cases) {
        SCOPED_TRACE(c.what);
        run(c, carried, other);
        CGumpManager::CloseAllGumps();
        carried += 0x100;
        ++other;
    }
}

// Sixteen server gumps are open and the player uses the oldest: the
// seventeenth closes the next oldest instead.
TEST_F(WindowFloodTest, TheWindowThePlayerUsesIsNotTheOneClosed) {
    // A text entry at (10, 10) that a press starts editing.
    const std::string layout = "{gumppic 0 0 60}{textentry 10 10 80 20 0 1 0}";
    struct InUse {
        const char* what;
        std::function<void(CGump* oldest, CGump* newest)> use;
    };
    const InUse cases[] = {
        {"brought to the front", [](CGump* oldest, CGump*) { CGump::BringToFront(oldest, 0); }},
        // The press puts it in front too; the newest goes in front again
        // without ending the typing.
        {"typed into",
         [](CGump* oldest, CGump* newest) {
             oldest->HandleLButtonDown(12, 12);
             oldest->HandleLButtonUp(12, 12);
             CGump::BringToFront(newest, 1);
             ASSERT_EQ(g_focusGump, oldest);
         }},
        {"held by the mouse", [](CGump* oldest, CGump*) { MouseManager::SetCapture(oldest); }},
    };
    const int cap = window_caps::Limit(WindowKind::ServerGump);
    // A case that fails stops only itself: every other still reports.
    auto run = [&](const InUse& c) {
        for (int i = 0; i < cap; ++i) Dispatch(ServerGumpMessage(i, layout, {"a"}));
        std::vector<CGump*> open = OpenOf(WindowKind::ServerGump);
        ASSERT_EQ(static_cast<int>(open.size()), cap);
        GumpHandle oldest(open.back());
        GumpHandle nextOldest(open[open.size() - 2]);
        c.use(oldest.get(), open.front());
        Dispatch(ServerGumpMessage(cap, layout, {"a"}));
        EXPECT_TRUE(oldest) << "the window in use closed";
        EXPECT_FALSE(nextOldest);
        EXPECT_EQ(static_cast<int>(OpenOf(WindowKind::ServerGump).size()), cap);
    };
    for (const InUse& c : cases) {
        SCOPED_TRACE(c.what);
        run(c);
        MouseManager::SetCapture(nullptr);
        CGumpManager::DeactivateGump();
        CGumpManager::CloseAllGumps();
    }
}

// The windows that take the keyboard as they open, when the player types
// nowhere else.  The player types into the first, or, with the cap of them
// open, brings the first to the front and types into it; more open past the
// cap, and a key typed after each still goes to the first: a window the
// server opens never takes the keys from the one being typed into.  The
// cap closes the others, so that a key a window is no spared window each.
TEST_F(WindowFloodTest, TheWindowTypedIntoKeepsTheKeysWhileMoreOfItsKindOpen) {
    struct Typed {
        const char* what;
        WindowKind kind;
        // Opens window i.
        std::function<void(int)> open;
        // What a window holds of the keys typed into it (null: nothing), and
        // what the first holds at the end.
        std::function<std::string(CGump*)> typed;
        std::string expected;
        // The player brings the first window to the front and clicks where
        // the keys go, once the cap of them is open; without it the player
        // types into the first as it opens.
        bool broughtToFront = false;
    };
    auto entryText = [](CInputControlGump* entry) {
        return entry ? std::string(entry->text) : std::string("(no entry)");
    };
    auto queryText = [&](CGump* g) {
        return entryText(static_cast<CStringQueryGump*>(g)->Entry());
    };
    auto query = [](int i) { Dispatch(TextQueryMessage(i, true)); };
    // A stack of 30,000: the amount typed stops at five digits.
    auto amount = [](int i) {
        FloodContainer(i);
        static_cast<CDynamicObj*>(CObjectManager::FindObject(kFloodItems + static_cast<M_DWORD>(i)))
            ->amount = 30000;
        Dispatch(OpenGumpMessage(kFloodItems + static_cast<M_DWORD>(i), 49));
    };
    const Typed cases[] = {
        {"0xAB text queries", WindowKind::TextQuery, query, queryText, "1211111"},
        {"0xAB text queries, the first brought to the front", WindowKind::TextQuery, query,
         queryText, "1211", true},
        // The menu takes the keys and keeps nothing of them.
        {"0x7C word menus", WindowKind::WordMenu, [](int i) { Dispatch(MenuMessage(i, 0)); },
         nullptr, ""},
        {"0xB2 chat name prompts", WindowKind::ChatNamePrompt,
         [](int) { Dispatch(ChatNamePromptMessage()); },
         [](CGump* g) {
             return tw::test::Narrow(static_cast<ChatDialog*>(g)->Input(0)->GetText());
         },
         "1211111"},
        {"0x24 amount windows", WindowKind::AmountWindow, amount,
         [](CGump* g) { return std::string(static_cast<CStackGump*>(g)->Text()); }, "12111"},
    };
    auto run = [&](const Typed& c) {
        const int cap = window_caps::Limit(c.kind);
        c.open(0);
        ASSERT_EQ(OpenOf(c.kind).size(), 1u);
        GumpHandle first(OpenOf(c.kind).front());
        EXPECT_EQ(WindowOfFocus(), first.get()) << "it took the keyboard";
        int opened = 1;
        if (c.broughtToFront) {
            for (; opened < cap; ++opened) c.open(opened);
            CGump::BringToFront(first.get(), 0);
            int sx = 0, sy = 0;
            ScreenPoint(static_cast<CStringQueryGump*>(first.get())->Entry(), 10, 10, &sx, &sy);
            Press(sx, sy);
            Release(sx, sy);
            ASSERT_EQ(WindowOfFocus(), first.get());
        }
        CApp::OnTypedChar('1');
        CApp::OnTypedChar('2');
        for (; opened < cap + 2; ++opened) {
            c.open(opened);
            EXPECT_EQ(WindowOfFocus(), first.get()) << "window " << opened << " took the keys";
            CApp::OnTypedChar('1');
        }
        ASSERT_TRUE(first) << "the window typed into closed";
        if (c.typed) {
            EXPECT_EQ(c.typed(first.get()), c.expected);
            for (CGump* g : OpenOf(c.kind)) {
                if (g == first.get()) continue;
                EXPECT_EQ(c.typed(g).find('1'), std::string::npos) << "a key went astray";
            }
        }
        EXPECT_EQ(static_cast<int>(OpenOf(c.kind).size()), cap);
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.what);
        run(c);
        CGumpManager::DeactivateGump();
        CGumpManager::CloseAllGumps();
        Sent();
    }
}

// One more window than the cap: the oldest closes and the server hears of
// it once, as of the player's closing; a window that answered already is
// not answered again.
TEST_F(WindowFloodTest, AWindowTheCapClosesIsAnsweredOnce) {
    auto none = [](int) {};
    const M_DWORD ownBox = kFloodItems + 0x200000, partnerBox = kFloodItems + 0x300000;
    auto trade = [&](int i) -> Bytes {
        return Msg(0x6F)
            .u8(0)
            .u32(kFloodMobiles + static_cast<M_DWORD>(i))
            .u32(ownBox + static_cast<M_DWORD>(i))
            .u32(partnerBox + static_cast<M_DWORD>(i))
            .u8(0);
    };
    const Bytes tradeCancel = Msg(0x6F).u8(1).u32(ownBox).u32(0).u32(0).u8(0);
    struct AnswerCase {
        const char* what;
        WindowKind kind;
        std::function<void(int)> prepare;
        std::function<Bytes(int)> message;
        // Done to the oldest window before the last message, or null.
        std::function<void(CGump*)> before;
        // What the server hears of the oldest window's closing.
        std::vector<Bytes> answer;
    };
    const AnswerCase cases[] = {
        {"0xB0: reply 0 with its switches and entries",
         WindowKind::ServerGump,
         none,
         [](int i) {
             return ServerGumpMessage(i, "{checkbox 0 0 60 60 1 7}{textentry 0 40 80 20 0 9 0}",
                                      {"ab"});
         },
         nullptr,
         {Msg(0xB1)
              .u32(0x100)
              .u32(0)
              .u32(0)
              .u32(1)
              .u32(7)
              .u32(1)
              .u16(9)
              .u16(2)
              .u16('a')
              .u16('b')
              .bytes()}},
        {"0xAB: the cancel",
         WindowKind::TextQuery,
         none,
         [](int i) { return TextQueryMessage(i, false); },
         nullptr,
         {Msg(0xAC).u32(0).u16(1).u8(0).u16(1).u8(0).bytes()}},
        {"0x95: the hue shown",
         WindowKind::HuePicker,
         none,
         [](int i) -> Bytes { return Msg(0x95).u32(static_cast<M_DWORD>(i)).u16(7).u16(0x1517); },
         nullptr,
         {Msg(0x95).u32(0).u16(7).u16(3).bytes()}},
        {"0x7C pictures: no choice",
         WindowKind::PictureMenu,
         none,
         [](int i) { return MenuMessage(i, tw::datafiles::dialogs::kBottle); },
         nullptr,
         {Msg(0x7D).u32(0).u16(1).u16(0).u16(0).u16(0).bytes()}},
        {"0x7C words: no choice",
         WindowKind::WordMenu,
         none,
         [](int i) { return MenuMessage(i, 0); },
         nullptr,
         {Msg(0x7D).u32(0).u16(1).u16(0).u16(0).u16(0).bytes()}},
        {"0x6F: the cancel", WindowKind::Trade, FloodMobile, trade, nullptr, {tradeCancel}},
        // A prompt closed without OK gives no name; an amount closed picks
        // nothing up; another list of skills has nothing to answer.
        {"0xB2 1003: nothing",
         WindowKind::ChatNamePrompt,
         none,
         [](int) { return ChatNamePromptMessage(); },
         nullptr,
         {}},
        {"0x24 amounts: nothing",
         WindowKind::AmountWindow,
         FloodContainer,
         [](int i) { return OpenGumpMessage(kFloodItems + static_cast<M_DWORD>(i), 49); },
         nullptr,
         {}},
        {"0x3A skill windows: nothing",
         WindowKind::SkillWindow,
         none,
         [](int) { return SkillListMessage(); },
         nullptr,
         {}},
        // The player's right click asked already; the server closes the
        // window when it is ready.
        {"0x6F cancelled already: nothing",
         WindowKind::Trade,
         FloodMobile,
         trade,
         [](CGump* oldest) { oldest->HandleRButtonUp(0, 0); },
         {}},
    };
    // A case that fails stops only itself: every other still reports.
    auto run = [&](const AnswerCase& c) {
        const int cap = window_caps::Limit(c.kind);
        for (int i = 0; i < cap; ++i) {
            c.prepare(i);
            Dispatch(c.message(i));
        }
        ASSERT_EQ(static_cast<int>(OpenOf(c.kind).size()), cap);
        // The player clicks the world: the oldest, which took the keys as
        // nothing had them, holds them no more.
        CGumpManager::DeactivateGump();
        GumpHandle oldest(OpenOf(c.kind).back());
        if (c.before) c.before(oldest.get());
        Sent();
        c.prepare(cap);
        Dispatch(c.message(cap));
        EXPECT_FALSE(oldest);
        EXPECT_EQ(static_cast<int>(OpenOf(c.kind).size()), cap);
        EXPECT_EQ(Sent(), c.answer);
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.what);
        run(c);
        // The pickers answer whenever they close.
        CGumpManager::CloseAllGumps();
        Sent();
    }
}

// The windows the player writes into.  The player types into one, clicks
// the world and says a letter, so that the keys go to the speech line, and
// the server opens more than a cap of windows of its kind: the window
// written into stays with what was typed, and the cap holds among the
// others.  A post on a board, which only the player opens, is not counted
// among the messages read at all.
TEST_F(WindowFloodTest, TheWindowsThePlayerWroteIntoOutlastAFloodOfTheirKind) {
    constexpr M_DWORD kBoard = kFloodItems + 0x7000, kMessages = kFloodItems + 0x7100;
    auto item = [](M_DWORD serial) {
        if (!CObjectManager::FindObject(serial))
            new CItemObj(serial, tw::datafiles::kMapItem, 0, TRUE);
    };
    auto itemSerial = [](int i) { return kFloodItems + static_cast<M_DWORD>(i); };
    auto mobileSerial = [](int i) { return kFloodMobiles + static_cast<M_DWORD>(i); };
    auto front = [](WindowKind kind) -> CGump* {
        const std::vector<CGump*> open = OpenOf(kind);
        return open.empty() ? nullptr : open.front();
    };
    auto entryText = [](CInputControlGump* entry) {
        return entry ? std::string(entry->text) : std::string("(no entry)");
    };
    // A press and a release at a point of a window.
    auto click = [](CGump* gump, int gx, int gy) {
        int sx = 0, sy = 0;
        ScreenPoint(gump, gx, gy, &sx, &sy);
        Press(sx, sy);
        Release(sx, sy);
    };
    const std::string entryLayout = "{gumppic 0 0 60}{textentry 10 10 80 20 0 1 0}";
    struct Written {
        const char* what;
        // The kind the flood opens.
        WindowKind kind;
        // Opens the window the player writes into, which then has the keys.
        std::function<CGump*()> open;
        std::string keys;
        // Opens window i of the flood.
        std::function<void(int)> flood;
        // What the window holds, the keys typed among it.
        std::function<std::string(CGump*)> written;
    };
    auto openPost = [&]() -> CGump* {
        FloodContainer(static_cast<int>(kBoard - kFloodItems));
        Dispatch(Msg(0x71).u8(0).u32(kBoard).text("Board", 30));
        for (CGump* g = g_gumpList; g; g = g->next)
            if (g->IsBBGump()) CBBGump::OpenPostGump(static_cast<CBBGump*>(g), 0, "");
        return g_gumpList && g_gumpList->IsBBMsgGump() ? g_gumpList : nullptr;
    };
    auto readMessage = [&](int i) {
        item(kMessages + static_cast<M_DWORD>(i));
        // Each answers the player's double click on a line.
        g_bbReadPending = TRUE;
        g_bbReplyTo = 0;
        Dispatch(BoardBodyMessage(kBoard, kMessages + static_cast<M_DWORD>(i)));
    };
    auto postSubject = [&](CGump* g) {
        return entryText(static_cast<CBBMsgGump*>(g)->subjectControl);
    };
    const Written cases[] = {
        // The post the player opened is the player's: it stays even before
        // anything is written into it.
        {"a post on a board, among the messages read", WindowKind::BoardMessage, openPost, "ab",
         readMessage, postSubject},
        {"a post just opened, among the messages read", WindowKind::BoardMessage, openPost, "",
         readMessage, postSubject},
        {"a book's page", WindowKind::Book,
         [&]() -> CGump* {
             item(itemSerial(0x500));
             Dispatch(BookMessage(itemSerial(0x500)));
             CGump* book = front(WindowKind::Book);
             if (book) click(book, CBookGump::kRightX + 5, CBookGump::kTextTop + 5);
             return book;
         },
         "ab",
         [&](int i) {
             item(itemSerial(i));
             Dispatch(BookMessage(itemSerial(i)));
         },
         [](CGump* g) { return std::string(static_cast<CBookGump*>(g)->pages[0].lines[0]); }},
        {"a text query", WindowKind::TextQuery,
         [&]() -> CGump* {
             Dispatch(TextQueryMessage(0x500, true));
             return front(WindowKind::TextQuery);
         },
         "ab", [](int i) { Dispatch(TextQueryMessage(i, true)); },
         [&](CGump* g) { return entryText(static_cast<CStringQueryGump*>(g)->Entry()); }},
        {"a server gump's entry", WindowKind::ServerGump,
         [&]() -> CGump* {
             Dispatch(ServerGumpMessage(0x500, entryLayout, {""}));
             CGump* gump = front(WindowKind::ServerGump);
             if (gump) click(gump, 12, 12);
             return gump;
         },
         "ab", [&](int i) { Dispatch(ServerGumpMessage(i, entryLayout, {""})); },
         // What the entry holds goes out with the window's answer.
         [&](CGump* g) {
             Sent();
             g->AnswerClose();
             const std::vector<Bytes> sent = Sent();
             std::string entry;
             if (sent.size() == 1 && sent[0].size() >= 4)
                 for (size_t k = sent[0].size() - 4; k < sent[0].size(); k += 2)
                     entry.push_back(static_cast<char>(sent[0][k + 1]));
             return entry;
         }},
        {"another's status bar being renamed", WindowKind::StatusBar,
         [&]() -> CGump* {
             FloodMobile(0x500);
             CGumpManager::OpenGump(CObjectManager::FindObject(mobileSerial(0x500)), 8, nullptr, 0);
             Dispatch(
                 Msg(0x11).u32(mobileSerial(0x500)).text("Pet", 30).u16(5).u16(10).u8(1).u8(0));
             return front(WindowKind::StatusBar);
         },
         "ab",
         [&](int i) {
             FloodMobile(i);
             Dispatch(OpenGumpMessage(mobileSerial(i), 8));
         },
         [&](CGump* g) { return entryText(static_cast<CStatusGump*>(g)->renameInput); }},
        {"a skill window's group being renamed", WindowKind::SkillWindow,
         [&]() -> CGump* {
             Dispatch(SkillListMessage());
             CGump* skills = front(WindowKind::SkillWindow);
             if (skills) static_cast<CSkillGump*>(skills)->StartRename(0, CSkillGump::kListTop);
             return skills;
         },
         "ab", [](int) { Dispatch(SkillListMessage()); },
         [&](CGump* g) {
             auto* skills = static_cast<CSkillGump*>(g);
             return skills->Editing() ? entryText(skills->Editor()) : std::string("(rename ended)");
         }},
        {"a chat name prompt", WindowKind::ChatNamePrompt,
         [&]() -> CGump* {
             Dispatch(ChatNamePromptMessage());
             return front(WindowKind::ChatNamePrompt);
         },
         "ab", [](int) { Dispatch(ChatNamePromptMessage()); },
         [](CGump* g) {
             return tw::test::Narrow(static_cast<ChatDialog*>(g)->Input(0)->GetText());
         }},
        {"an amount", WindowKind::AmountWindow,
         [&]() -> CGump* {
             FloodContainer(0x700);
             CObjectManager::FindObject(itemSerial(0x700))->amount = 20;
             Dispatch(OpenGumpMessage(itemSerial(0x700), 49));
             return front(WindowKind::AmountWindow);
         },
         "12",
         [&](int i) {
             FloodContainer(i);
             Dispatch(OpenGumpMessage(itemSerial(i), 49));
         },
         [](CGump* g) { return std::string(static_cast<CStackGump*>(g)->Text()); }},
    };
    // Each case names objects of its own: the flood's from serials on.
    auto run = [&](const Written& c, int serials) {
        CGump* opened = c.open();
        ASSERT_NE(opened, nullptr) << "the window did not open";
        GumpHandle written(opened);
        ASSERT_EQ(WindowOfFocus(), written.get()) << "it has not the keys";
        for (char key : c.keys) CApp::OnTypedChar(key);
        // The world clicked, a letter said.
        CGumpManager::DeactivateGump();
        CApp::OnTypedChar('x');
        ASSERT_EQ(WindowOfFocus(), nullptr);
        const int cap = window_caps::Limit(c.kind);
        for (int i = 0; i < cap + 2; ++i) c.flood(serials + i);
        ASSERT_TRUE(written) << "the window written into closed";
        const std::string text = c.written(written.get());
        EXPECT_NE(text.find(c.keys), std::string::npos) << "it holds \"" << text << "\"";
        EXPECT_EQ(static_cast<int>(OpenOf(c.kind).size()), cap);
    };
    int serials = 0;
    for (const Written& c : cases) {
        SCOPED_TRACE(c.what);
        serials += 0x1000;
        run(c, serials);
        CGumpManager::DeactivateGump();
        CGumpManager::CloseAllGumps();
        Sent();
    }
}

// A window of the text queries' kind whose storage the next one takes, as
// an allocator often hands out the memory just freed.
class FloodReusedWindow : public CGump {
public:
    FloodReusedWindow() : CGump(0, 0, nullptr, nullptr, 1, 8, 8) { name = "reused window"; }
    WindowKind CapKind() override { return WindowKind::TextQuery; }
    static void* operator new(std::size_t size);
    static void operator delete(void* memory);
};

// The windows' storage, taken from the heap once: the slot freed last is
// handed out first.
struct FloodReusedSlots {
    static constexpr int kCount = 8;
    static constexpr std::size_t kSize =
        (sizeof(FloodReusedWindow) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
        alignof(std::max_align_t);
    std::unique_ptr<unsigned char[]> bytes = std::make_unique<unsigned char[]>(kCount * kSize);
    std::vector<int> free{7, 6, 5, 4, 3, 2, 1, 0};
    void* Slot(int i) const { return bytes.get() + static_cast<std::size_t>(i) * kSize; }
};
FloodReusedSlots g_floodReusedSlots;
static_assert(alignof(FloodReusedWindow) <= alignof(std::max_align_t), "a slot's alignment");

void* FloodReusedWindow::operator new(std::size_t size) {
    FloodReusedSlots& slots = g_floodReusedSlots;
    if (size != sizeof(FloodReusedWindow) || slots.free.empty()) std::abort();
    const int slot = slots.free.back();
    slots.free.pop_back();
    return slots.Slot(slot);
}

void FloodReusedWindow::operator delete(void* memory) {
    FloodReusedSlots& slots = g_floodReusedSlots;
    for (int i = 0; i < FloodReusedSlots::kCount; ++i)
        if (memory == slots.Slot(i)) slots.free.push_back(i);
}

// The window typed into closes, and a window of its kind opens where it
// stood: that one is no window typed into, and when more than the cap open
// after it, it closes first as the oldest.
TEST_F(WindowFloodTest, AWindowWhereTheOneTypedIntoStoodIsNotSpared) {
    auto open = [] {
        auto* window = new FloodReusedWindow;
        window->PutInGump(nullptr);
        return window;
    };
    FloodReusedWindow* typed = open();
    CGumpManager::SetActiveGump(typed);
    CApp::OnTypedChar('a');
    ASSERT_TRUE(window_caps::WasTypedInto(typed));
    CGumpManager::DeactivateGump();
    void* const where = typed;
    delete typed;
    GumpHandle inItsPlace(open());
    ASSERT_EQ(static_cast<void*>(inItsPlace.get()), where) << "the test's storage was not reused";
    EXPECT_FALSE(window_caps::WasTypedInto(inItsPlace.get()));
    const int cap = window_caps::Limit(WindowKind::TextQuery);
    for (int i = 0; i < cap; ++i) open();
    EXPECT_FALSE(inItsPlace) << "the window where the one typed into stood was spared";
    EXPECT_EQ(static_cast<int>(OpenOf(WindowKind::TextQuery).size()), cap);
    CGumpManager::CloseAllGumps();
}

}  // namespace
