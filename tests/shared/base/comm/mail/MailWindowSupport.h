// The fixture of the mail lists' and windows' tests: the chat windows'
// fixture (a screen, the chat art and fonts, a message-service socket whose
// records the tests read) with the mail art, the mail store emptied and the
// clock's zone fixed to universal time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../ChatTestSupport.h"
#include "Service.h"
#include "comm/ChatDialogBase.h"
#include "support/doubles/NamesInPlay.h"
#include "support/doubles/RecordingSound.h"

namespace tw::test {

// A Unicode window that records the buttons its parts press.
class RecordingOwner : public ChatDialogBase {
public:
    RecordingOwner() : ChatDialogBase(0, 0, nullptr, 1, 400, 300) { PutInGump(nullptr); }
    void HandleButtonPress(int id) override { presses.push_back(id); }
    std::vector<int> presses;
};

class MailWindowTest : public ChatTest {
protected:
    void SetUp() override;
    void TearDown() override;
    std::vector<std::pair<int, datafiles::Image>> Art() override;

    // A message list reply as the service sends it.
    static void Reply(const std::string& list);
    // The sample mailbox: two messages to Wanderer (the first read, its
    // body here), one without recipient from Hal, and an address book of a
    // service entry and two friends.
    static void SeedMailbox();
    // Its message list (5, 6 and 7) and its address book, as the service
    // sends them.
    static std::string SampleList();
    static std::string SampleBook();

    // The character's and the shard's names for the sender line.
    std::unique_ptr<tw::doubles::NamesInPlay> names;
    // The window's opening sound.
    tw::doubles::RecordingSound sound;
    tw::ScopedService<SoundManager> soundInstalled{&sound};
};

}  // namespace tw::test
