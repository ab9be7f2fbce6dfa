// The server's and the player's 16-bit speech with the application's ignore
// list, word list, throttle and speech hues.
#include <cstring>
#include <string>
#include <vector>

#include "ByteWriter.h"
#include "Service.h"
#include "app/App.h"
#include "app/AppServices.h"
#include "comm/AppSpeech.h"
#include "comm/BarkGump.h"
#include "comm/SpeechPackets.h"
#include "comm/UnicodeBarkGump.h"
#include "comm/UnicodeSpeech.h"
#include "config/Config.h"
#include "gumps/Gump.h"
#include "gumps/GumpManager.h"
#include "net/ClientSock.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "resources/GraphicManager.h"
#include "support/TwTest.h"
#include "support/WideText.h"
#include "support/datafiles/DataFiles.h"
#include "support/doubles/WorldServices.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

namespace {

using tw::test::Narrow;
using tw::test::Wide;

std::string Text(const std::vector<M_WORD>& units) {
    std::vector<M_WORD> z = units;
    z.push_back(0);
    return Narrow(z.data());
}

class UnicodeSpeechTest : public tw::test::TwTest {
protected:
    void SetUp() override {
        static bool registered = false;
        if (!registered) {
            registered = true;
            tw::test::AddServiceReset(ResetConfigForTests);
            tw::test::AddServiceReset(CApp::reset);
            tw::test::AddServiceReset(ResetUnicodeSpeechForTests);
            tw::test::AddServiceReset([] { GraphicManager::deathCounter = 0; });
            tw::test::AddServiceReset(PacketManager::reset);
        }
        TwTest::SetUp();
        // The barks measure their text in the Unicode fonts.
        const auto font = tw::datafiles::EncodeUnicodeFont(tw::datafiles::TextUnicodeGlyphs());
        for (const char* name : {"unifont.mul", "unifont1.mul", "unifont2.mul"})
            tw::datafiles::WriteBytes(name, font);
        speaker = NewDynamicObj(kSpeaker, 1, 0);
        g_pGameSocket = &connection;
    }
    // The resets free the bag while the holder gump still names it; a gump's
    // destructor forgets itself in its owner.  The barks close first, the
    // holder is the fixture's own.
    void TearDown() override {
        CloseBarks();
        if (holder.owner) static_cast<CContainerObj*>(holder.owner)->containerGump = nullptr;
        holder.owner = nullptr;
        g_pGameSocket = nullptr;
        CBarkGump::systemHead = nullptr;
        TwTest::TearDown();
    }

    // The Unicode speech messages (0xAD) written so far.
    struct SpeechWrite {
        int mode;
        int hue;
        int font;
        std::string language;
        std::vector<M_WORD> text;  // without the terminator
    };
    std::vector<SpeechWrite> SpeechWrites() const {
        std::vector<SpeechWrite> writes;
        const M_BYTE* b = connection.PendingOutput();
        for (size_t at = 0; at + 12 <= connection.OutputLength();) {
            const size_t length = b[at + 1] << 8 | b[at + 2];
            if (b[at] != 0xAD || length < 14 || at + length > connection.OutputLength()) break;
            SpeechWrite w{b[at + 3],
                          b[at + 4] << 8 | b[at + 5],
                          b[at + 6] << 8 | b[at + 7],
                          std::string(reinterpret_cast<const char*>(b + at + 8)),
                          {}};
            for (size_t i = at + 12; i + 1 < at + length; i += 2) {
                const M_WORD unit = static_cast<M_WORD>(b[i] << 8 | b[i + 1]);
                if (unit == 0) break;
                w.text.push_back(unit);
            }
            writes.push_back(w);
            at += length;
        }
        return writes;
    }
    // Gives the speaker n ordinary texts (and nothing else).
    void GiveTexts(int n) {
        speaker->ClearOverheadText();
        for (int i = 0; i < n; ++i) CBarkGump::Create(speaker, "earlier", 0, 3);
    }
    // What a Unicode bark showed: its owner, text and look, the open gump
    // it stands at, and the journal line it wrote (which names the speaker
    // of a text over an object, says "You see: " for one in a gump and
    // nothing for a system line).
    struct Bark {
        CObj* object;
        std::string text;
        int hue;
        int font;
        std::string language;
        CGump* gump;
        std::string journal;
    };
    // The Unicode barks on screen, newest first.
    std::vector<Bark> Barks() const {
        std::vector<Bark> barks;
        const std::vector<std::string>& journal = world.gumps.text.journal;
        size_t line = journal.size();
        for (CGump* g = g_gumpList; g; g = g->next) {
            if (strcmp(g->name, "unicode bark gump") != 0) continue;
            auto* bark = static_cast<CUnicodeBarkGump*>(g);
            barks.push_back({bark->owner, Narrow(bark->WideText()), bark->hue, bark->font,
                             bark->language, bark->ownerGump,
                             line > 0 ? journal[--line] : std::string()});
        }
        return barks;
    }
    // Closes the Unicode barks.
    static void CloseBarks() {
        for (CGump* g = g_gumpList; g;) {
            CGump* next = g->next;
            if (strcmp(g->name, "unicode bark gump") == 0) delete g;
            g = next;
        }
    }
    // Shows text from kSpeaker (or the given serial) and returns the barks.
    std::vector<Bark> Show(int type, M_DWORD serial = kSpeaker, const char* text = "Hail") {
        Wide units(text);
        ShowUnicodeSpeech(serial, 0x190, type, 0x35, 3, "ENU", "Guard", units.data());
        return Barks();
    }
    // The speaker's ordinary texts (not the Unicode barks).
    int EarlierTexts() const {
        int n = 0;
        for (ObjectText* t = speaker->textGumps; t; t = t->nextText)
            if (strcmp(t->GetText(), "earlier") == 0) ++n;
        return n;
    }

