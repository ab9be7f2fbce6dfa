// The secure trade window's accept boxes and cancel, the fighting style's
// sliders and buttons, the profile's typing and its update, and the 8-bit
// edit list's rows.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ByteWriter.h"
#include "DialogTestSupport.h"
#include "TradeGumpFixture.h"
#include "dialogs/ContainerGump.h"
#include "dialogs/DialogMessages.h"
#include "dialogs/EditListGump.h"
#include "dialogs/FightingGump.h"
#include "dialogs/ProfileGump.h"
#include "dialogs/TradeGump.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/ToggleControlGump.h"
#include "login/FrontEnd.h"
#include "net/PacketManager.h"
#include "strings/UnicodeString.h"
#include "world/ObjectManager.h"

namespace {

namespace items = tw::datafiles::dialogs;
using tw::test::Bytes;

// The fixture is used as it is; the tests that need the server's 0x6F replies register the dialog
// message handlers themselves before opening the window.
class TradeGumpTest : public tw::test::TradeGumpFixture {};

TEST_F(TradeGumpTest, TheOwnBoxWaitsForTheServersUpdate) {
    RegisterDialogMessageHandlers();
    CTradeGump* trade = OpenTrade();
    // Each step is either a click on the own box (an empty update) or a server 0x6F, followed by
    // the box states expected after it. The first step shows that a click alone leaves the own box
    // at 0: the box follows the server's update, not the click.
    struct Step {
        const char* what;
        Bytes update;  // the server's 0x6F, or none
        int own, other;
    } const steps[] = {
        {"click", {}, 0, 0},
        {"server: both accept", TradeMessage(2, kTradeGumpOwnBox, 1, 1), 1, 1},
        {"click again", {}, 1, 1},
        {"server: own withdrawn", TradeMessage(2, kTradeGumpOwnBox, 0, 1), 0, 1},
    };
    // In TradeMessage(2, ownBox, b, c), b becomes the own box's state and c the partner box's,
    // e.g. 0 and 1 in the last step leave own 0 and other 1.
    for (const Step& s : steps) {
        if (s.update.empty())
            Click(trade->OwnBox());
        else
            PacketManager::Dispatch(PacketIn(s.update.data(), s.update.size()));
        EXPECT_EQ(trade->OwnBox()->State(), s.own) << s.what;
        EXPECT_EQ(trade->PartnerBox()->State(), s.other) << s.what;
    }
    // The partner's box takes no clicks.
    Click(trade->PartnerBox());
    // The partner's box keeps the 1 the server gave it, and the click on it adds nothing to what
    // was sent.
    EXPECT_EQ(trade->PartnerBox()->State(), 1);
    const std::vector<Bytes> sent = Sent();
    // Only the two clicks on the own box send; the server's updates are answered with nothing.
    ASSERT_EQ(sent.size(), 2u);
    // Each click asks for the opposite of what the box shows: at 0 it asks to accept (1), at 1 it
    // asks to withdraw (0).
    EXPECT_EQ(sent[0], TradeMessage(2, kTradeGumpOwnBox, 1, 0)) << "the first click asks to accept";
    EXPECT_EQ(sent[1], TradeMessage(2, kTradeGumpOwnBox, 0, 0)) << "the second to withdraw";
}

TEST_F(TradeGumpTest, ARightClickCancelsAndTheWindowWaitsForTheClose) {
    RegisterDialogMessageHandlers();
    CTradeGump* trade = OpenTrade();
    trade->HandleRButtonUp(5, 5);
    // After the cancel request the window is still in the gump list; only the server's close
    // removes it.
    EXPECT_EQ(g_gumpList, trade);
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], TradeMessage(1, kTradeGumpOwnBox, 0, 0));
    // Only the own side takes a drop; the server's close ends it.
    EXPECT_TRUE(trade->SideGump(TRUE)->tradeOwnSide);
    EXPECT_FALSE(trade->SideGump(FALSE)->tradeOwnSide);
    // This close names the partner box's serial and still ends the window and clears the partner's
    // tradeGump.
    const Bytes close = TradeMessage(1, kTradeGumpPartnerBox, 0, 0);
    PacketManager::Dispatch(PacketIn(close.data(), close.size()));
    EXPECT_EQ(g_gumpList, nullptr);
    EXPECT_EQ(partner->tradeGump, nullptr);
}

