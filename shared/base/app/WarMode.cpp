// War mode: the request to the server and the server's answer.
#include "App.h"
#include "Lifetime.h"
#include "dialogs/PaperdollGump.h"
#include "dialogs/StatusGump.h"
#include "net/PacketManager.h"
#include "view/CircleTrans.h"
#include "view/MapGump.h"
#include "world/Player.h"

namespace {
// A request the last world never answered must not stand for the next
// world's war mode (the Tab hold reads it).
void ForgetWarModeRequest() {
    CApp::warModeRequest = -1;
}
[[maybe_unused]] const bool kForgetsWarModeRequest =
    tw::OnLifetimeEnd(tw::Lifetime::World, &ForgetWarModeRequest);
}  // namespace

int CApp::WarModeRequest() {
    return warModeRequest;
}

BOOL CApp::PlayerAtWar() {
    return pPlayerObject && pPlayerObject->GetWarMode() ? TRUE : FALSE;
}

void CApp::SetWarMode(int mode) {
    PDSTRUCT packet;
    // A ghost first answers the death menu: resurrect as a ghost.
    if (pPlayerObject && pPlayerObject->IsBody402Or403()) {
        PacketManager::BuildDeathMenu(&packet, 0);
        WriteToGame(&packet);
    }
    if (mode == -1) mode = PlayerAtWar() ? 0 : 1;
    warModeRequest = mode;
    PacketManager::BuildFightMode(
        &packet, static_cast<M_BYTE>(mode), static_cast<M_BYTE>(warModeExtra[0]),
        static_cast<M_BYTE>(warModeExtra[1]), static_cast<M_BYTE>(warModeExtra[2]));
    WriteToGame(&packet);
    CCircleTrans::ClearSeeThroughList();
    CMapGump::ForgetObjectUnderPointer();
}

// The server's answer to a war-mode request.
void CApp::ApplyWarMode(int mode) {
    if (warModeRequest == mode) warModeRequest = -1;
    if (pPlayerObject) {
        // Leaving and re-entering the draw list redraws the player in the
        // new stance.
        const BOOL shown = pPlayerObject->IsInDrawList();
        if (shown) pPlayerObject->RemoveFromDrawList();
        pPlayerObject->SetWarModeFlag(mode ? TRUE : FALSE);
        if (shown) pPlayerObject->AddToDrawList();
    }
    RefreshPlayerStatusGumps();
    CPaperdollGump::ShowWarMode(mode ? TRUE : FALSE);
}
