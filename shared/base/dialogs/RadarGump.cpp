// The radar gump's window: its buffers and colour table, drawing, the blink
// of the centre pixel and the mouse.  The picture itself is RadarRender.cpp.
#include "dialogs/RadarGump.h"

#include <algorithm>
#include <cstdio>

#include "ByteReader.h"
#include "Clock.h"
#include "FileManager.h"
#include "FrameBuf.h"
#include "TWReport.h"
#include "config/Config.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "resources/GumpArt.h"
#include "resources/SpanHandlers.h"

namespace {

// Read once at construction; Render looks up land by tile id and statics and items at
// kStaticColours + art.
constexpr const char* kRadarColourFile = "radarcol.mul";
// The minimized frame is filled solid with this one value.
constexpr M_WORD kRadarIconPixel = 0x1414;  // every byte 20

}  // namespace

// Compose replaces the background art's pixels of this value with map cells. Render fetches it
// again for each picture, so a change of pixel format is followed.
M_WORD CRadarGump::KeyColour() {
    return use565 ? 2113 : 1057;
}

CRadarGump* CRadarGump::Create(int x, int y, int artId) {
    int w = 0, h = 0;
    GetGumpArtSize(artId, &w, &h);
    // Art under 2 x 2 would give zero columns or rows, since each cell takes half the art's size
    // on an axis.
    if (w < 2 || h < 2) {
        TWReport::warning("CRadarGump: gump art %d is missing; not opened.\n", artId);
        return nullptr;
    }
    return new CRadarGump(x, y, artId);
}

CRadarGump::CRadarGump(int xIn, int yIn, int artId)
    : CGump(xIn, yIn, nullptr, nullptr, 2, 0, 0), art_(artId) {
    name = "radar gump";
    key_ = KeyColour();
    // The newest radar becomes the manager's; the destructor clears the pointer only while it
    // still names this gump.
    CGumpManager::radarGump = this;
    GetGumpArtSize(art_, &width, &height);
    pitch = FramePitch(width);
    // For example, a 200 x 200 art gives 100 x 100 cells.
    columns_ = width / 2;
    rows_ = height / 2;
    cells_.assign(static_cast<size_t>(columns_) * rows_, 0);
    heights_.assign(cells_.size(), 0);
    NewFrameBlock(0, width, height);
    minimizedWidth = kMinimizedWidth;
    minimizedHeight = kMinimizedHeight;
    if (M_WORD* icon = NewFrameBlock(1, kMinimizedWidth, kMinimizedHeight))
        std::fill_n(icon, static_cast<size_t>(FramePitch(kMinimizedWidth)) * kMinimizedHeight,
                    kRadarIconPixel);
    // Colours are loaded before the first Render, which reads them.
    LoadColours();
    Render();
}

CRadarGump::~CRadarGump() {
    if (CGumpManager::radarGump == this) CGumpManager::radarGump = nullptr;
}

// The table is read whole; a short file leaves the colours it lacks 0.
void CRadarGump::LoadColours() {
    // Sized in full first, so every index is valid and reads 0 when the file is missing.
    colours_.assign(kColourCount, 0);
    FILE* file = FileManager::open(kRadarColourFile, "rb");
    if (!file) {
        TWReport::warning("CRadarGump::CRadarGump: cannot open file '%s'.\n", kRadarColourFile);
        return;
    }
    std::vector<M_BYTE> bytes(static_cast<size_t>(kColourCount) * 2);
    const size_t got = fread(bytes.data(), 1, bytes.size(), file);
    FileManager::close(file);
    if (got < bytes.size())
        TWReport::warning("CRadarGump::CRadarGump: '%s' holds %zu of %zu bytes.\n",
                          kRadarColourFile, got, bytes.size());
    ByteReader r(bytes.data(), got);
    // Colours are little-endian units; an odd last byte is ignored.
    for (size_t i = 0; i < got / 2; ++i) colours_[i] = r.u16le();
}

void CRadarGump::RenderMap() {
    // Only marks the picture; the next use rebuilds it once, however many marks came.
    stale_ = TRUE;
}

void CRadarGump::EnsureRendered() {
    if (stale_) Render();
}