// The partner's offer gives nothing: a drag on it, moved or held still,
// ends with its release, which asks for no name either.
TEST_F(TradeGumpTest, ADragOnThePartnersOfferSendsNothing) {
    CTradeGump* trade = OpenTrade();
    // The gems lie in the partner box, which the partner's side of the window, SideGump(FALSE),
    // shows.
    CDynamicObj* gems = Put(0x40000610, items::kGems, 3, 30, 20, kTradeGumpPartnerBox);
    CContainerGump* offer = trade->SideGump(FALSE);
    ASSERT_NE(offer, nullptr);
    int gx = 0, gy = 0, sx = 0, sy = 0;
    ASSERT_TRUE(PointOnItem(offer, gems, &gx, &gy));
    ScreenPoint(offer, gx, gy, &sx, &sy);
    const int tradeX = trade->x;
    // The same drag runs twice; the window's x and the gems under their serial are checked after
    // each, so the second run starts from the same state as the first.
    for (const bool byMoving : {true, false}) {
        SCOPED_TRACE(byMoving ? "moved 5 pixels" : "held still");
        MoveTo(sx, sy);
        Frame();
        Press(sx, sy);
        PickUpAndLetGo(sx, sy, byMoving);
        // Neither a pick-up nor a name request reaches the connection.
        EXPECT_EQ(Ids(Sent()), std::vector<int>{});
        EXPECT_EQ(trade->x, tradeX);
        EXPECT_EQ(CObjectManager::FindObject(0x40000610), gems);
    }
}

TEST_F(TradeGumpTest, ClosingAllWindowsClosesTheTradeWithItsContainers) {
    CTradeGump* trade = OpenTrade();
    (void)trade;
    // No message handlers are registered: closing all gumps alone removes the window, releases the
    // own box object and clears the partner's tradeGump.
    CGumpManager::CloseAllGumps();
    EXPECT_EQ(g_gumpList, nullptr);
    EXPECT_EQ(CObjectManager::FindObject(kTradeGumpOwnBox), nullptr);
    EXPECT_EQ(partner->tradeGump, nullptr);
}

// The window lets go of the boxes it opened on, and of no other object:
// a container the server sent under the own box's serial after deleting
// the box (here into the backpack) stays when the trade closes.
TEST_F(TradeGumpTest, TheCloseLetsGoOfTheBoxesItOpenedOnAlone) {
    RegisterDialogMessageHandlers();
    CTradeGump* trade = OpenTrade();
    // Releasing the own box object takes the own side's container gump with it.
    CObjectManager::FindObject(kTradeGumpOwnBox)->Release();
    EXPECT_EQ(trade->SideGump(TRUE), nullptr);
    // The new pouch has the own box's old serial and lies in the backpack.
    CDynamicObj* again = Put(kTradeGumpOwnBox, items::kPouch, 1, 20, 20);
    const Bytes close = TradeMessage(1, kTradeGumpOwnBox, 0, 0);
    PacketManager::Dispatch(PacketIn(close.data(), close.size()));
    EXPECT_EQ(g_gumpList, nullptr);
    // The close releases only the box gumps the window opened on, so the new object under the same
    // serial stays where it is.
    EXPECT_EQ(CObjectManager::FindObject(kTradeGumpOwnBox), again);
    EXPECT_EQ(again->containedBy, backpack);
    EXPECT_EQ(CObjectManager::FindObject(kTradeGumpPartnerBox), nullptr);
}

TEST_F(TradeGumpTest, TheTradeWindowLooksAsTheGoldenPicture) {
    CTradeGump* trade = OpenTrade();
    Put(0x40000610, items::kGems, 3, 30, 20, kTradeGumpPartnerBox);
    const Bytes update = TradeMessage(2, kTradeGumpOwnBox, 0, 1);
    // The handlers are registered only after the gems are put, so that the update is the one
    // message that reaches the window; it shows the own box unaccepted and the partner's accepted.
    RegisterDialogMessageHandlers();
    PacketManager::Dispatch(PacketIn(update.data(), update.size()));
    EXPECT_TRUE(tw::test::MatchesGolden(
        tw::test::ScreenPicture(
            RECT{trade->x, trade->y, trade->x + trade->width, trade->y + trade->height}),
        "shared/base/dialogs/golden/trade_d15.png"));
}

// ---- Fighting style ------------------------------------------------------------------

