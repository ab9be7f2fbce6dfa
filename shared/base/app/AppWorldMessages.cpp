// The application's side of the world's server messages
// (net/WorldMessageApp.h; the connection's side is in AppServices.cpp): the
// world reset, war mode, the in-world flag, the version text and the window
// title; and the windows they reach, handed on to the gump manager, the
// missiles and the login screens.
#include <cstdio>

#include "App.h"
#include "AppServices.h"
#include "Platform.h"
#include "VersionManager.h"
#include "gumps/GumpManager.h"
#include "login/FrontEnd.h"
#include "login/LoginState.h"
#include "net/GMSSock.h"
#include "net/PacketManager.h"
#include "net/TargetState.h"
#include "view/Missile.h"

// Ends the World lifetime, so every state registered for the world is forgotten.
void AppWorldMessages::ResetWorldState() {
    CApp::ResetWorldState();
}
void AppWorldMessages::ClearBackBuffer() {
    CApp::ClearBackBuffer();
}
void AppWorldMessages::SetInWorld() {
    CApp::inWorld = TRUE;
    // The mail and HTML windows' service comes up with the world.
    ConnectMessageService();
}
void AppWorldMessages::SetWarMode(int mode) {
    CApp::SetWarMode(mode);
}
void AppWorldMessages::ApplyWarMode(int mode) {
    CApp::ApplyWarMode(mode);
}
// Writes the same three slots that AppDialogButtons reads as style, value1 and value2.
void AppWorldMessages::SetFightModes(int first, int second, int third) {
    CApp::warModeExtra[0] = first;
    CApp::warModeExtra[1] = second;
    CApp::warModeExtra[2] = third;
}
const char* AppWorldMessages::GetVersionText() {
    return CVersionManager::GetVersionText();
}
// The title is the character name followed by the shard name in brackets, for example "Ann
// (Shard)"; snprintf cuts anything beyond 127 characters.
void AppWorldMessages::SetCharacterWindowTitle() {
    char title[128];
    snprintf(title, sizeof title, "%s (%s)", ::GetCurrentCharacterName(), ::GetCurrentShardName());
    ::SetWindowTitle(title);
}

// The step is stored as the game clock's seconds.
void AppWorldMessages::SetGameClock(int hour, int minute, int step) {
    CApp::gameHour = hour;
    CApp::gameMinute = minute;
    CApp::gameSeconds = step;
}

// The routine answers a pick by sending it as the target response; AppViewRequests::AnswerTarget
// calls it later. Because the lambda captures nothing, it converts to the plain TargetCallback
// pointer.
void AppWorldMessages::BeginServerTarget() {
    CApp::SetTargetCursor();
    CApp::targetKind = g_targetType;
    CApp::targetCallback = [](CDrawItem* picked) { PacketManager::SendTargetResponse(picked); };
}

// Unlike AppViewRequests::EndTarget, this leaves targetCallback and the cursor flag as they are.
void AppWorldMessages::EndTarget() {
    CApp::EndTarget();
}

// The gump is opened with a null third argument.
void AppWorldMessages::OpenGump(CObj* object, int id, int flag) {
    CGumpManager::OpenGump(object, id, nullptr, flag);
}
// The four missile forwarders differ only in whether source and target are objects or positions;
// each passes all its arguments through unchanged.
void AppWorldMessages::LaunchMissileObjToObj(int graphic, CObj* source, CObj* target, int speed,
                                             int fixedDirection, int arrival) {
    ::LaunchMissileObjToObj(graphic, source, target, speed, fixedDirection, arrival);
}
void AppWorldMessages::LaunchMissileObjToPos(int graphic, CObj* source, Coords target, int speed,
                                             int fixedDirection, int arrival) {
    ::LaunchMissileObjToPos(graphic, source, target, speed, fixedDirection, arrival);
}
void AppWorldMessages::LaunchMissilePosToObj(int graphic, Coords source, CObj* target, int speed,
                                             int fixedDirection, int arrival) {
    ::LaunchMissilePosToObj(graphic, source, target, speed, fixedDirection, arrival);
}
void AppWorldMessages::LaunchMissilePosToPos(int graphic, Coords source, Coords target, int speed,
                                             int fixedDirection, int arrival) {
    ::LaunchMissilePosToPos(graphic, source, target, speed, fixedDirection, arrival);
}
void AppWorldMessages::CloseFlaggedGumps() {
    CGumpManager::CloseFlaggedGumps();
}
void AppWorldMessages::CloseDeathMenuGumps(BOOL everything) {
    CGumpManager::CloseDeathMenuGumps(everything);
}
void AppWorldMessages::CloseLoginGumps() {
    ::CloseLoginGumps();
}