    static constexpr M_DWORD kSpeaker = 0x00001234;
    CDynamicObj* speaker = nullptr;
    // What the world objects reach above the world model.
    tw::doubles::WorldServices world;
    CClientSock connection;
    // The open container gump of the bag the speaker lies in.
    struct ContainerGump : CGump {
        BOOL IsContainerGump() override { return TRUE; }
    } holder;

private:
    // The application's ignore list, throttle and speech hues, as installed
    // at start-up.
    tw::ScopedService<AppSpeech> app_{&ApplicationSpeech()};
};

TEST_F(UnicodeSpeechTest, IgnoredSpeakersTheDeadAndMissingTextsShowNothing) {
    GiveTexts(3);
    CApp::ignoreList[0].serial = kSpeaker;
    CApp::ignoreList[1].serial = 0x9999;
    CApp::ignoreCount = 2;
    Show(0);
    Show(0, 0x9999);  // not in the world: still silent
    CApp::ignoreCount = 0;
    GraphicManager::deathCounter = 4;
    Show(0);
    GraphicManager::deathCounter = 0;
    Wide text("x");
    ShowUnicodeSpeech(kSpeaker, 0, 0, 0, 3, "ENU", nullptr, text.data());
    ShowUnicodeSpeech(kSpeaker, 0, 0, 0, 3, "ENU", "Guard", nullptr);
    EXPECT_TRUE(Barks().empty());
    EXPECT_EQ(world.gumps.text.journal, std::vector<std::string>(3, "earlier"))
        << "only the earlier texts' lines";
    EXPECT_EQ(EarlierTexts(), 3) << "the speaker's texts are left alone";
}

TEST_F(UnicodeSpeechTest, TheObscenityFilterSeesHighUnitsAsBlanksAndKeepsThem) {
    ObscenityFilter = TRUE;
    const M_WORD darn[] = {'d', 'a', 'r', 'n', 0};
    memcpy(CApp::wordList[0], darn, sizeof darn);
    CApp::wordCount = 1;
    Wide text{'o', 'h', ' ', 'D', 'a', 'r', 'n', 0x3042, 'd', 'a', 'r', 'n'};
    ShowUnicodeSpeech(kSpeaker, 0, 0, 0, 3, "ENU", "Guard", text.data());
    CApp::wordCount = 0;
    const std::vector<Bark> barks = Barks();
    ASSERT_EQ(barks.size(), 1u);
    EXPECT_EQ(barks[0].text, "oh &*#&\\u{3042}#*#&");
}

TEST_F(UnicodeSpeechTest, TypedSpeechGoesOutTrimmedOrWaitsInTheQueue) {
    SpamLimit = 30;
    CApp::speechHue = 0x22;
    CApp::speechFont = 1;
    CApp::emoteHue = 0x33;
    CApp::emoteFont = 2;
    SendUnicodeSpeech(Wide("hello   "), 7, 0);
    SendUnicodeSpeech(Wide("waves "), 7, 2);
    auto writes = SpeechWrites();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(Text(writes[0].text), "hello");
    EXPECT_EQ(writes[0].mode, 0);
    EXPECT_EQ(writes[0].hue, 0x22);
    EXPECT_EQ(writes[0].font, 1);
    EXPECT_EQ(writes[0].language, "ENU");
    EXPECT_EQ(Text(writes[1].text), "*waves*");
    EXPECT_EQ(writes[1].mode, 2);
    EXPECT_EQ(writes[1].hue, 0x33);
    EXPECT_EQ(writes[1].font, 2);
    EXPECT_EQ(CApp::spamCounter, 8 + 6);  // the lengths as typed

    // At the limit the line waits, with its value and mode, and the notice shows.
    CApp::spamCounter = 30;
    SendUnicodeSpeech(Wide("later"), 7, 9);
    writes = SpeechWrites();
    EXPECT_EQ(writes.size(), 2u);
    ASSERT_EQ(CApp::queuedSpeech.GetCount(), 1);
    const CQueuedSay& say = CApp::queuedSpeech.GetAt(CApp::queuedSpeech.GetHead());
    EXPECT_NE(say.kind, 0);
    EXPECT_EQ(Narrow(say.wideText.c_str()), "later");
    EXPECT_EQ(say.a, 7);
    EXPECT_EQ(say.b, 9);
    ASSERT_EQ(world.gumps.text.systemMessages.size(), 1u);
    EXPECT_EQ(world.gumps.text.systemMessages[0].text.rfind("[Spam detected", 0), 0u);
}

}  // namespace
