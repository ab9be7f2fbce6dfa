/*
 * Builds and runs the hue picker. Creation checks the background art, the constructor sizes one
 * frame block from it, and Build paints it and adds the shade slider, two shade arrows and OK.
 * Redraw repaints the whole frame from hue_ and shade_ whenever either changes: the background,
 * the 200 swatches of the current shade, a white cross on the chosen swatch, then the preview. A
 * press or drag in the grid picks a hue through PickAt, and a press elsewhere drags the window. On
 * destruction a server picker answers once through AnswerClose, while an options picker reports
 * through optionCallback.
 */
#include "dialogs/HueGump.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "TWReport.h"
#include "dialogs/ItemArtDraw.h"
#include "gumps/ButtonGump.h"
#include "gumps/MouseManager.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "resources/FontManager.h"
#include "resources/GraphicManager.h"
#include "resources/GumpArt.h"
#include "resources/HueManager.h"
#include "resources/ResourceSettings.h"
#include "resources/SpanHandlers.h"
#include "world/ObjectManager.h"

namespace {

constexpr int kHueGumpSliderX = 38, kHueGumpSliderY = 142, kHueGumpSliderEnd = 186,
              kHueGumpThumbArt = 2117, kHueGumpThumbHover = 2118;
constexpr RECT kHueGumpShadeDown{26, 142, 39, 158};
constexpr RECT kHueGumpShadeUp{184, 142, 197, 158};
constexpr int kHueGumpOkX = 208, kHueGumpOkY = 138, kHueGumpOkArt = 2311, kHueGumpOkPressed = 2312,
              kHueGumpOkHover = 2313;
constexpr RECT kHueGumpPreview{200, 50, 254, 100};
constexpr int kHueGumpLabelFont = 3, kHueGumpLabelWidth = 54;
constexpr M_WORD kHueGumpWhite = 0x7FFF;
constexpr M_DWORD kHueGumpPartialHueFlag = 0x40000;
constexpr int kHueGumpGrabCursor = 17;

// Converts a 5-5-5 pixel when the display is 5-6-5, and otherwise returns it unchanged.
M_WORD HueGumpToScreen(M_WORD p) {
    return resource_settings::Display565() ? To565(p) : p;
}

// Colour 16 of hue number h (entry h - 1); black for a hue the table has not.
M_WORD HueGumpSwatchColour(int hue) {
    // The table is indexed from 0 while hues count from 1, so hue 2 reads entry 1. The mask keeps
    // the colour to 15 bits.
    const Hue* entry = HueManager::GetHue(hue - 1);
    return entry ? static_cast<M_WORD>(entry->colors[16] & 0x7FFF) : 0;
}

}  // namespace

// Inverse of HueAt (2 + 100 * row + 5 * column + shade). Example: hue 347 has offset 345, which
// gives row 345 / 100 = 3, column 45 / 5 = 9 and shade 345 % 5 = 0.
BOOL CHueGump::SwatchOf(int hue, int* row, int* column, int* shade) {
    // For hues below 2 or above 1001 the outputs are left untouched.
    if (hue < kFirstHue || hue > kLastHue) return FALSE;
    *row = (hue - kFirstHue) / 100;
    *column = ((hue - kFirstHue) % 100) / 5;
    *shade = (hue - kFirstHue) % 5;
    return TRUE;
}

CHueGump* CHueGump::Create(int x, int y, int previewArt, BOOL textPreview, const char* label,
                           M_WORD hue) {
    // A non-positive size result counts as missing art, and no gump is built.
    if (GetGumpArtSize(kArt, nullptr, nullptr) <= 0) {
        TWReport::warning("CHueGump::CHueGump: gump art %d is missing; not opened.\n", kArt);
        return nullptr;
    }
    auto* gump = new CHueGump(x, y);
    gump->previewArt_ = previewArt;
    gump->textPreview_ = textPreview;
    // Only one of the two preview kinds is set: the label as text or the gump art.
    gump->artPreview_ = !textPreview;
    // snprintf cuts the label to the buffer's size, and a null label becomes empty.
    snprintf(gump->label_, sizeof gump->label_, "%s", label ? label : "");
    gump->hue_ = hue;
    // The shade is the hue's place within its group of five, and hues 0 and 1 start on shade 0.
    // Example: hue 3 gives (3 - 2) % 5 = 1.
    gump->shade_ = hue >= kFirstHue ? (hue - kFirstHue) % kShades : 0;
    gump->Build();
    return gump;
}

