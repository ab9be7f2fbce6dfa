// The mail window's message list: groups by correspondent, one expanded.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "comm/ChatParts.h"
#include "comm/MailLists.h"
#include "comm/MessageStore.h"
#include "gumps/GumpManager.h"
#include "net/GMSSock.h"
#include "resources/GumpArt.h"
#include "resources/UnicodeFont.h"
#include "strings/UnicodeString.h"

namespace {

using mail_list::kRowHeight;

constexpr int kListEscapeKey = 27;
constexpr int kListStatusStyle = 4;
constexpr int kListTitleStyle = 36;
constexpr int kListDateStyle = 2;
constexpr int kUnavailableColour = 15360;
constexpr int kWaitingColour = 15855;
constexpr int kTitleColour = 15855;
constexpr int kEmptyColour = 1;

// Widens each byte to one M_WORD with no character conversion and appends a 0 terminator, so only
// single-byte text such as the fixed labels here comes through unchanged.
std::vector<M_WORD> MailWide(const char* text) {
    std::vector<M_WORD> wide;
    for (; *text; ++text) wide.push_back(static_cast<unsigned char>(*text));
    wide.push_back(0);
    return wide;
}

// n, " Message(s) for " and the name, or " Message(s) from " and the sender.
std::vector<M_WORD> GroupText(int count, const MailMessage& last) {
    // A count of 1 for a group with no recipient gives "1 Message from " and the sender; a count
    // of 3 with a recipient gives "3 Messages for " and that name.
    std::string head = std::to_string(count);
    const bool toName = last.toName[0] != 0;
    head += count == 1 ? (toName ? " Message for " : " Message from ")
                       : (toName ? " Messages for " : " Messages from ");
    std::vector<M_WORD> text = MailWide(head.c_str());
    // Drops the terminator MailWide added so the name follows directly; one 0 is pushed again
    // after the name.
    text.pop_back();
    const M_WORD* name = toName ? last.toName : last.fromName;
    text.insert(text.end(), name, name + UnicodeStrlen(name));
    text.push_back(0);
    return text;
}

// Only neighbours in store order are compared, so a group is a run of adjacent messages. One with
// a recipient joins the previous one when the recipients match; one without joins only a previous
// one that also has none and the same sender.
bool SameGroup(const MailMessage& previous, const MailMessage& current) {
    if (current.toName[0] != 0) return UnicodeStrcmp(previous.toName, current.toName) == 0;
    return previous.toName[0] == 0 && UnicodeStrcmp(previous.fromName, current.fromName) == 0;
}

// Raised to the next multiple of a row, at least 1.
int RowRange(long long pixels) {
    // Zero or negative pixels still give a range of 1, never 0. E.g. 20 pixels: (20 + 17) / 18 = 2
    // rows, range 36; the result is capped at INT32_MAX / 2.
    if (pixels <= 0) return 1;
    const long long rows = (pixels + kRowHeight - 1) / kRowHeight;
    return static_cast<int>(std::min<long long>(rows * kRowHeight, INT32_MAX / 2));
}

}  // namespace

MailRowList::MailRowList(CGump* owner, int id) : ChatDialogBase(0, 0, owner, 1, 1, 1), id_(id) {}

// The box joins its owner and makes its bar once it is whole: the bar may
// ask it to scroll, which redraws it.
MailListBox::MailListBox(CGump* owner, int id) : MailRowList(owner, id) {
    name = "mail list box";
    PutInGump(owner);
    bar_ = new ChatScrollBar(this);
}

MailListBox::~MailListBox() {
    closing = TRUE;
    DeleteRows();
}

// The rows are raw pointers owned by the box; clearing after deleting keeps a later Rebuild or the
// destructor from deleting the same rows twice.
void MailListBox::DeleteRows() {
    for (auto* rows : {&groupsBefore_, &groupsAfter_})
        for (MailGroupRow* row : *rows) delete row;
    for (MailMessageRow* row : messages_) delete row;
    groupsBefore_.clear();
    messages_.clear();
    groupsAfter_.clear();
}

