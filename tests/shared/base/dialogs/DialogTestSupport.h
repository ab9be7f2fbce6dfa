// The fixture of the game dialogs' tests: the sample world with the carried
// items and the dialogs' art, read through the client's own readers; the
// program's services; the player at the crossroads wearing a backpack; a
// game connection to a loopback server that reads what the dialogs send; a
// clock the test moves; the mouse driven through the mouse manager as the
// event pump drives it.  The real services are those of the libraries up to
// the dialogs with doubles of the rest; the tests of the libraries above
// name theirs in InstallServices (AppDialogTest, app/AppDialogFixture.h,
// for one), and the platform's tests put its hooks over the fixture's.
#pragma once

#include <vector>

#include "Clock.h"
#include "Service.h"
#include "dialogs/DialogGumps.h"
#include "gumps/WorldGumps.h"
#include "net/WorldMessages.h"
#include "support/GoldenImage.h"
#include "support/LoopbackServer.h"
#include "support/TwTest.h"
#include "support/datafiles/DialogArt.h"
#include "support/doubles/PassOnGumpsToApp.h"
#include "support/doubles/PassOnLoginToApp.h"
#include "support/doubles/PresentingPlatform.h"
#include "support/doubles/RecordingGumps.h"
#include "support/doubles/RecordingSound.h"
#include "support/doubles/RecordingTextManager.h"
#include "world/Mobile.h"

class CGump;

namespace tw::test {

constexpr M_DWORD kPlayerSerial = 0x00000001;
constexpr M_DWORD kBackpackSerial = 0x40000100;

class DialogTest : public TwTest {
public:
    // The clock the dialogs read: starts at 100000 ms.
    static M_DWORD now;

protected:
    void SetUp() override;
    void TearDown() override;
    // The real services the test's program runs, installed over the
    // fixture's doubles: the libraries' up to the dialogs here.
    virtual void InstallServices();
    // Art a test adds to the fixture's gump files before they are written.
    virtual void AddTestGumpArt(datafiles::IndexedPair& gumps) { (void)gumps; }

    static void Advance(int ms);

    // The player at the crossroads wearing the backpack (layer 21).
    CPlayer* player = nullptr;
    CContainerObj* backpack = nullptr;
    // An item put into a container at (x, y), as message 0x25 puts it.
    CDynamicObj* Put(M_DWORD serial, M_WORD graphic, int amount, int x, int y,
                     M_DWORD container = kBackpackSerial, M_WORD hue = 0);
    // An item worn by a mobile, as message 0x2E puts it.
    CDynamicObj* Wear(M_DWORD serial, M_WORD graphic, int layer, CMobile* wearer, M_WORD hue = 0);

    // The mouse at a screen point, as the event pump hands it on, and one
    // frame of the mouse manager (drags, hover, ticks).
    static void MoveTo(int x, int y);
    static void Press(int x, int y);
    static void Release(int x, int y);
    static void Frame();
    // After a press at (x, y): the press made a pick-up, by a move of 5
    // pixels or by holding still past a click, then let go, and the frames
    // that follow a click's wait.
    static void PickUpAndLetGo(int x, int y, bool byMoving);
    // A gump's point on the screen.
    static void ScreenPoint(CGump* gump, int gx, int gy, int* sx, int* sy);
    // A point of the item's art inside a container gump (gump coordinates).
    static bool PointOnItem(CGump* containerGump, CDynamicObj* item, int* gx, int* gy);

    // The Unicode fonts (the text fixture's glyphs) for the windows that
    // draw Unicode text.
    static void LoadUnicodeFonts();
    // Bitmap fonts 0 to 9 (the text fixture's grey design, which hues
    // tint) and the text hues the dialogs write in: 902, 543, 33, 88.
    static void LoadFonts();
    // The messages the client sent since the last call.
    std::vector<Bytes> Sent();
    // Ids of a message list.
    static std::vector<int> Ids(const std::vector<Bytes>& messages);
    // The sounds played since the last call.
    std::vector<int> Sounds();

    LoopbackServer server;
    tw::doubles::RecordingSound sound;

private:
    WorldGumps objectGumps_;
    GameConnectionMessages messages_;
    ScopedWorldGumps installedGumps_{&objectGumps_};
    tw::ScopedService<WorldMessages> installedMessages_{&messages_};
    tw::ScopedService<SoundManager> installedSound_{&sound};
    tw::doubles::PresentingPlatform hooks_;
    tw::ScopedService<PlatformHooks> installedHooks_{&hooks_};
    // What the login screens ask of the application, which answers nothing
    // here.
    tw::doubles::PassOnLoginToApp application_;
    tw::ScopedService<LoginToApp> installedApplication_{&application_};
    // The dialogs' own gumps, made by their factory as the application's are.
    DialogGumps<tw::doubles::PassOnGumpsToApp> dialogGumps_;
    tw::ScopedService<GumpsToApp> installedDialogGumps_{&dialogGumps_};
    // The system messages, which communication's text manager shows (the
    // double installs itself).
    tw::doubles::RecordingTextManager texts_;
    std::vector<M_WORD> backBuffer_;
};

// The pixels of a gump's frame as a picture (depth 16 on a 5-6-5 display).
Image16 FramePicture(CGump* gump, int frame = 0);
// The screen as the gump manager draws every open gump over a black back
// buffer, cut to the rectangle.
Image16 ScreenPicture(const RECT& rect);

}  // namespace tw::test
