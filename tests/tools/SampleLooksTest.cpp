// What the sample's windows look like, each opened as the sample opens it:
// that their words stand clear of one another and of the controls over
// them, that every scroll bar, tab and field says what it is, and that
// nothing of the world shows through a window where the window means to be
// whole.  The pictures are golden images; the checks beside them say what
// the pictures must keep.
#include "SampleWindowsFixture.h"
#include "app/SmallMessages.h"
#include "comm/ScrollTextGump.h"
#include "dialogs/BillGump.h"
#include "dialogs/OptionsPages.h"
#include "dialogs/ProfileGump.h"
#include "dialogs/SpellBook.h"
#include "login/CharCreationGump.h"
#include "login/CreationControls.h"
#include "login/CreationFlow.h"
#include "login/CreationGumps.h"
#include "login/ProfessionGump.h"
#include "resources/UnicodeFont.h"

namespace {

using namespace sample_windows;

// A colour that no window of the sample draws: the pictures below are taken
// over it, so that any part of a window that lets the world through shows.
constexpr M_WORD kBackdrop = 0x7C1F;

class SampleLooks : public SampleWindows {
protected:
    // The rectangle with only the given windows drawn (every window when
    // none is given), over the backdrop.
    static tw::test::Image16 OverBackdrop(const std::vector<CGump*>& shown, const RECT& rect) {
        std::vector<CGump*> hidden;
        for (CGump* g = g_gumpList; g && !shown.empty(); g = g->next)
            if (g->visible && std::find(shown.begin(), shown.end(), g) == shown.end()) {
                g->visible = FALSE;
                hidden.push_back(g);
            }
        const M_WORD backdrop =
            Display565 ? static_cast<M_WORD>((kBackdrop & 0x1F) | ((kBackdrop & 0x7FE0) << 1))
                       : kBackdrop;
        std::fill(g_backBuffer, g_backBuffer + 640 * 480, backdrop);
        DrawAll();
        for (CGump* g : hidden) g->visible = TRUE;
        tw::test::Image16 image;
        image.width = rect.right - rect.left;
        image.height = rect.bottom - rect.top;
        image.depth = Display565 ? 16 : 15;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                image.pixels.push_back(g_backBuffer[static_cast<size_t>(y) * 640 + x]);
        return image;
    }
    static tw::test::Image16 Screen() { return OverBackdrop({}, RECT{0, 0, 640, 480}); }
    static tw::test::Image16 Alone(CGump* gump) {
        return OverBackdrop({gump},
                            RECT{gump->x, gump->y, gump->x + gump->width, gump->y + gump->height});
    }

    // A click of the left button at a point of the screen, as the mouse
    // manager hands it to the window under it.
    static void Click(int px, int py) {
        MouseManager::SetPos(px, py);
        MouseManager::OnLButtonDown(static_cast<short>(px), static_cast<short>(py));
        MouseManager::OnLButtonUp(static_cast<short>(px), static_cast<short>(py));
        MouseManager::Update();
    }
    static void Type(const std::string& text) {
        for (unsigned char c : text) CGumpManager::TypeKey(c);
    }
};

}  // namespace

