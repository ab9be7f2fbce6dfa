// The per-frame screen update with the death fade (what the resources ask,
// ScreenUpdate.h), the main gumps made at start-up, and screen positions
// of map cells.
#include <vector>

#include "FrameBuf.h"
#include "Service.h"
#include "config/Config.h"
#include "gumps/DeathMenuGump.h"
#include "gumps/GumpManager.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "resources/GraphicManager.h"
#include "view/Light.h"
#include "view/MapGump.h"
#include "view/MapManager.h"
#include "view/Repaint.h"
#include "view/ViewApp.h"
#include "view/ViewServices.h"
#include "view/WorldView.h"

namespace {

constexpr int kDeadTextFont = 3;

void showDeadText() {
    CGump* bark = ViewApp::Get().MakeFreeText("You are dead.", 0, kDeadTextFont);
    bark->x = GraphicManager::getGameplayWindowCenterX() - bark->width / 2;
    bark->y = GraphicManager::getGameplayWindowCenterY() - bark->height / 2;
}

void endDeathFade() {
    InvalidateScreen();
    if (AssumePlayAsGhost) {
        PDSTRUCT packet;
        PacketManager::BuildDeathMenu(&packet, 2);
        g_pGameSocket->Write(&packet);
        return;
    }
    // Each death message fades the screen again, and a menu would stay
    // from each fade: the one still open is offered again instead.
    if (CGump* open = GraphicManager::pDeathMenuGump) {
        CGump::BringToFront(open, 0);
        return;
    }
    GraphicManager::pDeathMenuGump = new CDeathMenuGump();
    GraphicManager::pDeathMenuGump->PutInGump(nullptr);
}

}  // namespace

void GraphicManager::CreateMainGumps() {
    // The play-area gump links itself into the top-level list.
    pMapGump = CMapGump::Make();
    CGumpManager::RecreateMainBitmap();
    pMainMenuGump = ViewApp::Get().OpenMainMenuGump();
}

namespace {

// Where the frame before showed the ring: a scroll moves every pixel of the
// picture, so the frame after it is shown whole.
struct ShownRing {
    int ringStart = 0, viewX = 0, viewY = 0, width = 0, height = 0;
    bool operator==(const ShownRing&) const = default;
};
ShownRing g_shownRing;

// The world's part of the frame's damage: the dirty rectangles the repaint
// is about to draw, on the screen; FALSE when all of it changes.
bool WorldDamage(std::vector<RECT>* rects) {
    const ShownRing ring{g_ringStart, g_viewX, g_viewY, g_displayWidth, g_displayHeight};
    const bool moved = !(ring == g_shownRing);
    g_shownRing = ring;
    if (moved || DirtyList::fullRepaintPending || GraphicManager::deathCounter != 0) return false;
    rects->clear();
    for (int i = 0; i < DirtyList::count; ++i) {
        const RECT& r = DirtyList::rects[i];
        rects->push_back(
            RECT{r.left + g_viewX, r.top + g_viewY, r.right + g_viewX, r.bottom + g_viewY});
    }
    return true;
}

}  // namespace

void UpdateViewScreen() {
    if (!g_pGameSocket) return;
    if (GraphicManager::deathCounter == 0) RepaintWholeWhenCheaper();
    static std::vector<RECT> world;
    const bool partly = WorldDamage(&world);
    if (GraphicManager::deathCounter == 0) {
        thelightthingie::PaintFrame();
    } else {
        switch (GraphicManager::AdvanceDeathFade(g_backBuffer, g_displayWidth, g_displayHeight,
                                                 g_ringStart, Display565 != 0)) {
            case GraphicManager::FADE_SHOWS_TEXT:
                showDeadText();
                break;
            case GraphicManager::FADE_ENDS:
                endDeathFade();
                break;
            case GraphicManager::FADE_GOES_ON:
                break;
        }
    }
    // The repaint may have marked more for the next frame; what it drew is
    // in world.
    CGumpManager::DrawFrame(world.data(), static_cast<int>(world.size()), partly ? FALSE : TRUE);
    ViewApp::Get().RedrawInputLine();
}

// World cells to play-window pixels, through the world view's column
// constant and view offset.
void GraphicManager::WorldToScreen(int x, int y, int* sx, int* sy) {
    *sx = (x + MapManager::GetMapWidth() - y) * 22 - g_viewOffsetX;
    *sy = (x + y) * 22 + 20 - g_viewOffsetY;
}
