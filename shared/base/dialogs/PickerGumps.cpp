/*
 * Implements the server's two menu pickers and the scroll of the picture strip. The object picker
 * copies its choices when it is built, draws the background, title and visible pictures into frame
 * 0 through RedrawStrip, and scrolls by one PickerScroll at a time: the arrow callbacks start it
 * and each UpdateState steps it and redraws. A picking click stores the choice and deletes the
 * gump, and the destructor sends the reply. The string picker sizes itself from wrapped text
 * heights, draws its frame and texts once, and replies from OK, Cancel, a right click or
 * AnswerClose. Each picker's answered_ flag lets only one reply go out.
 */
#include "dialogs/PickerGumps.h"

#include <algorithm>
#include <cstdio>

#include "TWReport.h"
#include "dialogs/ItemArtDraw.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/MouseManager.h"
#include "gumps/TiledDraw.h"
#include "gumps/ToggleControlGump.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "resources/FontManager.h"
#include "resources/GraphicManager.h"
#include "resources/GumpArt.h"
#include "world/ObjectManager.h"

namespace {

constexpr int kPickerGumpsFont = 1, kPickerGumpsHue = 902;
// Choices whose art is at or past this value get no tile name; past it they get no picture
// (DrawnArt).
constexpr int kPickerGumpsLastItemArt = 0x4000;
constexpr RECT kPickerGumpsLeftArrow{22, 61, 35, 79};
constexpr RECT kPickerGumpsRightArrow{261, 61, 274, 79};
// Where the hovered choice's name is shown.
constexpr int kPickerGumpsLabelX = 39, kPickerGumpsLabelY = 103, kPickerGumpsLabelWidth = 218,
              kPickerGumpsLabelHeight = 16;
// The string picker's pieces.
constexpr int kPickerGumpsToggleOff = 5002, kPickerGumpsToggleOn = 5003;
constexpr int kPickerGumpsCancelArt = 5200, kPickerGumpsCancelPressed = 5201,
              kPickerGumpsOkArt = 5042, kPickerGumpsOkPressed = 5043;

// The pixel height of text wrapped at wrapWidth in the picker font. Null counts as empty, and the
// width and baseline are thrown away.
int PickerGumpsWrappedHeight(const char* text, int wrapWidth) {
    int w = 0, h = 0, baseline = 0;
    FontManager::CalcInfoWrap(kPickerGumpsFont, text ? text : "", wrapWidth, &w, &h, &baseline, 0);
    return h;
}

// Both pickers reply through this; number 0 with art and hue 0 means nothing was chosen.
void PickerGumpsSendPickerReply(M_DWORD dialogId, M_WORD menuId, M_WORD number, M_WORD art,
                                M_WORD hue) {
    PDSTRUCT packet;
    PacketManager::BuildPickerReply(&packet, dialogId, menuId, number, art, hue);
    WriteToOpenGame(&packet, "CGump::PickerOkay");
}

}  // namespace

// ---- The strip's scroll ---------------------------------------------------------------

PickerScroll PickerScroll::Right(int width) {
    PickerScroll s;
    s.right = TRUE;
    s.width = width > 0 ? width : kNoArtWidth;
    s.offset = 1;
    // Example: width 50 gives speed (50 - 6) / 4 = 11. Width 0 counts as 44 with speed 9. Width 5
    // gives (5 - 6) / 4 = 0, which Step raises to one pixel.
    s.speed = width > 0 ? (width - 6) / 4 : 9;
    return s;
}

PickerScroll PickerScroll::Left(int width) {
    PickerScroll s;
    s.right = FALSE;
    s.width = width > 0 ? width : kNoArtWidth;
    // Starts with the incoming picture almost fully left of the strip; the offset falls to 0 as it
    // slides in.
    s.offset = s.width - 1;
    s.speed = width > 0 ? -((width - 6) / 4) : -9;
    return s;
}

BOOL PickerScroll::Step() {
    // Narrow pictures give a speed of 0: every step still moves a pixel,
    // and the end counts once it is reached or passed.
    if (right) {
        // Within 6 pixels of the end the step drops to 3. For width 50 the offsets run 1, 12, 23,
        // 34, 45, 48, 51, and the scroll ends at 51 because 51 >= 49.
        int step = offset >= width - 6 ? 3 : speed;
        offset += std::max(step, 1);
        return offset >= width - 1;
    }
    // Below 7 the step is -3. For width 50: 49, 38, 27, 16, 5, 2, -1, which is then set to 0 and
    // ends the scroll.
    int step = offset < 7 ? -3 : speed;
    offset += std::min(step, -1);
    if (offset >= 1) return FALSE;
    offset = 0;
    return TRUE;
}