M_WORD CRadarGump::CellColour(int c, int r) {
    EnsureRendered();
    // Cells outside the grid read as 0.
    if (c < 0 || r < 0 || c >= columns_ || r >= rows_) return 0;
    return cells_[static_cast<size_t>(r) * columns_ + c];
}

int CRadarGump::CellHeight(int c, int r) {
    EnsureRendered();
    if (c < 0 || r < 0 || c >= columns_ || r >= rows_) return 0;
    return heights_[static_cast<size_t>(r) * columns_ + c];
}

const M_WORD* CRadarGump::Display() {
    EnsureRendered();
    return FramePixels(0);
}

void CRadarGump::Update() {
    // Unsigned subtraction also holds across a clock wrap. For example, a picture made at 1000 ms
    // is rebuilt at 1500, since 500 > 499.
    if (stale_ || GetTimeMs() - renderTime_ > static_cast<M_DWORD>(kRedrawInterval)) Render();
}

void CRadarGump::Animate() {
    EnsureRendered();
    // Compose sets the counter to 100, so the first call after a new picture toggles at once and
    // then every fifth call.
    if (++blinkCounter_ < kBlinkPeriod) return;
    blinkCounter_ = 0;
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    M_WORD& centre = pixels[static_cast<size_t>(height / 2) * pitch + width / 2];
    // Turns the centre pixel to the format's white and back, keeping the picture's pixel to
    // restore.
    if (!blinkSaved_) {
        savedPixel_ = centre;
        blinkSaved_ = TRUE;
        centre = use565 ? 0xFFFF : 0x7FFF;
    } else {
        centre = savedPixel_;
        blinkSaved_ = FALSE;
    }
}

void CRadarGump::DrawContents(const RECT& dirty) {
    EnsureRendered();
    currentFrame = minimized ? 1 : 0;
    CGump::DrawContents(dirty);
}

BOOL CRadarGump::HitTest(int px, int py) {
    EnsureRendered();
    // The frame is chosen first, so the test matches the frame on screen.
    currentFrame = minimized ? 1 : 0;
    return CGump::HitTest(px, py);
}

void CRadarGump::HandleLButtonDown(int px, int py) {
    click_.Press(px, py);
    BringToFront(this, 0);
}

void CRadarGump::Tick() {
    // Once the press times out while the button is still held, the press becomes a drag.
    if (click_.Expired() && click_.held) click_.dragging = TRUE;
}

void CRadarGump::HandleMouseMove(int, int) {}

void CRadarGump::HandleMouseDrag(int px, int py) {
    if (!click_.held) return;
    if (!click_.dragging) {
        // Before the timeout, a drag starts only in state 1 and only once the mouse has moved from
        // the press.
        if (click_.state != 1 || !click_.MovedFrom(px, py)) return;
        click_.dragging = TRUE;
        click_.state = 0;
    }
    // At least kKeepOnScreen pixels of the radar stay on the screen on each
    // axis: its left edge at most screen width - 160, its right edge at
    // least 160.
    const int w = DrawWidth(), h = DrawHeight();
    // On an 800-wide screen a 200-wide radar may sit at x from -40 to 640. The max keeps the range
    // valid on screens narrower than twice kKeepOnScreen.
    const int newX = std::clamp(x + px - click_.pressX, kKeepOnScreen - w,
                                std::max(kKeepOnScreen - w, g_displayWidth - kKeepOnScreen));
    const int newY = std::clamp(y + py - click_.pressY, kKeepOnScreen - h,
                                std::max(kKeepOnScreen - h, g_displayHeight - kKeepOnScreen));
    RECT moved{0, 0, 0, 0};
    MoveBy(newX - x, newY - y, TRUE, moved, FALSE);
}

// A double click does nothing outside the debug mode, which this client
// never runs in.
void CRadarGump::HandleLButtonUp(int, int) {
    const int state = click_.state;
    click_.held = FALSE;
    click_.dragging = FALSE;
    if (state == 2) click_.state = 0;
    MouseManager::SetCapture(nullptr);
}

void CRadarGump::HandleRButtonUp(int, int) {
    // Capture is released before the delete, since the object is gone afterwards.
    MouseManager::SetCapture(nullptr);
    delete this;
}