CHueGump* CHueGump::CreateForServer(M_DWORD serial, M_WORD echo, M_WORD itemArt) {
    int w = 0, h = 0;
    if (GetGumpArtSize(kArt, &w, &h) <= 0) {
        TWReport::warning("CHueGump::CHueGump: gump art %d is missing; not opened.\n", kArt);
        return nullptr;
    }
    // Centred in the gameplay window, using the art's size.
    auto* gump = new CHueGump((GraphicManager::getGameplayWindowPixelWidth() - w) / 2,
                              (GraphicManager::getGameplayWindowPixelHeight() - h) / 2);
    gump->serial_ = serial;
    gump->echo_ = echo;
    gump->itemArt_ = itemArt;
    gump->itemPreview_ = TRUE;
    // reply_ makes the destructor answer the server and makes CapKind count this gump as a server
    // picker.
    gump->reply_ = TRUE;
    // Hue 3 is shade 1 of row 0, column 0, so hue_ and shade_ agree from the start.
    gump->hue_ = 3;
    gump->shade_ = 1;
    gump->Build();
    return gump;
}

// The size comes from the background art. One frame block of that size holds everything Redraw
// paints.
CHueGump::CHueGump(int xIn, int yIn) : CGump(xIn, yIn, nullptr, nullptr, 1, 0, 0) {
    name = "hue gump";
    GetGumpArtSize(kArt, &width, &height);
    pitch = FramePitch(width);
    NewFrameBlock(0, width, height);
}

void CHueGump::Build() {
    // The frame is painted before any child exists.
    Redraw();
    slider_ = new CThumbGump(kHueGumpSliderX, kHueGumpSliderY, FALSE, kHueGumpSliderEnd, this,
                             kHueGumpThumbArt);
    slider_->hoverArt = kHueGumpThumbHover;
    // Places the thumb on its track for shade 0 to 4.
    slider_->SetValue(shade_, kShades - 1);
    slider_->PutInGump(this);
    (new CButtonGump(kHueGumpShadeDown.left, kHueGumpShadeDown.top, kHueGumpShadeDown.right,
                     kHueGumpShadeDown.bottom, this, CButtonGump::PUSH, CButtonGump::UP,
                     &CGump::HueShadeDown, 0))
        ->PutInGump(this);
    (new CButtonGump(kHueGumpShadeUp.left, kHueGumpShadeUp.top, kHueGumpShadeUp.right,
                     kHueGumpShadeUp.bottom, this, CButtonGump::PUSH, CButtonGump::UP,
                     &CGump::HueShadeUp, 0))
        ->PutInGump(this);
    // OK only closes the gump; the destructor does the answering or the reporting.
    auto* ok = new CButtonGump(kHueGumpOkX, kHueGumpOkY, this, CButtonGump::PUSH, CButtonGump::UP,
                               &CGump::Close, kHueGumpOkArt, kHueGumpOkPressed, 0);
    ok->hoverArt = kHueGumpOkHover;
    ok->PutInGump(this);
}

CHueGump::~CHueGump() {
    // A server picker answers with the current hue. An options picker hears -1 after a right-click
    // cancel, and the hue otherwise.
    if (reply_)
        AnswerClose();
    else if (optionCallback)
        optionCallback(cancelled_ ? -1 : hue_);
    cancelled_ = FALSE;
}