TEST_F(TradeGumpTest, AFightSliderShowsItsHeldArtOnlyWhileHeld) {
    CFightingGump* fight = CFightingGump::Create(50, 50);
    ASSERT_NE(fight, nullptr);
    fight->PutInGump(nullptr);
    // The sliders are enabled only after the second style is picked; the assertion on the next
    // line checks this before the art is compared.
    fight->SecondStyle()->HandleLButtonDown(1, 1);
    fight->SecondStyle()->HandleLButtonUp(1, 1);
    ASSERT_TRUE(fight->SlidersEnabled());
    CThumbGump* slider = fight->Slider(1);
    const RECT at = slider->ScreenRect();
    const tw::test::Image16 still = tw::test::ScreenPicture(at);
    // The picture of the slider's screen rectangle is compared as it stands, under the pointer,
    // while held and after release; only the held state differs from the still one.
    slider->HandleMouseMove(2, 2);
    EXPECT_EQ(tw::test::ScreenPicture(at).pixels, still.pixels) << "the pointer over it";
    slider->HandleLButtonDown(2, 2);
    EXPECT_NE(tw::test::ScreenPicture(at).pixels, still.pixels) << "held";
    slider->HandleLButtonUp(2, 2);
    EXPECT_EQ(tw::test::ScreenPicture(at).pixels, still.pixels) << "let go";
}

// ---- Profile -------------------------------------------------------------------------

std::vector<M_WORD> TradeGumpWide(const char* s) {
    std::vector<M_WORD> out;
    // Each byte is widened as unsigned, so a character above 127 does not become a negative 16-bit
    // value.
    for (; *s; ++s) out.push_back(static_cast<M_BYTE>(*s));
    // The zero ends the string for the profile gump, e.g. "Hi" becomes {'H', 'i', 0}.
    out.push_back(0);
    return out;
}

TEST_F(TradeGumpTest, TheOwnProfileSendsItsEditedTextOnlyWhenItChanged) {
    LoadUnicodeFonts();
    const auto title = TradeGumpWide("Wanderer"), first = TradeGumpWide("Born at the crossroads."),
               second = TradeGumpWide("Hi");
    CProfileGump* own = CProfileGump::Create(title.data(), first.data(), second.data(), TRUE,
                                             tw::test::kPlayerSerial);
    ASSERT_NE(own, nullptr);
    own->PutInGump(nullptr);
    // The profile's message goes out when the gump is deleted, not as keys arrive; unedited it
    // sends nothing.
    delete own;
    EXPECT_TRUE(Sent().empty()) << "unchanged";
    own = CProfileGump::Create(title.data(), first.data(), second.data(), TRUE,
                               tw::test::kPlayerSerial);
    own->PutInGump(nullptr);
    own->HandleLButtonUp(1, 1);  // a click starts editing
    ASSERT_TRUE(own->Editing());
    // The caret starts at the end of the second text, so "Hi" becomes "Hi!", Home moves to the
    // start and Delete removes 'H', leaving "i!".
    own->HandleKey('!');
    own->HandleKey(0xE024);  // Home
    own->HandleKey(0xE02E);  // Delete
    delete own;
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // 0xB8 with length 16 (1 + 2 + 1 + 4 + 2 + 2 + 4), then the serial given at Create, then the
    // count 2 and 'i' and '!' as 16-bit big-endian characters.
    EXPECT_EQ(sent[0], (Bytes{0xB8, 0x00, 0x10, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00,
                              0x02, 0x00, 'i', 0x00, '!'}));
}

TEST_F(TradeGumpTest, TypingStopsAt511CharactersAndScrollsToTheCaret) {
    LoadUnicodeFonts();
    const auto empty = TradeGumpWide("");
    CProfileGump* own = CProfileGump::Create(empty.data(), empty.data(), empty.data(), TRUE,
                                             tw::test::kPlayerSerial);
    own->PutInGump(nullptr);
    own->HandleLButtonUp(1, 1);
    // 520 keys are pressed, but the text stops at kMaxTyped and the keys past it are dropped.
    for (int i = 0; i < 520; ++i) own->HandleKey('a' + i % 26);
    EXPECT_EQ(UnicodeStrlen(own->EditedText()), CProfileGump::kMaxTyped);
    EXPECT_EQ(own->Caret(), CProfileGump::kMaxTyped);
    EXPECT_GT(own->ScrollOffset(), 0) << "the caret stays in the text box";
    // Another's profile takes no keys and sends nothing.
    CProfileGump* other =
        CProfileGump::Create(empty.data(), TradeGumpWide("x").data(), empty.data(), FALSE, 9);
    other->PutInGump(nullptr);
    other->HandleLButtonUp(1, 1);
    EXPECT_FALSE(other->Editing());
    // A profile opened with FALSE returns 0 for the key, which means it did not take it.
    EXPECT_EQ(other->HandleKey('q'), 0);
    delete other;
    // The own profile is still open, so its text has not gone out yet, and deleting the other's
    // profile sends nothing.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(TradeGumpTest, TheProfileShowsItsTitleTextsAndDividers) {
    // A title of two lines, the own text and the first text under the
    // second divider, on the parchment column.
    LoadUnicodeFonts();
    const auto title = TradeGumpWide("Wanderer of the Crossroads and the Old Road"),
               first = TradeGumpWide("Born at the crossroads."),
               second = TradeGumpWide("Walks the roads by day.");
    CProfileGump* own = CProfileGump::Create(title.data(), first.data(), second.data(), TRUE,
                                             tw::test::kPlayerSerial);
    ASSERT_NE(own, nullptr);
    own->PutInGump(nullptr);
    // The title is long enough to wrap onto two lines, and the golden picture holds the title,
    // both texts and the dividers.
    EXPECT_TRUE(tw::test::MatchesGolden(tw::test::FramePicture(own),
                                        "shared/base/dialogs/golden/profile.png"));
}

