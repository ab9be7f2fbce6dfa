// The two scrolling lists of the mail windows.  MailListBox shows the mail
// store's messages grouped by correspondent, one group expanded into
// message rows (sender, subject, date); AddressListBox shows the address
// book.  Both scroll in whole rows of 18 pixels with a ChatScrollBar,
// rebuild their rows from the store under its lock, and report clicks
// through the Unicode dialog operations: a row passes the click to its
// list's owner, then changes the selection; the mail list opens the
// selected message through its owner's HandleButtonPress(49).
//
// Each row is a small gump holding text cells (HTMLBox, single line, read
// only, cut with three dots; italic for unread mail).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "TWTypes.h"
#include "comm/ChatDialogBase.h"

class ChatScrollBar;

// What rows and lists share: the row height, the frame art and the cells.
namespace mail_list {

constexpr int kRowHeight = 18;
constexpr int kMaxRows = 500;
// Top-left, top, top-right, left, centre, right, bottom-left, bottom,
// bottom-right.
constexpr int kFrameArt[9] = {3500, 3501, 3502, 3503, 3504, 3505, 3506, 3507, 3508};
constexpr int kScrollArrowArt = 252;
// Cell box flags: single line, read only, no scroll bar, three dots, plain
// text, no frame, shrink to fit; and the same in italics.
constexpr M_DWORD kCellFlags = 439;
constexpr M_DWORD kUnreadCellFlags = 4535;

// The frame art drawn over a width x height pixel block.
void DrawFrameArt(M_WORD* pixels, int pitch, int width, int height);
// The inset of the list area inside the frame: left piece's width, top
// piece's height.
void FrameInsets(int* left, int* top);

}  // namespace mail_list

// One row: a frame that is transparent except for the selection highlight,
// and up to three cells.
class MailListRow : public ChatDialogBase {
public:
    MailListRow(CGump* list, int id, int cellCount);
    ~MailListRow() override;

    // The row shows the list through it but for its highlight.
    void DrawContents(const RECT& dirty) override;

    int Id() const { return id_; }
    const std::vector<M_WORD>& Text(int cell) const { return texts_[cell]; }
    BOOL Italic() const { return italic_; }
    BOOL Selected() const { return selected_; }

protected:
    // Places the row and its cells (x positions within the row, widths).
    void Place(const RECT& rect, const int* cellX, const int* cellWidth);
    void SetCellText(int cell, const M_WORD* text);
    void SetItalic(BOOL italic) { italic_ = italic; }
    // The highlight from highlightX to the right edge; no highlight below 0.
    void Paint(int highlightX);

    int id_;
    int cellCount_;
    std::array<std::vector<M_WORD>, 3> texts_;
    std::array<CGump*, 3> cells_ = {};
    BOOL italic_ = FALSE;
    BOOL selected_ = FALSE;
};

class MailGroupRow : public MailListRow {
public:
    // id: the store index of the group's first message.
    MailGroupRow(CGump* list, int id, const M_WORD* text, BOOL italic, BOOL expanded);
    using ChatDialogBase::Resize;
    void Resize(const RECT& rect);
    void HandleLButtonDown(int x, int y) override;
    BOOL Expanded() const { return expanded_; }

private:
    BOOL expanded_;
};

class MailMessageRow : public MailListRow {
public:
    MailMessageRow(CGump* list, int id, const M_WORD* sender, const M_WORD* subject,
                   const M_WORD* date, int read);
    // cellX: the sender, subject and date cells' x within the row.
    using ChatDialogBase::Resize;
    void Resize(const RECT& rect, const int* cellX);
    void SetSelected(BOOL selected);
    void HandleLButtonDown(int x, int y) override;

private:
    int cellX_[3] = {};
};

class AddressRow : public MailListRow {
public:
    AddressRow(CGump* list, int id, const M_WORD* text);
    using ChatDialogBase::Resize;
    void Resize(const RECT& rect);
    void SetSelected(BOOL selected);
    void HandleLButtonDown(int x, int y) override;
};

// What the mail list and the address list share: whole rows scrolled by
// their bar, and Escape giving up the keyboard.
class MailRowList : public ChatDialogBase {
public:
    MailRowList(CGump* owner, int id);

    virtual void Redraw() = 0;
    void SetScroll(int offset);
    void OnScrollBarStep(int direction, CGump* bar) override;
    void OnScrollBarMoved(int position, int range, CGump* bar) override;
    int HandleKey(int code) override;

    int Id() const { return id_; }
    int ScrollRange() const { return scrollRange_; }
    int ScrollOffset() const { return scrollOffset_; }
    ChatScrollBar* ScrollBar() const { return bar_; }

protected:
    int id_;
    int scrollRange_ = 1;
    int scrollOffset_ = 0;
    ChatScrollBar* bar_ = nullptr;
};

class MailListBox : public MailRowList {
public:
    MailListBox(CGump* owner, int id);
    ~MailListBox() override;

    // rect in the owner's coordinates; a column of -1 is computed.
    using ChatDialogBase::Resize;
    void Resize(const RECT& rect, int senderX, int subjectX, int dateX);
    void Redraw() override;
    void Rebuild();
    void Select(int index);
    void SelectRange(int index);

    // The lowest and highest store index among the selected messages that
    // are still stored (-1 without a selection).
    int SelectionStart() const;
    int SelectionEnd() const;
    // The numbers of the selected messages still stored, in store order.
    std::vector<std::int32_t> SelectedNumbers() const;
    int Column(int n) const { return columns_[n]; }
    RECT Area() const { return area_; }
    // The rows in their order: groups up to the expanded one, its messages,
    // the groups after it.
    std::vector<MailListRow*> Rows() const;

private:
    void DeleteRows();
    void DrawTitleRow();

    std::vector<MailGroupRow*> groupsBefore_;
    std::vector<MailMessageRow*> messages_;
    std::vector<MailGroupRow*> groupsAfter_;
    // The selection by message number: a new list or a removal moves the
    // indexes, and a row must stay selected only while its message does.
    std::vector<std::int32_t> selected_;
    RECT area_{0, 0, 0, 0};
    int columns_[3] = {-1, -1, -1};
};

class AddressListBox : public MailRowList {
public:
    AddressListBox(CGump* owner, int id, int option);
    ~AddressListBox() override;

    using ChatDialogBase::Resize;
    void Resize(const RECT& rect);
    void Redraw() override;
    void Rebuild();
    void Select(int index);

    int Option() const { return option_; }
    // The store index of the selected entry, -1 when none is selected or
    // it has left the book.
    int SelectedIndex() const;
    const std::vector<AddressRow*>& Rows() const { return rows_; }

private:
    void DeleteRows();

    std::vector<AddressRow*> rows_;
    // The selected entry by its id (0: none): a new address list or a
    // removal moves the indexes under it, and two entries may share an
    // address.
    std::uint32_t selected_ = 0;
    int option_;
    RECT area_{0, 0, 0, 0};
};
