// The server's 8-bit speech (0x1C) and numbered texts (0xC1) through their
// handlers, shown by the real text manager and barks.
#include <string>
#include <vector>

#include "ByteWriter.h"
#include "CommTestSupport.h"
#include "SpeechMessageFixture.h"
#include "comm/BarkGump.h"
#include "comm/Journal.h"
#include "comm/SpeechPackets.h"
#include "gumps/TextManager.h"
#include "net/PacketManager.h"
#include "resources/GraphicManager.h"
#include "support/ServerMessage.h"
#include "support/datafiles/DataFile.h"
#include "support/datafiles/IffFormat.h"
#include "world/Mobile.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

namespace {

std::vector<M_BYTE> ServerText(M_DWORD serial, M_DWORD number) {
    std::vector<M_BYTE> m;
    ByteWriter w(m);
    w.u8(0xC1).u16be(48).u32be(serial).u16be(0x190).u8(0).u16be(0x35).u16be(3).u32be(number);
    w.raw(std::string("Guard").append(25, '\0'));
    return m;
}

// 0xAE of type 0 in ASCII units.
std::vector<M_BYTE> UnicodeSpeech(M_DWORD serial, const std::string& name,
                                  const std::string& text) {
    tw::test::Msg m(0xAE);
    m.u32(serial).u16(0x190).u8(0).u16(0x35).u16(3).text("ENU", 4).text(name, 30);
    for (char c : text) m.u16(static_cast<unsigned char>(c));
    return m.u16(0);
}

// Communication's services, with a recording double of the application's
// speech throttle and hues.
using SpeechMessageTest = tw::test::SpeechMessageFixture<tw::test::CommTest>;

TEST_F(SpeechMessageTest, EachTypeGoesOverTheSpeakerOrToTheSystemLine) {
    struct {
        M_DWORD serial;
        int type;
        const char* journal;  // null: nothing shown
        bool overSpeaker;
    } const cases[] = {
        {kMessageSpeaker, 0, "Guard: Hail", true},
        {kMessageSpeaker, 9, "Guard: Hail", true},
        {kMessageSpeaker, 6, "You see: Hail", true},
        {kMessageSpeaker, 10, "Guard: Hail", true},
        {0xFFFFFFFF, 1, "[System]: Hail", false},
        {kMessageSpeaker, 1, "Guard: Hail", false},
        {0x9999, 0, "Hail", false},  // no such object: a system line
        {kMessageSpeaker, 5, nullptr, false},
        {kMessageSpeaker, 11, nullptr, false},
    };
    for (const auto& c : cases) {
        Journal::reset();
        while (CGump* head = g_gumpList) delete head;
        Dispatch(Speech(c.serial, c.type, "Guard", "Hail"));
        const auto journal = JournalTexts();
        if (!c.journal) {
            EXPECT_TRUE(journal.empty()) << c.type;
            EXPECT_EQ(Barks(), 0) << c.type;
            continue;
        }
        ASSERT_EQ(journal.size(), 1u) << c.type;
        EXPECT_EQ(journal[0], c.journal) << c.type;
        ASSERT_EQ(Barks(), 1) << c.type;
        EXPECT_EQ(g_gumpList->owner, c.overSpeaker ? speaker : nullptr) << c.type;
    }
}

TEST_F(SpeechMessageTest, HostileSpeechIsBoundedOrDropped) {
    struct {
        const char* what;
        std::vector<M_BYTE> message;
        const char* journal;  // null: dropped
    } const cases[] = {
        {"text without terminator", Speech(0xFFFFFFFF, 1, "x", "abc", false), "[System]: abc"},
        {"name filling its field", Speech(kMessageSpeaker, 1, std::string(30, 'N'), "hi"),
         "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNN: hi"},
        {"no text at all", Speech(0xFFFFFFFF, 1, "x", "", false), "[System]: "},
        {"cut inside the name",
         {0x1C, 0x00, 0x14, 0, 0,   0x12, 0x34, 1,   0x90, 1,
          0,    0x35, 0,    3, 'G', 'u',  'a',  'r', 'd',  0},
         nullptr},
        {"0xC1 cut before its number",
         {0xC1, 0x00, 0x10, 0, 0, 0x12, 0x34, 1, 0x90, 0, 0, 0x35, 0, 3, 0, 0},
         nullptr},
    };
    for (const auto& c : cases) {
        Journal::reset();
        Dispatch(c.message);
        const auto journal = JournalTexts();
        if (c.journal) {
            ASSERT_EQ(journal.size(), 1u) << c.what;
            EXPECT_EQ(journal[0], c.journal) << c.what;
        } else {
            EXPECT_TRUE(journal.empty()) << c.what;
        }
    }
    EXPECT_NE(ReportLog().find("cut short"), std::string::npos);
}

TEST_F(SpeechMessageTest, ServerTextNumbersWithoutTheirLineSayWhy) {
    // No language files are installed: every number in range finds no line.
    struct {
        M_DWORD number;
        const char* text;
    } const cases[] = {
        {9999, "Error (TID): Line number less than zero."},
        {0, "Error (TID): Line number less than zero."},
        {10001, "Error (TID): Null string."},
        {20001, "Error (TID): Null string."},
        {0xFFFFFFFF, "Error (TID): Null string."},  // no wrap to a negative line
    };
    for (const auto& c : cases) {
        Journal::reset();
        Dispatch(ServerText(0xFFFFFFFF, c.number));
        const auto journal = JournalTexts();
        ASSERT_EQ(journal.size(), 1u) << c.number;
        EXPECT_EQ(journal[0], c.text) << c.number;
    }
}

// A dead player, ghost or not, sees no 8-bit speech and no line of it in the
// journal: not its speakers', not the system's.  The Unicode speech and the
// numbered texts wait only for the fade, and the client's own system lines
// not even for that.
TEST_F(SpeechMessageTest, TheDeadSeeNoEightBitSpeechAndTheOtherTextsOnceTheFadeEnds) {
    pPlayerObject = new CPlayer(5);
    pPlayerObject->dead = TRUE;
    struct {
        const char* what;
        std::vector<M_BYTE> message;
        const char* shownAfterTheFade;  // null: never shown
    } const cases[] = {
        {"speech over its speaker", Speech(kMessageSpeaker, 0, "Guard", "Hail"), nullptr},
        {"speech replacing the speaker's", Speech(kMessageSpeaker, 7, "Guard", "Hail"), nullptr},
        {"a system line", Speech(0xFFFFFFFF, 1, "x", "Hail"), nullptr},
        {"speech of a speaker not in the world", Speech(0x9999, 0, "Guard", "Hail"), nullptr},
        {"Unicode speech", UnicodeSpeech(kMessageSpeaker, "Guard", "Hail"), "Guard: Hail"},
        {"a numbered text", ServerText(0xFFFFFFFF, 10001), "Error (TID): Null string."},
    };
    for (const int fade : {4, 0}) {
        GraphicManager::deathCounter = fade;
        for (const auto& c : cases) {
            Journal::reset();
            while (CGump* head = g_gumpList) delete head;
            Dispatch(c.message);
            const auto journal = JournalTexts();
            if (fade || !c.shownAfterTheFade) {
                EXPECT_TRUE(journal.empty()) << c.what << ", fade " << fade;
                EXPECT_EQ(Barks(), 0) << c.what << ", fade " << fade;
            } else {
                EXPECT_EQ(journal, std::vector<std::string>{c.shownAfterTheFade}) << c.what;
            }
        }
    }
    Journal::reset();
    TextManager::AddSystemMessage(0, 3, "You are dead.");
    EXPECT_EQ(JournalTexts(), std::vector<std::string>{"You are dead."});

    // Alive again, the speech shows.
    Journal::reset();
    pPlayerObject->dead = FALSE;
    Dispatch(Speech(kMessageSpeaker, 0, "Guard", "Hail"));
    EXPECT_EQ(JournalTexts(), std::vector<std::string>{"Guard: Hail"});
}

// The text section read while a message is handled says why it is refused,
// in the report and on standard error, after the reader's warning about
// the same file: the dispatch counts a server's repeats, not the reader's
// diagnoses, which all pass through one format.
TEST_F(SpeechMessageTest, ATextSectionRefusedWhileAMessageIsHandledSaysWhy) {
    tw::datafiles::IffWriter w;
    w.form("DATA").form("LANG");
    w.chunk("INFO").str("enu").i32le(1).u32le(0).str("srvloc01").u32le(0).i32le(1).end();
    w.chunk("XTRA").u8(1).end();
    w.chunk("TEXT").str("a").u8('b').end();
    w.end().end();
    ASSERT_TRUE(tw::datafiles::WriteBytes("srvloc01.enu", w.bytes()));
    tw::test::StderrCapture errors;
    Dispatch(ServerText(0xFFFFFFFF, 10001));
    EXPECT_EQ(JournalTexts(), std::vector<std::string>{"Error (TID): Null string."});
    const std::string log = ReportLog();
    EXPECT_NE(log.find("File:srvloc01.enu, Path:/DATA/LANG: Ignoring Unexpected FORM or CHUNK."),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("File:srvloc01.enu, Path:/DATA/LANG/TEXT: TOO MUCH DATA! Check string "
                       "count."),
              std::string::npos)
        << log;
    EXPECT_NE(errors.text().find("TOO MUCH DATA! Check string count."), std::string::npos);
}

}  // namespace
