/*
 * Tests where ShowUnicodeSpeech puts a Unicode bark for each message type: over the speaker, at
 * the open container gump holding it, as a system line, or nowhere. The tests either call
 * ShowUnicodeSpeech directly through the fixture's Show or dispatch raw bytes through
 * PacketManager. They then read the result through Barks(), which pairs each bark with a journal
 * line. The server feature flag packet and the shortening of long speaker names are checked too.
 */
#include <cstring>
#include <string>
#include <vector>

#include "ByteWriter.h"
#include "Service.h"
#include "UnicodeSpeechFixture.h"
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
#include "support/doubles/RecordingAppSpeech.h"
#include "support/doubles/WorldServices.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

namespace {

using tw::test::Narrow;
using tw::test::Wide;

class UnicodeSpeechTest : public tw::test::UnicodeSpeechFixture {};

TEST_F(UnicodeSpeechTest, EachTypeIsShownOverTheSpeakerOrNotAtAll) {
    // The speaker lies in a bag whose container gump is the fixture's holder, linked into the gump
    // list, so a type that shows text in a gump has one to stand at.
    auto* bag = new CContainerObj(0x40000077, 0x0E75, 0, TRUE);
    speaker->ToContainer(bag, Coords{20, 20, 0});
    holder.owner = bag;
    bag->containerGump = &holder;
    tw::doubles::LinkGump(&holder, nullptr);
    // texts counts which of the three earlier texts survive: 2 for most shown types, 0 for type 7,
    // 3 when nothing is shown; kind 3 writes "You see: " instead of the speaker's name.
    struct {
        int type;
        bool shown;
        int kind;
        int texts;  // of three earlier texts, those left
        bool inGump;
    } const cases[] = {
        {0, true, 2, 2, false},  {2, true, 2, 2, false},   {3, true, 2, 2, false},
        {4, true, 2, 2, false},  {8, true, 2, 2, false},   {9, true, 2, 2, false},
        {7, true, 2, 0, false},  {6, true, 3, 2, true},    {1, false, 0, 3, false},
        {5, false, 0, 3, false}, {10, false, 0, 3, false}, {200, false, 0, 3, false},
    };
    for (auto c : cases) {
        // Every case starts from no barks and exactly three earlier texts, so the counts do not
        // depend on the cases before it.
        CloseBarks();
        GiveTexts(3);
        const std::vector<Bark> barks = Show(c.type);
        ASSERT_EQ(barks.size(), c.shown ? 1u : 0u) << "type " << c.type;
        EXPECT_EQ(EarlierTexts(), c.texts) << "type " << c.type;
        if (!c.shown) continue;
        const Bark& b = barks[0];
        EXPECT_EQ(b.object, speaker) << "type " << c.type;
        // The new bark is both the head of the gump list and the head of the speaker's text chain.
        EXPECT_EQ(speaker->textGumps, static_cast<ObjectText*>(static_cast<CBarkGump*>(g_gumpList)))
            << "the newest of its texts";
        EXPECT_EQ(b.text, "Hail");
        EXPECT_EQ(b.hue, 0x35);
        EXPECT_EQ(b.font, 3);
        EXPECT_EQ(b.language, "ENU");
        // The speaker's name and the kind of text, as the journal line shows them.
        EXPECT_EQ(b.journal, c.kind == 3 ? "You see: Hail" : "Guard: Hail") << "type " << c.type;
        EXPECT_EQ(b.gump, c.inGump ? &holder : nullptr) << "type " << c.type;
    }
}

TEST_F(UnicodeSpeechTest, ServerSpeechAndTheFeatureFlagArriveThroughTheirHandlers) {
    RegisterSpeechHandlers();
    std::vector<M_BYTE> speech;
    ByteWriter w(speech);
    // The length is 48 + 6: a 3-byte header, 4 serial, 2 body, 1 type, 2 hue, 2 font, 4 language
    // ("ENU" with its terminator), 30 name bytes ("Guard" padded with 25 zeros) and three 16-bit
    // units for "Hi" and its terminator.
    w.u8(0xAE).u16be(48 + 6).u32be(kSpeaker).u16be(0x0190).u8(0).u16be(0x0035).u16be(3);
    w.raw("ENU", 4).raw(std::string("Guard").append(25, '\0'));
    w.u16be('H').u16be('i').u16be(0);
    PacketManager::Dispatch(PacketIn(speech.data(), speech.size()));
    const std::vector<Bark> barks = Barks();
    ASSERT_EQ(barks.size(), 1u);
    const Bark& b = barks[0];
    EXPECT_EQ(b.object, speaker);
    EXPECT_EQ(b.text, "Hi");
    EXPECT_EQ(b.language, "ENU");
    EXPECT_EQ(b.journal, "Guard: Hi");

    // 0x01 sets the feature flag; 0x02 without bit 0x01 clears it again.
    for (auto [bits, flag] : {std::pair{0x01, TRUE}, std::pair{0x02, FALSE}}) {
        const M_BYTE feature[] = {0xB9, 0x00, static_cast<M_BYTE>(bits)};
        PacketManager::Dispatch(PacketIn(feature, sizeof feature));
        EXPECT_EQ(GetServerFeatureFlag(), flag) << bits;
    }
}

TEST_F(UnicodeSpeechTest, ASpeakerNotInTheWorldSpeaksAsSystemText) {
    NewDynamicObj(0xFFFFFFFF, 1, 0);  // never looked up for type 6
    // Neither 0x9999 nor 0xFFFFFFFE is in the world, and type 6 with 0xFFFFFFFF gives a system
    // line even though an object has that serial.
    for (auto [type, serial] :
         {std::pair{0, 0x9999u}, {0, 0xFFFFFFFFu - 1}, {6, 0xFFFFFFFFu}, {7, 0x9999u}}) {
        CloseBarks();
        const std::vector<Bark> barks = Show(type, serial);
        ASSERT_EQ(barks.size(), 1u) << type;
        EXPECT_EQ(barks[0].object, nullptr);
        EXPECT_EQ(CBarkGump::systemHead,
                  static_cast<ObjectText*>(static_cast<CBarkGump*>(g_gumpList)))
            << "a system line";
        EXPECT_EQ(barks[0].gump, nullptr);
        EXPECT_EQ(barks[0].journal, "Hail") << "no speaker named";
        EXPECT_EQ(barks[0].text, "Hail");
    }
}

TEST_F(UnicodeSpeechTest, TheSpeakerNameIsCutToItsRecord) {
    Wide text("x");
    const std::string longName(40, 'n');
    // A 40-character name shows as 29 characters, one fewer than the 30 bytes the name field takes
    // in the 0xAE packet above.
    ShowUnicodeSpeech(kSpeaker, 0, 0, 0, 3, "ENU", longName.c_str(), text.data());
    const std::vector<Bark> barks = Barks();
    ASSERT_EQ(barks.size(), 1u);
    EXPECT_EQ(barks[0].journal, std::string(29, 'n') + ": x");
}

}  // namespace