// ---- The object picker ----------------------------------------------------------------

CObjPickerGump* CObjPickerGump::Create(int x, int y, const char* title, M_DWORD dialogId,
                                       M_WORD menuId, int count, const M_WORD* arts,
                                       const M_WORD* hues, const char* const* texts) {
    if (count <= 0 || !arts || !hues) {
        TWReport::warning("CObjPickerGump::CObjPickerGump: a menu without choices; not opened.\n");
        return nullptr;
    }
    // A size of 0 or less counts as missing art.
    if (GetGumpArtSize(kArt, nullptr, nullptr) <= 0) {
        TWReport::warning("CObjPickerGump::CObjPickerGump: gump art %d is missing; not opened.\n",
                          kArt);
        return nullptr;
    }
    // More than kMaxChoices choices are cut off. The private constructor is reached only from
    // here.
    return new CObjPickerGump(x, y, title, dialogId, menuId, std::min(count, kMaxChoices), arts,
                              hues, texts);
}

CObjPickerGump::CObjPickerGump(int xIn, int yIn, const char* title, M_DWORD dialogId, M_WORD menuId,
                               int count, const M_WORD* arts, const M_WORD* hues,
                               const char* const* texts)
    : CGump(xIn, yIn, nullptr, nullptr, 1, 0, 0), dialogId_(dialogId), menuId_(menuId) {
    // The width and height passed to CGump are 0 because the size is read from art kArt below.
    // Buttons send PickerScrollLeft/Right to RunCallback.
    name = "object picker gump";
    // The title field holds 79 characters; a longer title is cut.
    snprintf(title_, sizeof title_, "%s", title ? title : "");
    // Copies the caller's arrays, so the caller need not keep them after Create returns.
    arts_.assign(arts, arts + count);
    hues_.assign(hues, hues + count);
    for (int i = 0; i < count; ++i) {
        const char* text = texts ? texts[i] : nullptr;
        // A missing or empty text falls back to the tile name, but only for art below
        // kPickerGumpsLastItemArt.
        if (!text || !*text)
            text = arts_[i] < kPickerGumpsLastItemArt ? CObjectManager::GetTileName(arts_[i], FALSE)
                                                      : "";
        // GetTileName may give null; it is stored as an empty name.
        names_.emplace_back(text ? text : "");
    }
    GetGumpArtSize(kArt, &width, &height);
    pitch = FramePitch(width);
    NewFrameBlock(0, width, height);
    label_ = new CInputControlGump(kPickerGumpsLabelX, kPickerGumpsLabelY, this,
                                   kPickerGumpsLabelWidth, kPickerGumpsLabelHeight,
                                   CInputControlGump::TEXT, CInputControlGump::MAX_TEXT,
                                   kPickerGumpsFont, kPickerGumpsHue, FALSE, FALSE, 0);
    label_->PutInGump(this);
    (new CButtonGump(kPickerGumpsLeftArrow.left, kPickerGumpsLeftArrow.top,
                     kPickerGumpsLeftArrow.right, kPickerGumpsLeftArrow.bottom, this,
                     CButtonGump::PUSH, CButtonGump::UP, &CGump::PickerScrollLeft, 0))
        ->PutInGump(this);
    (new CButtonGump(kPickerGumpsRightArrow.left, kPickerGumpsRightArrow.top,
                     kPickerGumpsRightArrow.right, kPickerGumpsRightArrow.bottom, this,
                     CButtonGump::PUSH, CButtonGump::UP, &CGump::PickerScrollRight, 0))
        ->PutInGump(this);
    // Frame 0 is drawn once here. After that it is redrawn only while the strip scrolls.
    RedrawStrip();
}

CObjPickerGump::~CObjPickerGump() {
    // Every way of deleting the gump ends here. Because AnswerClose checks answered_, a reply
    // already sent is not sent again.
    AnswerClose();
}

void CObjPickerGump::AnswerClose() {
    if (answered_) return;
    answered_ = TRUE;
    // chosen_ counts from 1. Example: chosen_ 3 gives index 2 and sends 3, arts_[2], hues_[2]. A
    // chosen_ of 0 or out of range sends 0, 0, 0. With no game socket nothing is sent, but
    // answered_ is still set.
    const int index = chosen_ - 1;
    const BOOL chose = index >= 0 && index < Count();
    if (g_pGameSocket)
        PickerGumpsSendPickerReply(dialogId_, menuId_, chose ? static_cast<M_WORD>(chosen_) : 0,
                                   chose ? arts_[index] : 0, chose ? hues_[index] : 0);
}

