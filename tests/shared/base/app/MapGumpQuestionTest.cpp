// The play-area gump with the application's own target cursors: the
// questions before harmful acts, asked through the login screens' yes/no
// gump, send what their answer says; and a place picked past the world's
// seam is answered as the world's.
#include "AppViewFixture.h"
#include "app/App.h"
#include "app/AppServices.h"
#include "comm/BarkGump.h"
#include "gumps/ButtonGump.h"
#include "login/FrontEnd.h"
#include "net/PacketManager.h"
#include "net/TargetState.h"
#include "net/WorldMessageApp.h"
#include "shared/base/view/MapGumpFixture.h"
#include "support/ServerMessage.h"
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

// Past the seam the view keeps the land at unwrapped places (row -2 for the
// world's 4094, seen from row 1); the answers name the world's place: the
// server's target cursor, the last target that a macro sends again, and a
// macro's cursor that asks for a place.
TEST_F(MapGumpTest, APlacePickedPastTheSeamIsAnsweredAsTheWorlds) {
    InstallApp();
    InstallLogin();
    StartAt(30, 1);
    const MapPoint land = PointOnCell(29, -2);
    ASSERT_GE(land.x, 0);
    Sent();

    const std::vector<M_BYTE> cursor =
        tw::test::Msg(0x6C).u8(1).u32(0x01020304).u8(0).raw(std::vector<M_BYTE>(12));
    PacketManager::Dispatch(PacketIn(cursor.data(), cursor.size()));
    ASSERT_TRUE(CApp::targeting);
    Press(land, 1000);
    Release(land, 50);
    Tick(300);
    const Bytes ground = {0x6C, 1, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 29, 0x0F, 0xFE, 0, 0, 0, 0};
    EXPECT_EQ(Sent(), std::vector<Bytes>{ground});
    EXPECT_EQ(g_lastTarget.x, 29);
    EXPECT_EQ(g_lastTarget.y, 4094) << "the macro's last target";

    CApp::BeginTarget("tele", 1, 0);
    Press(land, 1000);
    Release(land, 50);
    Tick(300);
    const std::string text = "tele 29 4094 0";
    Bytes command = {0x12, 0, M_BYTE(text.size() + 5), 39};
    command.insert(command.end(), text.begin(), text.end());
    command.push_back(0);
    EXPECT_EQ(Sent(), std::vector<Bytes>{command});
}

}  // namespace
