// The framed window of the HTML and mail windows: its bitmap, its standard
// buttons and their placing, its boxes, its icon and its click timing.
#include "comm/ButtonFrameGump.h"

#include <algorithm>

#include "Clock.h"
#include "SoundManager.h"
#include "comm/ChatParts.h"
#include "comm/HTMLBox.h"
#include "gumps/ButtonGump.h"
#include "gumps/ClickTiming.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "resources/GumpArt.h"
#include "resources/UnicodeFont.h"
#include "strings/UnicodeString.h"

// Null means no unread check; the minimized window then always shows the plain icon.
int (*CButtonFrameGump::CountUnreadMail)() = nullptr;

namespace {

// Up, pressed and hover art for each button index.
struct FrameButtonArtSet {
    int up, pressed, over;
};

constexpr FrameButtonArtSet kFrameButtons[CButtonFrameGump::kButtons] = {
    {2703, 2703, 0},    {2710, 2711, 0},    {2708, 2709, 0},    {4023, 4025, 4024},
    {4020, 4022, 4021}, {4014, 4016, 4015}, {4029, 4031, 4030}, {4014, 4016, 4015},
    {4017, 4019, 4018}, {4002, 4004, 4003}, {4005, 4007, 4006}, {4026, 4028, 4027},
    {4011, 4013, 4012}, {4008, 4010, 4009}, {211, 210, 0},
};

// Corner, edge and middle pieces; DrawFrame places the corners once and tiles the rest.
constexpr int kTopLeftArt = 2600, kTopArt = 2601, kTopRightArt = 2602;
constexpr int kLeftArt = 2603, kMiddleArt = 2604, kRightArt = 2605;
// Indices with their own callbacks (grip, minimize, close) and the one toggle button.
constexpr int kResizeGrip = 0, kMinimizeButton = 1, kCloseButton = 2, kCheckBox = 14;
constexpr int kTitleStyle = 20, kMessageStyle = 0, kHeaderStyle = 4;
constexpr int kTitleY = 16;
constexpr int kRecipientX = 120;

// Indexed by header row, in the order DrawFrame walks them.
const char* const kHeaderLabels[CButtonFrameGump::kHeaderRows] = {
    "TO: ", "FROM: ", "DATE: ", "SUBJECT: "};

void CopyFrameText(M_WORD* field, const M_WORD* text) {
    int i = 0;
    // Copies at most kTextUnits-1 units and always terminates; a longer text is cut, and null
    // gives an empty field.
    for (; text && text[i] && i < CButtonFrameGump::kTextUnits - 1; ++i) field[i] = text[i];
    field[i] = 0;
}

// Draws text in a style and colour into the target.
void DrawFrameText(const BlitTarget& t, M_DWORD style, const M_WORD* text, int x, int y,
                   int colour) {
    // Style is set and restored around each draw, so other text keeps its style.
    UnicodeSetStyle(style);
    UnicodeDrawString(t, text, x, y, ChatPixel(colour));
    UnicodeRestoreStyle();
}

int FrameTextWidth(M_DWORD style, const M_WORD* text) {
    UnicodeSetStyle(style);
    const int w = UnicodeGetStringWidth(text);
    UnicodeRestoreStyle();
    return w;
}

// The height of one text line of the mail boxes' style.
constexpr int kFrameBoxHeight = 2 * UNICODE_LINE_HEIGHT + 18;
// The recipient and subject boxes stand in their header rows, one row high:
// as high as the editor's box, the recipient box hid the FROM row under it.
constexpr int kHeaderBoxHeight = CButtonFrameGump::kHeaderStep;

}  // namespace

// Frame 0 starts at 1×1 until Resize; frame 1 holds the minimized icon.
CButtonFrameGump::CButtonFrameGump() : ChatDialogBase(0, 0, nullptr, 2, 1, 1) {
    name = "button frame gump";
    NewSizedFrame(0, 1, 1);
    DrawIcon(kIconArt);
}

CButtonFrameGump::~CButtonFrameGump() {
    closing = TRUE;
}

// Frame 1 is sized to the art, at least 1×1. iconDrawn_ is set only after a successful draw, so
// DrawContents tries again when the frame could not be made.
void CButtonFrameGump::DrawIcon(int art) {
    int w = 0, h = 0;
    GetGumpArtSize(art, &w, &h);
    iconArt_ = art;
    minimizedWidth = std::max(w, 1);
    minimizedHeight = std::max(h, 1);
    M_WORD* pixels = NewFrameBlock(1, minimizedWidth, minimizedHeight);
    if (!pixels) return;
    DrawGumpArt(CopySpanTransparent, art, 0, 0,
                BlitTarget(pixels, FramePitch(minimizedWidth), minimizedWidth, minimizedHeight));
    iconDrawn_ = TRUE;
}

