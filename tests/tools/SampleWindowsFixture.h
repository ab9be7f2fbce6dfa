// The fixture of the tests that open every window of the sample as the
// sample opens it (SampleWindowsTest.cpp, SampleLooksTest.cpp): a fresh
// sample installation with the client's services started on it, the gump
// art the windows ask for noted, the shard's answers fed through the
// client's handlers, and the pictures of what the windows draw.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Clock.h"
#include "ConfigurationManager.h"
#include "FileManager.h"
#include "FrameBuf.h"
#include "Service.h"
#include "SoundManager.h"
#include "app/App.h"
#include "app/ClientServices.h"
#include "app/CreditsRoll.h"
#include "app/Macros.h"
#include "app/SmallMessages.h"
#include "comm/BBGump.h"
#include "comm/Journal.h"
#include "comm/MailGumps.h"
#include "comm/MailLists.h"
#include "comm/MessageStore.h"
#include "comm/TipsGump.h"
#include "config/Config.h"
#include "dialogs/FightingGump.h"
#include "dialogs/OptionsGump.h"
#include "dialogs/PickerGumps.h"
#include "dialogs/SkillGump.h"
#include "dialogs/SpellIconGump.h"
#include "dialogs/TargetManager.h"
#include "gumps/ButtonGump.h"
#include "gumps/Gump.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/MouseManager.h"
#include "gumps/WorldGumps.h"
#include "login/CharCreation.h"
#include "login/FrontEnd.h"
#include "login/SkillList.h"
#include "net/ClientSock.h"
#include "net/GMSSock.h"
#include "net/PacketManager.h"
#include "resources/AnimData.h"
#include "resources/DHDCache.h"
#include "resources/FontManager.h"
#include "resources/GraphicManager.h"
#include "resources/GumpArt.h"
#include "resources/HueManager.h"
#include "resources/UnicodeFont.h"
#include "strings/LanguageManager.h"
#include "support/ClientRun.h"
#include "support/GoldenImage.h"
#include "support/LoopbackServer.h"
#include "support/TwTest.h"
#include "support/WideText.h"
#include "support/datafiles/SampleWorld.h"
#include "support/doubles/NamesInPlay.h"
#include "support/doubles/PresentingPlatform.h"
#include "support/doubles/RecordingSound.h"
#include "view/CircleTrans.h"
#include "view/DrawManager.h"
#include "view/Light.h"
#include "view/MapManager.h"
#include "view/ViewServices.h"
#include "world/Mobile.h"
#include "world/MoveManager.h"
#include "world/ObjectManager.h"

#include "SampleChat.h"
#include "SampleDialogs.h"
#include "SampleItems.h"
#include "SampleMail.h"
#include "SampleMap.h"
#include "SampleShard.h"
#include "SampleSkills.h"
#include "SampleTrade.h"
#include "SampleWritten.h"

