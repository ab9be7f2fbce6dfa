// The server's menus, text query and hue picker: what each answers, byte
// for byte, and the state machines behind them (the picture strip's smooth
// scroll, the hue grid).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "dialogs/HueGump.h"
#include "dialogs/PickerGumps.h"
#include "dialogs/StringQueryGump.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/ToggleControlGump.h"

namespace {

namespace items = tw::datafiles::dialogs;
using tw::test::Bytes;

// Adds loaded fonts to the dialog fixture, after its own set-up, for the menus, the query and the
// hue picker tested below.
class PickerGumpTest : public tw::test::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        LoadFonts();
    }
};

// Each table row lists the offsets after every step. Right scrolls count up and may stop past the
// width (40 ends at 41, and 0, taken as 44 wide, ends at 46). Left scrolls count down from the
// width (40 gives 31 after one step), and the last step is cut short at 0 (7 to 0).
TEST(PickerScroll, EveryPictureWidthScrollsToItsEnd) {
    struct Case {
        int width;
        BOOL right;
        std::vector<int> offsets;  // after each step; the last ends the scroll
    } const cases[] = {
        // Speed (w - 6) / 4 is 0 for 8 and 9: a pixel a step, then 3.
        {8, TRUE, {2, 5, 8}},
        {9, TRUE, {2, 3, 6, 9}},
        {40, TRUE, {9, 17, 25, 33, 41}},
        {0, TRUE, {10, 19, 28, 37, 46}},  // no picture: 44 wide, speed 9
        {8, FALSE, {6, 3, 0}},
        {9, FALSE, {7, 6, 3, 0}},
        {40, FALSE, {31, 23, 15, 7, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + (c.right ? " right" : " left"));
        PickerScroll s = c.right ? PickerScroll::Right(c.width) : PickerScroll::Left(c.width);
        std::vector<int> offsets;
        BOOL done = FALSE;
        // The 50-step cap keeps a scroll that never reports done from hanging the test;
        // EXPECT_TRUE(done) then fails instead.
        for (int step = 0; step < 50 && !done; ++step) {
            done = s.Step();
            // The offset is recorded after the finishing step as well, so the last entry of each
            // list is where the scroll stops.
            offsets.push_back(s.offset);
        }
        EXPECT_TRUE(done);
        EXPECT_EQ(offsets, c.offsets);
    }
}

TEST_F(PickerGumpTest, TheObjectPickerAnswersItsChoiceOrNothingWhenItCloses) {
    const M_WORD arts[] = {items::kBottle, items::kDagger, items::kGems};
    const M_WORD hues[] = {0, 33, 0};
    // The third choice has no label; Create still builds the picker with it.
    const char* texts[] = {"Bottle", "Dagger", nullptr};
    CObjPickerGump* picker =
        CObjPickerGump::Create(0, 0, "Make what?", 0x01020304, 9, 3, arts, hues, texts);
    ASSERT_NE(picker, nullptr);
    picker->PutInGump(nullptr);
    // The second choice lies past the first picture's width.
    const int second = CObjPickerGump::kStrip.left + picker->ChoiceWidth(0) + 1;
    EXPECT_EQ(picker->ChoiceAt(second, 60), 1);
    picker->HandleMouseMove(second, 60);
    EXPECT_EQ(picker->Hovered(), 1);
    // Scrolling right one picture makes the second choice the first shown.
    picker->ScrollRight();
    // Each UpdateState advances the smooth scroll one step; the cap of 50 stops a scroll that
    // never ends.
    for (int i = 0; i < 50 && picker->Scrolling(); ++i) picker->UpdateState();
    EXPECT_EQ(picker->FirstVisible(), 1);
    EXPECT_EQ(picker->ChoiceAt(CObjPickerGump::kStrip.left + 1, 60), 1);
    // A double click on it chooses it and closes the picker.
    picker->HandleLButtonDown(CObjPickerGump::kStrip.left + 1, 60);
    picker->HandleLButtonUp(CObjPickerGump::kStrip.left + 1, 60);
    picker->HandleLButtonDown(CObjPickerGump::kStrip.left + 1, 60);
    picker->HandleLButtonUp(CObjPickerGump::kStrip.left + 1, 60);
    EXPECT_EQ(g_gumpList, nullptr);
    CObjPickerGump::Create(0, 0, "Again", 0x01020304, 9, 3, arts, hues, texts)->PutInGump(nullptr);
    // A right click closes the second picker and sends the empty answer checked as sent[1].
    g_gumpList->HandleRButtonUp(5, 5);
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    // The reply holds 0x7D, the four id bytes, 0x0009, then the choice numbered from 1 (the
    // dagger, index 1, is 2), its art high byte first, then its hue 33 in two bytes.
    EXPECT_EQ(sent[0], (Bytes{0x7D, 0x01, 0x02, 0x03, 0x04, 0x00, 0x09, 0x00, 0x02,
                              static_cast<M_BYTE>(items::kDagger >> 8),
                              static_cast<M_BYTE>(items::kDagger & 0xFF), 0x00, 33}));
    EXPECT_EQ(sent[1], (Bytes{0x7D, 0x01, 0x02, 0x03, 0x04, 0x00, 0x09, 0, 0, 0, 0, 0, 0}));
    // A count of 0 makes Create return null, so there is no dialog to show.
    EXPECT_EQ(CObjPickerGump::Create(0, 0, "None", 1, 1, 0, arts, hues, texts), nullptr);
}

// While the strip scrolls it is drawn shifted by the scroll offset: a
// double click answers the picture drawn under the pointer, 2 pixels into
// the second picture shown, whichever way the strip moves.
TEST_F(PickerGumpTest, ADoubleClickWhileTheStripScrollsAnswersThePictureUnderThePointer) {
    const M_WORD arts[] = {items::kBottle, items::kDagger, items::kGems};
    const M_WORD hues[] = {0, 0, 0};
    struct Case {
        const char* name;
        bool left;  // scrolled right to the second picture first, then left
        // The number of updates after the scroll starts, so the strip stops partway through its
        // scroll.
        int steps;
    } const cases[] = {
        {"scrolling right", false, 2},
        {"scrolling left", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CObjPickerGump* picker =
            CObjPickerGump::Create(0, 0, "Make what?", 7, 9, 3, arts, hues, nullptr);
        ASSERT_NE(picker, nullptr);
        picker->PutInGump(nullptr);
        if (c.left) {
            picker->ScrollRight();
            // The right scroll finishes first, so the left scroll runs back from the second
            // picture.
            for (int i = 0; i < 50 && picker->Scrolling(); ++i) picker->UpdateState();
            picker->ScrollLeft();
        } else {
            picker->ScrollRight();
        }
        for (int i = 0; i < c.steps; ++i) picker->UpdateState();
        ASSERT_TRUE(picker->Scrolling());
        const int offset = picker->Scroll().offset;
        // With an offset above 2, px lies left of where the second picture would start if the
        // shift were ignored, so a hit test that ignored the scroll would answer the first
        // picture.
        ASSERT_GT(offset, 2);
        // The first picture shown starts offset pixels left of the strip.
        const int first = picker->FirstVisible();
        const int px = CObjPickerGump::kStrip.left - offset + picker->ChoiceWidth(first) + 2;
        const int py = (CObjPickerGump::kStrip.top + CObjPickerGump::kStrip.bottom) / 2;
        for (int press = 0; press < 2; ++press) {
            picker->HandleLButtonDown(px, py);
            picker->HandleLButtonUp(px, py);
        }
        EXPECT_EQ(g_gumpList, nullptr) << "the double click chose";
        const std::vector<Bytes> sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        // FirstVisible is counted from 0, and the point lies in the next picture, so its number
        // counted from 1 is first + 2.
        EXPECT_EQ(sent[0][8], first + 2) << "the choice number (from 1) of the picture drawn there";
    }
}

TEST_F(PickerGumpTest, TheTextMenuNeedsOneChoiceBeforeOkay) {
    const M_WORD arts[] = {0, 7, 0};
    const char* texts[] = {"North", "River", "Town"};
    CStringPickerGump* picker = CStringPickerGump::Create("Which road?", 5, 2, 3, arts, texts);
    ASSERT_NE(picker, nullptr);
    picker->PutInGump(nullptr);
    // Okay with no box on opens a waiting dialog on top and sends nothing; deleting that dialog
    // leaves the picker to test on.
    picker->Okay();
    EXPECT_TRUE(g_gumpList && g_gumpList->IsWaitingGump()) << "Must choose one to continue.";
    delete g_gumpList;
    EXPECT_TRUE(Sent().empty());
    // A box turns the others off.
    for (int i : {0, 1}) {
        picker->Toggle(i)->HandleLButtonDown(1, 1);
        picker->Toggle(i)->HandleLButtonUp(1, 1);
    }
    EXPECT_EQ(picker->Toggle(0)->State(), 0);
    EXPECT_EQ(picker->Toggle(1)->State(), 1);
    picker->Okay();
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // Id 5 in four bytes, 2 in two bytes, the choice 2 (box 1 counted from 1), art 7 from arts[1]
    // and hue 0.
    EXPECT_EQ(sent[0], (Bytes{0x7D, 0, 0, 0, 5, 0, 2, 0, 2, 0, 7, 0, 0}));
    EXPECT_EQ(g_gumpList, nullptr);
}

TEST_F(PickerGumpTest, TheTextMenusButtonsAnswerWhenClicked) {
    // Clicked as a player clicks: through the mouse manager onto the
    // screen.  OK answers with the box that is on, Cancel with nothing.
    const M_WORD arts[] = {0, 7, 0};
    const char* texts[] = {"North", "River", "Town"};
    struct Case {
        bool okay;
        Bytes answer;
    } const cases[] = {
        {true, {0x7D, 0, 0, 0, 5, 0, 2, 0, 2, 0, 7, 0, 0}},
        {false, {0x7D, 0, 0, 0, 5, 0, 2, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.okay ? "OK" : "Cancel");
        CStringPickerGump* picker = CStringPickerGump::Create("Which road?", 5, 2, 3, arts, texts);
        ASSERT_NE(picker, nullptr);
        picker->PutInGump(nullptr);
        // Aims 2 pixels inside the target's corner, converted to screen, and runs a frame after
        // the press and after the release so the mouse manager handles each one.
        auto click = [](CGump* gump, int gx, int gy) {
            int sx = 0, sy = 0;
            ScreenPoint(gump, gx + 2, gy + 2, &sx, &sy);
            MoveTo(sx, sy);
            Press(sx, sy);
            Frame();
            Release(sx, sy);
            Frame();
        };
        click(picker->Toggle(1), 0, 0);
        ASSERT_EQ(picker->Toggle(1)->State(), 1);
        // OK sits at x 160 and Cancel at x 40, both 44 pixels above the bottom of the dialog.
        click(picker, c.okay ? 160 : 40, picker->height - 44);
        EXPECT_EQ(Sent(), std::vector<Bytes>{c.answer});
        EXPECT_EQ(g_gumpList, nullptr) << "answered and closed";
    }
}

// Flags 1 gives the Cancel button. The reply is 0xAC, a two-byte total length, 7 in four bytes, 3
// in two, an accept byte (0 on cancel, with the text still sent), a two-byte text length counting
// the terminator, and the text. For "red": 1+2+4+2+1+2+4 makes 16.
TEST_F(PickerGumpTest, TheQueryAnswersItsTextOrItsNumber) {
    struct Case {
        M_BYTE flags, kind;
        const char* typed;
        BOOL cancel;
        Bytes answer;
    } const cases[] = {
        {1, 1, "red", FALSE, {0xAC, 0, 16, 0, 0, 0, 7, 0, 3, 1, 0, 4, 'r', 'e', 'd', 0}},
        {1, 1, "red", TRUE, {0xAC, 0, 16, 0, 0, 0, 7, 0, 3, 0, 0, 4, 'r', 'e', 'd', 0}},
        // The number's decimal text, not the keys typed (07 is 7).
        {0, 2, "07", FALSE, {0xAC, 0, 14, 0, 0, 0, 7, 0, 3, 1, 0, 2, '7', 0}},
        {0, 0, "", FALSE, {0xAC, 0, 13, 0, 0, 0, 7, 0, 3, 1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CStringQueryGump* query =
            CStringQueryGump::Create(7, 3, "Colour?", c.flags, c.kind, 20, "");
        ASSERT_NE(query, nullptr);
        query->PutInGump(nullptr);
        // Typing is skipped when there is no entry; the empty case sends only the terminator, a
        // length of 1 and 13 bytes in all.
        if (CInputControlGump* entry = query->Entry())
            for (const char* k = c.typed; *k; ++k) entry->HandleKey(*k);
        if (c.cancel)
            query->OnCancel();
        else
            query->OnAccept();
        const std::vector<Bytes> sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], c.answer);
        EXPECT_EQ(g_gumpList, nullptr);
    }
    // Without the Cancel button, Escape does nothing and OK stands centred.
    CStringQueryGump* query = CStringQueryGump::Create(7, 3, "Colour?", 0, 1, 20, "");
    query->PutInGump(nullptr);
    // With flags 0 there is no Cancel button, and the query stays open.
    query->OnCancel();
    EXPECT_EQ(g_gumpList, query);
    int buttons = 0, okX = -1;
    for (CGump* c = query->firstChild; c; c = c->next)
        if (c->IsButtonGump()) {
            ++buttons;
            okX = c->x;
        }
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(okX, 161);
    // The entry's frame: its art, another while the pointer is over it and
    // a third while it is selected.
    CInputControlGump* entry = query->Entry();
    ASSERT_NE(entry, nullptr);
    // Copies the whole frame, pitch times height, so frames taken at different times can be
    // compared.
    const auto frame = [entry] {
        return std::vector<M_WORD>(entry->FramePixels(0),
                                   entry->FramePixels(0) + entry->pitch * entry->FrameHeight(0));
    };
    // Redrawn first, so the plain snapshot shows the entry's current state.
    entry->RedrawText();
    const std::vector<M_WORD> plain = frame();
    entry->HandleMouseMove(5, 5);
    const std::vector<M_WORD> hovered = frame();
    // Moving away brings back exactly the plain frame.
    entry->HandleMouseMoveAway();
    EXPECT_EQ(frame(), plain);
    entry->selected = TRUE;
    entry->RedrawText();
    const std::vector<M_WORD> selected = frame();
    EXPECT_NE(hovered, plain);
    EXPECT_NE(selected, plain);
    EXPECT_NE(selected, hovered);
    // Unselected again, so the name request below starts from the plain entry.
    entry->selected = FALSE;
    // A name the server looks up lands in the entry.
    CStringQueryGump::nameRequest = query;
    EXPECT_TRUE(CStringQueryGump::AnswerNameRequest("Tamsin the Bold of the Long Road, Esq."));
    EXPECT_STREQ(query->mobileName, "Tamsin the Bold of the Long R");
    EXPECT_FALSE(CStringQueryGump::AnswerNameRequest("again"));
}

// Hue = 2 + 100 × row + 5 × column + shade. For example, row 9, column 19, shade 4 gives
// 2+900+95+4 = 1001. Hues 1 and 1002 fall outside the grid.
TEST(HueGrid, SwatchesAndHuesMapBothWays) {
    struct Case {
        int row, column, shade, hue;
    } const cases[] = {{0, 0, 0, 2}, {0, 1, 0, 7}, {1, 0, 0, 102}, {0, 0, 4, 6}, {9, 19, 4, 1001}};
    for (const Case& c : cases) {
        EXPECT_EQ(CHueGump::HueAt(c.row, c.column, c.shade), c.hue);
        int row = -1, column = -1, shade = -1;
        ASSERT_TRUE(CHueGump::SwatchOf(c.hue, &row, &column, &shade));
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(column, c.column);
        EXPECT_EQ(shade, c.shade);
    }
    int row, column, shade;
    EXPECT_FALSE(CHueGump::SwatchOf(1, &row, &column, &shade));
    EXPECT_FALSE(CHueGump::SwatchOf(1002, &row, &column, &shade));
}

TEST_F(PickerGumpTest, TheHuePickerAnswersTheHuePicked) {
    CHueGump* picker = CHueGump::CreateForServer(0x40000123, 0x0102, items::kBottle);
    ASSERT_NE(picker, nullptr);
    picker->PutInGump(nullptr);
    // The start hue 3 is row 0, column 0, shade 1.
    EXPECT_EQ(picker->Hue(), 3);
    EXPECT_EQ(picker->Shade(), 1);
    // Row 2, column 3 of shade 1; then the shade arrows and the slider.
    picker->HandleLButtonDown(34 + 8 * 3 + 4, 34 + 8 * 2 + 4);
    picker->HandleLButtonUp(0, 0);
    EXPECT_EQ(picker->Hue(), 2 + 200 + 15 + 1);
    picker->ShadeUp();
    EXPECT_EQ(picker->Hue(), 219);
    // The first argument is the position and the second the track length: position 0 gives shade 0
    // (217), 9 is held at shade 4, and length 0 leaves shade 4, hue 221.
    picker->HandleScroll(0, 4, nullptr);
    EXPECT_EQ(picker->Hue(), 217);
    picker->HandleScroll(9, 4, nullptr);  // past the end: the last shade
    EXPECT_EQ(picker->Shade(), 4);
    picker->HandleScroll(1, 0, nullptr);  // a track of no length changes nothing
    EXPECT_EQ(picker->Hue(), 221);
    picker->HandleRButtonUp(0, 0);
    EXPECT_EQ(g_gumpList, picker) << "the server's request ignores the right button";
    delete picker;
    // Unanswered, it answers hue 3.
    CHueGump::CreateForServer(0x40000123, 0x0102, items::kBottle)->PutInGump(nullptr);
    delete g_gumpList;
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    // 0x95, the serial in four bytes, 0x0102, then the hue in two bytes.
    EXPECT_EQ(sent[0], (Bytes{0x95, 0x40, 0x00, 0x01, 0x23, 0x01, 0x02, 0x00, 221}));
    EXPECT_EQ(sent[1], (Bytes{0x95, 0x40, 0x00, 0x01, 0x23, 0x01, 0x02, 0x00, 3}));
}

// The callbacks below have no captures and write the reported hue here.
int g_pickerOptionHue = 0;

TEST_F(PickerGumpTest, AnOptionsHuePickerRightClickedReportsACancel) {
    CHueGump* picker = CHueGump::Create(10, 10, 120, FALSE, "Speech");
    ASSERT_NE(picker, nullptr);
    picker->optionCallback = [](int hue) { g_pickerOptionHue = hue; };
    picker->PutInGump(nullptr);
    // A right click closes this picker, reports -1 and sends nothing to the server.
    picker->HandleRButtonUp(0, 0);
    EXPECT_EQ(g_gumpList, nullptr);
    EXPECT_EQ(g_pickerOptionHue, -1);
    picker = CHueGump::Create(10, 10, 120, TRUE, "Speech", 57);
    picker->optionCallback = [](int hue) { g_pickerOptionHue = hue; };
    // Deleting the second picker reports 57, the last value it was created with.
    delete picker;
    EXPECT_EQ(g_pickerOptionHue, 57);
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