CButtonGump* CButtonFrameGump::AddFrameButton(int n, int place) {
    // Out-of-range indices give null. A button that already exists is returned unchanged, and its
    // placement is left as it was.
    if (n < 0 || n >= kButtons) return nullptr;
    if (buttons_[n]) return buttons_[n];
    const FrameButtonArtSet& art = kFrameButtons[n];
    GumpCallback callback = &CGump::ForwardButtonPress;
    if (n == kResizeGrip) callback = &CGump::ResizeFrameGump;
    if (n == kMinimizeButton) callback = &CGump::Minimize;
    if (n == kCloseButton) callback = &CGump::Close;
    auto* button =
        new CButtonGump(0, 0, this, n == kCheckBox ? CButtonGump::TOGGLE : CButtonGump::PUSH,
                        CButtonGump::UP, callback, art.up, art.pressed, 0);
    button->hoverArt = art.over;
    // Buttons past close forward their own index to the owner through ForwardButtonPress.
    if (n > kCloseButton) {
        button->ownerValue = n;
        button->setOwnerValue = TRUE;
    }
    button->PutInGump(this);
    buttons_[n] = button;
    // Placements outside 0–9 are clamped into the range Layout knows.
    placement[n] = std::clamp(place, 0, 9);
    return button;
}

void CButtonFrameGump::SetTitle(const M_WORD* text) {
    CopyFrameText(title_, text);
}

void CButtonFrameGump::SetTitle(const char* text) {
    const std::vector<M_WORD> wide = Widen(text);
    CopyFrameText(title_, wide.data());
}

void CButtonFrameGump::SetMessage(const M_WORD* text) {
    CopyFrameText(message_, text);
}

void CButtonFrameGump::SetHeader(int row, BOOL shown, const M_WORD* value) {
    // Rows outside the header range are ignored.
    if (row < 0 || row >= kHeaderRows) return;
    headerShown[row] = shown;
    CopyFrameText(headers_[row], value);
}

void CButtonFrameGump::SetCheckLabel(const M_WORD* text) {
    CopyFrameText(checkLabel_, text);
}

void CButtonFrameGump::DrawFrame() {
    M_WORD* pixels = NewFrameBlock(0, width, height);
    if (!pixels) return;
    const BlitTarget t(pixels, FramePitch(width), width, height);
    const int tlW = GumpArtWidth(kTopLeftArt), trW = GumpArtWidth(kTopRightArt),
              topW = GumpArtWidth(kTopArt);
    const int topH = GumpArtHeight(kTopLeftArt);
    DrawGumpArt(CopySpan, kTopLeftArt, 0, 0, t);
    const BlitTarget topClip = t.Clipped(RECT{0, 0, width - trW, height});
    // Top tiles are clipped short of the right corner, so the last tile never overdraws it.
    for (int x = tlW; topW > 0 && x < width - trW; x += topW)
        DrawGumpArt(CopySpan, kTopArt, x, 0, topClip);
    DrawGumpArt(CopySpan, kTopRightArt, width - trW, 0, t);
    const int lW = GumpArtWidth(kLeftArt), rW = GumpArtWidth(kRightArt),
              midW = GumpArtWidth(kMiddleArt);
    const int rowH = GumpArtHeight(kLeftArt);
    const BlitTarget midClip = t.Clipped(RECT{0, 0, width - rW, height});
    // Rows of left, middle and right tiles fill down from under the top edge to the frame's
    // bottom.
    for (int y = topH; rowH > 0 && y < height; y += rowH) {
        DrawGumpArt(CopySpan, kLeftArt, 0, y, t);
        for (int x = lW; midW > 0 && x < width - rW; x += midW)
            DrawGumpArt(CopySpan, kMiddleArt, x, y, midClip);
        DrawGumpArt(CopySpan, kRightArt, width - rW, y, t);
    }

    const int border = GumpArtHeight(kTopArt);
    if (title_[0]) {
        // A centred title with a width of 200 on a 400-wide frame starts at x 100.
        const int x = titleCentred ? (width - FrameTextWidth(kTitleStyle, title_)) / 2 : lW + 2;
        DrawFrameText(t, kTitleStyle, title_, x, kTitleY, kLabelColour);
    }
    if (message_[0]) {
        UnicodeSetStyle(kMessageStyle);
        UnicodeDrawStringBuf(t, std::max(width - lW, 1), message_, lW / 2, border + 2,
                             ChatPixel(kLabelColour), FALSE);
        UnicodeRestoreStyle();
    }
    // Shown rows stack kHeaderStep apart. While the recipient box exists, the TO and SUBJECT
    // values are left to the boxes and only their labels are drawn.
    int y = border + 5;
    for (int row = 0; row < kHeaderRows; ++row) {
        if (!headerShown[row]) continue;
        const std::vector<M_WORD> label = Widen(kHeaderLabels[row]);
        DrawFrameText(t, kHeaderStyle, label.data(), lW / 2 + 2, y, kLabelColour);
        if (!recipientBox || (row != kTo && row != kSubject))
            DrawFrameText(t, kHeaderStyle, headers_[row], kRecipientX, y, kLabelColour);
        y += kHeaderStep;
    }
}