const char* CObjPickerGump::ChoiceName(int index) const {
    return index >= 0 && index < Count() ? names_[index].c_str() : "";
}

int CObjPickerGump::DrawnArt(int index) const {
    if (index < 0 || index >= Count() || arts_[index] > kPickerGumpsLastItemArt) return -1;
    // A nonzero ItemArtSize result counts as present. Missing art falls back to item art 0, or to
    // no picture if that is missing too.
    if (ItemArtSize(arts_[index], nullptr, nullptr)) return arts_[index];
    return ItemArtSize(0, nullptr, nullptr) ? 0 : -1;
}

int CObjPickerGump::ChoiceWidth(int index) const {
    int w = 0;
    const int art = DrawnArt(index);
    if (art >= 0) ItemArtSize(art, &w, nullptr);
    // A choice with no picture still takes 44 pixels, the same amount that RedrawStrip advances
    // and that PickerScroll uses.
    return w > 0 ? w : PickerScroll::kNoArtWidth;
}

int CObjPickerGump::StripStart() const {
    // A rightward scroll raises the offset, so the strip moves left. A leftward one lowers it, so
    // the choice that was just made first slides in.
    return kStrip.left - (scrolling_ ? scroll_.offset : 0);
}

int CObjPickerGump::ChoiceAt(int px, int py) const {
    if (px < kStrip.left || px >= kStrip.right || py < kStrip.top || py >= kStrip.bottom) return -1;
    // Measured from where the strip is drawn, which a scroll shifts.
    int rest = px - StripStart();
    for (int i = firstVisible_; i < Count(); ++i) {
        rest -= ChoiceWidth(i);
        if (rest < 0) return i;
    }
    return -1;
}

void CObjPickerGump::RedrawStrip() {
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    // Clears the whole frame first so that pixels from the strip's last position don't stay
    // behind.
    std::fill_n(pixels, static_cast<size_t>(pitch) * height, 0);
    const BlitTarget frame(pixels, pitch, width, height);
    DrawGumpArt(CopySpanTransparent, kArt, 0, 0, frame);
    int w = 0, h = 0, baseline = 0;
    // The title's y comes from the font baseline, measured on a sample string.
    FontManager::GetStringSize(kPickerGumpsFont, "Aq", &w, &h, &baseline);
    FontManager::DrawString(39, baseline + 18, kPickerGumpsFont, kPickerGumpsHue, title_, frame);
    // Pictures are clipped to the strip, so one that is part-way through a scroll is cut at the
    // strip's edges.
    const BlitTarget strip = frame.Clipped(kStrip);
    const int stripHeight = kStrip.bottom - kStrip.top;
    int at = StripStart();
    for (int i = firstVisible_; i < Count() && at < kStrip.right; ++i) {
        const int art = DrawnArt(i);
        int aw = 0, ah = 0;
        if (art >= 0) ItemArtSize(art, &aw, &ah);
        if (art >= 0) {
            // A shorter picture is centred vertically, and a taller one is aligned to the top and
            // clipped. Example: strip height 44 and art height 20 give top 47 + 12 = 59.
            const int top = ah < stripHeight ? kStrip.top + (stripHeight - ah) / 2 : kStrip.top;
            DrawItemArt(strip, art, hues_[i], at, top);
        }
        at += aw > 0 ? aw : PickerScroll::kNoArtWidth;
    }
}

void CObjPickerGump::ScrollRight() {
    // Ignored while a scroll runs or when the last choice is already first. The scroll's width is
    // that of the picture leaving on the left, and firstVisible_ moves only when the scroll ends.
    if (scrolling_ || firstVisible_ + 1 >= Count()) return;
    int w = 0;
    if (DrawnArt(firstVisible_) >= 0) ItemArtSize(DrawnArt(firstVisible_), &w, nullptr);
    scroll_ = PickerScroll::Right(w);
    scrolling_ = TRUE;
}

void CObjPickerGump::ScrollLeft() {
    if (scrolling_ || firstVisible_ <= 0) return;
    // Steps back before scrolling so that the incoming choice is drawn, starting from offset width
    // - 1.
    --firstVisible_;
    int w = 0;
    if (DrawnArt(firstVisible_) >= 0) ItemArtSize(DrawnArt(firstVisible_), &w, nullptr);
    scroll_ = PickerScroll::Left(w);
    scrolling_ = TRUE;
}

