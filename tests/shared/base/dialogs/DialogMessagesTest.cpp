// The server's shop, trade, picker and profile messages, hand-made: what
// each opens or changes, and that a message whose counts or lengths run
// past its end is dropped with a log line before anything changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ByteWriter.h"
#include "DialogMessagesFixture.h"
#include "DialogTestSupport.h"
#include "dialogs/BillGump.h"
#include "dialogs/DialogMessages.h"
#include "dialogs/PickerGumps.h"
#include "dialogs/ProfileGump.h"
#include "dialogs/ShopGump.h"
#include "dialogs/StringQueryGump.h"
#include "dialogs/TradeGump.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/ToggleControlGump.h"
#include "net/PacketManager.h"
#include "strings/UnicodeString.h"
#include "world/ObjectManager.h"

namespace {

namespace items = tw::datafiles::dialogs;
using tw::test::Bytes;
using tw::test::DialogMessagesMessage;

// Adds nothing to the fixture. The tests below use its vendor, with the stock container worn on
// layer 26 and the resale container on layer 27, along with its Send, SendRefused, Prices and
// Trade helpers.
class DialogMessagesTest : public tw::test::DialogMessagesFixture {};

// Gives the raw bytes of a string with no terminator added, so a test that wants a zero writes it
// itself, as std::string("abc\0", 4) does. An empty string gives an empty field, which is a length
// byte of 0 on the wire.
Bytes DialogMessagesText(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

TEST_F(DialogMessagesTest, PricesAndNamesAreLaidOnTheContainersItemsInListOrder) {
    // Both items go into the stock container, so a 0x74 message naming kDialogMessagesStock
    // reaches them.
    CDynamicObj* a = Put(0x40000510, items::kBottle, 5, 10, 10, kDialogMessagesStock);
    CDynamicObj* b = Put(0x40000511, items::kDagger, 1, 20, 10, kDialogMessagesStock);
    // The contents list is in arrival order: the list walk gives each item
    // its entry, whichever that is.
    std::vector<CDynamicObj*> order;
    // The expectations index this walk and not a or b, because the handler pairs entries with
    // children in firstChild/worldNext order, whatever order Put leaves them in.
    for (CObj* o = stock->firstChild; o; o = o->worldNext)
        order.push_back(static_cast<CDynamicObj*>(o));
    ASSERT_EQ(order.size(), 2u);
    // Three entries for two items, so the third, (99, "x"), has no item to land on. The handler
    // drops each name's last byte as its terminator: "abc" with length 3 becomes "ab", while
    // "abc\0" with length 4 keeps "abc".
    Send(Prices(kDialogMessagesStock, {{12, DialogMessagesText("abc")},
                                       {7, DialogMessagesText(std::string("abc\0", 4))},
                                       {99, DialogMessagesText("x")}}));
    EXPECT_EQ(order[0]->shopPrice, 12u);
    EXPECT_STREQ(order[0]->shopName, "ab") << "the last byte is the terminator";
    EXPECT_EQ(order[1]->shopPrice, 7u);
    EXPECT_STREQ(order[1]->shopName, "abc");
    // No entries: every price and name goes.
    Send(Prices(kDialogMessagesStock, {}));
    for (CDynamicObj* item : {a, b}) {
        EXPECT_EQ(item->shopPrice, 0u);
        EXPECT_EQ(item->shopName, nullptr);
    }
    // Fewer entries than items: the rest stay without; an empty name is none.
    Send(Prices(kDialogMessagesStock, {{3, DialogMessagesText("")}}));
    EXPECT_EQ(order[0]->shopPrice, 3u);
    EXPECT_EQ(order[0]->shopName, nullptr);
    EXPECT_EQ(order[1]->shopPrice, 0u);
}

TEST_F(DialogMessagesTest, PriceListsThatRunPastTheirEndChangeNothing) {
    CDynamicObj* a = Put(0x40000510, items::kBottle, 5, 10, 10, kDialogMessagesStock);
    // These known values come first so the refused messages can be shown to change nothing. Price
    // 12 and "ab" are stored as 12 and "a", because the last byte is the terminator, as checked at
    // the end of the test.
    Send(Prices(kDialogMessagesStock, {{12, DialogMessagesText("ab")}}));
    Bytes longName = Prices(kDialogMessagesStock, {{40, DialogMessagesText("abcdef")}});
    // The 19-byte message loses 3 of the 6 name bytes, so the name's length byte runs past the
    // end. Only the low length byte is rewritten, to 16, since the size stays below 256 and the
    // high byte is already 0.
    longName.resize(longName.size() - 3);
    longName[2] = static_cast<M_BYTE>(longName.size());
    SendRefused(longName, "a name longer than the message");
    // The explicit count of 3 overrides entries.size(), so the count claims two more entries than
    // the body holds.
    SendRefused(Prices(kDialogMessagesStock, {{40, DialogMessagesText("a")}}, 3),
                "more entries than the message holds");
    EXPECT_EQ(a->shopPrice, 12u);
    EXPECT_STREQ(a->shopName, "a");
}

// Writes a 0x9E body of the vendor serial and a u16 count, then one fixed-layout entry per name,
// each ending in a u16 length and the name's bytes. The count is taken apart from names, so a test
// can claim more entries than are written.
Bytes DialogMessagesSellOffer(M_DWORD vendor, int count, const std::vector<Bytes>& names) {
    Bytes body;
    ByteWriter w(body);
    w.u32be(vendor).u16be(static_cast<M_WORD>(count));
    // Entry serials go up by one from 0x40000700, so the second entry is 0x40000701, as the sell
    // test checks.
    M_DWORD serial = 0x40000700;
    for (const Bytes& name : names) {
        w.u32be(serial++).u16be(items::kBottle).u16be(0).u16be(4).u16be(15);
        w.u16be(static_cast<M_WORD>(name.size()));
        body.insert(body.end(), name.begin(), name.end());
    }
    return DialogMessagesMessage(0x9E, body);
}

TEST_F(DialogMessagesTest, ASellOfferOpensTheSellListAndReplacesAnOpenShop) {
    Send(DialogMessagesSellOffer(kDialogMessagesVendor, 2,
                                 {DialogMessagesText("Old bottle"), DialogMessagesText("Oak")}));
    CShopGump* first = FindShopGump(vendor);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->SellMode());
    ASSERT_EQ(first->SellCount(), 2);
    EXPECT_STREQ(first->SellItem(0)->name, "Old bottle");
    // "Oak" has no terminator and ends where its u16 length says, not at a zero byte.
    EXPECT_STREQ(first->SellItem(1)->name, "Oak") << "a name ends at the message's field";
    EXPECT_EQ(first->SellItem(1)->serial, 0x40000701u);
    ASSERT_NE(first->Bill(), nullptr);
    // The bill is at the head of g_gumpList, so it is drawn and hit-tested before the shop.
    EXPECT_EQ(g_gumpList, first->Bill()) << "the bill in front";
    EXPECT_EQ(first->x, 100);
    EXPECT_EQ(first->y, 0);
    // A second offer from the same vendor must replace both windows, not stack new ones.
    Send(DialogMessagesSellOffer(kDialogMessagesVendor, 1, {DialogMessagesText("Cup")}));
    CShopGump* second = FindShopGump(vendor);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->SellCount(), 1);
    int shops = 0, bills = 0;
    // The count covers the whole gump list, so a shop or bill left over from the first offer would
    // show as 2.
    for (CGump* g = g_gumpList; g; g = g->next) {
        shops += g->IsShopGump();
        bills += g->IsBillGump();
    }
    EXPECT_EQ(shops, 1);
    EXPECT_EQ(bills, 1);
}

