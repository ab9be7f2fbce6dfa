#include <new>
#include <string>
#include <vector>

#include "app/ClientServices.h"
#include "app/SmallMessages.h"
#include "app/VersionManager.h"
#include "comm/ChatParts.h"
#include "comm/ScrollTextGump.h"
#include "config/Config.h"
#include "gumps/Gump.h"
#include "gumps/GumpManager.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "net/PacketTable.h"
#include "support/TwTest.h"
#include "support/datafiles/DataFiles.h"
#include "support/doubles/WorldServices.h"
#include "view/GameAreaEdge.h"
#include "view/Light.h"
#include "view/Repaint.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"

namespace {

class SmallMessagesTest : public tw::test::TwTest {
protected:
    void SetUp() override {
        TwTest::SetUp();
        RegisterSmallMessageHandlers();
        ReplaceGameSocket(new CClientSock);
    }
    void TearDown() override {
        ReplaceGameSocket(nullptr);
        PacketManager::reset();
        TwTest::TearDown();
    }
    static void Deliver(std::vector<M_BYTE> b) {
        PacketManager::Dispatch(PacketIn(b.data(), b.size()));
    }
    static std::vector<M_BYTE> Sent() {
        const M_BYTE* out = g_pGameSocket->PendingOutput();
        return std::vector<M_BYTE>(out, out + g_pGameSocket->OutputLength());
    }
    tw::doubles::WorldServices world;
};

// Every id the packet table marks as sent by a server has its handler once
// the program's services are installed, those that are read and ignored
// among them: only an id the table marks as never sent by a server has none.
// (The connection itself takes 0x33, holding and releasing the messages
// after it, before anything is dispatched.)
TEST_F(SmallMessagesTest, EveryMessageAServerSendsHasAHandler) {
    InstallClientServices();
    std::string missing;
    for (unsigned id = 0; id < static_cast<unsigned>(kPacketTableSize); ++id)
        if (PacketTable[id].fromServer && id != 0x33 && !PacketManager::GetHandler(id)) {
            char text[8];
            snprintf(text, sizeof text, " 0x%02X", id);
            missing += text;
        }
    EXPECT_EQ(missing, "");
    for (const std::vector<M_BYTE>& ignored : {std::vector<M_BYTE>{0x69, 0x00, 0x05, 0x00, 0x00},
                                               {0x6A, 0x00, 0x00},
                                               {0x6D, 0x00, 0x00},
                                               {0xBB, 0, 0, 0, 1, 0, 0, 0, 2},
                                               {0xBC, 0x00}})
        Deliver(ignored);
    EXPECT_EQ(ReportLog().find("not handled yet"), std::string::npos);
}

TEST_F(SmallMessagesTest, VersionQueriesAreAnsweredWithTheVersionText) {
    const std::string version = CVersionManager::GetVersionText();
    Deliver({0xBE, 0x00, 0x07, 0, 0, 0, 7});
    std::vector<M_BYTE> expected = {0xBE, 0, static_cast<M_BYTE>(3 + 4 + version.size() + 1), 0, 0,
                                    0,    7};
    expected.insert(expected.end(), version.begin(), version.end());
    expected.push_back(0);
    EXPECT_EQ(Sent(), expected);

    // Without its value the message is dropped and nothing answers.
    g_pGameSocket->Close();
    ReplaceGameSocket(new CClientSock);
    Deliver({0xBE, 0x00, 0x05, 0, 0});
    EXPECT_EQ(g_pGameSocket->OutputLength(), 0u);
}

TEST_F(SmallMessagesTest, HeldItemFlagIsCleared) {
    CObjectManager::holdingItem = TRUE;
    Deliver({0x29});
    EXPECT_FALSE(CObjectManager::holdingItem);
}

TEST_F(SmallMessagesTest, CombatantIsKeptOnlyForAnObjectThatExists) {
    pPlayerObject = new CPlayer(0x100);
    Deliver({0x30, 0, 0, 0x01, 0x00});
    EXPECT_EQ(pPlayerObject->fightTargetSerial, 0x100u);
    Deliver({0x30, 0, 0, 0x02, 0x00});  // no such object
    EXPECT_EQ(pPlayerObject->fightTargetSerial, 0u);
    Deliver({0x30, 0, 0, 0x01, 0x00});
    Deliver({0x31});
    EXPECT_EQ(pPlayerObject->fightTargetSerial, 0u);
}

TEST_F(SmallMessagesTest, ANewLightLevelRepaintsTheWholeScreen) {
    thelightthingie::ambientLevel = 5;
    Deliver({0x4F, 5});
    EXPECT_FALSE(DirtyList::fullRepaintPending);
    Deliver({0x4F, 9});
    EXPECT_EQ(thelightthingie::ambientLevel, 9);
    EXPECT_TRUE(DirtyList::fullRepaintPending);
}

// The text runs to the end of the message, big-endian; an odd last byte is
// no unit; the copy is terminated.  The window is centred on the pointer
// unless sticky, and a persistent one keeps its text.
TEST_F(SmallMessagesTest, PopupHelpOpensForKnownObjectsOnly) {
    // The text the open popup shows, or "" when none is open.
    auto shown = [] {
        auto* popup = static_cast<CScrollTextGump*>(PopupHelpGump());
        std::u16string t;
        if (!popup) return t;
        for (const M_WORD* p = popup->Box()->GetText(); p && *p; ++p)
            t.push_back(static_cast<char16_t>(*p));
        return t;
    };
    // The window's text box measures in the Unicode fonts.
    const auto font = tw::datafiles::EncodeUnicodeFont(tw::datafiles::TextUnicodeGlyphs());
    for (const char* name : {"unifont.mul", "unifont1.mul", "unifont2.mul"})
        tw::datafiles::WriteBytes(name, font);
    pPlayerObject = new CPlayer(0x100);
    PopupHelpEnabled = TRUE;
    PopupHelpPersistant = FALSE;
    PopupHelpSticky = FALSE;
    CScrollTextGump::savedX = CScrollTextGump::savedY = 0;
    Deliver({0xB7, 0, 12, 0, 0, 0x02, 0x00, 0, 'H', 0, 'i', 0x20});
    EXPECT_EQ(PopupHelpGump(), nullptr);
    Deliver({0xB7, 0, 12, 0, 0, 0x01, 0x00, 0, 'H', 0x26, 0x3A, 0x20});
    CGump* first = PopupHelpGump();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(shown(), u"H\u263A");
    EXPECT_EQ(first->width, 160);
    EXPECT_EQ(first->height, 100);
    EXPECT_EQ(first->x, -80);
    EXPECT_EQ(first->y, -50);

    // Not persistent: the old window gives way to the new text (counted,
    // since the new window may take the old one's address).
    auto openGumps = [] {
        int n = 0;
        for (CGump* g = g_gumpList; g; g = g->next) ++n;
        return n;
    };
    const int withOne = openGumps();
    Deliver({0xB7, 0, 9, 0, 0, 0x01, 0x00, 0, 'B'});
    EXPECT_EQ(openGumps(), withOne);
    EXPECT_EQ(shown(), u"B");
    // Persistent: it stays and the new text is dropped.
    PopupHelpPersistant = TRUE;
    Deliver({0xB7, 0, 9, 0, 0, 0x01, 0x00, 0, 'C'});
    EXPECT_EQ(shown(), u"B");
    delete PopupHelpGump();
    // Disabled: nothing opens.
    PopupHelpEnabled = FALSE;
    Deliver({0xB7, 0, 9, 0, 0, 0x01, 0x00, 0, 'D'});
    EXPECT_EQ(PopupHelpGump(), nullptr);
    CScrollTextGump::savedX = CScrollTextGump::savedY = 0;
}

// A popup closed by anything else is forgotten: a window made afterwards at
// the popup's address is not closed by the next popup help.
TEST_F(SmallMessagesTest, APopupClosedElsewhereIsForgotten) {
    const auto font = tw::datafiles::EncodeUnicodeFont(tw::datafiles::TextUnicodeGlyphs());
    for (const char* name : {"unifont.mul", "unifont1.mul", "unifont2.mul"})
        tw::datafiles::WriteBytes(name, font);
    pPlayerObject = new CPlayer(0x100);
    PopupHelpEnabled = TRUE;
    PopupHelpPersistant = FALSE;
    PopupHelpSticky = FALSE;
    Deliver({0xB7, 0, 9, 0, 0, 0x01, 0x00, 0, 'A'});
    auto* closed = static_cast<CScrollTextGump*>(PopupHelpGump());
    ASSERT_NE(closed, nullptr);
    // Its storage is kept, so that the next window surely takes its address.
    closed->~CScrollTextGump();
    const M_WORD text[] = {'W', 0};
    CGump* other = new (closed) CScrollTextGump(0, 0, 160, 100, text);
    Deliver({0xB7, 0, 9, 0, 0, 0x01, 0x00, 0, 'B'});
    bool otherOpen = false;
    for (CGump* g = g_gumpList; g; g = g->next) otherOpen |= g == other;
    EXPECT_TRUE(otherOpen);
    EXPECT_NE(PopupHelpGump(), other);
    delete other;
    delete PopupHelpGump();
    EXPECT_EQ(PopupHelpGump(), nullptr);
}

}  // namespace