void CButtonFrameGump::Layout() {
    const int m = GumpArtWidth(kTopRightArt), b = GumpArtHeight(kTopRightArt);
    const int W = width, H = height;
    auto widthOf = [](CGump* g) { return g ? g->width : 0; };
    for (int n = 0; n < kButtons; ++n) {
        CButtonGump* button = buttons_[n];
        if (!button) continue;
        const int bw = button->width;
        // Buttons default to the bottom row, b pixels above the foot.
        int x = 0, y = H - b;
        switch (placement[n]) {
            case 0:
                // Placement 0: the grip sits in the bottom-right corner, close sits at the right
                // margin at y 12, minimize sits left of close, and any other button is centred.
                if (n == kResizeGrip) {
                    x = W - bw;
                    y = H - button->height;
                } else if (n == kMinimizeButton) {
                    x = W - m - bw - widthOf(buttons_[kCloseButton]);
                    y = 12;
                } else if (n == kCloseButton) {
                    x = W - m - bw;
                    y = 12;
                } else {
                    x = (W - bw) / 2;
                }
                break;
            case 1:
                x = m + 5;
                break;
            case 2:
                x = (W - bw) / 2;
                break;
            // Placements 1, 3, 4 and 5 spread four buttons. With W 400, bw 50 and m 10, the gap is
            // (400-200-20-10)/3 = 56, giving x 15, 121, 229 and 335.
            case 3:
                x = bw + m + 5 + (W - 4 * bw - 2 * m - 10) / 3;
                break;
            case 4:
                x = W - m - 2 * bw - 5 - (W - 4 * bw - 2 * m - 10) / 3;
                break;
            case 5:
                x = W - m - bw - 5;
                break;
            // Placements 6–9 take slots 1–4 of six. With the numbers above, slot 1 is 50+15+70/5 =
            // 79.
            default: {
                const int k = placement[n] - 5;
                x = k * bw + m + 5 + k * (W - 6 * bw - 2 * m - 10) / 5;
                break;
            }
        }
        // Negative positions on a narrow window are clamped to 0.
        button->x = std::max(x, 0);
        button->y = std::max(y, 0);
    }

    // The subject box goes below whichever of TO, FROM and DATE are shown, and the main area
    // starts under the last shown row.
    int row = b + 5;
    const int boxWidth = std::max(W - m / 2 - kRecipientX, 1);
    if (recipientBox) recipientBox->Resize(kRecipientX, row, boxWidth, kHeaderBoxHeight);
    for (int r = kTo; r <= kDate; ++r)
        if (headerShown[r]) row += kHeaderStep;
    if (subjectBox) subjectBox->Resize(kRecipientX, row, boxWidth, kHeaderBoxHeight);
    if (headerShown[kSubject]) row += kHeaderStep;
    const int r1 = row;
    const int mainX = m / 2, mainW = std::max(W - m, 1);
    const int bottom = H - b - 5;
    if (listBox) listBox->Resize(mainX, r1, mainW, std::max(bottom - r1, 1));
    if (mailListBox) mailListBox->Resize(mainX, r1, mainW, std::max(bottom - r1, 1));
    if (mainBox) {
        // An editing main box starts 31 pixels down with a fixed height; otherwise it fills to
        // just above the button row.
        if (editMain)
            mainBox->Resize(mainX, r1 + 31, mainW, kFrameBoxHeight);
        else
            mainBox->Resize(mainX, r1 + 4, mainW, std::max(bottom - r1 - 4, 1));
    }
    // Drawn onto frame 0 after DrawFrame, right of the check box. Each Resize therefore redraws it
    // at the box's new place.
    if (buttons_[kCheckBox] && checkLabel_[0] && FramePixels(0)) {
        CButtonGump* box = buttons_[kCheckBox];
        DrawFrameText(BlitTarget(FramePixels(0), FramePitch(width), width, height), kHeaderStyle,
                      checkLabel_, box->x + box->width + 5, box->y, kLabelColour);
    }
}

