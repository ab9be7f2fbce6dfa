// A target bar: its picture, its place under its object, and its half-seen
// drawing over the play area.
#include <algorithm>

#include "TWReport.h"
#include "config/Config.h"
#include "dialogs/DialogDrawing.h"
#include "dialogs/TargetManager.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "resources/GraphicManager.h"
#include "resources/GumpArt.h"
#include "resources/SpanHandlers.h"
#include "view/AnimFrames.h"
#include "view/DrawManager.h"
#include "view/MapGump.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"

namespace {

constexpr M_BYTE kStatusRequestType = 4;
constexpr M_BYTE kBarPoisonedFlag = 0x04;
// How far below its object's feet a bar floats.
constexpr int kBelowFeet = 10;

int BarArtSize(int art, bool wantWidth) {
    int w = 0, h = 0;
    GetGumpArtSize(art, &w, &h);
    return wantWidth ? w : h;
}

// Half of each channel of the source and half of the destination's; the
// lowest bit of each channel is dropped first so that no channel spills
// into the next.
M_WORD HalfAndHalf(M_WORD source, M_WORD destination) {
    const M_WORD mask = Display565 ? 0xF7DE : 0x7BDE;
    return static_cast<M_WORD>(((source & mask) >> 1) + ((destination & mask) >> 1));
}

}  // namespace

TargetGump::TargetGump(CDynamicObj* object)
    : CGump(0, 0, nullptr, nullptr, 1, BarArtSize(BAR_ART, true), BarArtSize(BAR_ART, false)) {
    name = "target gump";
    serial = object ? object->GetSerial() : 0;
    NewFrameBlock(0, width, height);
    DrawBar(object);
    if (object) Place(object);
    TargetManager::AddTargetGump(this);
    PDSTRUCT packet;
    PacketManager::BuildStatusRequest(&packet, kStatusRequestType, serial);
    if (g_pGameSocket) g_pGameSocket->Write(&packet);
}

TargetGump::~TargetGump() {
    TargetManager::RemoveTargetGump(this);
}

void TargetGump::DrawBar(CDynamicObj* object) {
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    std::fill_n(pixels, static_cast<size_t>(pitch) * height, M_WORD{0});
    const BlitTarget frame(pixels, pitch, width, height);
    CMobile* mobile = object && object->IsMobile() ? static_cast<CMobile*>(object) : nullptr;
    // The notoriety value and the fill's hues are indices of the hue table
    // as they stand, not hue numbers to take one from.
    DrawHue = GetNotorietyHue(mobile);
    DrawGumpPixels(HueSpanTransparent, BAR_ART, 0, 0, frame);
    if (!mobile) return;
    const int filled = GaugeWidth(FILL_WIDTH, current, maximum);
    DrawHue = (mobile->statusFlags & kBarPoisonedFlag) ? POISONED_FILL_HUE : FILL_HUE;
    DrawGumpPixels(HueSpanTransparent, FILL_ART, 0, 0, frame.Clipped(RECT{0, 0, filled, height}));
}

void TargetGump::Place(CDynamicObj* object) {
    int sx = 0, sy = 0;
    DrawManager::GetAnchorPoint(object, &sx, &sy);
    int areaX = 0, areaY = 0;
    CMapGump* map = GraphicManager::pMapGump;
    if (map) CGump::GumpToScreenCoords(map, &areaX, &areaY);
    int nx = sx - width / 2 - g_viewOffsetX + areaX;
    int ny = sy - g_viewOffsetY + areaY + kBelowFeet;
    if (map) {
        nx = std::clamp(nx, areaX, areaX + GraphicManager::getGameplayWindowPixelWidth());
        ny = std::clamp(ny, areaY, areaY + GraphicManager::getGameplayWindowPixelHeight());
    }
    x = nx;
    y = ny;
}

void TargetGump::UpdateState() {
    CDynamicObj* object = CObjectManager::FindObject(serial);
    if (!object) {
        // The manager's walk holds the next gump in a handle: closing here
        // is safe for it.
        delete this;
        return;
    }
    DrawBar(object);
    Place(object);
}

void TargetGump::DrawContents(const RECT& dirty) {
    const GumpDrawTarget& target = CGumpManager::drawTarget;
    const M_WORD* pixels = FramePixels(0);
    if (!visible || !target.active() || !pixels) return;
    const RECT screen = ScreenRect();
    const RECT r{std::max({screen.left, dirty.left, 0}), std::max({screen.top, dirty.top, 0}),
                 std::min({screen.right, dirty.right, target.width}),
                 std::min({screen.bottom, dirty.bottom, target.height})};
    for (int row = r.top; row < r.bottom; ++row) {
        const M_WORD* source = pixels + static_cast<size_t>(row - screen.top) * pitch;
        for (int col = r.left; col < r.right; ++col)
            if (const M_WORD s = source[col - screen.left]) {
                M_WORD& destination = target.pixels[target.Index(col, row)];
                destination = HalfAndHalf(s, destination);
            }
    }
}

void TargetGump::HandleLButtonDown(int, int) {
    MouseManager::SetCapture(nullptr);
}
void TargetGump::HandleLButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
}
void TargetGump::HandleRButtonDown(int, int) {
    MouseManager::SetCapture(nullptr);
}
void TargetGump::HandleRButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
}