void CHueGump::AnswerClose() {
    // answered_ lets only the first call send a packet, so a later call through the destructor
    // adds nothing.
    if (!reply_ || answered_) return;
    answered_ = TRUE;
    PDSTRUCT packet;
    // The reply carries the request's serial and echo value back, together with the chosen hue.
    PacketManager::BuildHuePicker(&packet, serial_, echo_, hue_);
    WriteToOpenGame(&packet, "CHueGump::~CHueGump");
}

void CHueGump::Redraw() {
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    // The frame is cleared to 0 first, so the transparent parts of the art come out black instead
    // of showing the previous picture.
    std::fill_n(pixels, static_cast<size_t>(pitch) * height, 0);
    const BlitTarget frame(pixels, pitch, width, height);
    DrawGumpArt(CopySpanTransparent, kArt, 0, 0, frame);
    // Each 8 x 8 swatch is filled with colour 16 of its hue at the current shade, clipped to the
    // frame.
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const M_WORD colour = HueGumpToScreen(HueGumpSwatchColour(HueAt(row, column, shade_)));
            const int left = kGrid.left + kSwatch * column, top = kGrid.top + kSwatch * row;
            for (int y = top; y < top + kSwatch && y < height; ++y)
                for (int x = left; x < left + kSwatch && x < width; ++x) *frame.At(x, y) = colour;
        }
    int row = 0, column = 0, shade = 0;
    // The cross marks the chosen hue only when that hue is in the grid and on the shade shown. It
    // is a 3-pixel horizontal line and a 3-pixel vertical line crossing at (cx + 4, cy + 4).
    if (SwatchOf(hue_, &row, &column, &shade) && shade == shade_) {
        const int cx = kGrid.left + kSwatch * column, cy = kGrid.top + kSwatch * row;
        for (int i = 0; i < 3; ++i) {
            if (frame.Contains(cx + 3 + i, cy + 4))
                *frame.At(cx + 3 + i, cy + 4) = HueGumpToScreen(kHueGumpWhite);
            if (frame.Contains(cx + 4, cy + 3 + i))
                *frame.At(cx + 4, cy + 3 + i) = HueGumpToScreen(kHueGumpWhite);
        }
    }
    DrawPreview(frame);
}

void CHueGump::DrawPreview(const BlitTarget& frame) {
    // Every preview draws clipped to the 54 x 50 preview box.
    const BlitTarget preview = frame.Clipped(kHueGumpPreview);
    if (artPreview_) {
        // Hue 0 draws the art plain. Other hues set DrawHue to table entry hue - 1, masked to 14
        // bits.
        if (hue_ == 0) {
            DrawGumpArt(CopySpanTransparent, previewArt_, 153, -36, preview);
        } else {
            DrawHue = (hue_ - 1) & 0x3FFF;
            DrawGumpArt(HueSpanTransparent, previewArt_, 153, -36, preview);
        }
    } else if (textPreview_) {
        int w = 0, h = 0, baseline = 0;
        // The label's wrapped height is used to centre it vertically in the 50-pixel-high box, and
        // it is drawn in the current hue.
        FontManager::CalcInfoWrap(kHueGumpLabelFont, label_, kHueGumpLabelWidth, &w, &h, &baseline,
                                  0);
        FontManager::DrawstringBuf(kHueGumpPreview.left, kHueGumpPreview.top + (50 - h) / 2,
                                   kHueGumpLabelFont, hue_, label_, kHueGumpLabelWidth, preview, 0,
                                   0, FALSE);
    } else if (itemPreview_) {
        int art = itemArt_;
        int w = 0, h = 0;
        // An item graphic without art falls back to graphic 0.
        if (!ItemArtSize(art, &w, &h)) {
            art = 0;
            ItemArtSize(art, &w, &h);
        }
        // For tiles with this flag set, only the grey pixels are hued.
        const BOOL partial = (CObjectManager::ItemTile(art).flags & kHueGumpPartialHueFlag) != 0;
        // Centres the art horizontally between x 193 and the gump's right edge, and vertically on
        // the gump's middle.
        int x = 193 + (width - 193 - w) / 2;
        if (!resource_settings::Display565()) x -= 10;
        DrawItemArt(preview, art, hue_, x, height / 2 - h / 2, partial);
    }
}

