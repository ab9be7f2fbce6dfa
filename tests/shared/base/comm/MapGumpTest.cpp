// The play-area gump with communication's barks: a click on the speech over
// a creature answers a target with the creature.
#include "Service.h"
#include "comm/BarkGump.h"
#include "comm/CommServices.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpsToComm.h"
#include "login/FrontEnd.h"
#include "net/NetToApp.h"
#include "net/TargetState.h"
#include "shared/base/view/MapGumpFixture.h"
#include "support/doubles/RecordingGumps.h"
#include "view/WorldView.h"
#include "world/TextManagerService.h"

namespace {

// The barks reach communication's text manager and the gump framework's
// speech line.
class MapGumpTest : public MapGumpFixture {
protected:
    void InstallServices() override {
        MapGumpFixture::InstallServices();
        tw::Service<GumpsToComm>::Install(&CommForGumps());
        tw::Service<TextManagerService>::Install(&CommTextManagerService());
    }
};

TEST_F(MapGumpTest, AClickOnATextOverACreatureAnswersATargetWithTheCreature) {
    StartAt(sample::kCrossroads.x, sample::kCrossroads.y);
    CMobile* creature = static_cast<CMobile*>(CObjectManager::FindObject(kMapCreature));
    auto* bark = new CBarkGump(creature, "grr", 0, 0);
    NotorietyQuery = TRUE;
    // A helpful target on an innocent is answered; a harmful one asks first.
    creature->stateValue = 1;
    for (M_BYTE harm : {2, 1}) {
        g_targetCursorFlag = harm;
        session.targeting = TRUE;
        g_mapNow += 1000;
        bark->HandleLButtonDown(2, 2);
        bark->HandleLButtonUp(2, 2);
        g_mapNow += 300;
        bark->Tick();
    }
    g_targetCursorFlag = 0;
    EXPECT_EQ(session.answers, std::vector<CDrawItem*>{creature});
    EXPECT_EQ(session.questions, std::vector<std::string>{"target 256"});
    delete bark;
}

}  // namespace