TEST_F(DialogMessagesTest, SellOffersThatOpenNothing) {
    // A count of 0 is sent with plain Send: it must open nothing, but no log line is required of
    // it.
    Send(DialogMessagesSellOffer(kDialogMessagesVendor, 0, {}));
    EXPECT_EQ(g_gumpList, nullptr) << "count 0";
    SendRefused(DialogMessagesSellOffer(kDialogMessagesVendor, 3,
                                        {DialogMessagesText("a"), DialogMessagesText("b")}),
                "fewer entries than the count");
    Bytes cut = DialogMessagesSellOffer(kDialogMessagesVendor, 1, {DialogMessagesText("abcdef")});
    // The 29-byte offer loses 2 of the name's 6 bytes and gets its low length byte set to 27. Only
    // the name's own length then runs past the message's end.
    cut.resize(cut.size() - 2);
    cut[2] = static_cast<M_BYTE>(cut.size());
    SendRefused(cut, "a name past the end");
    // A vendor without its stock container: logged, nothing opens.
    CMobile* bare = new CMobile(0x00000051, 0x190, 0);
    bare->ToWorld(Coords(static_cast<short>(player->locX + 2), player->locY, 0));
    SendRefused(DialogMessagesSellOffer(0x00000051, 1, {DialogMessagesText("a")}),
                "a vendor without a layer-26 container");
}

