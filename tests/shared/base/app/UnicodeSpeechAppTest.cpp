// The server's and the player's 16-bit speech with the application's ignore
// list, word list, throttle and speech hues.
#include <cstring>
#include <string>
#include <vector>

#include "AppTestSupport.h"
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
#include "shared/base/comm/UnicodeSpeechFixture.h"
#include "support/TwTest.h"
#include "support/WideText.h"
#include "support/datafiles/DataFiles.h"
#include "support/doubles/WorldServices.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

namespace {

using tw::test::Narrow;
using tw::test::Wide;

// Copies the units and appends a zero so that Narrow can read them as a terminated string; the
// captured vectors hold no terminator of their own.
std::string Text(const std::vector<M_WORD>& units) {
    std::vector<M_WORD> z = units;
    z.push_back(0);
    return Narrow(z.data());
}

// The application's ignore list, throttle and speech hues, as installed at
// start-up.
class UnicodeSpeechTest : public tw::test::UnicodeSpeechFixture {
protected:
    // The tests below write CApp's static ignore list, word list, spam counter, queue and hues, so
    // the fixture calls the reset before each test runs.
    UnicodeSpeechTest() { tw::test::ResetApplicationAfterEachTest(); }
    AppSpeech& SpeechService() override { return ApplicationSpeech(); }
};

TEST_F(UnicodeSpeechTest, IgnoredSpeakersTheDeadAndMissingTextsShowNothing) {
    GiveTexts(3);
    CApp::ignoreList[0].serial = kSpeaker;
    CApp::ignoreList[1].serial = 0x9999;
    CApp::ignoreCount = 2;
    // kSpeaker's ignore entry silences this call.
    Show(0);
    Show(0, 0x9999);  // not in the world: still silent
    CApp::ignoreCount = 0;
    // With the ignore list emptied, a nonzero death counter alone still silences the speech.
    GraphicManager::deathCounter = 4;
    Show(0);
    GraphicManager::deathCounter = 0;
    Wide text("x");
    // A null name here, and a null text on the next line, each produce no bark.
    ShowUnicodeSpeech(kSpeaker, 0, 0, 0, 3, "ENU", nullptr, text.data());
    ShowUnicodeSpeech(kSpeaker, 0, 0, 0, 3, "ENU", "Guard", nullptr);
    EXPECT_TRUE(Barks().empty());
    EXPECT_EQ(world.text.journal, std::vector<std::string>(3, "earlier"))
        << "only the earlier texts' lines";
    EXPECT_EQ(EarlierTexts(), 3) << "the speaker's texts are left alone";
}

TEST_F(UnicodeSpeechTest, TheObscenityFilterSeesHighUnitsAsBlanksAndKeepsThem) {
    ObscenityFilter = TRUE;
    const M_WORD darn[] = {'d', 'a', 'r', 'n', 0};
    memcpy(CApp::wordList[0], darn, sizeof darn);
    CApp::wordCount = 1;
    // The match ignores case, so "Darn" is masked; the high unit 0x3042 counts as a blank between
    // words, so the second "darn" is masked too, while 0x3042 itself stays in the bark.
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
    // Trailing blanks are trimmed; mode 2 is an emote, sent wrapped in stars with the emote hue
    // and font.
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
    // 10 is 5 letters for "hello" plus 5 for "waves".
    EXPECT_EQ(CApp::spamCounter, 5 + 5) << "what is sent counts, without the blanks or stars";

    // At the limit the line waits, with its value and mode, and the notice shows.
    CApp::spamCounter = 30;
    // The counter already equals SpamLimit (30), so this line is queued with its 7 and 9 instead
    // of sent, and the write count stays at 2.
    SendUnicodeSpeech(Wide("later"), 7, 9);
    writes = SpeechWrites();
    EXPECT_EQ(writes.size(), 2u);
    ASSERT_EQ(CApp::queuedSpeech.GetCount(), 1);
    const CQueuedSay& say = CApp::queuedSpeech.GetAt(CApp::queuedSpeech.GetHead());
    EXPECT_NE(say.kind, 0);
    EXPECT_EQ(Narrow(say.wideText.c_str()), "later");
    EXPECT_EQ(say.a, 7);
    EXPECT_EQ(say.b, 9);
    ASSERT_EQ(world.text.systemMessages.size(), 1u);
    EXPECT_EQ(world.text.systemMessages[0].text.rfind("[Spam detected", 0), 0u);

    // The wait the notice tells counts the held-back lines as they will be
    // sent: trailing blanks are no wait.
    SendUnicodeSpeech(Wide("x" + std::string(60, ' ')), 7, 0);
    // Each held-back line adds a notice, three in all; the first line's 60 trailing blanks add
    // nothing, so the wait shown is 0 seconds.
    SendUnicodeSpeech(Wide("y"), 7, 0);
    ASSERT_EQ(world.text.systemMessages.size(), 3u);
    EXPECT_EQ(world.text.systemMessages[2].text, "[Spam detected, speech queued for 0 seconds]");
}

}  // namespace
