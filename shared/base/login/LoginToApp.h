// What the login screens and character creation ask of the application
// above them: the connect, the account login and play requests, the credits
// roll, the world's reset and the records the requests read for the front
// end; the name check and the create-character message for creation.  The
// application implements it (most operations are CApp's, whose work lives
// in its static members) and main installs it at start-up; tests install
// recording doubles.  Operations keep the names of the operations they
// stand for.
#pragma once

#include "Service.h"
#include "TWTypes.h"

struct CharCreateRecord;

class LoginToApp {
public:
    static constexpr const char* kServiceName = "LoginToApp";
    // The installed implementation.
    static LoginToApp& Get() { return tw::Service<LoginToApp>::Get(); }
    virtual ~LoginToApp() = default;

    // ---- The front end ------------------------------------------------------
    // Connects to a login server (blocking); 1 when connected.
    virtual int ConnectToServer() = 0;
    // The account login, play and their waiting boxes (CApp's requests).
    virtual void SendAcctLogin(char* account, char* password, M_BYTE loginKey) = 0;
    virtual void SendPlayChar(char* name, char* password, int slot) = 0;
    // Runs the credits roll as a modal loop.
    virtual void ShowCredits() = 0;
    virtual void SetInWorld(BOOL on) = 0;
    // The in-world flag: set by the login confirmation, cleared by the
    // logouts.
    virtual BOOL IsInWorld() = 0;
    // Forgets the world (logout): objects, view and walk state.
    virtual void ResetWorldState() = 0;
    // Leaving the world: the places of the character's windows are saved,
    // and the stored HTML and mail messages are dropped.
    virtual void SaveDesktop() = 0;
    virtual void ClearMessageStore() = 0;
    virtual void ClearBackBuffer() = 0;
    // The character's speech and emote hues from the per-slot tables.
    virtual void UseSlotHues(int slot) = 0;
    // The shard, and the character's name and password, of the record
    // that the create and play requests read; the texts stay owned by the
    // caller and must outlive the request.
    virtual void SetChosenShard(int id) = 0;
    virtual void SetPlayedCharacter(const char* name, const char* password) = 0;
    // The client version text.
    virtual const char* VersionText() = 0;

    // ---- Character creation -------------------------------------------------
    // Non-zero when the name may not be used.
    virtual int IsBadName(const char* name) = 0;
    // Sends the create-character message (0x00) of the record, with the
    // waiting box "Creating character... ".
    virtual BOOL SendCreateChar(const CharCreateRecord& info) = 0;
};
