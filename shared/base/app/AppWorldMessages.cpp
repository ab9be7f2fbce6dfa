// The application's side of the world's server messages (net/NetToApp.h;
// the connection's side is in AppServices.cpp): the world reset, war mode, the in-world flag,
// the version text and the window title; and the windows they reach, handed
// on to the gump manager, the missiles, the text manager and the login
// screens.
#include "App.h"
#include "AppServices.h"
#include "Platform.h"
#include "VersionManager.h"
#include "gumps/GumpManager.h"
#include "gumps/TextManager.h"
#include "login/FrontEnd.h"
#include "login/LoginState.h"
#include "net/GMSSock.h"
#include "net/PacketManager.h"
#include "net/TargetState.h"
#include "view/Missile.h"

void AppForNet::ResetWorldState() {
    CApp::ResetWorldState();
}
void AppForNet::ClearBackBuffer() {
    CApp::ClearBackBuffer();
}
void AppForNet::SetInWorld() {
    CApp::inWorld = TRUE;
    // The mail and HTML windows' service comes up with the world.
    ConnectMessageService();
}
void AppForNet::SetWarMode(int mode) {
    CApp::SetWarMode(mode);
}
void AppForNet::ApplyWarMode(int mode) {
    CApp::ApplyWarMode(mode);
}
void AppForNet::SetFightModes(int first, int second, int third) {
    CApp::warModeExtra[0] = first;
    CApp::warModeExtra[1] = second;
    CApp::warModeExtra[2] = third;
}
const char* AppForNet::GetVersionText() {
    return CVersionManager::GetVersionText();
}
void AppForNet::SetWindowTitle(const char* title) {
    ::SetWindowTitle(title);
}
const char* AppForNet::GetCurrentCharacterName() {
    return ::GetCurrentCharacterName();
}
const char* AppForNet::GetCurrentShardName() {
    return ::GetCurrentShardName();
}

void AppForNet::SetGameClock(int hour, int minute, int step) {
    CApp::gameHour = hour;
    CApp::gameMinute = minute;
    CApp::gameSeconds = step;
}

void AppForNet::BeginServerTarget() {
    CApp::SetTargetCursor();
    CApp::targetKind = g_targetType;
    CApp::targetCallback = [](CDrawItem* picked) { PacketManager::SendTargetResponse(picked); };
}

void AppForNet::EndTarget() {
    CApp::EndTarget();
}

void AppForNet::OpenGump(CObj* object, int id, int flag) {
    CGumpManager::OpenGump(object, id, nullptr, flag);
}
void AppForNet::LaunchMissileObjToObj(int graphic, CObj* source, CObj* target, int speed,
                                      int fixedDirection, int arrival) {
    ::LaunchMissileObjToObj(graphic, source, target, speed, fixedDirection, arrival);
}
void AppForNet::LaunchMissileObjToPos(int graphic, CObj* source, Coords target, int speed,
                                      int fixedDirection, int arrival) {
    ::LaunchMissileObjToPos(graphic, source, target, speed, fixedDirection, arrival);
}
void AppForNet::LaunchMissilePosToObj(int graphic, Coords source, CObj* target, int speed,
                                      int fixedDirection, int arrival) {
    ::LaunchMissilePosToObj(graphic, source, target, speed, fixedDirection, arrival);
}
void AppForNet::LaunchMissilePosToPos(int graphic, Coords source, Coords target, int speed,
                                      int fixedDirection, int arrival) {
    ::LaunchMissilePosToPos(graphic, source, target, speed, fixedDirection, arrival);
}
void AppForNet::CloseFlaggedGumps() {
    CGumpManager::CloseFlaggedGumps();
}
void AppForNet::CloseDeathMenuGumps(BOOL everything) {
    CGumpManager::CloseDeathMenuGumps(everything);
}
void AppForNet::CloseDragGump() {
    CGumpManager::CloseDragGump();
}
void AppForNet::AddSystemMessage(int hue, int font, const char* text) {
    TextManager::AddSystemMessage(hue, font, text);
}
void AppForNet::CloseLoginGumps() {
    ::CloseLoginGumps();
}
