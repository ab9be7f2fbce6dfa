// The fixture of the play-area gump's tests: the sample world with the
// yes/no gump's art, a loopback server reading what the real connection
// sends, the clock driven by the test, the target cursor and the questions
// before harmful acts recorded, and short ways to find a point on an object
// or a cell and to press, release and tick the play-area gump.  Its names
// are local to the test file that includes it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Clock.h"
#include "ViewTestSupport.h"
#include "config/Config.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "net/ClientSock.h"
#include "resources/GraphicManager.h"
#include "support/LoopbackServer.h"
#include "support/datafiles/ArtFormats.h"
#include "support/datafiles/DataFile.h"
#include "support/doubles/PassOnGumpsToApp.h"
#include "view/DrawManager.h"
#include "view/MapGump.h"
#include "view/PlayAreaState.h"
#include "view/ViewApp.h"
#include "world/MoveManager.h"
#include "world/ObjectManager.h"
#include "world/PathManager.h"
#include "world/Player.h"

namespace {

namespace sample = tw::datafiles::sample;
using tw::test::Bytes;

M_DWORD g_mapNow = 0;
M_DWORD MapNow() {
    return g_mapNow;
}

constexpr M_DWORD kMapCrate = 0x40000010;
constexpr M_DWORD kMapCreature = 0x00000100;
constexpr M_BYTE kMapMarker = 0x5A;

struct MapPoint {
    int x, y;
};

// The target cursor and the questions, recorded; the rest of what the view
// asks of the application goes on to the program's own.
class RecordingSession final : public ViewApp, public PlayAreaQuestions {
public:
    ViewApp* program = nullptr;
    BOOL targeting = FALSE;
    int kind = 0;
    std::vector<CDrawItem*> answers;
    int ended = 0;
    std::vector<std::string> questions;

    BOOL IsTargeting() override { return targeting; }
    int TargetKind() override { return kind; }
    void AnswerTarget(CDrawItem* picked) override {
        answers.push_back(picked);
        targeting = FALSE;
    }
    void EndTarget() override {
        ++ended;
        targeting = FALSE;
    }
    void RedrawInputLine() override { program->RedrawInputLine(); }
    CGump* MakeFreeText(const char* text, int hue, int font) override {
        return program->MakeFreeText(text, hue, font);
    }
    CMainMenuGump* OpenMainMenuGump() override { return program->OpenMainMenuGump(); }
    void AskBeforeTarget(CDynamicObj* mobile) override {
        questions.push_back("target " + std::to_string(mobile->GetSerial()));
    }
    void AskBeforeAttack(CDynamicObj* mobile, const char* question) override {
        questions.push_back("attack " + std::to_string(mobile->GetSerial()) + " " + question);
    }
};

// A status gump maker: the status gumps the play area pulls off the map.
class StatusGumps final : public tw::doubles::PassOnGumpsToApp {
public:
    StatusGumps() { PassOnTo(factory_.previous()); }

    // Of the status kind and owned by its mobile, as the real one is.
    class StatusGump final : public CGump {
    public:
        explicit StatusGump(CObj* mobile) : CGump(0, 0, nullptr, mobile, 1, 40, 20) {
            name = "status gump";
        }
        BOOL IsStatusGump() override { return TRUE; }
    };