void CObjPickerGump::UpdateState() {
    if (!scrolling_) return;
    // One step per update. A finished rightward scroll advances firstVisible_ here, so the redraw
    // starts at offset 0 from the new first choice.
    if (scroll_.Step()) {
        scrolling_ = FALSE;
        if (scroll_.right) ++firstVisible_;
    }
    RedrawStrip();
}

void CObjPickerGump::DrawContents(const RECT& dirty) {
    // The gump has only frame 0.
    currentFrame = 0;
    CGump::DrawContents(dirty);
}

BOOL CObjPickerGump::HitTest(int px, int py) {
    if (px < 0 || py < 0 || px >= width || py >= height) return FALSE;
    return GumpArtHitTest(kArt, px, py) != 0;
}

void CObjPickerGump::HandleMouseMove(int px, int py) {
    // Hover is frozen while the strip moves. The label is rewritten only when the hovered choice
    // changes.
    if (scrolling_) return;
    const int choice = ChoiceAt(px, py);
    if (choice == hovered_) return;
    hovered_ = choice;
    if (!label_) return;
    label_->SetText(choice >= 0 ? ChoiceName(choice) : "");
    label_->RedrawText();
}

void CObjPickerGump::HandleLButtonDown(int px, int py) {
    BringToFront(this, 0);
    click_.Press(px, py);
}

void CObjPickerGump::HandleLButtonUp(int px, int py) {
    click_.held = FALSE;
    if (click_.dragging) {
        click_.dragging = FALSE;
        click_.state = 0;
    } else if (click_.state == 2) {
        click_.state = 0;
        const int choice = ChoiceAt(px, py);
        if (choice >= 0) {
            // Capture is released before deleting. The return keeps members from being touched
            // after the delete, and the destructor sends chosen_.
            chosen_ = choice + 1;
            MouseManager::SetCapture(nullptr);
            delete this;
            return;
        }
    }
    MouseManager::SetCapture(nullptr);
}

void CObjPickerGump::HandleRButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
    // A right click closes with chosen_ 0, so the destructor replies 0.
    delete this;
}

void CObjPickerGump::HandleMouseDrag(int px, int py) {
    if (!click_.held) return;
    // Moving away from the press point while click state is 1 turns the click into a drag of the
    // whole gump.
    if (click_.state == 1 && click_.MovedFrom(px, py)) {
        click_.state = 0;
        click_.dragging = TRUE;
    }
    if (!click_.dragging) return;
    DragMove(px, py, click_.pressX, click_.pressY);
}

void CObjPickerGump::Tick() {
    // Holding the button past the click time also starts a drag.
    if (click_.Expired() && click_.held) click_.dragging = TRUE;
}

// ---- The string picker ----------------------------------------------------------------

CStringPickerGump* CStringPickerGump::Create(const char* title, M_DWORD dialogId, M_WORD menuId,
                                             int count, const M_WORD* arts,
                                             const char* const* texts) {
    // texts may be null; every choice then has an empty text.
    if (count <= 0 || !arts) {
        TWReport::warning(
            "CStringPickerGump::CStringPickerGump: a menu without choices; not opened.\n");
        return nullptr;
    }
    count = std::min(count, kMaxChoices);
    // The height is 36 above the first box, each text's height plus 6, and 70 below the last box
    // for the buttons placed at height - 44. Example: one-line title 16 and two one-line texts of
    // 16 give 16 + 106 + 22 + 22 = 166.
    int height = PickerGumpsWrappedHeight(title, kWidth - 40) + 106;
    for (int i = 0; i < count; ++i)
        height += PickerGumpsWrappedHeight(texts ? texts[i] : "", kWidth - 70) + 6;
    return new CStringPickerGump(title, dialogId, menuId, count, arts, texts, height);
}

