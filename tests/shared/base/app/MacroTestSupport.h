// Fixtures of the macro tests: the application fixture plus a fresh macro
// list, engine state, key tables, key names (none: the platform's tests put
// its X11 key names over them) and target state for every test, and a
// variant whose game connection talks to a loopback test server.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "FrameBuf.h"
#include "Service.h"
#include "app/FrameTick.h"
#include "app/Macros.h"
#include "login/SkillList.h"
#include "net/ClientSock.h"
#include "net/TargetState.h"
#include "support/LoopbackServer.h"
#include "support/doubles/PresentingPlatform.h"

namespace tw::test {

class MacroTest : public AppTest {
protected:
    void SetUp() override {
        static bool registered = false;
        if (!registered) {
            registered = true;
            AddServiceReset([] {
                FreeMacros();
                g_armDisarmCooldown = 0;
                g_loginComplete = FALSE;
            });
        }
        AppTest::SetUp();
        InitKeyTables();
    }

private:
    // Without the platform no key has a name.
    tw::doubles::PresentingPlatform platform_;
    tw::ScopedService<PlatformHooks> keyNames_{&platform_};

protected:
    // Appends a macro on F1 with the given action lines.
    static CMacro* AddMacro(const std::vector<std::string>& lines) {
        CMacro* macro = new CMacro;
        macro->keyCode = 112;
        macro->keySym = 0xFFBE | MACRO_KEYSYM_BIT;
        for (const std::string& line : lines)
            ParseMacroAction(line.c_str(), macro->actions[macro->actionCount++]);
        CMacro** tail = &g_macroList;
        while (*tail) tail = &(*tail)->next;
        *tail = macro;
        ++g_macroCount;
        return macro;
    }
};

// The game connection is connected to a loopback server, past the seed, and
// the login has completed.
class ConnectedMacroTest : public MacroTest {
protected:
    void SetUp() override {
        MacroTest::SetUp();
        g_pGameSocket = new CClientSock;
        ASSERT_TRUE(g_pGameSocket->Connect(LoopbackServer::kAddress, server_.port()));
        ASSERT_TRUE(server_.WaitForConnections(1));
        M_DWORD seed;
        ASSERT_TRUE(server_.ReadSeed(&seed));
        g_loginComplete = TRUE;
    }
    void TearDown() override {
        delete g_pGameSocket;
        g_pGameSocket = nullptr;
        MacroTest::TearDown();
    }

    // The next count messages the client sends (fewer when they do not come).
    std::vector<Bytes> Sent(size_t count) { return tw::test::PollMessages(server_, count); }
    // True when the client sends nothing within a short wait.
    bool SendsNothing() {
        Bytes m;
        return !PollUntil([&] { return server_.ReadMessage(&m, 0); }, 150);
    }

    LoopbackServer server_;
};

inline Bytes TextCommandBytes(M_BYTE type, const std::string& text) {
    const size_t length = 4 + text.size() + 1;
    Bytes m = {0x12, static_cast<M_BYTE>(length >> 8), static_cast<M_BYTE>(length), type};
    for (char c : text) m.push_back(static_cast<M_BYTE>(c));
    m.push_back(0);
    return m;
}

// The macro file's tests: three skills of the skill list, and one macro of
// every kind of argument in the form the client writes.
class MacroFileFixture : public MacroTest {
protected:
    void SetUp() override {
        MacroTest::SetUp();
        // Three skills of the skill list; the spells are the spell table's.
        const char* const names[] = {"Alchemy", "Animal Lore", "Hiding"};
        for (int i = 0; i < 3; ++i) {
            snprintf(g_skillList.names[i], sizeof g_skillList.names[i], "%s", names[i]);
            g_skillList.present[i] = TRUE;
        }
        g_skillList.count = 3;
    }

    static constexpr const char* kFixture =
        "F1 0 1 0\n"
        "Say hello there\n"
        "Walk NE\n"
        "Open Backpack\n"
        "UseSkill Animal Lore\n"
        "CastSpell Create Food\n"
        "Arm/Disarm LeftHand\n"
        "Bow\n"
        "Delay 20\n"
        "Emote\n"
        "NULL\n"
        "########\n"
        "a 1 0 1\n"
        "Minimize Mail\n"
        "Arm/Disarm RightHand\n"
        "WaitForTarg\n"
        "LastTarget\n"
        "########\n"
        "Return 0 0 0\n"
        "########\n";
};

}  // namespace tw::test
