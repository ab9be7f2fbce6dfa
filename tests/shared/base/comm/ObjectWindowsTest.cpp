// One window in each link of an object, as the server's messages open them:
// a window opened on an object whose link another window holds takes the
// link and the other closes (a spellbook asked for over an open window
// leaves that window to answer), so that every window of an object closes
// with it and none stays on screen over nothing once the server deletes
// the object or the trade that showed it ends.  The windows live in the
// dialogs and communication, which only communication's tests see together.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CommWrittenFixture.h"
#include "dialogs/DialogMessages.h"
#include "gumps/GumpManager.h"
#include "resources/DHDCache.h"
#include "support/datafiles/DialogArt.h"
#include "support/datafiles/MailArt.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

namespace {

using tw::test::Msg;
namespace written = tw::datafiles::written;

constexpr M_DWORD kWindowsPartner = 0x00000070;
constexpr M_DWORD kWindowsBox = 0x40000800, kWindowsOtherBox = 0x40000801;
constexpr M_DWORD kWindowsBoard = 0x40000802, kWindowsBook = 0x40000803;
constexpr M_DWORD kWindowsBottle = 0x40000804;  // in the box
constexpr int kPouchWindowArt = 62;             // a container window of one frame

class ObjectWindowsTest : public tw::test::CommWrittenTest {
protected:
    void SetUp() override {
        CommWrittenTest::SetUp();
        // The container and trade windows' art beside the written matter's.
        std::vector<std::pair<int, tw::datafiles::Image>> art = written::WrittenGumpArt();
        for (auto& piece : written::ParchmentArt()) art.push_back(piece);
        for (auto& piece : tw::datafiles::mail::MailFrameArt()) art.push_back(piece);
        for (auto& piece : tw::datafiles::mail::MailButtonArt()) art.push_back(piece);
        for (auto& piece : tw::datafiles::dialogs::DialogGumpArt()) art.push_back(piece);
        art.push_back(
            {kPouchWindowArt, tw::datafiles::Image(60, 60, tw::datafiles::Rgb555(150, 110, 70))});
        CDHDCache::reset();
        tw::test::InstallGumpArt(art);
        RegisterDialogMessageHandlers();
    }

