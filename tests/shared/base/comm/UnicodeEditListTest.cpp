// The Unicode edit list and its fields, driven by the keys a user types.
#include <string>
#include <vector>

#include "CommTestSupport.h"
#include "UnicodeEditListFixture.h"
#include "comm/UnicodeEditList.h"
#include "comm/UnicodeInputControl.h"
#include "gumps/GumpManager.h"
#include "support/WideText.h"

namespace tw::test {
namespace {

// The edit-list fixture on CommTest, plus a helper that feeds keys to a field.
class UnicodeEditListTest : public UnicodeEditListFixture<CommTest> {
protected:
    // Keys reach HandleKey one by one in order, as a user would type them.
    static void Type(CGump* field, const std::vector<int>& keys) {
        for (int key : keys) field->HandleKey(key);
    }
};

TEST_F(UnicodeEditListTest, KeySequencesEditOneField) {
    // Each case gives a starting text, the keys typed, and the text and cursor expected
    // afterwards.
    struct {
        const char* start;
        std::vector<int> keys;
        const char* text;
        int cursor;
    } cases[] = {
        {"", {'a', 'b', 'c'}, "abc", 3},
        {"abc", {kEnd, kLeft, kLeft, 'X'}, "aXbc", 2},
        {"abc", {kHome, kDel}, "bc", 0},
        {"abc", {kEnd, kBack, kBack}, "a", 1},
        {"abc", {kEnd, kDel}, "abc", 3},  // Delete at the end takes nothing
        {"abc", {kHome, kBack, kLeft}, "abc", 0},
        {"abc", {kHome, kRight, kRight, kRight, kRight, 'd'}, "abcd", 4},
        {"abc", {CUnicodeInputControlGump::KEY_UP, CUnicodeInputControlGump::KEY_DOWN}, "abc", 0},
        // Cut at the field's maximum of 5.
        {"abcd", {kEnd, 'e', 'f', 'g'}, "abcde", 5},
    };
    CGump* dialog = Open(0, 0, 400, 300, nullptr, "dialog");
    // Example: for "abc", End puts the cursor at 3, two Lefts move it to 1, and 'X' is inserted
    // there, giving "aXbc" with the cursor at 2.
    for (const auto& c : cases) {
        // Each case gets a new TEXT field holding at most 5 characters, deleted after the case, so
        // no text or cursor carries over.
        auto* field = new CUnicodeInputControlGump(
            5, 5, dialog, 200, 20, CUnicodeInputControlGump::TEXT, 5, 1, 902, TRUE, FALSE, FALSE);
        field->PutInGump(dialog);
        field->SetText(Wide(c.start));
        Type(field, c.keys);
        EXPECT_EQ(Narrow(field->text), c.text) << c.start;
        EXPECT_EQ(field->cursor, c.cursor) << c.start;
        delete field;
    }
}

TEST_F(UnicodeEditListTest, NumberAndLetterFieldsRefuseWhatTheyCannotHold) {
    CGump* dialog = Open(0, 0, 400, 300, nullptr, "dialog");
    auto* number = new CUnicodeInputControlGump(
        0, 0, dialog, 100, 20, CUnicodeInputControlGump::NUMBER, 250, 1, 902, TRUE, FALSE, FALSE);
    number->PutInGump(dialog);
    EXPECT_EQ(number->cursor, 1) << "a number field starts with the cursor at 1";
    // '2' and '5' give 25; '1' would make 251, above the maximum of 250, so it is refused, and 'x'
    // is not a digit.
    Type(number, {'2', '5', '1', 'x'});
    EXPECT_EQ(number->value, 25u) << "251 would pass the maximum";
    // '0' makes 250, which the maximum still allows, and Back removes it, leaving 25.
    Type(number, {'0', kBack});
    EXPECT_EQ(number->value, 25u);
    Type(number, {kBack, kBack, kBack});
    EXPECT_EQ(number->value, 0u);

    auto* name = new CUnicodeInputControlGump(
        0, 30, dialog, 100, 20, CUnicodeInputControlGump::TEXT, 20, 1, 902, TRUE, FALSE, FALSE);
    name->PutInGump(dialog);
    // Only letters and digits are kept, so the space, '!' and '.' are dropped.
    name->lettersAndDigitsOnly = TRUE;
    Type(name, {'a', ' ', '1', '!', 'Z', '.'});
    EXPECT_EQ(Narrow(name->text), "a1Z");
    name->readOnly = TRUE;
    Type(name, {'q', kBack});
    EXPECT_EQ(Narrow(name->text), "a1Z") << "a read-only field takes no keys";
}

TEST_F(UnicodeEditListTest, TabMovesOnAndTheLabelledListDeletesItsSelectedRow) {
    CUnicodeEditListGump* list = CUnicodeEditListGump::CreateLabelled(20, 20, kListArt, 10);
    ASSERT_NE(list, nullptr);
    list->PutInGump(Open(0, 0, 400, 300, nullptr, "dialog"));
    // Five rows, but the list's 130-pixel height shows only four, at 7, 36, 65 and 94.
    for (const char* name : {"Ann", "Bob", "Cy", "Dee"}) list->AddEntry(name, 0);
    list->AddEntry("(new)", 0);
    EXPECT_FALSE(list->Row(0)->editable) << "labelled rows are not edited by a click";

    // Tab from row 2 ("Cy") moves focus to row 3, with the cursor after "Dee", at 3.
    CGumpManager::SetActiveGump(list->Row(2));
    list->Row(2)->HandleKey(CUnicodeInputControlGump::KEY_TAB);
    EXPECT_EQ(g_focusGump, list->Row(3));
    EXPECT_EQ(list->Row(3)->cursor, 3) << "typed after the row's text, not in front of it";
    // Tab reaches row 4, the fifth row, which lies below the visible ones, so the list scrolls by
    // one.
    list->Row(3)->HandleKey(CUnicodeInputControlGump::KEY_TAB);
    EXPECT_EQ(g_focusGump, list->Row(4));
    EXPECT_EQ(list->FirstVisible(), 1) << "the row Tab reached lay below the list";

    // A click on a row marks it with the selected hue and focuses the list itself, so Delete goes
    // to the list and not to the row.
    list->HandleChildEvent(list->Row(1));
    EXPECT_EQ(list->Row(1)->hue, CUnicodeEditListGump::kSelectedHue);
    EXPECT_EQ(g_focusGump, list);
    list->HandleKey(kDel);
    EXPECT_EQ(Words(list), (std::vector<std::string>{"Ann", "Cy", "Dee", "(new)"}));
    // Row 3 is now the last row, "(new)", and the list refuses to delete it.
    list->HandleChildEvent(list->Row(3));
    list->HandleKey(kDel);
    EXPECT_EQ(list->Count(), 4) << "the last row is never deleted";
    // Deactivating clears the selection and puts the row back in the normal hue.
    list->Deactivate();
    EXPECT_EQ(list->Row(3)->hue, CUnicodeEditListGump::kHue);
    EXPECT_EQ(list->Selected(), nullptr);
}

TEST_F(UnicodeEditListTest, AListWithoutItsArtIsNotMade) {
    // 3999 is not among the fixture's art, so Create returns nullptr.
    EXPECT_EQ(CUnicodeEditListGump::Create(0, 0, 3999, 10, 29), nullptr);
}

}  // namespace
}  // namespace tw::test