std::vector<MailListRow*> MailListBox::Rows() const {
    std::vector<MailListRow*> rows(groupsBefore_.begin(), groupsBefore_.end());
    rows.insert(rows.end(), messages_.begin(), messages_.end());
    rows.insert(rows.end(), groupsAfter_.begin(), groupsAfter_.end());
    return rows;
}

void MailListBox::Resize(const RECT& rect, int senderX, int subjectX, int dateX) {
    x = rect.left;
    y = rect.top;
    // Width and height are kept at least 1; area_ is the inside of the frame insets, narrowed on
    // the right by the scroll arrow's width and never inverted.
    const int w = std::max<int>(rect.right - rect.left, 1);
    const int h = std::max<int>(rect.bottom - rect.top, 1);
    NewSizedFrame(0, w, h);
    int left = 0, top = 0, arrowWidth = 0;
    mail_list::FrameInsets(&left, &top);
    GetGumpArtSize(mail_list::kScrollArrowArt, &arrowWidth, nullptr);
    area_ =
        RECT{left, top, std::max(left, w - left - std::max(arrowWidth, 0)), std::max(top, h - top)};
    // The bar shows only when the area is taller than the top inset, and it sits just right of the
    // area across the box's full height.
    if (area_.bottom - area_.top > top) {
        bar_->visible = TRUE;
        bar_->Place(area_.right + left, 0, h);
    } else {
        bar_->visible = FALSE;
    }

    UnicodeSetStyle(kListDateStyle);
    static const M_WORD kDateWidthText[] = {'1', '2', '/', '3', '0', '/', '9',
                                            '9', ' ', ' ', ' ', ' ', 0};
    // The date column is as wide as a sample two-digit date with trailing blanks, measured in the
    // date style, which is restored afterwards.
    const int dateWidth = UnicodeGetStringWidth(kDateWidthText);
    UnicodeRestoreStyle();
    // A negative column is computed: sender at the area's left, date one date width from the
    // right, subject halfway between. E.g. left 10, right 400, date width 60: date at 340, subject
    // at (400 - 60 + 10) / 2 = 175.
    columns_[0] = senderX >= 0 ? senderX : area_.left;
    columns_[1] = subjectX >= 0 ? subjectX : (area_.right - dateWidth + area_.left) / 2;
    columns_[2] = dateX >= 0 ? dateX : area_.right - dateWidth;
    if (columns_[1] < 0) columns_[1] = 1;
    if (columns_[2] < 0) columns_[2] = 2;
    Redraw();
}

void MailListBox::DrawTitleRow() {
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    const BlitTarget whole(pixels, pitch, width, height);
    const BlitTarget row =
        whole.Clipped(RECT{area_.left, area_.top, area_.right, area_.top + kRowHeight});
    // Service states 0, 1 and 3, or an empty store, replace the column titles with one status
    // line; any other state with messages draws the three titles at each column plus 2.
    const int state = g_messageServiceState;
    const char* status = nullptr;
    int colour = 0;
    if (state == 0) {
        status = "Tarrow Messenger not available";
        colour = kUnavailableColour;
    } else if (state == 1) {
        status = "Waiting for messages...";
        colour = kWaitingColour;
    } else if (state == 3) {
        status = "Processing...";
        colour = kWaitingColour;
    } else if (CMessageStore::MessageCount() == 0) {
        status = "You have no messages.";
        colour = kEmptyColour;
    }
    if (status) {
        UnicodeSetStyle(kListStatusStyle);
        UnicodeDrawString(row, MailWide(status).data(), area_.left + 2, area_.top,
                          ChatPixel(colour));
        UnicodeRestoreStyle();
        return;
    }
    static const char* const kTitles[3] = {"From ", "Subject ", "Date "};
    UnicodeSetStyle(kListTitleStyle);
    for (int i = 0; i < 3; ++i)
        UnicodeDrawString(row, MailWide(kTitles[i]).data(), columns_[i] + 2, area_.top,
                          ChatPixel(kTitleColour));
    UnicodeRestoreStyle();
}

