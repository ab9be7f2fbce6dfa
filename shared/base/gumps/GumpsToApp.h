// What the gump framework asks of the application above it.
//
// The framework opens dialog gumps by kind (the journal, status, paperdoll,
// shop, amount, options, radar, container, pointer and message-service
// windows) without building them itself, asks whether the client is in the
// world and at war (the cursor's shapes), lets the front end and the
// graphic manager forget a closing gump, and gives the input fields that
// name a mobile the application's target cursor.  The application
// implements it (ApplicationForGumps, app/ClientServices.h), handing the
// making of each gump on to the dialog that owns it (the game dialogs'
// through their factory, dialogs/DialogGumps.h) and answering the rest
// from CApp's static state; main installs it at start-up and tests install
// recording doubles.  The framework reaches it only through
// GumpsToApp::Get().
#pragma once

#include <string>

#include "Service.h"
#include "TWTypes.h"

class CDrawItem;
class CGump;
class CObj;

class GumpsToApp {
public:
    static constexpr const char* kServiceName = "GumpsToApp";
    // The installed implementation.
    static GumpsToApp& Get() { return tw::Service<GumpsToApp>::Get(); }
    virtual ~GumpsToApp() = default;

    // ---- The gumps the manager opens but does not build itself ---------------
    // Every method returns the new gump, not yet linked (the manager links
    // it), or null when it cannot be made.
    // The journal (gump id 7).
    virtual CGump* CreateTextGump(int x, int y) = 0;
    // The status gump of an object: flag 0 for the player, 1 for any other.
    virtual CGump* CreateStatusGump(CObj* object, int flag) = 0;
    virtual CGump* CreatePaperdollGump(int x, int y, CGump* parent, CObj* object, int frames,
                                       int width, int height, const char* name, int flag) = 0;
    virtual CGump* CreateShopGump(int x, int y, CObj* object) = 0;
    // The amount gump of a stack that is picked up.
    virtual CGump* CreateStackGump(int x, int y, CObj* object) = 0;
    // The options window (gump id 5000).
    virtual CGump* CreateOptionsGump() = 0;
    virtual CGump* CreateRadarGump(int x, int y, int id) = 0;
    virtual CGump* CreateContainerGump(int x, int y, CGump* parent, CObj* object, int frames,
                                       int width, int height, int gumpId) = 0;
    // The pointing arrow at a map point, shown or not.
    virtual CGump* CreatePointGump(int x, int y, BOOL show) = 0;
    // The message-service windows; each registers itself as the manager's
    // window of its kind.
    virtual CGump* CreateGMChatGump(int x, int y, int width, int height) = 0;
    virtual CGump* CreateHTMLGump(int x, int y, int width, int height) = 0;
    virtual CGump* CreateMailGump(int x, int y, int width, int height) = 0;
    // The address of the account web page that the HTML window opens.
    virtual std::string AccountPageAddress() = 0;
    // Fills the table of built-in skill group labels (start-up).
    virtual void LoadSkillGroups() = 0;

    // ---- The session --------------------------------------------------------
    // Set once login completes, cleared on logout.
    virtual BOOL IsInWorld() = 0;
    // The player exists and is in war mode (the cursor's shapes).
    virtual BOOL PlayerAtWar() = 0;
    // Rebuilds the speech input line's prompt (it shows whether a gump or
    // the line takes the keys).
    virtual void UpdateInputPrompt() = 0;
    // Leaves the world for the main menu (a message box's button after the
    // connection was lost).
    virtual void LogoutFromWorld() = 0;
    // A gump is closing: every pointer to it kept above the framework (the
    // front end's gumps, the mouse capture, the drag gump's highlight) must
    // be cleared here.  The gump is still linked and the manager's references
    // still name it, but its own part is gone: compare the pointer, never ask
    // the gump what it is.
    virtual void ForgetGump(CGump* gump) = 0;

    // ---- The target cursor of a mobile-target input field -------------------
    // A target cursor is up.
    virtual BOOL IsTargeting() = 0;
    // Turns on the target cursor of that kind; the play area calls callback
    // with the object the player picks (or null).
    virtual void SetTargetCursor(int kind, void (*callback)(CDrawItem* picked)) = 0;
    // Ends targeting: cursor back to normal, the pending flag cleared.
    virtual void EndTarget() = 0;
};