    // Calls visit for every open gump and every gump one level inside one
    // (a trade's sides, a board's lines).
    template <typename Visit>
    static void ForOpenGumps(Visit visit) {
        for (CGump* g = g_gumpList; g; g = g->next) {
            visit(g);
            for (CGump* child = g->firstChild; child; child = child->next) visit(child);
        }
    }
    static int WindowsOf(CObj* object) {
        int n = 0;
        ForOpenGumps([&](CGump* g) { n += g->owner == object; });
        return n;
    }
    // Windows of the kinds that show one object, left open without it.
    static int WindowsOverNothing() {
        int n = 0;
        ForOpenGumps([&](CGump* g) {
            n += !g->owner &&
                 (g->IsContainerGump() || g->IsBookGump() || g->IsBBGump() || g->IsBBLineGump());
        });
        return n;
    }

public:
    // The server's messages that open the windows.
    void Deliver(const std::vector<M_BYTE>& message) { Dispatch(message); }
    // 0x24: a spellbook by the dialogs; a container window by the gump
    // manager, as the application hands the message on to it.
    void OpenContainer(M_DWORD serial, int id) {
        if (id == 0xFFFF)
            Dispatch(Msg(0x24).u32(serial).u16(id));
        else
            CGumpManager::OpenGump(CObjectManager::FindObject(serial), id, nullptr, 1);
    }
    void OpenBoard() { Dispatch(Msg(0x71).u8(0).u32(kWindowsBoard).text("Town Square", 30)); }
    void ListOnBoard(M_DWORD message) {
        Msg m(0x71);
        m.u8(1).u32(kWindowsBoard).u32(message).u32(0);
        for (const char* text : {"Tamsin", "Lost", "Day 3"})
            m.u8(static_cast<unsigned>(strlen(text) + 1)).raw({text, text + strlen(text)}).u8(0);
        Dispatch(m);
    }
    void OpenBook() {
        Dispatch(
            Msg(0x93).u32(kWindowsBook).u8(0).u8(0).u16(2).text("A Tale", 60).text("Tamsin", 30));
    }
};

struct WindowsCase {
    const char* name;
    std::function<void(ObjectWindowsTest&)> open;  // the two windows, in order
    M_DWORD object;
    BOOL (CGump::*kind)();  // the window that shows it then
    std::vector<M_BYTE> end;
};

TEST_F(ObjectWindowsTest, EachLinkHoldsOneWindowThatClosesWithItsObject) {
    // Every case starts with the boxes, the board and the book on it anew.
    auto fresh = [] {
        for (M_DWORD serial :
             {kWindowsBook, kWindowsBoard, kWindowsBottle, kWindowsBox, kWindowsOtherBox})
            if (CDynamicObj* old = CObjectManager::FindObject(serial)) old->Release();
        PutIn(Container(kWindowsBox, tw::datafiles::dialogs::kPouch), kWindowsBottle,
              tw::datafiles::dialogs::kBottle, 1);
        Container(kWindowsOtherBox, tw::datafiles::dialogs::kPouch);
        PutIn(Container(kWindowsBoard, written::kBoard), kWindowsBook, written::kBook, 1);
    };
    const WindowsCase cases[] = {
        {"a trade over the box's own window, deleted",
         [](ObjectWindowsTest& t) {
             t.OpenContainer(kWindowsBox, kPouchWindowArt);
             t.Deliver(tw::test::Trade(0, kWindowsPartner, kWindowsBox, kWindowsOtherBox));
         },
         kWindowsBox, &CGump::IsContainerGump, Msg(0x1D).u32(kWindowsBox)},
        {"a trade over the box's own window, closed by the server",
         [](ObjectWindowsTest& t) {
             t.OpenContainer(kWindowsBox, kPouchWindowArt);
             t.Deliver(tw::test::Trade(0, kWindowsPartner, kWindowsBox, kWindowsOtherBox));
         },
         kWindowsBox, &CGump::IsContainerGump, tw::test::Trade(1, kWindowsBox, 0, 0)},
        {"a spellbook asked for over the open board",
         [](ObjectWindowsTest& t) {
             t.OpenBoard();
             t.OpenContainer(kWindowsBoard, 0xFFFF);
         },
         kWindowsBoard, &CGump::IsBBGump, Msg(0x1D).u32(kWindowsBoard)},
        {"a board over the open spellbook",
         [](ObjectWindowsTest& t) {
             t.OpenContainer(kWindowsBoard, 0xFFFF);
             t.OpenBoard();
         },
         kWindowsBoard, &CGump::IsBBGump, Msg(0x1D).u32(kWindowsBoard)},
        {"a container window over the open spellbook",
         [](ObjectWindowsTest& t) {
             t.OpenContainer(kWindowsBox, 0xFFFF);
             t.OpenContainer(kWindowsBox, kPouchWindowArt);
         },
         kWindowsBox, &CGump::IsContainerGump, Msg(0x1D).u32(kWindowsBox)},
        {"a board listing the open book as a message",
         [](ObjectWindowsTest& t) {
             t.OpenBook();
             t.OpenBoard();
             t.ListOnBoard(kWindowsBook);
         },
         kWindowsBook, &CGump::IsBBLineGump, Msg(0x1D).u32(kWindowsBook)},
    };
    for (const WindowsCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.open(*this);
        CDynamicObj* object = CObjectManager::FindObject(c.object);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(WindowsOf(object), 1) << "one window shows it";
        // The window that took over shows what the object holds.
        for (M_DWORD held : {kWindowsBottle, kWindowsBook})
            EXPECT_NE(CObjectManager::FindObject(held), nullptr);
        ForOpenGumps([&](CGump* g) {
            if (g->owner == object) {
                EXPECT_TRUE((g->*c.kind)());
            }
        });
        Dispatch(c.end);
        EXPECT_EQ(WindowsOverNothing(), 0) << "none is left over nothing";
        while (CGump* head = g_gumpList) delete head;
    }
}

}  // namespace