    std::vector<CGump*> made;
    CGump* CreateStatusGump(CObj* mobile, int) override {
        CGump* g = new StatusGump(mobile);
        made.push_back(g);
        return g;
    }
    CGump* CreateTextGump(int, int) override { return nullptr; }
    CGump* CreatePaperdollGump(int, int, CGump*, CObj*, int, int, int, const char*, int) override {
        return nullptr;
    }
    CGump* CreateShopGump(int, int, CObj*) override { return nullptr; }
    CGump* CreateStackGump(int, int, CObj*) override { return nullptr; }
    CGump* CreateOptionsGump() override { return nullptr; }
    CGump* CreateRadarGump(int, int, int) override { return nullptr; }
    CGump* CreateContainerGump(int, int, CGump*, CObj*, int, int, int, int) override {
        return nullptr;
    }
    CGump* CreatePointGump(int, int, BOOL) override { return nullptr; }
    CGump* CreateGMChatGump(int, int, int, int) override { return nullptr; }
    CGump* CreateHTMLGump(int, int, int, int) override { return nullptr; }
    CGump* CreateMailGump(int, int, int, int) override { return nullptr; }
    std::string AccountPageAddress() override { return ""; }
    void LoadSkillGroups() override {}

private:
    tw::ScopedService<GumpsToApp> factory_{this};
};

// The test file derives MapGumpTest from it, with the real services its
// program runs (InstallServices).
class MapGumpFixture : public tw::test::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // After the program's own, which the fixture installs.
        session.program = tw::Service<ViewApp>::Install(&session);
        questionsBefore_ = tw::Service<PlayAreaQuestions>::Install(&session);
        WriteWorld(MakeWorld());
        // The yes/no gump's backdrop and buttons, for the questions.
        tw::datafiles::IndexedPair gumps;
        for (int id = 2070; id <= 2076; ++id)
            tw::datafiles::AddGumpArt(gumps, id,
                                      tw::datafiles::Image(id == 2070 ? 160 : 30, 20, 0x1234));
        gumps.write("gumpidx.mul", "gumpart.mul");
        StartServices();
        UseBackBuffer(640, 480, 640, 480, false);
        AllowWindowResize = FALSE;
        playarea::reset();
        MoveManager::reset();
        SetTimeSourceForTests(MapNow);
        g_mapNow = 5000;
        g_pGameSocket = new CClientSock;
        ASSERT_TRUE(g_pGameSocket->Connect(tw::test::LoopbackServer::kAddress, server.port()));
        ASSERT_TRUE(server.WaitForConnections(1));
        M_DWORD seed = 0;
        ASSERT_TRUE(server.ReadSeed(&seed));
    }
    void TearDown() override {
        while (CGumpManager::modalGump) delete CGumpManager::modalGump;
        delete map;
        GraphicManager::pMapGump = nullptr;
        // What a case left open (a target bar) closes before the resets
        // forget the list.
        while (CGump* head = g_gumpList) delete head;
        MouseManager::reset();
        delete g_pGameSocket;
        g_pGameSocket = nullptr;
        SetTimeSourceForTests(nullptr);
        PathManager::reset();
        playarea::reset();
        // The program's own again.
        tw::Service<ViewApp>::Install(session.program);
        tw::Service<PlayAreaQuestions>::Install(questionsBefore_);
        ViewTest::TearDown();
    }
    // The world the test plays in: the sample's unless a test changes it.
    virtual sample::SampleWorld MakeWorld() { return sample::MakeSampleWorld(); }
    // The player at a place with a crate and a creature two cells west and
    // east of it, painted, and the play-area gump.
    void StartAt(int x, int y) {
        CPlayer* player = PlacePlayer(x, y);
        CObjectManager::HandleMove(kMapCrate, sample::kCrate, 0, 1, player->locX - 2, player->locY,
                                   player->z, 0, 0, 0);
        CObjectManager::HandleMove(kMapCreature, sample::kCreatureBody, 0, 0, player->locX + 2,
                                   player->locY, player->z, 4, 0, 0);
        DrawManager::UpdateRoofCut();
        Paint();
        map = new CMapGump();
        GraphicManager::pMapGump = map;
    }
    // A play-area point where the object shows its pixels.
    static MapPoint PointOn(CDrawItem* item) {
        const RECT r = item->rect;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (DrawManager::GetItemAtScreenPoint(x - g_viewOffsetX, y - g_viewOffsetY,
                                                      FALSE) == item)
                    return MapPoint{x - g_viewOffsetX, y - g_viewOffsetY};
        return MapPoint{-1, -1};
    }
    static MapPoint PointOn(M_DWORD serial) { return PointOn(CObjectManager::FindObject(serial)); }
    // A point whose pick is the land or floor of cell (x, y).
    static MapPoint PointOnCell(int cx, int cy) {
        for (int y = 0; y < 480; y += 2)
            for (int x = 0; x < 640; x += 2) {
                CDrawItem* item = DrawManager::GetItemAtScreenPoint(x, y, FALSE);
                if (item && item->locX == cx && item->locY == cy && !item->IsMobile() &&
                    !(item->IsObj() && item->IsDynamic()))
                    return MapPoint{x, y};
            }
        return MapPoint{-1, -1};
    }
    void Press(MapPoint p, M_DWORD afterMs = 0) {
        g_mapNow += afterMs;
        map->HandleLButtonDown(p.x, p.y);
    }
    void Release(MapPoint p, M_DWORD afterMs = 0) {
        g_mapNow += afterMs;
        map->HandleLButtonUp(p.x, p.y);
    }
    void Tick(M_DWORD afterMs) {
        g_mapNow += afterMs;
        map->Tick();
    }
    // Every message the client sent since the last call: a marker is sent
    // last and the messages before it are returned.
    std::vector<Bytes> Sent() {
        std::vector<Bytes> sent;
        if (!tw::test::SentBeforeMarker(*g_pGameSocket, server, kMapMarker, &sent))
            ADD_FAILURE() << "the marker did not arrive";
        return sent;
    }

    static Bytes WithSerial(M_BYTE id, M_DWORD serial) {
        return Bytes{id, M_BYTE(serial >> 24), M_BYTE(serial >> 16), M_BYTE(serial >> 8),
                     M_BYTE(serial)};
    }

    CMapGump* map = nullptr;
    RecordingSession session;
    PlayAreaQuestions* questionsBefore_ = nullptr;
    tw::test::LoopbackServer server;
};

}  // namespace
