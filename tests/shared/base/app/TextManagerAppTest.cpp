// The text manager's typed speech through the application's throttle and
// speech and emote hues.
#include <cstring>
#include <string>
#include <vector>

#include "AppGumpFixture.h"
#include "app/App.h"
#include "comm/BarkGump.h"
#include "comm/Journal.h"
#include "config/Config.h"
#include "gumps/TextManager.h"
#include "support/WideText.h"

namespace {

// Adds nothing to AppCommTest; it only names the suite.
class TextManagerTest : public tw::test::AppCommTest {};

TEST_F(TextManagerTest, TypedSpeechIsSentWithSingleBlanksAndEmotesBetweenAsterisks) {
    CApp::speechHue = 90;
    CApp::speechFont = 3;
    CApp::emoteHue = 549;
    CApp::emoteFont = 4;
    struct {
        const char* typed;
        int mode;
        const char* sent;
        int hue, font;
    } const cases[] = {
        {"a  b   c", 0, "a b c", 90, 3}, {"  lead", 8, " lead", 90, 3}, {"x", 9, "x", 90, 3},
        {"waves", 2, "*waves*", 549, 4}, {" ", 0, " ", 90, 3},
    };
    for (const auto& c : cases) TextManager::SendSpeech(c.typed, int(strlen(c.typed)), c.mode);
    const auto written = Written();
    ASSERT_EQ(written.size(), std::size(cases));
    for (size_t i = 0; i < written.size(); ++i) {
        const auto& m = written[i];
        const std::string sent = cases[i].sent;
        // An 8-byte header (0x03, two length bytes not checked here, mode, hue word, font word),
        // then the text and a terminating zero.
        ASSERT_EQ(m.size(), 8 + sent.size() + 1) << cases[i].typed;
        EXPECT_EQ(m[0], 0x03);
        EXPECT_EQ(m[3], cases[i].mode);
        EXPECT_EQ(m[4] << 8 | m[5], cases[i].hue);
        EXPECT_EQ(m[6] << 8 | m[7], cases[i].font);
        EXPECT_EQ(std::string(m.begin() + 8, m.end() - 1), sent);
        EXPECT_EQ(m.back(), 0);
    }
    // The typed lengths are counted, not the sent ones: "a  b   c" adds 8 although "a b c" goes
    // out.
    EXPECT_EQ(CApp::spamCounter, 8 + 6 + 1 + 5 + 1) << "the typed lengths count as spam";
}

TEST_F(TextManagerTest, SpeechOverTheSpamLimitIsHeldBack) {
    // A counter already at the limit makes SendSpeech queue the line instead of writing it, and it
    // posts the spam notice to the journal.
    CApp::spamCounter = SpamLimit;
    TextManager::SendSpeech("hello", 5, 0);
    EXPECT_TRUE(Written().empty());
    ASSERT_EQ(CApp::queuedSpeech.GetCount(), 1);
    const CQueuedSay& say = CApp::queuedSpeech.GetAt(CApp::queuedSpeech.GetHead());
    EXPECT_STREQ(say.text.c_str(), "hello");
    // The queued entry keeps the passed length in a and the mode in b.
    EXPECT_EQ(say.a, 5);
    EXPECT_EQ(say.b, 0);
    ASSERT_FALSE(JournalTexts().empty());
    EXPECT_EQ(JournalTexts().back().rfind("[Spam detected, speech queued for ", 0), 0u);
}

}  // namespace