namespace {

// The front end from the main menu to the starting towns, as a newcomer
// meets it: the login box's words and the account typed last time read on
// the box; the front end's column of buttons stands beside every screen's
// own; the sliders' thumbs stay on their tracks at both ends; the
// appearance's name field says what it is; the map shows every town the
// shard offers, none under a button.
TEST_F(SampleLooks, TheFrontEndReadsBesideItsButtons) {
    namespace shard = sampleshard;
    // The account typed at the last login, which the next start offers.
    snprintf(AcctID, sizeof AcctID, "%s", "guest");
    CMainMenuGump::Make()->PutInGump(nullptr);
    EXPECT_TRUE(tw::test::MatchesGolden(Screen(), "tools/golden/sample_main_menu.png"));

    // The password and Enter: the login box gives way to the shard list,
    // whose Enter takes the shard, and the character selection's "new
    // character" opens the professions.
    Type("secret\r");
    shard::SampleShard sample;
    Bytes login(62, 0);
    login[0] = 0x80;
    login[1] = 'g';
    Feed(sample.AnswerLogin(login));
    ASSERT_EQ(OpenCount("ShardChoice gump"), 1);
    EXPECT_TRUE(tw::test::MatchesGolden(Screen(), "tools/golden/sample_shard_list.png"));
    CGumpManager::TypeKey('\r');
    Feed(shard::SampleShard::AnswerGameLogin());
    ASSERT_EQ(OpenCount("Login gump"), 1);
    Click(226, 362);
    ASSERT_NE(pProfessionGump, nullptr);

    // Fighter, then Knight: his first skill stands at its maximum, the
    // third at its minimum, each thumb wholly on its track.
    Click(515, 115);
    Click(515, 115);
    for (SliderGump* slider : pProfessionGump->skillSliders) {
        SCOPED_TRACE(slider->GetValue());
        EXPECT_GE(slider->thumb->x, 0);
        EXPECT_LE(slider->thumb->x + slider->thumb->width, slider->width);
    }
    EXPECT_EQ(pProfessionGump->skillSliders[0]->GetValue(), 50);
    EXPECT_TRUE(tw::test::MatchesGolden(Screen(), "tools/golden/sample_knight.png"));

    // Back to the top and custom mode: a skill from the list of each skill
    // button, the first three rows.
    Click(205, 360);
    Click(205, 360);
    Click(515, 273);
    ASSERT_TRUE(g_customMode);
    int w = 0, rowHeight = 0, baseline = 0;
    FontManager::GetStringSize(9, "Aq", &w, &rowHeight, &baseline);
    for (int slot = 0; slot < 3; ++slot) {
        Click(400, 266 + 33 * slot);
        Click(180, 137 + 10 + rowHeight * slot + rowHeight / 2);
    }
    Click(620, 455);
    ASSERT_NE(pCharCreationGump, nullptr);
    ASSERT_TRUE(pCharCreationGump->visible) << "three different skills go on";
    Click(350, 78);
    Type("Rowan");
    EXPECT_TRUE(tw::test::MatchesGolden(Screen(), "tools/golden/sample_appearance.png"));
    Click(620, 455);
    ASSERT_NE(pCityGump, nullptr);
    EXPECT_TRUE(tw::test::MatchesGolden(Screen(), "tools/golden/sample_city_map.png"));
    ExpectNothingMissing();
}

}  // namespace

namespace {

// The button of a window whose up art is art, or null.
CButtonGump* ButtonOf(CGump* window, int art) {
    for (CGump* child = window->firstChild; child; child = child->next)
        if (child->IsButtonGump() && child->artId == art) return static_cast<CButtonGump*>(child);
    return nullptr;
}

void Press(CGump* button) {
    ASSERT_NE(button, nullptr);
    button->HandleLButtonDown(1, 1);
    button->HandleLButtonUp(1, 1);
}

// A message box's words stand inside it and above its button: the word
// menu's OK with nothing chosen says so in a small box.
TEST_F(SampleLooks, AMessageBoxKeepsItsWordsAboveItsButton) {
    namespace shard = sampleshard;
    constexpr int x = tw::datafiles::sample::kCrossroads.x,
                  y = tw::datafiles::sample::kCrossroads.y;
    Feed(shard::SampleShard::EnterWorld(0));
    Feed(shard::AnswerWords("choose", shard::kTravellerSerial, x, y));
    CGump* menu = FindOpen("string picker gump");
    ASSERT_NE(menu, nullptr);
    Press(ButtonOf(menu, 5042));
    CGump* box = FindOpen("waiting gump");
    ASSERT_NE(box, nullptr) << "Must choose one to continue.";
    EXPECT_TRUE(tw::test::MatchesGolden(Alone(box), "tools/golden/sample_must_choose.png"));
    // The words wrap at 115 pixels from (44, 44), within the box's frame,
    // and end above the button.
    int w = 0, h = 0, baseline = 0;
    FontManager::CalcInfoWrap(1, "Must choose one to continue.", 115, &w, &h, &baseline, 0);
    const CGump* close = ButtonOf(box, 1150);
    ASSERT_NE(close, nullptr);
    EXPECT_LE(44 + 115, box->width - GumpArtWidth(2605));
    EXPECT_LE(44 + h, close->y);
    ExpectNothingMissing();
}

}  // namespace

