// The server's 8-bit speech (0x1C) from a speaker on the application's
// ignore list.
#include <string>
#include <vector>

#include "AppGumpFixture.h"
#include "ByteWriter.h"
#include "app/App.h"
#include "comm/BarkGump.h"
#include "comm/Journal.h"
#include "comm/SpeechPackets.h"
#include "net/PacketManager.h"
#include "resources/GraphicManager.h"
#include "shared/base/comm/SpeechMessageFixture.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

namespace {

// Every module's services, with the application's ignore list.
using SpeechMessageTest = tw::test::SpeechMessageFixture<tw::test::AppCommTest>;

TEST_F(SpeechMessageTest, IgnoredSpeakersAndTheDeadSeeNothing) {
    CApp::ignoreList[0].serial = kMessageSpeaker;
    CApp::ignoreCount = 1;
    Dispatch(Speech(kMessageSpeaker, 0, "Guard", "Hail"));
    CApp::ignoreCount = 0;
    GraphicManager::deathCounter = 3;
    Dispatch(Speech(kMessageSpeaker, 0, "Guard", "Hail"));
    EXPECT_TRUE(JournalTexts().empty());
    EXPECT_EQ(Barks(), 0);
}

}  // namespace