namespace sample_windows {

using sampleshard::Bytes;

// The platform's key names, for the function keys the macros below are
// bound to (the X keysyms of F1 to F12 follow each other).
class KeyNamingPlatform : public tw::doubles::PresentingPlatform {
public:
    M_DWORD KeySymFromName(const char* name) override {
        const int f = name[0] == 'F' ? std::atoi(name + 1) : 0;
        return f >= 1 && f <= 12 ? 0xFFBE + static_cast<M_DWORD>(f - 1) : 0;
    }
    const char* KeySymName(M_DWORD keysym) override {
        static char name[8];
        if (keysym < 0xFFBE || keysym > 0xFFC9) return nullptr;
        snprintf(name, sizeof name, "F%u", static_cast<unsigned>(keysym - 0xFFBE + 1));
        return name;
    }
};

// The gump art asked for, found and not found, by id.
inline std::set<int> g_foundArt;
inline std::set<int> g_missingArt;

inline void NoteGumpArt(int id, bool found) {
    (found ? g_foundArt : g_missingArt).insert(id);
}

// A nine-piece frame (art to art + 8) may have ornaments, art + 11 to art +
// 18, which it draws where both of a pair exist: a frame without them is
// whole.
inline bool OptionalOrnament(int id) {
    for (int base = id - 18; base <= id - 11; ++base) {
        bool frame = true;
        for (int piece = base; piece <= base + 8 && frame; ++piece)
            frame = g_foundArt.count(piece) != 0;
        if (frame) return true;
    }
    return false;
}

class SampleWindows : public tw::test::TwTest {
protected:
    void SetUp() override {
        TwTest::SetUp();
        // Every service the windows start, reset after each case: the
        // resources below the world, the world, the windows, the
        // application (later registrations reset first).
        static const bool registered = [] {
            using tw::test::AddServiceReset;
            for (void (*reset)() : {ResetConfigForTests,
                                    CDHDCache::reset,
                                    HueManager::reset,
                                    FontManager::reset,
                                    GraphicManager::reset,
                                    LanguageManager::reset,
                                    ResetUnicodeFontsForTests,
                                    animCrap::reset,
                                    CObjectManager::reset,
                                    MoveManager::reset,
                                    DrawManager::reset,
                                    MapManager::reset,
                                    thelightthingie::reset,
                                    CCircleTrans::ClearSeeThroughList,
                                    CGumpManager::reset,
                                    MouseManager::reset,
                                    ResetGumpFramework,
                                    TargetManager::reset,
                                    Journal::reset,
                                    CApp::reset,
                                    PacketManager::reset,
                                    CMessageStore::reset,
                                    CCreditsRoll::reset,
                                    FreeMacros})
                AddServiceReset(reset);
            AddServiceReset([] {
                g_skillList = SkillTextList{};
                ForgetSkillListRequest();
                g_backBuffer = nullptr;
                g_displayWidth = 640;
                g_displayHeight = 480;
                g_ringStart = g_viewX = g_viewY = 0;
                SetGumpArtObserverForTests(nullptr);
                g_foundArt.clear();
                g_missingArt.clear();
            });
            return true;
        }();
        (void)registered;
        ASSERT_TRUE(tw::test::CopySampleInstallation(MKINSTALL_PATH, "sample", "mkinstall.out"))
            << tw::test::ReadFile("mkinstall.out");
        ASSERT_EQ(chdir("sample"), 0);

        InstallClientServices();
        ConfigurationManager::startup();
        ConfigurationManager::loadFromFile("tw.cfg");
        FileManager::startup();
        GraphicManager::startup();
        DrawManager::ClearTable();
        DrawManager::startup();
        MapManager::startup();
        HueManager::startup();
        FontManager::startup();
        CObjectManager::startup();
        CGumpManager::startup();
        PacketManager::startup();
        CApp::startup();
        CDHDCache::startup();
        LoadAnimData();
        thelightthingie::startup();
        CDHDCache::Init();
        LanguageManager::startup();
        LoadUnicodeFont();
        CApp::LoadPlayerFile();

        backBuffer_.assign(640 * 480, 0);
        g_backBuffer = backBuffer_.data();
        g_displayWidth = 640;
        g_displayHeight = 480;
        GraphicManager::setGameplayWindowPixelWidthAndHeight(640, 480);

        g_pGameSocket = new CClientSock;
        ASSERT_TRUE(g_pGameSocket->Connect(tw::test::LoopbackServer::kAddress, server_.port()));
        ASSERT_TRUE(server_.WaitForConnections(1));
        MouseManager::SetPos(600, 470);
        SetGumpArtObserverForTests(NoteGumpArt);
    }

    void TearDown() override {
        SetGumpArtObserverForTests(nullptr);
        while (g_gumpList) delete g_gumpList;
        delete g_pGameSocket;
        g_pGameSocket = nullptr;
        TwTest::TearDown();
    }

    // Server messages through the client's handlers, as the socket hands
    // them on.
    static void Feed(const std::vector<Bytes>& messages) {
        for (const Bytes& m : messages) PacketManager::Dispatch(PacketIn(m.data(), m.size()));
    }

    // Draws every open window, as a frame does.
    static void DrawAll() { CGumpManager::DrawAllGumps(RECT{0, 0, 640, 480}, 0); }

