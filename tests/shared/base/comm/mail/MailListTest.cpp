// The mail and address lists over the real store: grouping, expanding,
// selection, opening, scroll ranges and the selection after removals.
#include <cstdio>
#include <string>
#include <vector>

#include "MailWindowSupport.h"
#include "comm/MailLists.h"
#include "comm/MessageStore.h"
#include "support/WideText.h"

namespace tw::test {
namespace {

std::vector<std::string> RowTexts(const MailListBox& list) {
    std::vector<std::string> texts;
    for (MailListRow* row : list.Rows()) {
        std::string text = Narrow(row->Text(0).data());
        if (dynamic_cast<MailMessageRow*>(row))
            text = "  " + text + " | " + Narrow(row->Text(1).data()) + " | " +
                   Narrow(row->Text(2).data()) + (row->Selected() ? " *" : "");
        if (row->Italic()) text += " (italic)";
        texts.push_back(text);
    }
    return texts;
}

class MailListTest : public MailWindowTest {
protected:
    void SetUp() override {
        MailWindowTest::SetUp();
        owner = new RecordingOwner;
        list = new MailListBox(owner, 0);
    }
    // Three to Ann (one unread), one to Bob, all read but one.
    void Seed() {
        Reply(
            "1\nTo: \"Ann\"\nFrom: \"Cy\"\nSubject: one\nDate: Mon Jan 03 10:00:00 2000\nRead: 1\n"
            "2\nTo: \"Ann\"\nFrom: \"Di\"\nSubject: two\nDate: Tue Jan 04 10:00:00 2000\nRead: 0\n"
            "3\nTo: \"Ann\"\nFrom: \"Ed\"\nSubject: three\nDate: Wed Jan 05 10:00:00 2000\nRead: "
            "1\n"
            "4\nTo: \"Bob\"\nFrom: \"Fy\"\nSubject: four\nDate: Wed Jan 05 10:00:00 2000\nRead: "
            "1\n");
    }
    RecordingOwner* owner = nullptr;
    MailListBox* list = nullptr;
};

TEST_F(MailListTest, GroupsExpandAndCollapse) {
    Seed();
    list->Resize(RECT{0, 0, 400, 300}, -1, -1, -1);
    EXPECT_EQ(RowTexts(*list),
              (std::vector<std::string>{"3 Messages for Ann (italic)", "1 Message for Bob"}));
    list->Select(0);
    EXPECT_EQ(RowTexts(*list),
              (std::vector<std::string>{"3 Messages for Ann (italic)", "  Cy | one | 1/3/00 *",
                                        "  Di | two | 1/4/00 (italic)", "  Ed | three | 1/5/00",
                                        "1 Message for Bob"}));
    // A click on the expanded group's row collapses it.
    MailListRow* group = list->Rows()[0];
    group->HandleLButtonDown(20, 5);
    EXPECT_EQ(list->SelectionStart(), -1);
    EXPECT_EQ(list->Rows().size(), 2u);
    // ... and on a collapsed one expands it at its first message.
    list->Rows()[1]->HandleLButtonDown(20, 5);
    EXPECT_EQ(list->SelectionStart(), 3);
    EXPECT_EQ(RowTexts(*list).back(), "  Fy | four | 1/5/00 *");
    EXPECT_TRUE(owner->presses.empty());
}

TEST_F(MailListTest, ClickOnTheSelectedMessageOpensIt) {
    Seed();
    list->Resize(RECT{0, 0, 400, 300}, -1, -1, -1);
    list->Select(1);
    MailListRow* second = list->Rows()[2];
    ASSERT_EQ(second->Id(), 1);
    second->HandleLButtonDown(40, 5);
    EXPECT_EQ(owner->presses, std::vector<int>{49});
    EXPECT_EQ(list->SelectionStart(), 1);
    EXPECT_EQ(list->SelectionEnd(), 1);
    // Another message row moves the selection instead.
    list->Rows()[3]->HandleLButtonDown(40, 5);
    EXPECT_EQ(owner->presses.size(), 1u);
    EXPECT_EQ(list->SelectionStart(), 2);
}

TEST_F(MailListTest, MessagesWithoutRecipientGroupBySender) {
    Reply("1\nFrom: \"Gus\"\nRead: 1\n2\nFrom: \"Gus\"\nRead: 1\n3\nFrom: \"Hal\"\nRead: 1\n");
    list->Resize(RECT{0, 0, 400, 300}, -1, -1, -1);
    EXPECT_EQ(RowTexts(*list),
              (std::vector<std::string>{"2 Messages from Gus", "1 Message from Hal"}));
}

TEST_F(MailListTest, RangeSelectionGrowsBothWays) {
    Seed();
    list->Resize(RECT{0, 0, 400, 300}, -1, -1, -1);
    list->SelectRange(2);
    EXPECT_EQ(list->SelectionStart(), -1);
    list->Select(1);
    list->SelectRange(2);
    list->SelectRange(0);
    EXPECT_EQ(list->SelectionStart(), 0);
    EXPECT_EQ(list->SelectionEnd(), 2);
    int selected = 0;
    for (MailListRow* row : list->Rows()) selected += row->Selected() ? 1 : 0;
    EXPECT_EQ(selected, 3);
}

// The selection is of messages, not of places in the list: removals and a
// new list move the rows, and the same messages stay selected.
TEST_F(MailListTest, TheSelectionFollowsItsMessagesThroughRemovalsAndNewLists) {
    Seed();
    list->Resize(RECT{0, 0, 400, 300}, -1, -1, -1);
    list->Select(1);
    list->SelectRange(3);
    CMessageStore::RemoveMessage(3);  // message 4 itself
    CMessageStore::RemoveMessage(0);  // message 1, before the selection
    list->Rebuild();
    EXPECT_EQ(list->SelectionStart(), 0);
    EXPECT_EQ(list->SelectionEnd(), 1);
    // A new list sorts a new message between them: it is not selected.
    CMessageStore::Clear();
    Reply(
        "9\nTo: \"Ann\"\nDate: Mon Jan 03 12:00:00 2000\n"
        "2\nTo: \"Ann\"\nDate: Mon Jan 03 10:00:00 2000\n"
        "3\nTo: \"Ann\"\nDate: Wed Jan 05 10:00:00 2000\n"
        "8\nTo: \"Al\"\n");
    list->Rebuild();
    EXPECT_EQ(list->SelectionStart(), 1);
    EXPECT_EQ(list->SelectionEnd(), 3);
    int selected = 0;
    for (MailListRow* row : list->Rows()) selected += row->Selected() ? 1 : 0;
    EXPECT_EQ(selected, 2);
    // A list without them ends the selection.
    CMessageStore::Clear();
    Reply("8\nTo: \"Al\"\n");
    list->Rebuild();
    EXPECT_EQ(list->SelectionStart(), -1);
    EXPECT_EQ(list->SelectionEnd(), -1);
}

TEST_F(MailListTest, ColumnsAndScrollRanges) {
    Reply("1\nTo: \"A\"\n2\nTo: \"B\"\n3\nTo: \"C\"\n4\nTo: \"D\"\n5\nTo: \"E\"\n");
    // A list area 72 pixels high: the frame's top and bottom pieces are 6.
    list->Resize(RECT{0, 0, 300, 84}, -1, -1, -1);
    EXPECT_EQ(list->Area().bottom - list->Area().top, 72);
    // Five groups and the title row: 108 pixels in 72.
    EXPECT_EQ(list->ScrollRange(), 36);
    // The title row and three rows fit.
    EXPECT_EQ(list->Rows().size(), 3u);
    EXPECT_EQ(list->Column(0), list->Area().left);
    EXPECT_LT(list->Column(1), list->Column(2));
    list->SetScroll(30);
    EXPECT_EQ(list->ScrollOffset(), 18);
    EXPECT_EQ(RowTexts(*list).front(), "1 Message for B (italic)");
    list->OnScrollBarStep(1, nullptr);
    list->OnScrollBarStep(1, nullptr);
    EXPECT_EQ(list->ScrollOffset(), 36);
    list->OnScrollBarMoved(1, 2, nullptr);
    EXPECT_EQ(list->ScrollOffset(), 18);

    CMessageStore::AddAddressLines(
        Wide("\"a\"<a>()\n\"b\"<b>(x)\n\"c\"<c>(\x02svc)\n\"d\"<d>()\n\"e\"<e>()\n").data());
    auto* addresses = new AddressListBox(owner, 1, 0);
    addresses->Resize(RECT{0, 0, 300, 84});
    EXPECT_EQ(addresses->ScrollRange(), 18);
    ASSERT_EQ(addresses->Rows().size(), 4u);
    EXPECT_EQ(Narrow(addresses->Rows()[0]->Text(0).data()), "c");
    EXPECT_EQ(Narrow(addresses->Rows()[2]->Text(0).data()), "b (x)");
    addresses->Rows()[2]->HandleLButtonDown(3, 3);
    EXPECT_EQ(addresses->SelectedIndex(), 2);
    EXPECT_TRUE(addresses->Rows()[2]->Selected());
    // A new book with an entry sorted before it: the same entry stays
    // selected.
    CMessageStore::AddAddress(Wide("\"a0\"<a0>()").data());
    addresses->Rebuild();
    EXPECT_EQ(addresses->SelectedIndex(), 3);
    EXPECT_EQ(Narrow(CMessageStore::Address(addresses->SelectedIndex())->name), "b");
}

// The cap of rows made does not stop the walk over the addresses: the last
// of many is listed when the list is scrolled to it.
TEST_F(MailListTest, AddressesPastTheFiveHundredthAreListed) {
    std::string lines;
    for (int i = 0; i < 600; ++i) {
        char line[48];
        snprintf(line, sizeof line, "\"n%03d\"<a%03d>()\n", i, i);
        lines += line;
    }
    CMessageStore::AddAddressLines(Wide(lines).data());
    auto* addresses = new AddressListBox(owner, 1, 0);
    addresses->Resize(RECT{0, 0, 300, 84});
    addresses->SetScroll(addresses->ScrollRange());
    ASSERT_EQ(addresses->Rows().size(), 4u);
    EXPECT_EQ(Narrow(addresses->Rows().back()->Text(0).data()), "n599");
    addresses->Rows().back()->HandleLButtonDown(3, 3);
    EXPECT_EQ(addresses->SelectedIndex(), 599);
}

}  // namespace
}  // namespace tw::test