namespace {

// The windows of play that the issue named, each as the sample opens it and
// alone over the backdrop: the popup help's and the profile's scroll bars,
// the spellbook's circle tabs, the bill with its signature field and the
// paperdoll with its Chat button, which the shard's chat makes usable.
TEST_F(SampleLooks, TheWindowsOfPlaySayWhatTheirControlsDo) {
    namespace shard = sampleshard;
    constexpr int x = tw::datafiles::sample::kCrossroads.x,
                  y = tw::datafiles::sample::kCrossroads.y;
    Feed(shard::SampleShard::EnterWorld(0));

    // The guard's popup help at the pointer.
    MouseManager::SetPos(100, 100);
    Feed(shard::SampleDialogs::AnswerWords("popup"));
    CGump* popup = PopupHelpGump();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(tw::test::MatchesGolden(Alone(popup), "tools/golden/sample_popup_help.png"));
    delete popup;

    // The paperdoll: its Chat button is in use, the shard having offered
    // its chat; then the profile from the paperdoll's scroll.
    shard::SampleItems items;
    items.Reset(x, y);
    Feed(items.Use(Serial4(0x06, shard::kPlayerSerial), {{shard::kPlayerSerial, "Wanderer"}}));
    CGump* doll = FindOpen("paperdoll gump");
    ASSERT_NE(doll, nullptr);
    const CButtonGump* chat = ButtonOf(doll, 2018);
    ASSERT_NE(chat, nullptr);
    EXPECT_FALSE(chat->disabled) << "the shard offers its chat";
    EXPECT_TRUE(tw::test::MatchesGolden(Alone(doll), "tools/golden/sample_paperdoll.png"));
    delete doll;
    shard::SampleDialogs dialogs;
    Bytes request = {0xB8, 0, 8, 0};
    const Bytes own = Serial4(0, shard::kPlayerSerial);
    request.insert(request.end(), own.begin() + 1, own.end());
    Feed(dialogs.Profile(request, "Wanderer"));
    CGump* profile = FindOpen("profile gump");
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(tw::test::MatchesGolden(Alone(profile), "tools/golden/sample_profile.png"));
    delete profile;

    // The spellbook on its first spread, then on the spread of circles 5
    // and 6 by the tab of circle 6.
    Feed(items.Use(Serial4(0x06, shard::kBackpackSerial), {}));
    shard::SampleWritten written;
    written.Reset();
    Feed(written.Use(Serial4(0x06, shard::kSpellbookSerial)));
    CGump* book = FindOpen("spellbook gump");
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(tw::test::MatchesGolden(Alone(book), "tools/golden/sample_spellbook.png"));
    delete book;

    // The merchant's buy list and bill, a row bought: the bill's signature
    // field under its lines.
    Feed(shard::AnswerWords("vendor", shard::kTravellerSerial, x, y));
    Feed(shard::OpenBuyList());
    CGump* bill = FindOpen("bill gump");
    ASSERT_NE(bill, nullptr);
    EXPECT_TRUE(tw::test::MatchesGolden(Alone(bill), "tools/golden/sample_bill.png"));
    ExpectNothingMissing();
}

}  // namespace