CStringPickerGump::CStringPickerGump(const char* title, M_DWORD dialogId, M_WORD menuId, int count,
                                     const M_WORD* arts, const char* const* texts, int heightIn)
    : CGump((GraphicManager::getGameplayWindowPixelWidth() - kWidth) / 2,
            (GraphicManager::getGameplayWindowPixelHeight() - heightIn) / 2, nullptr, nullptr, 1,
            kWidth, heightIn),
      arts_(arts, arts + count),
      dialogId_(dialogId),
      menuId_(menuId) {
    name = "string picker gump";
    pitch = FramePitch(width);
    M_WORD* pixels = NewFrameBlock(0, width, height);
    // If the frame can't be allocated, the boxes and buttons are still made, but nothing is drawn.
    if (pixels) DrawTiledFrame(kFrameArt, frames[0].block, TRUE);
    const BlitTarget frame(pixels, pitch, width, height);
    if (pixels)
        FontManager::DrawstringBuf(20, 16, kPickerGumpsFont, kPickerGumpsHue, title ? title : "",
                                   width - 40, frame, 0, 0, FALSE);
    // Must add up the same way as the height sum in Create, or the buttons overlap the list.
    int at = PickerGumpsWrappedHeight(title, kWidth - 40) + 36;
    for (int i = 0; i < count; ++i) {
        const char* text = texts && texts[i] ? texts[i] : "";
        auto* toggle = new CToggleControlGump(
            20, at, this, kPickerGumpsToggleOff, kPickerGumpsToggleOn, kPickerGumpsFont,
            kPickerGumpsHue, nullptr, 0, kPickerGumpsToggleOff, kPickerGumpsToggleOn);
        toggle->PutInGump(this);
        toggles_.push_back(toggle);
        if (pixels)
            FontManager::DrawstringBuf(50, at + 2, kPickerGumpsFont, kPickerGumpsHue, text,
                                       width - 70, frame, 0, 0, FALSE);
        at += PickerGumpsWrappedHeight(text, kWidth - 70) + 6;
    }
    (new CButtonGump(40, height - 44, this, CButtonGump::PUSH, CButtonGump::UP,
                     &CGump::PickerCancel, kPickerGumpsCancelArt, kPickerGumpsCancelPressed, 0))
        ->PutInGump(this);
    (new CButtonGump(160, height - 44, this, CButtonGump::PUSH, CButtonGump::UP, &CGump::PickerOkay,
                     kPickerGumpsOkArt, kPickerGumpsOkPressed, 0))
        ->PutInGump(this);
}

CStringPickerGump::~CStringPickerGump() {
    // Gives back the keyboard. The destructor sends no reply; Answer and the right click reply
    // before they delete.
    keys_.GiveBack(this);
}

void CStringPickerGump::Reply(M_WORD number, M_WORD art) {
    // Replies only once, however many paths reach it.
    if (answered_) return;
    answered_ = TRUE;
    PickerGumpsSendPickerReply(dialogId_, menuId_, number, art, 0);
}

void CStringPickerGump::Answer(M_WORD number, M_WORD art) {
    Reply(number, art);
    // Deletes the gump, so callers must not touch members after Answer.
    delete this;
}

void CStringPickerGump::AnswerClose() {
    Reply(0, 0);
}

void CStringPickerGump::Okay() {
    // Numbers count from 1. Example: if only the third box is on, the reply is 3 with arts_[2].
    for (size_t i = 0; i < toggles_.size(); ++i)
        if (toggles_[i]->State()) return Answer(static_cast<M_WORD>(i + 1), arts_[i]);
    // With no box on, the picker stays open behind the message box.
    CGumpManager::OpenWaitingGump("Must choose one to continue.", this, TRUE, FALSE, FALSE);
}

void CStringPickerGump::Cancel() {
    Answer(0, 0);
}

void CStringPickerGump::HandleButton(CGump* child) {
    // One box is on at a time: the one pressed.
    for (CToggleControlGump* toggle : toggles_) toggle->SetState(toggle == child ? 1 : 0);
}

BOOL CStringPickerGump::HitTest(int px, int py) {
    if (px < 0 || py < 0 || px >= width || py >= height) return FALSE;
    const M_WORD* pixels = FramePixels(0);
    // A point hits only where frame 0 has a nonzero pixel.
    return pixels && pixels[static_cast<size_t>(py) * pitch + px] != 0;
}

void CStringPickerGump::HandleLButtonDown(int px, int py) {
    BringToFront(this, 0);
    click_.Press(px, py);
}

void CStringPickerGump::HandleLButtonUp(int, int) {
    // The string picker never drags; a release only forgets the press.
    click_.Clear();
    MouseManager::SetCapture(nullptr);
}

void CStringPickerGump::HandleRButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
    // Sends 0 before the delete.
    AnswerClose();
    delete this;
}

void CStringPickerGump::Tick() {
    // Called for its effect on the click state; the result is unused.
    click_.Expired();
}

// ---- The pickers' buttons ------------------------------------------------------------

void CStringPickerGump::RunCallback(DialogCallback which) {
    if (which == DialogCallback::PickerOkay)
        Okay();
    else if (which == DialogCallback::PickerCancel)
        Cancel();
}

void CObjPickerGump::RunCallback(DialogCallback which) {
    if (which == DialogCallback::PickerScrollLeft)
        ScrollLeft();
    else if (which == DialogCallback::PickerScrollRight)
        ScrollRight();
}