void CButtonFrameGump::Resize(int w, int h) {
    // Sizes are clamped to the minimum, then the frame is redrawn before the layout, whose check
    // label needs the new frame.
    width = std::max(w, minWidth);
    height = std::max(h, minHeight);
    pitch = FramePitch(width);
    DrawFrame();
    Layout();
}

void CButtonFrameGump::Resize(int w, int h, int) {
    Resize(w, h);
}

BOOL CButtonFrameGump::OnPromptResult(int, const M_WORD*, int) {
    return TRUE;
}

CGump* CButtonFrameGump::GetGumpAt(int px, int py, CGump* excluded, int flag) {
    // A minimized window answers only for its icon; otherwise children are asked first, with
    // coordinates relative to each child.
    if (minimized) return HitTest(px, py) ? this : nullptr;
    for (CGump* c = firstChild; c; c = c->next) {
        if (!c->visible || c == excluded) continue;
        if (CGump* hit = c->GetGumpAt(px - c->x, py - c->y, excluded, flag)) return hit;
    }
    return HitTest(px, py) ? this : nullptr;
}

BOOL CButtonFrameGump::HitTest(int px, int py) {
    // A point hits where a visible child hits, or where the current frame's pixel is non-zero:
    // frame 1 when minimized, frame 0 otherwise.
    const int frame = minimized ? 1 : 0;
    const M_WORD* pixels = FramePixels(frame);
    const int w = FrameWidth(frame);
    if (!minimized)
        for (CGump* c = firstChild; c; c = c->next)
            if (c->visible && c->HitTest(px - c->x, py - c->y)) return TRUE;
    if (!pixels || px < 0 || py < 0 || px >= w || py >= FrameHeight(frame)) return FALSE;
    return pixels[static_cast<size_t>(py) * FramePitch(w) + px] != 0;
}

void CButtonFrameGump::DrawContents(const RECT& dirty) {
    UpdateButtons();
    if (minimized) {
        // The icon is redrawn only when the unread state changes the art, or when it was never
        // drawn.
        const int art = CountUnreadMail && CountUnreadMail() > 0 ? kUnreadIconArt : kIconArt;
        if (art != iconArt_ || !iconDrawn_) DrawIcon(art);
        DrawFrameOnScreen(1, dirty);
        return;
    }
    currentFrame = 0;
    CGump::DrawContents(dirty);
}

void CButtonFrameGump::HandleLButtonDown(int px, int py) {
    BringToFront(this, 0);
    buttonDown_ = TRUE;
    grabX = px;
    grabY = py;
    // The first press records its time. A press while state 1 is still alive, which Tick ends once
    // the double-click time passes, counts as the second.
    if (clickState_ == 0) {
        clickState_ = 1;
        firstClick_ = GetTimeMs();
    } else {
        clickState_ = 2;
    }
}

void CButtonFrameGump::Tick() {
    if (clickState_ == 1 && !WithinDoubleClick(firstClick_)) clickState_ = 0;
}

void CButtonFrameGump::HandleLButtonUp(int, int) {
    buttonDown_ = FALSE;
    MouseManager::SetCapture(nullptr);
    // Only a completed double click acts, and only while minimized: it restores the window, plays
    // the restore sound and resets the icon.
    if (clickState_ != 2) return;
    clickState_ = 0;
    if (!minimized) return;
    Restore(this);
    SoundManager::Get().PlaySound(kRestoreSound, 0, 0);
    DrawIcon(kIconArt);
}

void CButtonFrameGump::HandleRButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
    CloseByPlayer();
}

void CButtonFrameGump::HandleMouseDrag(int px, int py) {
    // Dragging moves the window only while the button is held, and only on frames that have a
    // resize grip.
    if (!buttonDown_ || !buttons_[kResizeGrip]) return;
    DragMove(px, py);
}

int CButtonFrameGump::HandleKey(int code) {
    // Keys go to the main box; without one the answer is 0.
    return mainBox ? mainBox->HandleKey(code) : 0;
}
