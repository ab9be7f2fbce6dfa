// The Unicode edit list as long as the application's word list, driven by
// the keys a user types.
#include <string>
#include <vector>

#include "AppGumpFixture.h"
#include "app/App.h"
#include "comm/UnicodeEditList.h"
#include "comm/UnicodeInputControl.h"
#include "gumps/GumpManager.h"
#include "shared/base/comm/UnicodeEditListFixture.h"
#include "support/WideText.h"

namespace tw::test {
namespace {

class UnicodeEditListTest : public UnicodeEditListFixture<AppCommTest> {
protected:
    CUnicodeEditListGump* OpenList(const std::vector<const char*>& words, int maxRows = 80) {
        CUnicodeEditListGump* list =
            CUnicodeEditListGump::Create(20, 20, kListArt, maxRows, CApp::WORD_LENGTH - 1);
        EXPECT_NE(list, nullptr);
        if (!list) return nullptr;
        list->PutInGump(Open(0, 0, 400, 300, nullptr, "dialog"));
        for (const char* word : words) list->AddEntry(word, 0);
        list->AddEntry("", 0);
        return list;
    }

    static void Type(CGump* field, const std::vector<int>& keys) {
        for (int key : keys) field->HandleKey(key);
    }
};

TEST_F(UnicodeEditListTest, TypingIntoTheLastRowAddsOneAndEmptyingARowRemovesIt) {
    CUnicodeEditListGump* list = OpenList({"darn", "heck"});
    ASSERT_EQ(list->Count(), 3);
    CUnicodeInputControlGump* last = list->Row(2);
    last->HandleLButtonDown(5, 5);
    Type(last, {'x'});
    EXPECT_EQ(Words(list), (std::vector<std::string>{"darn", "heck", "x", ""}));

    // Emptying the second row: it goes, the focus moves to the row before
    // with its cursor at the end, and the rows below move up.
    CUnicodeInputControlGump* second = list->Row(1);
    second->HandleLButtonDown(50, 5);
    Type(second, {kEnd, kBack, kBack, kBack});
    EXPECT_EQ(Narrow(second->text), "h");
    Type(second, {kBack});
    EXPECT_EQ(Words(list), (std::vector<std::string>{"darn", "x", ""}));
    ASSERT_EQ(g_focusGump, list->Row(0));
    EXPECT_EQ(list->Row(0)->cursor, 4);
    EXPECT_EQ(list->Row(1)->y, 7 + 29);
    // Emptying the first row moves the focus to the next one.
    Type(list->Row(0), {kBack, kBack, kBack, kBack});
    EXPECT_EQ(Words(list), (std::vector<std::string>{"x", ""}));
    EXPECT_EQ(g_focusGump, list->Row(0));
    // A character typed into the last row and erased again: the row it
    // added is now the last one, and the emptied row goes.
    list->Row(1)->HandleLButtonDown(5, 5);
    Type(list->Row(1), {'a', kBack});
    EXPECT_EQ(Words(list), (std::vector<std::string>{"x", ""}));
}

TEST_F(UnicodeEditListTest, TheListHoldsItsMaximumAndScrollsByWholeRows) {
    CUnicodeEditListGump* list = OpenList({"a", "b", "c", "d"}, 6);
    list->AddEntry("e", 0);
    list->AddEntry("f", 0);
    EXPECT_EQ(list->Count(), 6) << "the trailing empty row counts as a row";
    auto shownRows = [&] {
        std::vector<int> shown;
        for (int i = 0; i < list->Count(); ++i) {
            CUnicodeInputControlGump* row = list->Row(i);
            EXPECT_EQ(row->visible, row->y >= 7 && row->y + 29 <= kListHeight) << i;
            if (row->visible) shown.push_back(i);
        }
        return shown;
    };
    EXPECT_EQ(shownRows(), (std::vector<int>{0, 1, 2, 3}));
    list->ScrollDown();
    list->ScrollDown();
    EXPECT_EQ(list->Row(2)->y, 7);
    EXPECT_EQ(shownRows(), (std::vector<int>{2, 3, 4, 5}));
    for (int i = 0; i < 10; ++i) list->ScrollDown();
    EXPECT_EQ(list->FirstVisible(), 5) << "the last row stays in view";
    for (int i = 0; i < 10; ++i) list->ScrollUp();
    EXPECT_EQ(list->FirstVisible(), 0);
    EXPECT_EQ(list->Row(0)->y, 7);
}

}  // namespace
}  // namespace tw::test
