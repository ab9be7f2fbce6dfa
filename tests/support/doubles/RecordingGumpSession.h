// A recording double of the application's session as the gump framework asks
// it (GumpSession, gumps/GumpHooks.h), for a program that runs the framework
// without the application: it answers as the application does before the
// world is entered, at peace, unless a test says otherwise, and records the
// calls that act ("UpdateInputPrompt", "LogoutFromWorld") and the gumps it
// was told to forget.  It installs itself while it lives.
#pragma once

#include <string>
#include <vector>

#include "Service.h"
#include "gumps/GumpHooks.h"

namespace tw::doubles {

class RecordingGumpSession final : public GumpSession {
public:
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
    tw::ScopedService<GumpSession> installed_{this};
};

}  // namespace tw::doubles
