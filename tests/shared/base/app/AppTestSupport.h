// Fixture of the app module's tests: the base fixture plus the reset of the
// configuration settings, login-server lists, application state and the
// world model, and the end of the world and the connection.  The
// application runs with the real world model, game connection, gump lists,
// resources, the world view's own state, the game dialogs and the barks;
// recording doubles stand in for the world view's side of the world model
// and for the gump framework's services, and the application's own sides
// of the world model's target requests and of the speech code's ignore list
// and throttle are the real ones.
#pragma once

#include "Lifetime.h"
#include "Service.h"
#include "app/App.h"
#include "app/AppServices.h"
#include "comm/AppSpeech.h"
#include "comm/GumpMessages.h"
#include "config/Config.h"
#include "dialogs/SkillGump.h"
#include "gumps/WorldGumps.h"
#include "login/SkillList.h"
#include "net/WorldMessages.h"
#include "resources/GraphicManager.h"
#include "support/TwTest.h"
#include "support/doubles/RecordingGumps.h"
#include "support/doubles/RecordingTextManager.h"
#include "support/doubles/RecordingTexts.h"
#include "support/doubles/RecordingWorldRequests.h"
#include "support/doubles/RecordingWorldView.h"
#include "view/CircleTrans.h"
#include "view/Light.h"
#include "view/MapManager.h"
#include "world/MoveManager.h"
#include "world/ObjectManager.h"

namespace tw::test {

// The application's state, which its services keep, goes with every test
// of a fixture built on a library below the application.
inline void ResetApplicationAfterEachTest() {
    static const bool registered = [] {
        AddServiceReset(CApp::reset);
        AddServiceReset(ResetTipNumbersForTests);
        return true;
    }();
    (void)registered;
}

class AppTest : public TwTest {
protected:
    void SetUp() override {
        static bool registered = false;
        if (!registered) {
            registered = true;
            AddServiceReset(ResetConfigForTests);
            AddServiceReset(CApp::reset);
            // A tip number a test left waiting would be written into the
            // next test's "tw.cfg".
            AddServiceReset(ResetTipNumbersForTests);
            // The player object and any world object a test made.
            AddServiceReset(CObjectManager::reset);
            AddServiceReset(MoveManager::reset);
            AddServiceReset(GraphicManager::reset);
            // The world view's own state that the application clears.
            AddServiceReset(MapManager::reset);
            AddServiceReset(thelightthingie::reset);
            AddServiceReset(CCircleTrans::ClearSeeThroughList);
            // The game dialogs' skill table.
            AddServiceReset([] { g_skillList = SkillTextList{}; });
            // Resets run last first: what lives for the world or the
            // connection ends first, as a logout ends it, while the world's
            // objects and the cells the view files them in still exist.
            AddServiceReset([] {
                tw::EndLifetime(tw::Lifetime::World);
                tw::EndLifetime(tw::Lifetime::Connection);
            });
        }
        TwTest::SetUp();
        view.dragGumpMaker = tw::doubles::PlainDragGump;
    }

    tw::doubles::RecordingWorldView view;
    tw::doubles::RecordingGumpFramework gumps;
    tw::doubles::RecordingTextManager text;
    tw::doubles::RecordingTexts texts;

private:
    // The real framework's side of the world; the recording weather below
    // replaces its particles.
    WorldGumps objectGumps_;
    ScopedWorldGumps installedGumps_{&objectGumps_};

protected:
    tw::doubles::RecordingWeather weather;
    tw::doubles::RecordingRequests requests;

private:
    GameConnectionMessages messages_;
    AppTargetRequests targets_;
    AppWorldMessages worldApp_;
    tw::ScopedService<WorldMessages> installedMessages_{&messages_};
    tw::ScopedService<TargetRequests> installedTargets_{&targets_};
    tw::ScopedService<AppForWorldMessages> installedWorldApp_{&worldApp_};
    tw::ScopedService<AppSpeech> installedSpeech_{&ApplicationSpeech()};
};

}  // namespace tw::test
