// The fixture of the Unicode speech tests: the real barks shown over world
// objects (the world model's doubles, whose text manager keeps the journal
// lines), a speaker in the world, an unconnected game connection whose
// output the tests read, and what the speech display and sender ask of the
// application: a recording double of its ignore list, throttle and speech
// hues, unless the test gives the application's own (SpeechService).
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Service.h"
#include "comm/AppSpeech.h"
#include "comm/BarkGump.h"
#include "comm/UnicodeBarkGump.h"
#include "comm/UnicodeSpeech.h"
#include "config/Config.h"
#include "gumps/Gump.h"
#include "gumps/GumpManager.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "resources/GraphicManager.h"
#include "support/TwTest.h"
#include "support/WideText.h"
#include "support/datafiles/DataFiles.h"
#include "support/doubles/RecordingAppSpeech.h"
#include "support/doubles/WorldServices.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

namespace tw::test {

class UnicodeSpeechFixture : public TwTest {
protected:
    void SetUp() override {
        app_ = std::make_unique<tw::ScopedService<AppSpeech>>(&SpeechService());
        static bool registered = false;
        if (!registered) {
            registered = true;
            AddServiceReset(ResetConfigForTests);
            AddServiceReset(ResetUnicodeSpeechForTests);
            AddServiceReset([] { GraphicManager::deathCounter = 0; });
            AddServiceReset(PacketManager::reset);
        }
        TwTest::SetUp();
        // The barks measure their text in the Unicode fonts.
        const auto font = datafiles::EncodeUnicodeFont(datafiles::TextUnicodeGlyphs());
        for (const char* name : {"unifont.mul", "unifont1.mul", "unifont2.mul"})
            datafiles::WriteBytes(name, font);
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
        app_.reset();
    }
    // The application's ignore list, throttle and speech hues, which the
    // speech display and sender ask.
    virtual AppSpeech& SpeechService() { return speech; }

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
        const std::vector<std::string>& journal = world.text.journal;
        size_t line = journal.size();
        for (CGump* g = g_gumpList; g; g = g->next) {
            if (strcmp(g->name, "unicode bark gump") != 0) continue;
            auto* bark = static_cast<CUnicodeBarkGump*>(g);
            barks.push_back({bark->owner, Narrow(bark->WideText()), bark->hue, bark->font,
                             bark->language, bark->ownerGump.get(),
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

    // What the speech display and sender ask of the application.
    tw::doubles::RecordingAppSpeech speech;

private:
    std::unique_ptr<tw::ScopedService<AppSpeech>> app_;
};

}  // namespace tw::test