namespace {

// Whether any pixel of the rectangle of the picture is the backdrop.
bool ShowsBackdrop(const tw::test::Image16& picture, const RECT& rect) {
    const M_WORD backdrop =
        picture.depth == 16 ? static_cast<M_WORD>((kBackdrop & 0x1F) | ((kBackdrop & 0x7FE0) << 1))
                            : kBackdrop;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (picture.at(x, y) == backdrop) return true;
    return false;
}

// The Unicode windows: the chat's and the help chat's title rows are whole
// under their buttons (the world does not show through them), the mail
// list's columns keep apart, and the address book's description editor
// says what it edits.
TEST_F(SampleLooks, TheUnicodeWindowsAreWholeAndTheirColumnsKeepApart) {
    namespace shard = sampleshard;
    Feed(shard::SampleShard::EnterWorld(0));
    SampleMailbox mailbox;
    MailGump* mail = mailbox.Open();
    ASSERT_NE(mail, nullptr);
    mail->List()->Select(0);
    EXPECT_TRUE(tw::test::MatchesGolden(Alone(mail), "tools/golden/sample_mail_list.png"));
    // Each message row's sender and subject end a blank (and 2 pixels)
    // before the next column, so that a subject cut with its dots stands
    // apart from the date.
    static const M_WORD kBlank[] = {' ', 0};
    UnicodeSetStyle(2);
    const int blank = UnicodeGetStringWidth(kBlank);
    UnicodeRestoreStyle();
    int rows = 0;
    for (CGump* row = mail->List()->firstChild; row; row = row->next) {
        std::vector<CGump*> cells;
        for (CGump* cell = row->firstChild; cell; cell = cell->next) cells.push_back(cell);
        if (std::string(row->name) != "mail list row" || cells.size() != 3) continue;
        ++rows;
        std::sort(cells.begin(), cells.end(), [](CGump* a, CGump* b) { return a->x < b->x; });
        for (int i = 0; i < 2; ++i)
            EXPECT_GE(cells[i + 1]->x - (cells[i]->x + cells[i]->width), 2 + blank);
    }
    EXPECT_EQ(rows, 4) << "the four letters of the open group";
    mail->HandleButtonPress(13);
    auto* book = static_cast<MailAddressBookGump*>(CGumpManager::pMailAddressBookGump);
    ASSERT_NE(book, nullptr);
    book->List()->Select(1);
    book->HandleButtonPress(11);
    CGump* edit = book->firstChild;
    while (edit && std::string(edit->name) != "mail description editor") edit = edit->next;
    ASSERT_NE(edit, nullptr) << "Edit Description";
    int ex = 0, ey = 0;
    CGump::GumpToScreenCoords(edit, &ex, &ey);
    EXPECT_TRUE(tw::test::MatchesGolden(
        OverBackdrop({book}, RECT{ex, ey, ex + edit->width, ey + edit->height}),
        "tools/golden/sample_mail_edit_description.png"));
    while (g_gumpList) delete g_gumpList;

    // The help chat a game master opens, and the chat window joined to the
    // hall, each at a size that leaves the backdrop round it.
    const int titleTop = GumpArtHeight(2700), titleBottom = titleTop + GumpArtHeight(252);
    const int side = GumpArtWidth(2701);
    CGump* helpChat = mailbox.OpenHelpChat();
    ASSERT_NE(helpChat, nullptr);
    helpChat->Resize(400, 240, 0);
    const tw::test::Image16 helpPicture = Alone(helpChat);
    EXPECT_TRUE(tw::test::MatchesGolden(helpPicture, "tools/golden/sample_help_chat.png"));
    EXPECT_FALSE(ShowsBackdrop(helpPicture, RECT{side, titleTop, 400 - side, titleBottom}));
    delete helpChat;

    shard::SampleChat chat;
    Bytes open(64, 0);
    open[0] = 0xB5;
    Feed(chat.Open(open, "Wanderer"));
    Bytes join = {0xB3, 0, 0, 'E', 'N', 'U', 0};
    for (char c : std::string("b\"Sample Hall\"")) join.insert(join.end(), {0, M_BYTE(c)});
    join.insert(join.end(), {0, 0});
    join[2] = M_BYTE(join.size());
    Feed(chat.Command(join));
    CGump* chatWindow = FindOpen("chat gump");
    ASSERT_NE(chatWindow, nullptr);
    chatWindow->Resize(480, 320, 0);
    const tw::test::Image16 chatPicture = Alone(chatWindow);
    EXPECT_TRUE(tw::test::MatchesGolden(chatPicture, "tools/golden/sample_chat.png"));
    EXPECT_FALSE(ShowsBackdrop(chatPicture, RECT{side, titleTop, 480 - side, titleBottom}));
    ExpectNothingMissing();
}

}  // namespace

namespace {

// The label drawn over a field on its page: a plain art gump of that page
// whose foot stands within a few rows above the field and whose left edge
// is near the field's; null when there is none.
CGump* LabelOver(CGump* window, const CGump* field) {
    for (CGump* child = window->firstChild; child; child = child->next)
        if (child->page == field->page && !child->IsInputControlGump() && !child->IsButtonGump() &&
            child->y + child->height <= field->y && child->y + child->height >= field->y - 6 &&
            std::abs(child->x - field->x) <= 4)
            return child;
    return nullptr;
}

// The options window's filter tab and its password pages: every field says
// what it asks for.
TEST_F(SampleLooks, ThePasswordPagesNameTheirFields) {
    Feed(sampleshard::SampleShard::EnterWorld(0));
    FilterPWOn = TRUE;
    snprintf(FilterPassword, sizeof FilterPassword, "%s", "gate");
    CGumpManager::OpenGump(nullptr, 5000, nullptr, 0);
    auto* options = static_cast<OptionsGump*>(CGumpManager::configGump);
    ASSERT_NE(options, nullptr);
    OptionsPages* pages = options->Pages();
    ASSERT_NE(pages, nullptr);
    // The tab asks for its password first.
    options->SetTab(OptionsGump::kFilterTab);
    ASSERT_NE(pages->EntryField(), nullptr);
    EXPECT_EQ(options->page, pages->EntryField()->page);
    EXPECT_NE(LabelOver(options, pages->EntryField()), nullptr) << "the password field";
    EXPECT_TRUE(
        tw::test::MatchesGolden(Alone(options), "tools/golden/sample_options_password_entry.png"));
    // Unlocked, the password's button opens the page that sets a new one.
    pages->EntryField()->SetText("gate");
    options->HandleButtonPress(1);
    options->HandleButtonPress(3);
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        ASSERT_NE(pages->PasswordField(n), nullptr);
        EXPECT_EQ(options->page, pages->PasswordField(n)->page);
        EXPECT_NE(LabelOver(options, pages->PasswordField(n)), nullptr);
    }
    EXPECT_TRUE(
        tw::test::MatchesGolden(Alone(options), "tools/golden/sample_options_password.png"));
    ExpectNothingMissing();
}

}  // namespace