    // The screen as every open window draws itself over black, cut to the
    // rectangle.
    static tw::test::Image16 Picture(const RECT& rect) {
        std::fill(g_backBuffer, g_backBuffer + 640 * 480, 0);
        DrawAll();
        tw::test::Image16 image;
        image.width = rect.right - rect.left;
        image.height = rect.bottom - rect.top;
        image.depth = Display565 ? 16 : 15;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                image.pixels.push_back(g_backBuffer[static_cast<size_t>(y) * 640 + x]);
        return image;
    }
    static tw::test::Image16 Picture(CGump* gump) {
        return Picture(RECT{gump->x, gump->y, gump->x + gump->width, gump->y + gump->height});
    }
    // The rectangle with only the given windows drawn.
    static tw::test::Image16 PictureOf(const std::vector<CGump*>& shown, const RECT& rect) {
        std::vector<CGump*> hidden;
        for (CGump* g = g_gumpList; g; g = g->next)
            if (g->visible && std::find(shown.begin(), shown.end(), g) == shown.end()) {
                g->visible = FALSE;
                hidden.push_back(g);
            }
        tw::test::Image16 image = Picture(rect);
        for (CGump* g : hidden) g->visible = TRUE;
        return image;
    }
    static tw::test::Image16 PictureAlone(CGump* gump) {
        return PictureOf({gump},
                         RECT{gump->x, gump->y, gump->x + gump->width, gump->y + gump->height});
    }

    // Every open window drawn, and the art of the states that the windows
    // show only later (a button pressed, flashing or under the pointer, a
    // field under the pointer, selected or empty) asked for too.
    static void NoteOpenWindows() {
        DrawAll();
        for (CGump* g = g_gumpList; g; g = g->next) AskForEveryState(g);
    }

    // No art asked for is missing, and the client opened every file it
    // looked for.
    void ExpectNothingMissing() {
        NoteOpenWindows();
        EXPECT_GT(g_foundArt.size(), 20u) << "the windows drew their art";
        std::ostringstream ids;
        for (int id : g_missingArt)
            if (!OptionalOrnament(id)) ids << " " << id;
        EXPECT_EQ(ids.str(), "") << "gump art missing from the sample";
        ExpectNoPlaceholderTips();
        // The saved desktop is the client's own, written as the player
        // leaves the world: a first visit finds none.
        std::istringstream log(tw::test::ReadFile("TWReport0.log"));
        for (std::string line; std::getline(log, line);) {
            if (line.find("'desktop.tw") != std::string::npos) continue;
            for (const char* missing : {"failed to open", "cannot open", "cannot load"})
                EXPECT_EQ(line.find(missing), std::string::npos) << line;
        }
    }

    // The tool tips the open windows would show are the sample's texts, not
    // the placeholders of a section filled for its own sake ("tooltips text
    // 6").
    static void ExpectNoPlaceholderTips() {
        std::set<std::string> placeholders;
        for (CGump* g = g_gumpList; g; g = g->next) NotePlaceholderTips(g, &placeholders);
        std::ostringstream tips;
        for (const std::string& tip : placeholders) tips << " '" << tip << "'";
        EXPECT_EQ(tips.str(), "") << "placeholder tool tips";
    }

    tw::test::LoopbackServer server_;

private:
    static void NotePlaceholderTips(CGump* gump, std::set<std::string>* placeholders) {
        if (const M_WORD* text = CGumpManager::GetTooltipText(gump->GetTooltipId(0, 0))) {
            std::string narrow;
            for (; *text; ++text) narrow += static_cast<char>(*text < 128 ? *text : '?');
            const size_t at = narrow.rfind(" text ");
            if (at != std::string::npos &&
                narrow.find_first_not_of("0123456789", at + 6) == std::string::npos)
                placeholders->insert(narrow);
        }
        for (CGump* child = gump->firstChild; child; child = child->next)
            NotePlaceholderTips(child, placeholders);
    }

    static void AskForEveryState(CGump* gump) {
        std::vector<int> ids;
        if (gump->IsButtonGump()) {
            const auto* button = static_cast<CButtonGump*>(gump);
            ids = {gump->artId, button->pressedArt, button->hoverArt, button->flashArt};
        } else if (gump->IsInputControlGump()) {
            const auto* field = static_cast<CInputControlGump*>(gump);
            ids = {field->art, field->alternativeArt, field->hoverArt, field->selectedArt,
                   field->emptyArt};
        }
        for (int id : ids) {
            int w = 0, h = 0;
            if (id > 0) GetGumpArtSize(id, &w, &h);
        }
        for (CGump* child = gump->firstChild; child; child = child->next) AskForEveryState(child);
    }

