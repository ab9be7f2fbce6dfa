// The address book's list.
#include <algorithm>
#include <vector>

#include "comm/ChatParts.h"
#include "comm/MailLists.h"
#include "comm/MessageStore.h"
#include "gumps/GumpManager.h"
#include "resources/GumpArt.h"
#include "strings/UnicodeString.h"

namespace {

using mail_list::kRowHeight;

// The name, and " (comment)" for an entry of group 0 with a comment.
std::vector<M_WORD> AddressText(const MailAddress& entry) {
    // The text is built in 16-bit units, the name first; UnicodeStrlen gives each length without
    // its terminator, so no zero lands inside the text.
    std::vector<M_WORD> text(entry.name, entry.name + UnicodeStrlen(entry.name));
    if (entry.comment[0] != 0 && entry.group == 0) {
        text.insert(text.end(), {' ', '('});
        text.insert(text.end(), entry.comment, entry.comment + UnicodeStrlen(entry.comment));
        text.push_back(')');
    }
    // The terminator goes last so that data() can be handed on as a zero-terminated string.
    // Rebuild does that with a temporary, which lives only for the AddressRow constructor call.
    text.push_back(0);
    return text;
}

}  // namespace

AddressListBox::AddressListBox(CGump* owner, int id, int option)
    : MailRowList(owner, id), option_(option) {
    name = "address list box";
    PutInGump(owner);
    bar_ = new ChatScrollBar(this);
}

AddressListBox::~AddressListBox() {
    closing = TRUE;
    DeleteRows();
}

void AddressListBox::DeleteRows() {
    for (AddressRow* row : rows_) delete row;
    rows_.clear();
}

void AddressListBox::Resize(const RECT& rect) {
    x = rect.left;
    y = rect.top;
    // Width and height are held at 1 at least, so a collapsed rectangle still gets a frame of one
    // pixel.
    const int w = std::max<int>(rect.right - rect.left, 1);
    const int h = std::max<int>(rect.bottom - rect.top, 1);
    NewSizedFrame(0, w, h);
    int left = 0, top = 0, arrowWidth = 0;
    mail_list::FrameInsets(&left, &top);
    GetGumpArtSize(mail_list::kScrollArrowArt, &arrowWidth, nullptr);
    // The inner area is inset by the frame's left and top on both sides, and the arrow art's width
    // is taken off the right. With w 200, left 4 and an arrow 16 wide, right is 180; the max calls
    // keep right at least left and bottom at least top.
    area_ =
        RECT{left, top, std::max(left, w - left - std::max(arrowWidth, 0)), std::max(top, h - top)};
    // The bar shows only when the area is taller than one inset. It sits just past the area's
    // right edge and runs the full height.
    if (area_.bottom - area_.top > top) {
        bar_->visible = TRUE;
        bar_->Place(area_.right + left, 0, h);
    } else {
        bar_->visible = FALSE;
    }
    Redraw();
}

void AddressListBox::Redraw() {
    if (M_WORD* pixels = FramePixels(0)) {
        std::fill_n(pixels, static_cast<long>(pitch) * height, 0);
        mail_list::DrawFrameArt(pixels, pitch, width, height);
    }
    Rebuild();
    // Rebuild has just worked out scrollRange_, so the bar gets the new range with the offset.
    bar_->SetPosition(scrollOffset_, scrollRange_);
}

void AddressListBox::Rebuild() {
    CMessageStore::Lock lock;
    DeleteRows();
    const int count = CMessageStore::AddressCount();
    const int selected = SelectedIndex();
    // An id that no longer matches an address resets the selection to 0; selected stays negative,
    // so no row is marked.
    if (selected < 0) selected_ = 0;
    // Every address is counted for the scroll range; only the rows made are
    // capped.
    long long rowY = static_cast<long long>(area_.top) - scrollOffset_;
    for (int i = 0; i < count; ++i, rowY += kRowHeight) {
        // A row only partly inside the area is skipped, not clipped.
        if (rowY < area_.top || rowY + kRowHeight > area_.bottom) continue;
        if (static_cast<int>(rows_.size()) >= mail_list::kMaxRows) break;
        auto* row = new AddressRow(this, i, AddressText(*CMessageStore::Address(i)).data());
        const int top = static_cast<int>(rowY);
        row->Resize(RECT{area_.left, top, area_.right, top + kRowHeight});
        row->SetSelected(i == selected);
        rows_.push_back(row);
    }
    // The range is the overflow in pixels, rounded up to whole rows, or 1 when everything fits.
    // With 10 addresses, rows 16 high and an area 100 high: 160 − 100 = 60, rounded up to 64.
    const long long pixels =
        static_cast<long long>(count) * kRowHeight - (area_.bottom - area_.top);
    scrollRange_ =
        pixels <= 0 ? 1 : static_cast<int>((pixels + kRowHeight - 1) / kRowHeight * kRowHeight);
}

int AddressListBox::SelectedIndex() const {
    return CMessageStore::FindAddressById(selected_);
}

void AddressListBox::Select(int index) {
    CMessageStore::Lock lock;
    const MailAddress* entry = CMessageStore::Address(index);
    // The selection is kept as the entry's id, not its index, so it follows the address if the
    // store's order changes; an index with no entry clears it to 0.
    selected_ = entry ? entry->id : 0;
    Redraw();
}
