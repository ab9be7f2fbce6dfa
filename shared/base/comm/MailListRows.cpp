// The rows of the mail and address lists, and what the lists share.
#include <algorithm>

#include "comm/ChatParts.h"
#include "comm/HTMLBox.h"
#include "comm/MailLists.h"
#include "gumps/TiledDraw.h"
#include "resources/GumpArt.h"
#include "resources/ResourceSettings.h"
#include "resources/UnicodeFont.h"
#include "strings/UnicodeString.h"

namespace {

// The small style, in which the list measures its date column.
constexpr M_DWORD kColumnBlankStyle = 2;

// The text cells of a row: one-line, read-only text boxes.
CGump* MakeMailCell(CGump* row, int id, M_DWORD flags) {
    return new HTMLBox(row, id, flags, FALSE);
}

// Does nothing for a null cell.
void PlaceMailCell(CGump* cell, int x, int y, int width, int height, const M_WORD* text) {
    auto* box = static_cast<HTMLBox*>(cell);
    if (!box) return;
    box->Resize(x, y, width, height);
    box->SetText(text);
}

}  // namespace

namespace mail_list {

// A pale blue behind the selected rows (5-5-5).
constexpr int kHighlightColour = 0x5EBF;

void DrawFrameArt(M_WORD* pixels, int pitch, int width, int height) {
    if (!pixels || width <= 0 || height <= 0) return;
    const BlitTarget target(pixels, pitch, width, height);
    DrawTiledFrameTo(target, 0, 0, width, height, kFrameArt[0], TRUE);
}

void FrameInsets(int* left, int* top) {
    int w = 0, h = 0;
    GetGumpArtSize(kFrameArt[3], &w, nullptr);
    GetGumpArtSize(kFrameArt[1], nullptr, &h);
    *left = std::max(w, 0);
    *top = std::max(h, 0);
}

}  // namespace mail_list

MailListRow::MailListRow(CGump* list, int id, int cellCount)
    : ChatDialogBase(0, 0, list, 1, 1, mail_list::kRowHeight), id_(id), cellCount_(cellCount) {
    name = "mail list row";
    PutInGump(list);
}

MailListRow::~MailListRow() {
    closing = TRUE;
}

void MailListRow::DrawContents(const RECT& dirty) {
    if (!visible) return;
    DrawFrameOnScreen(0, dirty);
    const RECT screen = ScreenRect();
    // IntersectRect gives the intersection only where the two meet: a piece
    // of the screen away from the row must not draw the row's cells.
    if (!RectsIntersect(screen, dirty)) return;
    RECT inside;
    IntersectRect(screen, dirty, &inside);
    if (RectIsEmpty(inside)) return;
    for (CGump* child = lastChild; child; child = child->prev) child->DrawContents(inside);
}

void MailListRow::SetCellText(int cell, const M_WORD* text) {
    const int n = text ? UnicodeStrlen(text) : 0;
    texts_[cell].assign(text, text + n);
    texts_[cell].push_back(0);
}

void MailListRow::Place(const RECT& rect, const int* cellX, const int* cellWidth) {
    x = rect.left;
    y = rect.top;
    NewSizedFrame(0, std::max<int>(rect.right - rect.left, 1), mail_list::kRowHeight);
    for (int i = 0; i < cellCount_; ++i) {
        if (!cells_[i])
            cells_[i] = MakeMailCell(this, i,
                                     italic_ ? mail_list::kUnreadCellFlags : mail_list::kCellFlags);
        PlaceMailCell(cells_[i], cellX[i], 0, std::max(cellWidth[i], 1), mail_list::kRowHeight,
                      texts_[i].data());
    }
}

void MailListRow::Paint(int highlightX) {
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    const int p = FramePitch(width);
    for (int row = 0; row < height; ++row) std::fill_n(pixels + static_cast<long>(row) * p, p, 0);
    // The cells stay as they are over the highlight: inverting a cell turns
    // its clear background white, and its dark text with it.
    const M_WORD fill = ChatPixel(mail_list::kHighlightColour);
    if (highlightX >= 0 && highlightX < width)
        for (int row = 0; row < height; ++row)
            std::fill_n(pixels + static_cast<long>(row) * p + highlightX, width - highlightX, fill);
}

// ---- Group rows -------------------------------------------------------------

MailGroupRow::MailGroupRow(CGump* list, int id, const M_WORD* text, BOOL italic, BOOL expanded)
    : MailListRow(list, id, 1), expanded_(expanded) {
    SetCellText(0, text);
    SetItalic(italic);
}

void MailGroupRow::Resize(const RECT& rect) {
    const int cellX[1] = {15};
    const int cellWidth[1] = {rect.right - rect.left - 17};
    Place(rect, cellX, cellWidth);
    Paint(-1);
}

void MailGroupRow::HandleLButtonDown(int px, int py) {
    MailListBox* list = static_cast<MailListBox*>(parent);
    const int index = expanded_ ? -1 : id_;
    ChatDialogBase::HandleLButtonDown(px, py);
    // The list rebuilds its rows: this row is gone afterwards.
    list->Select(index);
}

// ---- Message rows -----------------------------------------------------------

MailMessageRow::MailMessageRow(CGump* list, int id, const M_WORD* sender, const M_WORD* subject,
                               const M_WORD* date, int read)
    : MailListRow(list, id, 3) {
    SetCellText(0, sender);
    SetCellText(1, subject);
    SetCellText(2, date);
    SetItalic(read == 0);
}

void MailMessageRow::Resize(const RECT& rect, const int* cellX) {
    const int rowWidth = rect.right - rect.left;
    // A cell ends a blank of the list's small style before the next column,
    // besides the 2 pixels every cell keeps: a subject cut with its three
    // dots otherwise stood against the date, as one word.
    static const M_WORD kBlank[] = {' ', 0};
    UnicodeSetStyle(kColumnBlankStyle);
    const int blank = UnicodeGetStringWidth(kBlank);
    UnicodeRestoreStyle();
    int cellWidth[3];
    for (int i = 0; i < 3; ++i) {
        cellX_[i] = cellX[i];
        cellWidth[i] =
            i < 2 ? std::max(cellX[i + 1] - cellX[i] - 2 - blank, 1) : rowWidth - cellX[i] - 2;
    }
    Place(rect, cellX_, cellWidth);
    Paint(selected_ ? cellX_[0] : -1);
}

void MailMessageRow::SetSelected(BOOL selected) {
    selected_ = selected;
    Paint(selected_ ? cellX_[0] : -1);
}

void MailMessageRow::HandleLButtonDown(int px, int py) {
    MailListBox* list = static_cast<MailListBox*>(parent);
    const int index = id_;
    ChatDialogBase::HandleLButtonDown(px, py);
    list->Select(index);
}

// ---- Address rows -----------------------------------------------------------

AddressRow::AddressRow(CGump* list, int id, const M_WORD* text) : MailListRow(list, id, 1) {
    SetCellText(0, text);
}

void AddressRow::Resize(const RECT& rect) {
    const int cellX[1] = {2};
    const int cellWidth[1] = {rect.right - rect.left - 2};
    Place(rect, cellX, cellWidth);
    Paint(selected_ ? 0 : -1);
}

void AddressRow::SetSelected(BOOL selected) {
    selected_ = selected;
    Paint(selected_ ? 0 : -1);
}

void AddressRow::HandleLButtonDown(int px, int py) {
    AddressListBox* list = static_cast<AddressListBox*>(parent);
    const int index = id_;
    ChatDialogBase::HandleLButtonDown(px, py);
    list->Select(index);
}