    std::vector<M_WORD> backBuffer_;
    tw::doubles::RecordingSound sound_;
    tw::ScopedService<SoundManager> installedSound_{&sound_};
    KeyNamingPlatform hooks_;
    tw::ScopedService<PlatformHooks> installedHooks_{&hooks_};
};

// The message service's state once it has answered the sign-in.
inline constexpr int kSignedIn = 2;

inline Bytes Serial4(M_BYTE id, M_DWORD serial) {
    return Bytes{id, M_BYTE(serial >> 24), M_BYTE(serial >> 16), M_BYTE(serial >> 8),
                 M_BYTE(serial)};
}

inline Bytes StatusRequest(M_BYTE type, M_DWORD serial) {
    Bytes m = Serial4(0x34, 0xEDEDEDED);
    m.push_back(type);
    const Bytes s = Serial4(0, serial);
    m.insert(m.end(), s.begin() + 1, s.end());
    return m;
}

// How many top-level windows of a kind are open.
inline int OpenCount(const std::string& name) {
    int count = 0;
    for (CGump* g = g_gumpList; g; g = g->next) count += name == g->name;
    return count;
}

// The first top-level window of a kind, or null.
inline CGump* FindOpen(const std::string& name) {
    for (CGump* g = g_gumpList; g; g = g->next)
        if (name == g->name) return g;
    return nullptr;
}

// A request of the bulletin board's (0x71) about one of its messages.
inline Bytes BoardRequest(int subcommand, M_DWORD message) {
    Bytes m = {0x71, 0, 12, M_BYTE(subcommand)};
    for (M_DWORD serial : {sampleshard::kBoardSerial, message}) {
        const Bytes s = Serial4(0, serial);
        m.insert(m.end(), s.begin() + 1, s.end());
    }
    return m;
}

// The sample's message service as the client meets it: signed in, the
// mailbox and the address book filled and the first body read, the mail
// window open at its default place.  When it ends, every window closes
// and the client forgets the service.
class SampleMailbox {
public:
    ~SampleMailbox() {
        while (g_gumpList) delete g_gumpList;
        g_pGMSSock = nullptr;
        CMessageStore::reset();
        g_messageServiceState = 0;
    }

    // The mail window; null (and a failure) when the service was not
    // reached.
    MailGump* Open() {
        const std::vector<std::string> signIn = service.Answer(getpid(), "/s ");
        EXPECT_EQ(signIn.size(), 2u);
        if (signIn.size() != 2) return nullptr;
        CMessageStore::AddAddressLines(tw::test::Wide(signIn[0].substr(4)).data());
        CMessageStore::ParseReply(tw::test::Wide(signIn[1].substr(4)).data());
        CMessageStore::ReceiveBody(
            tw::test::Wide(service.Answer(getpid(), "/r 1")[0].substr(4)).data());
        const bool connected = socket_.Connect(tw::test::LoopbackServer::kAddress, service.port());
        EXPECT_TRUE(connected);
        if (!connected) return nullptr;
        g_pGMSSock = &socket_;
        g_messageServiceState = kSignedIn;
        CGumpManager::OpenMailGump();
        g_messageServiceState = kSignedIn;
        auto* mail = static_cast<MailGump*>(CGumpManager::pMailGump);
        EXPECT_NE(mail, nullptr);
        if (mail) mail->List()->Redraw();
        return mail;
    }

    // A game master takes up the help request of the paperdoll's button,
    // the question's OK opens the chat, and he greets: the help chat, or
    // null (and a failure).
    CGump* OpenHelpChat() {
        // The service's offer, taken here rather than from its queue: its
        // own thread sends what is queued to the connection at once.
        PacketManager::HandleMessageServiceRecord(
            tw::test::Wide(sampleshard::SampleMail::HelpOffer(1)).data());
        auto* offer = static_cast<MailPromptGump*>(FindOpen("mail prompt"));
        EXPECT_NE(offer, nullptr);
        if (!offer) return nullptr;
        offer->HandleButtonPress(3);
        CGump* chat = CGumpManager::pGMChatGump;
        EXPECT_NE(chat, nullptr);
        for (const std::string& line : service.Answer(getpid(), "/i 1 Guard Oswin"))
            PacketManager::HandleMessageServiceRecord(tw::test::Wide(line).data());
        return chat;
    }

    sampleshard::SampleMail service;

private:
    CGMSSock socket_;
};

}  // namespace sample_windows
