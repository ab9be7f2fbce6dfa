// The application's side of what the login screens and character creation
// ask of it (login/LoginToApp.h).  The work is CApp's, whose state is its
// static members, so most operations hand on to them.
#include "app/App.h"
#include "app/CreditsRoll.h"
#include "app/Desktop.h"
#include "app/SmallMessages.h"
#include "app/VersionManager.h"
#include "comm/MessageStore.h"
#include "login/CharCreation.h"
#include "login/FrontEnd.h"
#include "login/LoginRoad.h"
#include "login/LoginToApp.h"
#include "net/PacketManager.h"

namespace {

class AppLogin final : public LoginToApp {
public:
    int ConnectToServer() override { return CApp::ConnectToServer(); }
    void SendAcctLogin(char* account, char* password, M_BYTE loginKey) override {
        CApp::SendAcctLogin(account, password, loginKey);
    }
    void SendPlayChar(char* name, char* password, int slot) override {
        CApp::SendPlayChar(name, password, slot);
    }
    void ShowCredits() override {
        CCreditsRoll roll;
        roll.Run();
    }
    void SetInWorld(BOOL on) override {
        CApp::inWorld = on;
        if (!on) g_worldShown = FALSE;
    }
    BOOL IsInWorld() override { return CApp::inWorld; }
    void ResetWorldState() override { CApp::ResetWorldState(); }
    void SaveDesktop() override { ::SaveDesktop(login::g_road.selectedSlot); }
    void ClearMessageStore() override {
        CMessageStore::ClearMessages();
        CMessageStore::ClearLines();
    }
    void ClearBackBuffer() override { CApp::ClearBackBuffer(); }
    void UseSlotHues(int slot) override {
        if (slot < 0 || slot >= CApp::CHAR_SLOTS) return;
        CApp::speechHue = CApp::savedSpeechHues[slot];
        CApp::emoteHue = CApp::savedEmoteHues[slot];
    }
    // Both records: a character played takes the message's, one created
    // takes creation's whole.
    void SetChosenShard(int id) override {
        CApp::createChar.shardIndex = static_cast<M_BYTE>(id);
        CharCreateInfo.shard = static_cast<M_DWORD>(id);
    }
    void SetPlayedCharacter(const char* name, const char* password) override {
        CApp::createChar.name = name;
        CApp::createChar.password = password;
    }
    const char* VersionText() override { return CVersionManager::GetVersionText(); }
    int IsBadName(const char* name) override { return CApp::IsBadName(name); }
    BOOL SendCreateChar(const CharCreateRecord& info) override;
};

BOOL AppLogin::SendCreateChar(const CharCreateRecord& info) {
    PDSTRUCT_CREATE_CHAR& c = CApp::createChar;
    c.name = info.name;
    c.password = info.password;
    c.sex = info.sex;
    c.stats[0] = info.strength;
    c.stats[1] = info.dexterity;
    c.stats[2] = info.intelligence;
    for (int i = 0; i < 3; ++i) {
        c.skills[i] = info.skills[i].index;
        c.skillValues[i] = info.skills[i].value;
    }
    // Colours 1-3 are skin, hair and facial hair; 4 the shirt, 5 the pants.
    c.colours[0] = info.skinHue;
    c.colours[1] = info.hairHue;
    c.colours[2] = info.facialHairHue;
    c.colours[3] = info.shirtHue;
    c.colours[4] = info.pantsHue;
    c.hairStyle = info.hairStyle;
    c.facialHairStyle = info.facialHairStyle;
    c.shardIndex = static_cast<M_BYTE>(info.shard);
    c.startIndex = info.city;
    c.slot = info.slot;
    // A new character speaks in the default hues until the character list
    // gives it its own.
    CApp::speechHue = 90;
    CApp::emoteHue = 549;
    return CApp::SendCreateChar();
}

}  // namespace

LoginToApp& ApplicationLogin() {
    static AppLogin app;
    return app;
}