TEST_F(DialogMessagesTest, SecureTradeOpensUpdatesAndCloses) {
    CMobile* partner = new CMobile(kDialogMessagesPartner, 0x190, 0);
    partner->ToWorld(Coords(static_cast<short>(player->locX + 1), player->locY, 0));
    // Both trade containers exist before the open message, so the test can show that the close
    // deletes them.
    new CContainerObj(kDialogMessagesOwnBox, items::kPouch, 0, TRUE);
    new CContainerObj(kDialogMessagesPartnerBox, items::kPouch, 0, TRUE);
    // Action 0 opens a trade. Its three serials are the partner, the player's own box and the
    // partner's box, followed by the 30-byte name field.
    Send(Trade(0, kDialogMessagesPartner, kDialogMessagesOwnBox, kDialogMessagesPartnerBox,
               "Tamsin"));
    ASSERT_TRUE(g_gumpList && g_gumpList->IsTradeGump());
    auto* trade = static_cast<CTradeGump*>(g_gumpList);
    EXPECT_STREQ(trade->partnerName, "Tamsin");
    EXPECT_EQ(partner->tradeGump, trade);
    // The own box serial is what the trade answers with, and it is the one that action 1 carries
    // below.
    EXPECT_EQ(trade->GetTradeSerial(), kDialogMessagesOwnBox);
    ASSERT_NE(trade->SideGump(TRUE), nullptr);
    ASSERT_NE(trade->SideGump(FALSE), nullptr);
    // In both action-2 updates, the value after the serial lands on the own box and the next one
    // on the partner's box, whichever box the serial names. A value of 5 shows as state 1.
    Send(Trade(2, kDialogMessagesPartnerBox, 0, 5, nullptr));
    EXPECT_EQ(trade->OwnBox()->State(), 0);
    EXPECT_EQ(trade->PartnerBox()->State(), 1);
    Send(Trade(2, kDialogMessagesOwnBox, 1, 0, nullptr));
    EXPECT_EQ(trade->OwnBox()->State(), 1);
    EXPECT_EQ(trade->PartnerBox()->State(), 0);
    Send(Trade(7, kDialogMessagesOwnBox, 0, 0, nullptr));
    EXPECT_EQ(g_gumpList, trade) << "other actions are ignored";
    // Action 1 from the server closes the trade and clears the partner's link. It sends no reply,
    // as the empty Sent() shows.
    Send(Trade(1, kDialogMessagesOwnBox, 0, 0, nullptr));
    EXPECT_EQ(g_gumpList, nullptr);
    EXPECT_EQ(partner->tradeGump, nullptr);
    EXPECT_EQ(CObjectManager::FindObject(kDialogMessagesOwnBox), nullptr)
        << "the trade's containers go with it";
    EXPECT_TRUE(Sent().empty());
}

