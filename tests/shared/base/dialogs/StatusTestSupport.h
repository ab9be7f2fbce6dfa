// The fixture of the game dialogs' tests: the gump fixture (a screen of its
// own, the real services of the libraries up to the dialogs, which the
// fixture's doubles hand the dialogs' calls on to) with the dialogs' gump
// art, a bitmap font, the hues they draw in, an object manager for the
// mobiles they show, the world's message handlers, doubles of what the
// dialogs and the world's messages ask of the application (the application's
// tests install its own, AppStatusDialogTest in app/AppGumpFixture.h), a game
// connection that keeps what the client writes, and a clock the test sets.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialogs/DialogGumps.h"
#include "gumps/WindowCaps.h"
#include "net/ClientSock.h"
#include "shared/base/login/LoginGumpFixture.h"
#include "support/GoldenImage.h"
#include "support/ServerMessage.h"
#include "support/doubles/PassOnGumpsToApp.h"
#include "support/doubles/RecordingTextManager.h"
#include "support/doubles/SilentWorldMessageApp.h"
#include "world/Mobile.h"
#include "world/ViewDrawLists.h"
#include "world/ViewLight.h"
#include "world/ViewMap.h"
#include "world/ViewPlayArea.h"

class CMapGump;
class CStatusGump;

namespace tw::test {

// The colours of the fixture's gump art (5-5-5).
constexpr M_WORD kSheetColour = datafiles::Rgb555(200, 180, 140);
constexpr M_WORD kPlayerBarColour = datafiles::Rgb555(150, 120, 90);
constexpr M_WORD kWarBarColour = datafiles::Rgb555(160, 40, 40);
constexpr M_WORD kOtherBarColour = datafiles::Rgb555(128, 128, 128);
constexpr M_WORD kGaugeColour = datafiles::Rgb555(24, 24, 24);
constexpr M_WORD kFillColour = datafiles::Rgb555(40, 80, 240);
constexpr M_WORD kPoisonedColour = datafiles::Rgb555(40, 220, 40);
constexpr M_WORD kBlessedColour = datafiles::Rgb555(230, 210, 40);
constexpr M_WORD kTextColour = datafiles::Rgb555(248, 248, 248);
// Sizes: the sheet is 270 wide (its frame 272), every bar 160 x 52.
constexpr int kSheetWidth = 270, kSheetHeight = 150;
constexpr int kBarWidth = 160, kBarHeight = 52;
constexpr int kTargetBarWidth = 34, kTargetBarHeight = 8;

constexpr M_DWORD kStatusPlayerSerial = 0x00001000;

class StatusDialogTest : public LoginGumpTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void InstallServices() override;
    // What the dialogs and the world's messages ask of the application,
    // installed after the fixture's doubles and taken away before the
    // gump fixture's end; and the message handlers the program registers.
    virtual void InstallApplication();
    virtual void UninstallApplication();
    virtual void RegisterHandlers();

    void SetNow(M_DWORD ms);
    // The player (body 400) and other mobiles, in the void.
    CPlayer* MakePlayer();
    CMobile* MakeMobile(M_DWORD serial, int stateValue = 1);
    // A message through the packet table, as the connection hands it over.
    void Dispatch(const std::vector<M_BYTE>& message);
    // The status message 0x11 of a serial: the name and pair 1, and with
    // extended the rest.
    static std::vector<M_BYTE> Status(M_DWORD serial, const std::string& name, int current,
                                      int maximum, bool extended = false, bool rename = false);
    // What the client wrote since the last call, message by message.
    std::vector<std::vector<M_BYTE>> Sent();
    // Mouse events at screen points; Frame runs the mouse manager's and the
    // gump manager's per-frame work.
    void Press(int x, int y);
    void Release(int x, int y);
    void Click(int x, int y);
    void RightClick(int x, int y);
    void MoveMouse(int x, int y);
    void Frame();

    // The play-area gump over the whole 640 x 480 screen, as the graphic
    // manager keeps it.
    CMapGump* MakePlayArea();
    // A status gump opened as gump id 8 opens it, with the mouse at (x, y).
    CStatusGump* OpenStatus(CMobile* mobile, int mouseX, int mouseY);
    // The shown frame of a gump (the bar while minimized) as a picture.
    static Image16 FrameOf(CGump* gump, int frame);
    // How many pixels of colour a frame's row holds from x on, in a run.
    static int RunOf(CGump* gump, int frame, int x, int y, M_WORD colour);
    // How many bars of mobiles other than the player are open.
    static int StatusBarsOpen() {
        return static_cast<int>(window_caps::Open(WindowKind::StatusBar).size());
    }

    std::unique_ptr<CClientSock> connection;
    size_t sentSoFar = 0;
    // The system messages, installed with the application's doubles.
    std::unique_ptr<tw::doubles::RecordingTextManager> texts;

private:
    // The dialogs' own gumps, made by their factory as the application's
    // are, and what the world's messages ask of the application, which
    // answers nothing here.
    DialogGumps<tw::doubles::PassOnGumpsToApp> dialogGumps_;
    tw::doubles::SilentWorldMessageApp worldApp_;
    std::unique_ptr<tw::ScopedService<AppForWorldMessages>> installedWorldApp_;
    // The world view's draw lists, map and light, which objects reach.
    std::unique_ptr<tw::ScopedServices<ViewDrawLists, ViewMap, ViewLight, ViewPlayArea>>
        installedView_;
};

}  // namespace tw::test