void MailListBox::Redraw() {
    // A missing or disconnected socket forces state 0 before drawing, so the title row shows the
    // unavailable status whatever the last state was.
    if (!g_pGMSSock || !g_pGMSSock->IsConnected()) g_messageServiceState = 0;
    if (M_WORD* pixels = FramePixels(0)) {
        std::fill_n(pixels, static_cast<long>(pitch) * height, 0);
        mail_list::DrawFrameArt(pixels, pitch, width, height);
    }
    DrawTitleRow();
    Rebuild();
    // Comes after Rebuild, which recomputes scrollRange_ from the rows.
    bar_->SetPosition(scrollOffset_, scrollRange_);
}

void MailListBox::Rebuild() {
    // The store lock is held across the whole rebuild so the count and every Message(i) read
    // agree.
    CMessageStore::Lock lock;
    DeleteRows();
    const int count = CMessageStore::MessageCount();
    // Messages that left the store leave the selection.
    selected_ = SelectedNumbers();
    // The expanded group is the one holding the first still-stored selected message; with no
    // selection this is -1 and every group stays collapsed.
    const int selectionStart = SelectionStart();
    auto isSelected = [this](const MailMessage& m) {
        return std::find(selected_.begin(), selected_.end(), m.number) != selected_.end();
    };

    const int rowWidth = area_.right - area_.left;
    // Cell positions are relative to the row, which starts at area_.left; the sender cell is
    // pushed 30 pixels right of its column.
    const int cellX[3] = {columns_[0] - area_.left + 30, columns_[1] - area_.left,
                          columns_[2] - area_.left};
    // The first row starts one row below the area top, under the title row, and is shifted up by
    // the scroll offset.
    long long rowY = static_cast<long long>(area_.top) + kRowHeight - scrollOffset_;
    long long shown = 0;
    bool pastExpanded = false;
    // A row is made only when it lies wholly between the title row and the area bottom; rows
    // outside the view still advance rowY and shown, so the scroll range covers the whole list.
    auto fits = [&] { return rowY >= area_.top + kRowHeight && rowY + kRowHeight <= area_.bottom; };
    auto rowRect = [&] {
        const int top = static_cast<int>(rowY);
        return RECT{area_.left, top, area_.left + rowWidth, top + kRowHeight};
    };

    int groupStart = 0;
    // Runs one past the end so the last run is closed at i == count; each pass that does not
    // continue ends the group [groupStart, i).
    for (int i = 1; i <= count; ++i) {
        if (i < count && SameGroup(*CMessageStore::Message(i - 1), *CMessageStore::Message(i)))
            continue;
        // The group [groupStart, i).
        bool unread = false;
        for (int k = groupStart; k < i; ++k)
            if (CMessageStore::Message(k)->read == 0) unread = true;
        const bool expanded = selectionStart >= groupStart && selectionStart < i;
        // Groups before the expanded one go to groupsBefore_ and those after its messages to
        // groupsAfter_; each vector, like messages_, stops taking rows at kMaxRows.
        std::vector<MailGroupRow*>& groups = pastExpanded ? groupsAfter_ : groupsBefore_;
        if (fits() && static_cast<int>(groups.size()) < mail_list::kMaxRows) {
            auto* row = new MailGroupRow(
                this, groupStart, GroupText(i - groupStart, *CMessageStore::Message(i - 1)).data(),
                unread, expanded);
            row->Resize(rowRect());
            groups.push_back(row);
        }
        rowY += kRowHeight;
        ++shown;
        if (expanded) {
            pastExpanded = true;
            for (int k = groupStart; k < i; ++k) {
                const MailMessage& m = *CMessageStore::Message(k);
                if (fits() && static_cast<int>(messages_.size()) < mail_list::kMaxRows) {
                    auto* row =
                        new MailMessageRow(this, k, m.fromName, m.subject, m.dateText, m.read);
                    row->Resize(rowRect(), cellX);
                    row->SetSelected(isSelected(m));
                    messages_.push_back(row);
                }
                rowY += kRowHeight;
                ++shown;
            }
        }
        groupStart = i;
    }
    // The +1 counts the title row. E.g. 10 rows in a 100-pixel area: 11 * 18 - 100 = 98, which
    // RowRange raises to 108.
    scrollRange_ = RowRange((shown + 1) * kRowHeight - (area_.bottom - area_.top));
}

