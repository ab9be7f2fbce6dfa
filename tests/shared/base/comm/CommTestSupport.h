// The fixture of the speech and text tests that run the real text manager
// and barks: the gump framework's screen and doubles (GumpTestSupport.h)
// over the real services of the libraries up to communication
// (CommGumpTest), a small installation with bitmap fonts 0-9 and the Unicode
// fonts, a recording double of the application's speech throttle and hues
// (the application's tests give the real ones, AppCommTest in
// app/AppGumpFixture.h), and an unconnected game connection whose output the
// tests read.
#pragma once

#include <string>
#include <vector>

#include "Service.h"
#include "comm/AppSpeech.h"
#include "comm/CommServices.h"
#include "dialogs/DialogServices.h"
#include "net/ClientSock.h"
#include "shared/base/login/LoginGumpFixture.h"
#include "support/doubles/RecordingAppSpeech.h"

namespace tw::test {

// The gump fixture as communication's program runs it: the real services of
// the libraries up to communication.
class CommGumpTest : public LoginGumpTest {
protected:
    void InstallServices() override {
        LoginGumpTest::InstallServices();
        InstallDialogs();
        InstallComm();
    }
};

class CommTest : public CommGumpTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The application's speech throttle and hues that the speech display
    // and sender ask.
    virtual AppSpeech& SpeechService() { return speech; }
    // The gump art of the installation.
    virtual std::vector<std::pair<int, datafiles::Image>> Art();

    // The journal, oldest first, wide lines narrowed ('?' above 127).
    static std::vector<std::string> JournalTexts();
    // The messages written to the connection since the last Forget, split
    // by their lengths (the packet table's, or bytes 1-2 of variable ones).
    std::vector<std::vector<M_BYTE>> Written() const;
    void Forget() { seen_ += Written().size(); }

    CClientSock connection;
    // What the speech display and sender ask of the application.
    tw::doubles::RecordingAppSpeech speech;

private:
    size_t seen_ = 0;
    std::unique_ptr<tw::ScopedService<AppSpeech>> app_;
};

}  // namespace tw::test
