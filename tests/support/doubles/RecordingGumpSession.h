// A recording double of the application's session as the gump framework asks
// it (gumps/GumpsToApp.h), for a program that runs the framework without the
// application: it answers as the application does before the world is
// entered, at peace, unless a test says otherwise, and records the calls
// that act ("UpdateInputPrompt", "LogoutFromWorld") and the gumps it was
// told to forget.  It installs itself while it lives; the gumps to make and
// the target cursor go on to what was installed before it.
#pragma once

#include <string>
#include <vector>

#include "Service.h"
#include "support/doubles/PassOnGumpsToApp.h"

namespace tw::doubles {

class RecordingGumpSession final : public PassOnGumpsToApp {
public:
    RecordingGumpSession() { PassOnTo(installed_.previous()); }

    BOOL inWorld = FALSE;
    BOOL atWar = FALSE;
    std::vector<std::string> calls;
    std::vector<CGump*> forgotten;

    BOOL IsInWorld() override { return inWorld; }
    BOOL PlayerAtWar() override { return atWar; }
    void UpdateInputPrompt() override { calls.push_back("UpdateInputPrompt"); }
    void LogoutFromWorld() override { calls.push_back("LogoutFromWorld"); }
    void ForgetGump(CGump* gump) override { forgotten.push_back(gump); }

private:
    tw::ScopedService<GumpsToApp> installed_{this};
};

}  // namespace tw::doubles