// Walks the store rather than selected_, so numbers whose messages are gone are dropped and the
// rest come out in store order, not click order.
std::vector<std::int32_t> MailListBox::SelectedNumbers() const {
    CMessageStore::Lock lock;
    std::vector<std::int32_t> numbers;
    for (int i = 0; i < CMessageStore::MessageCount(); ++i) {
        const std::int32_t number = CMessageStore::Message(i)->number;
        if (std::find(selected_.begin(), selected_.end(), number) != selected_.end())
            numbers.push_back(number);
    }
    return numbers;
}

int MailListBox::SelectionStart() const {
    const std::vector<std::int32_t> numbers = SelectedNumbers();
    return numbers.empty() ? -1 : CMessageStore::FindMessage(numbers.front());
}

int MailListBox::SelectionEnd() const {
    const std::vector<std::int32_t> numbers = SelectedNumbers();
    return numbers.empty() ? -1 : CMessageStore::FindMessage(numbers.back());
}

void MailListBox::Select(int index) {
    const MailMessage* message = CMessageStore::Message(index);
    // Clicking the sole selected message again does not reselect it; it asks an owner accepted by
    // ChatOwner to open it through HandleButtonPress(49), with no redraw.
    if (message && selected_.size() == 1 && selected_.front() == message->number) {
        if (ChatOwner(parent)) parent->HandleButtonPress(49);
        return;
    }
    // Any other click replaces the selection. An index with no message, such as the -1 an expanded
    // group row sends, leaves the selection empty and so collapses the group.
    selected_.clear();
    if (message) selected_.push_back(message->number);
    Redraw();
}

void MailListBox::SelectRange(int index) {
    const int start = SelectionStart(), end = SelectionEnd();
    if (start < 0 || !CMessageStore::Message(index)) return;
    CMessageStore::Lock lock;
    selected_.clear();
    // The range runs by store index, inclusive, from the lower of the selection start and the
    // target to the higher of the selection end and the target. E.g. with 3..5 selected, target 1
    // gives 1..5 and target 7 gives 3..7.
    for (int i = std::min(start, index); i <= std::max(end, index); ++i)
        selected_.push_back(CMessageStore::Message(i)->number);
    Redraw();
}

void MailRowList::SetScroll(int offset) {
    // Negative offsets become 0 and others are rounded down to whole rows: 40 gives 36.
    scrollOffset_ = std::max(offset, 0) / kRowHeight * kRowHeight;
    Redraw();
}

void MailRowList::OnScrollBarStep(int direction, CGump*) {
    const int was = scrollOffset_;
    // A nonzero direction steps one row down and zero steps one row up, held between 0 and
    // scrollRange_; the redraw is skipped when the offset did not move.
    scrollOffset_ =
        std::clamp(scrollOffset_ + (direction ? kRowHeight : -kRowHeight), 0, scrollRange_);
    if (scrollOffset_ != was) Redraw();
}

void MailRowList::OnScrollBarMoved(int position, int maximum, CGump*) {
    // A bar with no positive maximum is ignored, which also keeps the scaling below from dividing
    // by zero.
    if (maximum <= 0) return;
    // The bar position is scaled from its maximum to scrollRange_ in 64 bits, then rounded to a
    // row by SetScroll. E.g. position 50 of 100 with range 360 gives 180.
    const long long offset = static_cast<long long>(position) * scrollRange_ / maximum;
    SetScroll(static_cast<int>(std::clamp<long long>(offset, 0, scrollRange_)));
}

int MailRowList::HandleKey(int code) {
    if (code == kListEscapeKey) CGumpManager::DeactivateGump();
    // No key is reported as handled, Escape included.
    return 0;
}
