// The play-area gump's questions before harmful acts, asked through the
// login screens' yes/no gump with the application's own target cursor, send
// what their answer says.
#include "AppViewFixture.h"
#include "app/App.h"
#include "app/AppServices.h"
#include "comm/BarkGump.h"
#include "gumps/ButtonGump.h"
#include "login/FrontEnd.h"
#include "net/TargetState.h"
#include "net/WorldMessageApp.h"
#include "shared/base/view/MapGumpFixture.h"
#include "support/doubles/RecordingGumps.h"
#include "view/WorldView.h"

namespace {

// Every module's services, with the view's and the application's own.
class MapGumpTest : public MapGumpFixture {
protected:
    void InstallServices() override { tw::test::InstallClientServicesUnderTheView(); }
};

// The questions asked by the front end's yes/no gump, with the
// application's own target cursor: yes answers the target with the
// remembered creature or attacks it; no cancels the target, or does
// nothing; a creature deleted while the question is open gets nothing, also
// when the server gives its serial to another meanwhile.
// Every answer closes the question.
TEST_F(MapGumpTest, TheQuestionsBeforeHarmfulActsSendWhatTheirAnswerSays) {
    InstallApp();
    InstallLogin();
    StartAt(sample::kCrossroads.x, sample::kCrossroads.y);
    const MapPoint at = PointOn(kMapCreature);
    ASSERT_GE(at.x, 0);
    NotorietyQuery = TRUE;
    constexpr M_DWORD kCursor = 0x01020304;
    const auto placeCreature = [&] {
        CPlayer* player = pPlayerObject;
        CObjectManager::HandleMove(kMapCreature, sample::kCreatureBody, 0, 0, player->locX + 2,
                                   player->locY, player->z, 4, 0, 0);
        auto* creature = static_cast<CMobile*>(CObjectManager::FindObject(kMapCreature));
        creature->stateValue = 1;  // innocent
        Paint();
        return creature;
    };
    const CMobile* creature = placeCreature();
    const auto word = [](int v) { return Bytes{M_BYTE(v >> 8), M_BYTE(v)}; };
    Bytes answer = {0x6C, 0, 1, 2, 3, 4, 0, 0, 0, 1, 0};
    for (int v :
         {int(creature->locX), int(creature->locY), int(creature->z), int(creature->objectType)})
        for (M_BYTE b : word(v)) answer.push_back(b);
    const Bytes cancel = {0x6C, 0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    const Bytes lastTargetStatus = {0x34, 0xED, 0xED, 0xED, 0xED, 4, 0, 0, 1, 0};

    struct Case {
        const char* name;
        bool attack;
        bool yes;
        bool gone;
        std::vector<Bytes> sent;
        bool replaced = false;  // the server gives its serial to another meanwhile
    };
    const std::vector<Case> cases = {
        // The creature answered becomes the last target: its target bar
        // asks for its status first (the manager and the new bar each).
        {"yes answers the target with the creature",
         false,
         true,
         false,
         {lastTargetStatus, lastTargetStatus, answer}},
        {"no cancels the target", false, false, false, {cancel}},
        {"yes to a creature gone meanwhile answers nothing", false, true, true, {}},
        {"yes attacks the creature", true, true, false, {WithSerial(0x05, kMapCreature)}},
        {"no does not attack", true, false, false, {}},
        {"yes to a creature gone meanwhile attacks nothing", true, true, true, {}},
        {"yes to a creature replaced meanwhile answers nothing", false, true, true, {}, true},
        {"yes to a creature replaced meanwhile attacks nothing", true, true, true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placeCreature();
        if (c.attack) {
            pPlayerObject->warMode = TRUE;
            Press(at, 1000);
            Release(at, 50);
            Press(at, 50);
            Release(at, 50);
        } else {
            g_targetCursorId = kCursor;
            g_targetType = 0;
            AppForWorldMessages::Get().BeginServerTarget();
            g_targetCursorFlag = 1;  // harmful
            Press(at, 1000);
            Release(at, 50);
        }
        Tick(300);
        pPlayerObject->warMode = FALSE;
        CGump* question = CGumpManager::modalGump;
        ASSERT_NE(question, nullptr);
        EXPECT_STREQ(question->name, "YesNo gump");
        EXPECT_EQ(Sent(), std::vector<Bytes>{}) << "nothing goes before the answer";
        EXPECT_FALSE(CApp::targeting) << "the target cursor ends while the question is open";
        if (c.gone) CObjectManager::FindObject(kMapCreature)->Release();
        if (c.replaced) placeCreature();
        // Yes is the button on the right, no the one on the left.
        GumpCallback callback = nullptr;
        for (CGump* child = question->firstChild; child; child = child->next)
            if (child->IsButtonGump() && (child->x == 100) == c.yes)
                callback = static_cast<CButtonGump*>(child)->callback;
        ASSERT_NE(callback, nullptr);
        (question->*callback)();
        EXPECT_EQ(CGumpManager::modalGump, nullptr);
        EXPECT_FALSE(CGumpManager::IsGumpOpen(question));
        EXPECT_EQ(Sent(), c.sent);
    }
    EXPECT_NE(ReportLog().find("CGump::ConfirmTarget: object 0x00000100 is gone"),
              std::string::npos);
    EXPECT_NE(ReportLog().find("CGump::ConfirmAttack: object 0x00000100 is gone"),
              std::string::npos);
}

}  // namespace