// ---- Edit list -----------------------------------------------------------------------

TEST(EditListRows, RowsFollowTheLinesOfTheListArt) {
    // The steps are 17, 18, 17, 18, 15 and 17, so the rows are not evenly spaced; they follow the
    // lines of the list art.
    const int expected[] = {3, 20, 38, 55, 73, 88, 105};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(CEditListGump::RowY(i), expected[i]) << i;
}

TEST_F(TradeGumpTest, TypingIntoTheLastRowAddsOneAndEmptyingARowRemovesIt) {
    // The 4 is the list's most rows, as the AddEntry loop below shows.
    CEditListGump* list = CEditListGump::Create(10, 10, items::kEditListArt, 4, 20);
    ASSERT_NE(list, nullptr);
    list->PutInGump(nullptr);
    list->AddEntry("damn", 0);
    list->AddEntry("", 0);
    ASSERT_EQ(list->Count(), 2);
    // Typing into the empty last row fills it and appends a new empty row after it.
    list->Row(1)->HandleKey('x');
    ASSERT_EQ(list->Count(), 3) << "a new last row";
    EXPECT_STREQ(list->Row(2)->text, "");
    // Backspace (8) removes the row's only character, "x", and the emptied row is taken out.
    list->Row(1)->HandleKey(8);
    EXPECT_EQ(list->Count(), 2) << "the emptied row goes";
    EXPECT_EQ(g_focusGump, list->Row(0)) << "the focus moves to the row before";
    // Five more entries are added, but the count stops at 4.
    for (int i = 0; i < 5; ++i) list->AddEntry("w", 0);
    EXPECT_EQ(list->Count(), 4) << "no more than its maximum";
    // Rows are shown only where they fit.
    for (int i = 0; i < list->Count(); ++i)
        EXPECT_EQ(list->Row(i)->visible,
                  list->Row(i)->y + CEditListGump::kRowHeight <= list->height);
    CEditListGump* labelled = CEditListGump::CreateLabelled(10, 200, items::kEditListArt, 4);
    labelled->PutInGump(nullptr);
    labelled->AddEntry("(new)", 0);
    // The child event on a row selects it and gives it the selected hue; deactivating the list
    // clears both the hue and the selection.
    labelled->HandleChildEvent(labelled->Row(0));
    EXPECT_EQ(labelled->Row(0)->hue, CEditListGump::kSelectedHue);
    labelled->Deactivate();
    EXPECT_EQ(labelled->Row(0)->hue, CEditListGump::kHue);
    EXPECT_EQ(labelled->Selected(), nullptr);
}

TEST_F(TradeGumpTest, TabTypesAfterTheWordOfTheRowItReaches) {
    CEditListGump* list = CEditListGump::Create(10, 10, items::kEditListArt, 4, 20);
    ASSERT_NE(list, nullptr);
    list->PutInGump(nullptr);
    list->AddEntry("damn", 0);
    list->AddEntry("heck", 0);
    CGumpManager::SetActiveGump(list->Row(0));
    // Tab (9) moves the focus to the next row with its caret after the row's word, so the 's' that
    // follows gives "hecks".
    list->Row(0)->HandleKey(9);
    ASSERT_EQ(g_focusGump, list->Row(1));
    list->Row(1)->HandleKey('s');
    EXPECT_STREQ(list->Row(1)->text, "hecks");
}

}  // namespace