BOOL CHueGump::PickAt(int px, int py) {
    // The bounds are inclusive. Example: x 193 is column (193 - 34) / 8 = 19, the last one. The
    // min calls cap the row and column at the grid's last.
    if (px < kGrid.left || px > kGrid.right || py < kGrid.top || py > kGrid.bottom) return FALSE;
    const int row = std::min((py - kGrid.top) / kSwatch, kRows - 1);
    const int column = std::min((px - kGrid.left) / kSwatch, kColumns - 1);
    // The pick takes the swatch at the shade shown, so picking never changes shade_.
    hue_ = static_cast<M_WORD>(HueAt(row, column, shade_));
    Redraw();
    return TRUE;
}

void CHueGump::ShadeUp() {
    // The shade stops at 4. Hue and shade move together, so the same swatch stays chosen at the
    // next shade.
    if (shade_ > kShades - 2) return;
    ++shade_;
    ++hue_;
    Redraw();
    // The slider is moved to follow the arrows.
    if (slider_) slider_->SetValue(shade_, kShades - 1);
}

void CHueGump::ShadeDown() {
    if (shade_ <= 0) return;
    --shade_;
    --hue_;
    Redraw();
    if (slider_) slider_->SetValue(shade_, kShades - 1);
}

void CHueGump::HandleScroll(int position, int range, CGump*) {
    // A slider without a track, or one past its ends, keeps the shade in
    // the grid.
    if (range <= 0) return;
    // Scales the thumb position to shades 0 to 4. Example: position 30 of range 100 gives 30 * 4 /
    // 100 = 1, and position 100 gives 4.
    const int shade = std::clamp(position * (kShades - 1) / range, 0, kShades - 1);
    // The hue shifts by the change in shade, keeping its swatch. The max stops it from going below
    // 0.
    hue_ = static_cast<M_WORD>(std::max(hue_ - shade_ + shade, 0));
    shade_ = shade;
    Redraw();
}

void CHueGump::DrawContents(const RECT& dirty) {
    if (!visible) return;
    // Frame 0 is the only block the constructor creates.
    currentFrame = 0;
    CGump::DrawContents(dirty);
}

BOOL CHueGump::HitTest(int px, int py) {
    return px >= 0 && py >= 0 && px < width && py < height;
}

void CHueGump::HandleLButtonDown(int px, int py) {
    // A press raises the picker. In the grid it picks a hue; elsewhere it starts a window drag and
    // shows the grab cursor.
    BringToFront(this, 0);
    held_ = TRUE;
    pressX_ = px;
    pressY_ = py;
    pressInGrid_ = PickAt(px, py);
    if (!pressInGrid_) MouseManager::SetCursorType(kHueGumpGrabCursor);
}

void CHueGump::HandleLButtonUp(int, int) {
    held_ = FALSE;
    MouseManager::SetCapture(nullptr);
}

void CHueGump::HandleRButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
    // A server picker ignores a right click, so it still answers. An options picker is marked
    // cancelled and deleted, so its destructor reports -1; nothing may touch this gump afterwards.
    if (reply_) return;
    cancelled_ = TRUE;
    delete this;
}

void CHueGump::HandleMouseDrag(int px, int py) {
    if (!held_) return;
    // A drag that began in the grid keeps picking, and PickAt leaves the hue alone outside the
    // grid. Any other drag moves the window relative to the press point.
    if (pressInGrid_) {
        PickAt(px, py);
        return;
    }
    MouseManager::SetCursorType(kHueGumpGrabCursor);
    DragMove(px, py, pressX_, pressY_);
}

// Only the hue picker carries the shade buttons.
void CHueGump::RunCallback(DialogCallback which) {
    if (which == DialogCallback::HueShadeUp)
        ShadeUp();
    else if (which == DialogCallback::HueShadeDown)
        ShadeDown();
}