// The server's trade waits on the window: a partner the client does not
// know as a mobile (unknown, or an item's serial) still gets one, linked to
// nobody, which answers and closes as any other.
TEST_F(DialogMessagesTest, ATradeWithAPartnerNotKnownAsAMobileStillOpens) {
    new CContainerObj(kDialogMessagesOwnBox, items::kPouch, 0, TRUE);
    new CContainerObj(kDialogMessagesPartnerBox, items::kPouch, 0, TRUE);
    // The serial of an existing container item, used as a partner that exists but is not a mobile.
    const M_DWORD pouch = 0x40000620;
    new CContainerObj(pouch, items::kPouch, 0, TRUE);
    struct Case {
        const char* name;
        M_DWORD partner;
    } const cases[] = {
        {"an unknown serial", 0x00000077},
        {"an item's serial", pouch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Send(Trade(0, c.partner, kDialogMessagesOwnBox, kDialogMessagesPartnerBox, "Tamsin"));
        ASSERT_TRUE(g_gumpList && g_gumpList->IsTradeGump());
        auto* trade = static_cast<CTradeGump*>(g_gumpList);
        EXPECT_STREQ(trade->partnerName, "Tamsin");
        // A serial of 0 means the window is linked to no mobile. Opening still succeeds, and
        // nothing is declined.
        EXPECT_EQ(trade->PartnerMobileSerial(), 0u);
        EXPECT_NE(trade->SideGump(TRUE), nullptr);
        EXPECT_NE(trade->SideGump(FALSE), nullptr);
        EXPECT_TRUE(Sent().empty()) << "nothing declined";
        // A right click asks to cancel; the server's close closes it.
        trade->HandleRButtonUp(5, 5);
        EXPECT_EQ(Sent(), std::vector<Bytes>{Trade(1, kDialogMessagesOwnBox, 0, 0, nullptr)});
        Send(Trade(1, kDialogMessagesOwnBox, 0, 0, nullptr));
        EXPECT_EQ(g_gumpList, nullptr);
        // The close deleted both boxes, so they are made again for the next case, which opens on
        // the same serials.
        new CContainerObj(kDialogMessagesOwnBox, items::kPouch, 0, TRUE);
        new CContainerObj(kDialogMessagesPartnerBox, items::kPouch, 0, TRUE);
    }
}

// Without its picture the window cannot open: the trade is declined, as a
// refused one is.
class TradeArtMissingTest : public DialogMessagesTest {
protected:
    // An empty index record for the trade window's art, so CTradeGump cannot build its picture.
    void AddTestGumpArt(tw::datafiles::IndexedPair& gumps) override {
        gumps.setRecord(CTradeGump::kArt, tw::datafiles::IndexRecord{});
    }
};

TEST_F(TradeArtMissingTest, ATradeThatCannotBeShownIsDeclined) {
    CMobile* partner = new CMobile(kDialogMessagesPartner, 0x190, 0);
    partner->ToWorld(Coords(static_cast<short>(player->locX + 1), player->locY, 0));
    Send(Trade(0, kDialogMessagesPartner, kDialogMessagesOwnBox, kDialogMessagesPartnerBox,
               "Tamsin"));
    EXPECT_EQ(g_gumpList, nullptr);
    // The decline is the same action-1 message, on the own box serial, that a right-click cancel
    // sends, even though no box object exists here.
    EXPECT_EQ(Sent(), std::vector<Bytes>{Trade(1, kDialogMessagesOwnBox, 0, 0, nullptr)});
}

TEST_F(DialogMessagesTest, TradeMessagesCutShortAreDropped) {
    CMobile* partner = new CMobile(kDialogMessagesPartner, 0x190, 0);
    partner->ToWorld(Coords(static_cast<short>(player->locX + 1), player->locY, 0));
    Bytes cut = Trade(0, kDialogMessagesPartner, kDialogMessagesOwnBox, kDialogMessagesPartnerBox,
                      "Tamsin");
    // This removes 10 of the 30 name bytes, so the 47-byte message becomes 37 bytes with its
    // length byte matched.
    cut.resize(cut.size() - 10);
    cut[2] = static_cast<M_BYTE>(cut.size());
    SendRefused(cut, "a name cut short");
    Bytes header =
        Trade(0, kDialogMessagesPartner, kDialogMessagesOwnBox, kDialogMessagesPartnerBox, nullptr);
    // Ten bytes are the 3-byte header, the action byte, the first serial and half of the second.
    header.resize(10);
    header[2] = 10;
    SendRefused(header, "serials cut short");
}

// Writes a 0x7C body: a fixed u32 and u16, the title with a length byte, a count byte, then each
// choice as u16 art, u16 0, a length byte and the text. The count overrides choices.size() when
// given.
Bytes DialogMessagesMenu(const std::string& title,
                         const std::vector<std::pair<M_WORD, std::string>>& choices,
                         int count = -1) {
    Bytes body;
    ByteWriter w(body);
    w.u32be(0x01020304).u16be(9).u8(static_cast<M_BYTE>(title.size()));
    body.insert(body.end(), title.begin(), title.end());
    w.u8(static_cast<M_BYTE>(count < 0 ? choices.size() : count));
    for (const auto& [art, text] : choices) {
        w.u16be(art).u16be(0).u8(static_cast<M_BYTE>(text.size()));
        body.insert(body.end(), text.begin(), text.end());
    }
    return DialogMessagesMessage(0x7C, body);
}

TEST_F(DialogMessagesTest, APickerMenuIsATextMenuWhenItsFirstChoiceHasNoArt) {
    // The first choice has art 0, so a text menu opens even though the second choice has art.
    Send(DialogMessagesMenu("Pick", {{0, "Red"}, {items::kBottle, "Bottle"}}));
    ASSERT_TRUE(g_gumpList && g_gumpList->IsStringPickerGump());
    EXPECT_EQ(static_cast<CStringPickerGump*>(g_gumpList)->Count(), 2);
    // No field held the keys, so the new menu takes them.
    EXPECT_EQ(g_focusGump, g_gumpList);
    delete g_gumpList;
    // Here the first choice has art, which makes an object picker, even though its text is empty.
    Send(DialogMessagesMenu("Make what?", {{items::kBottle, ""}, {items::kDagger, "A dagger"}}));
    ASSERT_TRUE(g_gumpList && g_gumpList->IsObjPickerGump());
    auto* picker = static_cast<CObjPickerGump*>(g_gumpList);
    EXPECT_STREQ(picker->Title(), "Make what?");
    EXPECT_STREQ(picker->ChoiceName(1), "A dagger");
    // The empty text is filled in from the choice's tile name, so it reads non-empty.
    EXPECT_STRNE(picker->ChoiceName(0), "") << "a choice without text takes its tile's name";
    EXPECT_EQ(picker->x, 0);
    EXPECT_EQ(picker->y, 0);
}

// The server's questions leave the keys in the field being typed into.
// With the keys free they take them, and let them go as they close: not
// when the player gave them to another field meanwhile.
TEST_F(DialogMessagesTest, TheServersQuestionsTakeOnlyTheKeysNobodyTypesWith) {
    // A top-level window with two input fields, so the keys can be given to one field and then
    // moved to the other.
    auto* window = new CGump(0, 0, nullptr, nullptr, 1, 300, 100);
    window->PutInGump(nullptr);
    auto field = [window] {
        auto* f = new CInputControlGump(0, 0, nullptr, 100, 20, CInputControlGump::TEXT, 30, 1, 0,
                                        TRUE, FALSE, 0);
        f->PutInGump(window);
        return f;
    };
    CInputControlGump* typing = field();
    CInputControlGump* other = field();
    struct Question {
        const char* name;
        std::function<CGump*()> open;
    } const questions[] = {
        {"the word menu",
         [] {
             Send(DialogMessagesMenu("Pick", {{0, "Red"}, {0, "Blue"}}));
             return g_gumpList;
         }},
        {"the text query",
         [] {
             CStringQueryGump* query = CStringQueryGump::Create(7, 3, "Colour?", 1, 1, 20, "");
             query->PutInGump(nullptr);
             return static_cast<CGump*>(query);
         }},
    };
    for (const Question& q : questions) {
        SCOPED_TRACE(q.name);
        // In the first case a field holds the keys: the question leaves them there, and closing it
        // leaves them there too.
        CGumpManager::SetActiveGump(typing);
        CGump* question = q.open();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(g_focusGump, typing) << "the question took the keys";
        delete question;
        EXPECT_EQ(g_focusGump, typing);

        // In the second case the keys are free, so the question takes them. The player then gives
        // them to the other field, and closing the question must not take them back.
        CGumpManager::DeactivateGump();
        question = q.open();
        EXPECT_TRUE(g_focusGump && g_focusGump->Window() == question) << "free keys not taken";
        CGumpManager::SetActiveGump(other);
        delete question;
        EXPECT_EQ(g_focusGump, other);

        // In the third case the question takes free keys and gives them up on close, which leaves
        // no focus.
        CGumpManager::DeactivateGump();
        question = q.open();
        delete question;
        EXPECT_EQ(g_focusGump, nullptr);
    }
    // Collects whatever the closed questions sent, leaving the result unchecked.
    Sent();
}

TEST_F(DialogMessagesTest, MenusWithoutChoicesOrCutShortOpenNothing) {
    // A menu with zero choices is refused and logged, not opened empty.
    SendRefused(DialogMessagesMenu("Empty", {}), "no choices");
    SendRefused(DialogMessagesMenu("Pick", {{0, "Red"}}, 2), "fewer choices than the count");
    Bytes cut = DialogMessagesMenu("Pick", {{0, "Reddish"}});
    cut.resize(cut.size() - 3);
    cut[2] = static_cast<M_BYTE>(cut.size());
    SendRefused(cut, "a text past the end");
    // A hand-written body: u32 1, u16 9 and a title length of 40, followed by only two title
    // bytes.
    Bytes title = DialogMessagesMessage(0x7C, {0, 0, 0, 1, 0, 9, 40, 'T', 'i'});
    SendRefused(title, "a title past the end");
}

// Writes a 0xB8 body: the serial, the raw title bytes (with any terminator supplied by the
// caller), then every text as big-endian u16 units, one after another.
Bytes DialogMessagesProfile(M_DWORD serial, const Bytes& title,
                            const std::vector<std::vector<M_WORD>>& texts) {
    Bytes body;
    ByteWriter w(body);
    w.u32be(serial);
    body.insert(body.end(), title.begin(), title.end());
    for (const auto& text : texts)
        for (M_WORD unit : text) w.u16be(unit);
    return DialogMessagesMessage(0xB8, body);
}

// Each character is cast through M_BYTE, so bytes above 127 give units 128 to 255 instead of
// sign-extended values. The terminator is an explicit 0 unit.
std::vector<M_WORD> DialogMessagesWide(const char* s, bool terminated = true) {
    std::vector<M_WORD> out;
    for (; *s; ++s) out.push_back(static_cast<M_BYTE>(*s));
    if (terminated) out.push_back(0);
    return out;
}

TEST_F(DialogMessagesTest, AProfileOpensOnceWithItsTextsReadBigEndian) {
    // The first text starts with 0x0100. Read little-endian it would be 0x0001, so the check of
    // EditedText below shows that the units are read big-endian.
    Send(DialogMessagesProfile(kDialogMessagesPartner, DialogMessagesText(std::string("Sir\0", 4)),
                               {{0x0100, 'a', 0}, DialogMessagesWide("Hello there")}));
    ASSERT_TRUE(g_gumpList && g_gumpList->IsProfileGump());
    auto* profile = static_cast<CProfileGump*>(g_gumpList);
    EXPECT_FALSE(profile->Editable());
    EXPECT_EQ(profile->Serial(), kDialogMessagesPartner);
    const std::vector<M_WORD> first = {0x0100, 'a', 0};
    EXPECT_EQ(std::vector<M_WORD>(profile->EditedText(), profile->EditedText() + 3), first)
        << "another's profile edits nothing but shows its first text";
    // A second profile of the same character leaves the window as it is.
    Send(DialogMessagesProfile(kDialogMessagesPartner, DialogMessagesText(std::string("Lord\0", 5)),
                               {DialogMessagesWide("x"), DialogMessagesWide("y")}));
    EXPECT_EQ(g_gumpList, profile);
    EXPECT_EQ(profile->next, nullptr);
    EXPECT_EQ(profile->EditedText()[0], 0x0100);
}

// The player's own profile, edited, sends its update as it closes, or once
// before a logout, never twice.
TEST_F(DialogMessagesTest, AnEditedProfileSendsItsUpdateOnce) {
    // The same edit is closed once directly, and once after SendWhatWasWritten, as before a
    // logout.
    for (const bool beforeLogout : {false, true}) {
        SCOPED_TRACE(beforeLogout ? "before a logout" : "closed");
        Send(DialogMessagesProfile(tw::test::kPlayerSerial,
                                   DialogMessagesText(std::string("Me\0", 3)),
                                   {DialogMessagesWide(""), DialogMessagesWide("Hi")}));
        ASSERT_TRUE(g_gumpList && g_gumpList->IsProfileGump());
        auto* own = static_cast<CProfileGump*>(g_gumpList);
        own->HandleLButtonDown(60, 100);
        own->HandleLButtonUp(60, 100);
        own->HandleKey('!');
        // Drains what the click and key may have sent, so the counts below cover only the update.
        Sent();
        if (beforeLogout) {
            own->SendWhatWasWritten();
            const std::vector<Bytes> sent = Sent();
            ASSERT_EQ(sent.size(), 1u);
            // Length 18 is the 3-byte header, 1 byte, the 4-byte serial, two u16 fields and three
            // u16 units, "Hi!". The serial bytes 0, 0, 0 and the low byte hold only while
            // kPlayerSerial is below 256.
            EXPECT_EQ(sent[0], (Bytes{0xB8, 0, 18, 1, 0, 0, 0, M_BYTE(tw::test::kPlayerSerial), 0,
                                      1, 0, 3, 0, 'H', 0, 'i', 0, '!'}));
        }
        delete own;
        // After SendWhatWasWritten the close sends nothing more; a close without it sends the
        // update itself.
        EXPECT_EQ(Sent().size(), beforeLogout ? 0u : 1u);
    }
}

TEST_F(DialogMessagesTest, ProfileFieldsEndAtTheMessagesEndAndAreCut) {
    // The player's own: editable.  The title has no terminator and 1500
    // bytes; the first text ends in the middle of a unit.
    Bytes title(1500, 'T');
    Bytes m = DialogMessagesProfile(tw::test::kPlayerSerial, title, {});
    m.push_back(0);
    m.push_back('z');  // half a unit after the title's end
    // The size is 3 + 4 + 1500 + 2 = 1509, giving 0x05 high and 0xE5 low.
    m[1] = static_cast<M_BYTE>(m.size() >> 8);
    m[2] = static_cast<M_BYTE>(m.size());
    Send(m);
    ASSERT_TRUE(g_gumpList && g_gumpList->IsProfileGump());
    auto* own = static_cast<CProfileGump*>(g_gumpList);
    EXPECT_TRUE(own->Editable());
    // The single byte left after the title is only half a unit, so the edited text reads as empty.
    EXPECT_EQ(UnicodeStrlen(own->EditedText()), 0);
    delete own;
    // 1300 units with no terminator are cut to kTextSize - 1, which leaves room for the
    // terminator, as the next check shows.
    std::vector<M_WORD> longText(1300, 'w');
    Send(DialogMessagesProfile(tw::test::kPlayerSerial, DialogMessagesText(std::string("\0", 1)),
                               {DialogMessagesWide(""), longText}));
    ASSERT_TRUE(g_gumpList && g_gumpList->IsProfileGump());
    own = static_cast<CProfileGump*>(g_gumpList);
    EXPECT_EQ(UnicodeStrlen(own->EditedText()), CProfileGump::kTextSize - 1);
    // A two-byte body is shorter than the four-byte serial, so the message is refused.
    Bytes header = DialogMessagesMessage(0xB8, {0, 0});
    SendRefused(header, "no serial");
}

}  // namespace
