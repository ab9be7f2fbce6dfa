// Every window a player of the sample can open, opened in a fresh sample
// installation the way the sample opens it: the sample shard's own answers
// through the client's message handlers, the main menu's screens, the
// macros' and the buttons' windows.  The client's own code names the art:
// every gump-art id the windows ask for is recorded, and one that the
// installation lacks fails, as does a file the client could not open.  So
// the sample cannot fall behind the windows, nor behind the fuller art of
// the tests' fixtures.
#include "SampleWindowsFixture.h"

namespace {

using namespace sample_windows;

// The parchment windows' scroll bars (arrows of art 2084 and 2085 and a
// thumb): the thumb is drawn in the column the arrows show in, between
// them, wherever it stands along its track.
constexpr int kUpArrowArt = 2084, kDownArrowArt = 2085;

// The columns of a button's art that show something, in its owner.
std::pair<int, int> ShownColumns(const CGump* button) {
    int left = button->width, right = -1;
    for (int px = 0; px < button->width; ++px)
        for (int py = 0; py < button->height; ++py)
            if (GumpArtHitTest(button->artId, px, py)) {
                left = std::min(left, px);
                right = std::max(right, px);
            }
    return {button->x + left, button->x + right};
}

void ExpectThumbsInTheirTracks() {
    int checked = 0;
    for (CGump* window = g_gumpList; window; window = window->next) {
        CThumbGump* thumb = nullptr;
        const CGump *up = nullptr, *down = nullptr;
        for (CGump* child = window->firstChild; child; child = child->next) {
            if (child->IsThumbGump()) thumb = static_cast<CThumbGump*>(child);
            if (child->IsButtonGump() && child->artId == kUpArrowArt) up = child;
            if (child->IsButtonGump() && child->artId == kDownArrowArt) down = child;
        }
        if (!thumb || !up || !down) continue;
        SCOPED_TRACE(window->name);
        ++checked;
        // The thumb is drawn one pixel right of its place.
        const int left = thumb->x + 1, right = thumb->x + thumb->width;
        const auto [upLeft, upRight] = ShownColumns(up);
        EXPECT_EQ(ShownColumns(down), ShownColumns(up)) << "the arrows in one column";
        // A thumb may stand out of the arrows' column by a pixel or two,
        // never beside it.
        EXPECT_GE(left, upLeft - 2);
        EXPECT_LE(right, upRight + 2);
        EXPECT_GE(thumb->minY, up->y + up->height) << "below the up arrow";
        EXPECT_LE(thumb->maxY + thumb->height, down->y) << "above the down arrow";
    }
    EXPECT_GE(checked, 4) << "the journal, the skills, the board's messages and the tips";
}

// A y on the header line of the second group, where a click at the list's
// left + 40 hits its name; -1 when there is none.
int SecondGroupNameY(CSkillGump* skills) {
    for (int py = CSkillGump::kListTop; py < skills->ListBottom(); ++py) {
        CSkillGump::Line line{FALSE, -1};
        if (skills->LineAt(CSkillGump::kListLeft + 40, py, &line) && line.header && line.index == 1)
            return py;
    }
    return -1;
}

// A double click on the name of a group other than the first in the
// skills window, as a player gives it: two presses within the double-click
// time on the same header line.
void DoubleClickSecondGroup(CSkillGump* skills) {
    ASSERT_NE(skills, nullptr);
    const int px = CSkillGump::kListLeft + 40, py = SecondGroupNameY(skills);
    ASSERT_GE(py, 0) << "no header line of the second group";
    for (int press = 0; press < 2; ++press) {
        skills->HandleLButtonDown(px, py);
        skills->HandleLButtonUp(px, py);
    }
}

TEST_F(SampleWindows, TheWorldsWindows) {
    namespace shard = sampleshard;
    constexpr int x = tw::datafiles::sample::kCrossroads.x,
                  y = tw::datafiles::sample::kCrossroads.y;
    Feed(shard::SampleShard::EnterWorld(0));
    ASSERT_NE(CObjectManager::FindObject(shard::kPlayerSerial), nullptr);
    const std::vector<std::pair<M_DWORD, std::string>> names = {
        {shard::kPlayerSerial, "Wanderer"}, {shard::kGuardSerial, shard::kGuardName}};

    // What the player carries.
    shard::SampleItems items;
    items.Reset(x, y);
    Feed(items.Use(Serial4(0x06, shard::kPlayerSerial), names));
    EXPECT_EQ(OpenCount("paperdoll gump"), 1);
    Feed(items.Use(Serial4(0x06, shard::kGuardSerial), names));
    EXPECT_EQ(OpenCount("paperdoll gump"), 2);
    for (M_DWORD container : {shard::kBackpackSerial, shard::kPouchSerial})
        Feed(items.Use(Serial4(0x06, container), {}));
    EXPECT_EQ(OpenCount("container gump"), 2);
    CGumpManager::OpenGump(CObjectManager::FindObject(shard::kGemsSerial), 49, nullptr, 0);
    EXPECT_EQ(OpenCount("stack gump"), 1);

    // The status sheet and another's bar, the radar, the journal, the
    // target bar and the skills, through the sample's macros.
    tw::test::WriteFile("macros.txt",
                        "F2 0 0 0\nOpen Status\n########\n"
                        "F3 0 0 0\nOpen Overview\n########\n"
                        "F4 0 0 0\nOpen Skills\n########\n"
                        "F5 0 0 0\nOpen Journal\n########\n"
                        "F7 0 0 0\nTargetNext\n########\n");
    InitKeyTables();
    CApp::LoadMacros();
    ASSERT_EQ(g_macroCount, 5);
    for (int macro = 0; macro < g_macroCount; ++macro) CApp::RunMacro(macro);
    shard::SampleSession status;
    Feed(status.AnswerStatusRequest(StatusRequest(4, shard::kPlayerSerial)));
    Feed(status.AnswerStatusRequest(StatusRequest(4, shard::kGuardSerial)));
    CGumpManager::OpenGump(CObjectManager::FindObject(shard::kGuardSerial), 8, nullptr, 0);
    EXPECT_EQ(OpenCount("status gump"), 2);
    EXPECT_EQ(OpenCount("radar gump"), 1);
    EXPECT_EQ(OpenCount("text gump"), 1);
    EXPECT_EQ(OpenCount("target gump"), 1);
    shard::SampleSkills skills;
    Feed(skills.Request(StatusRequest(5, shard::kPlayerSerial)));
    EXPECT_EQ(OpenCount("skill gump"), 1);
    DoubleClickSecondGroup(static_cast<CSkillGump*>(FindOpen("skill gump")));
    EXPECT_EQ(OpenCount("EditGroup gump"), 1);

    // The map, the book, the spellbook and a spell dragged out, the board
    // with a message and a reply being written.
    shard::SampleMap map;
    map.Reset();
    Feed(map.Use(shard::kMapSerial));
    EXPECT_EQ(OpenCount("course gump"), 1);
    shard::SampleWritten written;
    written.Reset();
    for (M_DWORD thing : {shard::kBookSerial, shard::kSpellbookSerial, shard::kBoardSerial})
        Feed(written.Use(Serial4(0x06, thing)));
    EXPECT_EQ(OpenCount("book gump"), 1);
    EXPECT_EQ(OpenCount("spellbook gump"), 1);
    EXPECT_EQ(OpenCount("bboard gump"), 1);
    (new CSpellIconGump(300, 300, 3))->PutInGump(nullptr);
    for (M_DWORD message = 0; message < shard::kBoardMessageCount; ++message)
        Feed(written.Board(BoardRequest(4, shard::kFirstMessageSerial + message)));
    auto* boardGump = static_cast<CBBGump*>(
        static_cast<CContainerObj*>(CObjectManager::FindObject(shard::kBoardSerial))
            ->containerGump);
    ASSERT_NE(boardGump->TopLine(), nullptr);
    boardGump->RequestMessage(boardGump->TopLine());
    Feed(written.Board(BoardRequest(3, shard::kFirstMessageSerial)));
    CBBGump::OpenPostGump(boardGump, shard::kFirstMessageSerial, "Keep the road clear");
    EXPECT_EQ(OpenCount("bboard msg gump"), 2) << "a message read, a reply written";

    // What the merchant, the traveller and the guard bring by a word.
    Feed(shard::AnswerWords("vendor", shard::kTravellerSerial, x, y));
    Feed(shard::OpenBuyList());
    EXPECT_EQ(OpenCount("shop gump"), 1);
    EXPECT_EQ(OpenCount("bill gump"), 1);
    DrawAll();
    for (const char* words : {"sell", "trade", "menu", "choose", "query"})
        Feed(shard::AnswerWords(words, shard::kTravellerSerial, x, y));
    for (const char* words : {"sign", "hue", "gump", "arrow", "popup", "target", "tip", "notice"})
        Feed(shard::SampleDialogs::AnswerWords(words));
    shard::SampleDialogs dialogs;
    Bytes profile = {0xB8, 0, 8, 0};
    const Bytes own = Serial4(0, shard::kPlayerSerial);
    profile.insert(profile.end(), own.begin() + 1, own.end());
    Feed(dialogs.Profile(profile, "Wanderer"));
    for (const char* kind :
         {"trade gump", "object picker gump", "string picker gump", "string query gump",
          "sign gump", "hue gump", "generic gump", "point gump", "profile gump"})
        EXPECT_EQ(OpenCount(kind), 1) << kind;
    EXPECT_EQ(OpenCount("shop gump"), 1) << "the sell list in place of the buy list";
    EXPECT_EQ(OpenCount("tips gump"), 2) << "the tip and the notice";
    EXPECT_NE(PopupHelpGump(), nullptr);
    // Each minimised shows its icon (without its art it had no size and
    // could not be restored).
    for (CGump* g = g_gumpList; g; g = g->next) {
        if (std::string(g->name) != "tips gump") continue;
        g->Minimize();
        EXPECT_GT(g->DrawWidth(), 0) << (static_cast<CTipsGump*>(g)->tipMode ? "tip" : "notice");
        EXPECT_GT(g->DrawHeight(), 0);
        g->Restore();
    }

    ExpectThumbsInTheirTracks();

    // The question of the paperdoll's quit button.
    CGump* doll = FindOpen("paperdoll gump");
    ASSERT_NE(doll, nullptr);
    doll->QuitPrompt();
    EXPECT_EQ(OpenCount("YesNo gump"), 1);

    // Death closes most windows; the screen fades frame by frame, then the
    // death menu opens.
    NoteOpenWindows();
    Feed(shard::SampleDialogs::AnswerWords("die"));
    for (int frame = 0; frame < 100 && !GraphicManager::pDeathMenuGump; ++frame) UpdateViewScreen();
    EXPECT_NE(GraphicManager::pDeathMenuGump, nullptr);
    // Each death fades the screen again, and the menu still open is the one
    // offered: however often the server says so, one menu.
    for (int death = 0; death < 3; ++death) {
        Feed(shard::SampleDialogs::AnswerWords("die"));
        for (int frame = 0; frame < 100 && GraphicManager::deathCounter != 0; ++frame)
            UpdateViewScreen();
        EXPECT_EQ(GraphicManager::deathCounter, 0);
    }
    EXPECT_EQ(OpenCount("DeathMenu gump"), 1);

    // The fighting style window, which a saved desktop opens.
    CFightingGump::Create(345, 258)->PutInGump(nullptr);
    ExpectNothingMissing();
}

TEST_F(SampleWindows, TheOptionsWindowOnEveryTab) {
    Feed(sampleshard::SampleShard::EnterWorld(0));
    CGumpManager::OpenGump(nullptr, 5000, nullptr, 0);
    auto* options = static_cast<OptionsGump*>(CGumpManager::configGump);
    ASSERT_NE(options, nullptr);
    for (int tab = OptionsGump::NUM_OPTION_TABS - 1; tab >= 0; --tab) {
        options->SetTab(tab);
        DrawAll();
    }
    // The first tab's check boxes, the sound and the music off and the
    // footsteps on; the macro page and the word-filter page.
    EXPECT_TRUE(tw::test::MatchesGolden(Picture(options), "tools/golden/sample_options_sound.png"));
    options->SetTab(4);
    EXPECT_TRUE(
        tw::test::MatchesGolden(Picture(options), "tools/golden/sample_options_macros.png"));
    options->SetTab(9);
    EXPECT_TRUE(
        tw::test::MatchesGolden(Picture(options), "tools/golden/sample_options_filters.png"));
    // The word filter's list behind its button, and the password pages.
    options->HandleButtonPress(2);
    DrawAll();
    options->HandleButtonPress(3);
    ExpectNothingMissing();
}

TEST_F(SampleWindows, TheChatTheMailAndTheWebPage) {
    namespace shard = sampleshard;
    Feed(shard::SampleShard::EnterWorld(0));
    // The mailbox as the message service fills it, the mail window at its
    // default place and every dialog of it the sample reaches.
    SampleMailbox mailbox;
    MailGump* mail = mailbox.Open();
    ASSERT_NE(mail, nullptr);
    // At its default place, its group of messages open and the first one
    // selected: every button of the window on the screen, and the rows in
    // one size of letters.
    mail->List()->Select(0);
    for (CGump* child = mail->firstChild; child; child = child->next) {
        int x = 0, y = 0;
        CGump::GumpToScreenCoords(child, &x, &y);
        EXPECT_LE(y + child->height, 480) << child->name << " at " << child->y;
    }
    EXPECT_TRUE(tw::test::MatchesGolden(Picture(RECT{0, 0, 640, 480}),
                                        "tools/golden/sample_mail_640x480.png"));
    // The reply to it, at its default place over the mail window: its FROM
    // line (the sample's character on its shard), its recipient's
    // placeholder and its ticked "Include Original Message" box.
    tw::doubles::NamesInPlay names(shard::kCharacterName, shard::kShardName);
    mail->HandleButtonPress(7);
    auto* reply = static_cast<MailComposeGump*>(CGumpManager::pMailComposeGump);
    ASSERT_NE(reply, nullptr);
    EXPECT_TRUE(reply->IncludeQuoted());
    EXPECT_TRUE(tw::test::MatchesGolden(Picture(RECT{0, 0, 640, 480}),
                                        "tools/golden/sample_mail_reply.png"));
    delete reply;
    mail->HandleButtonPress(49);
    EXPECT_NE(CGumpManager::pMailReadGump, nullptr);
    mail->HandleButtonPress(8);
    mail->HandleButtonPress(12);
    auto* compose = static_cast<MailComposeGump*>(CGumpManager::pMailComposeGump);
    ASSERT_NE(compose, nullptr);
    compose->HandleButtonPress(50);
    EXPECT_NE(CGumpManager::pMailChooserGump, nullptr);
    // The address book, in front of them and wholly on the screen, its
    // entries in one size of letters.
    mail->HandleButtonPress(13);
    auto* book = static_cast<MailAddressBookGump*>(CGumpManager::pMailAddressBookGump);
    ASSERT_NE(book, nullptr);
    book->List()->Select(1);
    EXPECT_TRUE(tw::test::MatchesGolden(Picture(book), "tools/golden/sample_mail_addresses.png"));
    book->HandleButtonPress(11);
    DrawAll();

    // The help chat a game master opens.
    ASSERT_NE(mailbox.OpenHelpChat(), nullptr);
    DrawAll();

    // The chat window, joined to the hall, and the web page.
    shard::SampleChat chat;
    Bytes open(64, 0);
    open[0] = 0xB5;
    Feed(chat.Open(open, "Wanderer"));
    Bytes join = {0xB3, 0, 0, 'E', 'N', 'U', 0};
    for (char c : std::string("b\"Sample Hall\"")) join.insert(join.end(), {0, M_BYTE(c)});
    join.insert(join.end(), {0, 0});
    join[2] = M_BYTE(join.size());
    Feed(chat.Command(join));
    EXPECT_EQ(OpenCount("chat gump"), 1);
    CGumpManager::OpenHTMLGump();
    EXPECT_NE(CGumpManager::pHTMLGump, nullptr);
    ExpectNothingMissing();
}

TEST_F(SampleWindows, TheFrontEndAndTheCredits) {
    CMainMenuGump::Make()->PutInGump(nullptr);
    DrawAll();
    sampleshard::SampleShard shard;
    Bytes login(62, 0);
    login[0] = 0x80;
    login[1] = 'g';
    Feed(shard.AnswerLogin(login));
    EXPECT_EQ(OpenCount("ShardChoice gump"), 1);
    DrawAll();
    Feed(sampleshard::SampleShard::AnswerGameLogin());
    EXPECT_EQ(OpenCount("Login gump"), 1);
    DrawAll();
    OpenCharacterCreation();
    DrawAll();
    CCreditsRoll roll;
    ASSERT_TRUE(roll.Load()) << "the sample rolls credits";
    // Its first lines risen halfway up the screen.
    roll.scroll = 240;
    roll.Step();
    tw::test::Image16 screen;
    screen.width = 640;
    screen.height = 480;
    screen.depth = Display565 ? 16 : 15;
    screen.pixels.assign(g_backBuffer, g_backBuffer + 640 * 480);
    EXPECT_TRUE(tw::test::MatchesGolden(screen, "tools/golden/sample_credits.png"));
    ExpectNothingMissing();
}

// The windows the shard's words open, and their buttons, each as the player
// sees it: every text and every button says what it is.
TEST_F(SampleWindows, TheServersWindowsSayWhatTheyAre) {
    namespace shard = sampleshard;
    constexpr int x = tw::datafiles::sample::kCrossroads.x,
                  y = tw::datafiles::sample::kCrossroads.y;
    Feed(shard::SampleShard::EnterWorld(0));
    const struct {
        const char* words;
        const char* window;
        const char* golden;
    } windows[] = {
        {"gump", "generic gump", "tools/golden/sample_server_gump.png"},
        {"entry", "generic gump", "tools/golden/sample_server_entry.png"},
        {"choose", "string picker gump", "tools/golden/sample_word_menu.png"},
        {"hue", "hue gump", "tools/golden/sample_hue_picker.png"},
        {"query", "string query gump", "tools/golden/sample_text_query.png"},
        {"tip", "tips gump", "tools/golden/sample_tip.png"},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.words);
        Feed(shard::SampleDialogs::AnswerWords(w.words));
        Feed(shard::AnswerWords(w.words, shard::kTravellerSerial, x, y));
        CGump* window = FindOpen(w.window);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(tw::test::MatchesGolden(PictureAlone(window), w.golden));
        NoteOpenWindows();
        ExpectNoPlaceholderTips();
        delete window;
    }

    // The text query's description line (at y 125) stands over its entry
    // (at y 130): the entry's art leaves the rows of the description's
    // letters clear, their tails too; only the line's blank last row may
    // lie under the entry.
    int w = 0, lineHeight = 0, baseline = 0;
    FontManager::GetStringSize(2, "Aq", &w, &lineHeight, &baseline);
    for (int art : {1141, 1142, 1143}) {
        int artWidth = 0, artHeight = 0;
        ASSERT_GT(GetGumpArtSize(art, &artWidth, &artHeight), 0);
        for (int py = 0; py < 125 + lineHeight - 1 - 130; ++py)
            for (int px = 0; px < artWidth; ++px)
                ASSERT_EQ(GumpArtHitTest(art, px, py), 0) << art << " at " << px << ", " << py;
    }

    // The picture menu, the pointer over its second picture, whose name
    // shows under the strip.
    Feed(shard::AnswerWords("menu", shard::kTravellerSerial, x, y));
    auto* menu = static_cast<CObjPickerGump*>(FindOpen("object picker gump"));
    ASSERT_NE(menu, nullptr);
    const int second = CObjPickerGump::kStrip.left + menu->ChoiceWidth(0) + 2;
    menu->HandleMouseMove(second, CObjPickerGump::kStrip.top + 20);
    EXPECT_STREQ(menu->ChoiceName(1), "dagger");
    EXPECT_TRUE(
        tw::test::MatchesGolden(PictureAlone(menu), "tools/golden/sample_picture_menu.png"));
    NoteOpenWindows();
    delete menu;

    // The amount window, then its OK under the pointer.
    shard::SampleItems items;
    items.Reset(x, y);
    Feed(items.Use(Serial4(0x06, shard::kBackpackSerial), {}));
    CGumpManager::OpenGump(CObjectManager::FindObject(shard::kGemsSerial), 49, nullptr, 0);
    CGump* amount = FindOpen("stack gump");
    ASSERT_NE(amount, nullptr);
    amount->x = amount->y = 0;
    EXPECT_TRUE(
        tw::test::MatchesGolden(PictureAlone(amount), "tools/golden/sample_stack_amount.png"));
    CGump* ok = amount->firstChild;
    while (ok && !ok->IsButtonGump()) ok = ok->next;
    ASSERT_NE(ok, nullptr);
    ok->HandleMouseMove(1, 1);
    EXPECT_TRUE(
        tw::test::MatchesGolden(PictureAlone(amount), "tools/golden/sample_stack_amount_lit.png"));
    NoteOpenWindows();
    delete amount;

    // The course map with editing granted: its edit switch on and the
    // clear button shown.
    shard::SampleMap map;
    map.Reset();
    Feed(map.Use(shard::kMapSerial));
    CGump* course = FindOpen("course gump");
    ASSERT_NE(course, nullptr);
    const Bytes edit = {0x56,
                        M_BYTE(shard::kMapSerial >> 24),
                        M_BYTE(shard::kMapSerial >> 16),
                        M_BYTE(shard::kMapSerial >> 8),
                        M_BYTE(shard::kMapSerial),
                        6,
                        0,
                        0xFF,
                        0xE8,
                        0xFF,
                        0xE1};
    Feed(map.Plot(edit));
    EXPECT_TRUE(
        tw::test::MatchesGolden(PictureAlone(course), "tools/golden/sample_course_map.png"));
    NoteOpenWindows();
    ExpectNoPlaceholderTips();
    delete course;

    // The board, then a message read and a reply being written side by
    // side.
    shard::SampleWritten written;
    written.Reset();
    Feed(written.Use(Serial4(0x06, shard::kBoardSerial)));
    for (M_DWORD message = 0; message < shard::kBoardMessageCount; ++message)
        Feed(written.Board(BoardRequest(4, shard::kFirstMessageSerial + message)));
    auto* boardGump = static_cast<CBBGump*>(FindOpen("bboard gump"));
    ASSERT_NE(boardGump, nullptr);
    EXPECT_TRUE(tw::test::MatchesGolden(PictureAlone(boardGump), "tools/golden/sample_board.png"));
    boardGump->RequestMessage(boardGump->TopLine());
    Feed(written.Board(BoardRequest(3, shard::kFirstMessageSerial)));
    CBBGump::OpenPostGump(boardGump, shard::kFirstMessageSerial, "Keep the road clear");
    std::vector<CGump*> messages;
    for (CGump* g = g_gumpList; g; g = g->next)
        if (std::string(g->name) == "bboard msg gump") messages.push_back(g);
    ASSERT_EQ(messages.size(), 2u) << "a message read, a reply written";
    for (size_t i = 0; i < messages.size(); ++i) {
        messages[i]->x = 10 + 320 * static_cast<int>(i);
        messages[i]->y = 10;
    }
    EXPECT_TRUE(tw::test::MatchesGolden(PictureOf(messages, RECT{0, 0, 640, 320}),
                                        "tools/golden/sample_board_messages.png"));
    ExpectNothingMissing();
}

// The help chat a game master opens, and the read window's buttons.
TEST_F(SampleWindows, TheHelpChatAndTheReadWindowSayWhatTheyAre) {
    namespace shard = sampleshard;
    Feed(shard::SampleShard::EnterWorld(0));
    SampleMailbox mailbox;
    MailGump* mail = mailbox.Open();
    ASSERT_NE(mail, nullptr);
    mail->List()->Select(0);
    mail->HandleButtonPress(49);
    CGump* read = CGumpManager::pMailReadGump;
    ASSERT_NE(read, nullptr);
    // The row of buttons at the read window's foot.
    read->x = read->y = 0;
    EXPECT_TRUE(tw::test::MatchesGolden(
        PictureOf({read}, RECT{0, read->height - 40, read->width, read->height}),
        "tools/golden/sample_mail_read_buttons.png"));
    ExpectNoPlaceholderTips();
    while (g_gumpList) delete g_gumpList;

    CGump* chat = mailbox.OpenHelpChat();
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(tw::test::MatchesGolden(PictureAlone(chat), "tools/golden/sample_gm_chat.png"));
    ExpectNothingMissing();
}

// The sample's fonts show every letter a player types, the upper half of
// the character set as well (the Unicode font likewise), and the tails of
// g, j, p, q and y below the baseline; the plain fonts keep a blank row
// under the tails, so that stacked lines keep apart.
TEST_F(SampleWindows, TheFontsShowEveryLetterAPlayerTypes) {
    constexpr int kOutlined[] = {3, 5};
    for (int font = 0; font < 10; ++font) {
        ASSERT_TRUE(FontManager::ValidFont(font)) << font;
        for (int c = 32; c < 256; ++c) {
            if (c >= 127 && c < 160) continue;
            EXPECT_TRUE(FontManager::HasGlyph(font, c)) << font << " " << c;
        }
        if (std::find(std::begin(kOutlined), std::end(kOutlined), font) != std::end(kOutlined))
            continue;
        // The descending letters drawn on a line at the top of a cleared
        // picture: ink below the baseline, none on the line's last row.
        const char* tails = "gjpqy\xE7\xFD\xFE\xFF";
        int w = 0, h = 0, baseline = 0;
        ASSERT_TRUE(FontManager::GetStringSize(font, tails, &w, &h, &baseline));
        std::vector<M_WORD> pixels(static_cast<size_t>(w) * h, 0);
        FontManager::DrawString(0, baseline, font, 0, tails, BlitTarget(pixels.data(), w, w, h));
        const auto inkOnRow = [&](int row) {
            return std::any_of(pixels.begin() + row * w, pixels.begin() + (row + 1) * w,
                               [](M_WORD p) { return p != 0; });
        };
        bool below = false;
        for (int row = baseline + 1; row < h; ++row) below = below || inkOnRow(row);
        EXPECT_TRUE(below) << "font " << font << ": the tails reach below the baseline";
        EXPECT_FALSE(inkOnRow(h - 1)) << "font " << font << ": the line ends in a blank row";
    }
    for (M_WORD c = 160; c < 256; ++c) EXPECT_TRUE(UnicodeGetGlyphInfo(c)) << c;

    // Two lines of each font, stacked at its height: the dark inks on
    // parchment, the light ones (hued in play) on a dark band.
    const char* lines[] = {
        "query, jumpy Gr\xFC\xDF"
        "e \xF8\xFF\xE9 \xC0\xC9\xCE\xD5\xDC \xF1\xE7",
        "Quays gyp \xC7\xE0\xE6\xFE\xFD \xA3\xBF\xA1 \xC4pfel \xD6l \xDC"
        "bel"};
    const M_WORD parchment = GraphicManager::MakeColor(222, 206, 164);
    std::fill(g_backBuffer, g_backBuffer + 640 * 480, parchment);
    const BlitTarget screen(g_backBuffer, 640, 640, 480);
    int top = 2;
    for (int font = 0; font < 10; ++font) {
        int w = 0, h = 0, baseline = 0;
        FontManager::GetStringSize(font, "Aq", &w, &h, &baseline);
        const bool darkInk = font == 3 || font == 6 || font == 9;
        std::fill(g_backBuffer + (top - 1) * 640, g_backBuffer + (top + 2 * h + 1) * 640,
                  darkInk ? parchment : GraphicManager::MakeColor(48, 44, 56));
        for (const char* line : lines) {
            FontManager::DrawString(4, top + baseline, font, 0, line, screen);
            top += h;
        }
        top += 3;
    }
    for (const char* line : lines) {
        std::vector<M_WORD> wide;
        for (const char* c = line; *c; ++c) wide.push_back(static_cast<unsigned char>(*c));
        wide.push_back(0);
        UnicodeDrawString(screen, wide.data(), 4, top, GraphicManager::MakeColor(40, 28, 16));
        top += 18;
    }
    tw::test::Image16 picture;
    picture.width = 640;
    picture.height = top + 2;
    picture.depth = Display565 ? 16 : 15;
    picture.pixels.assign(g_backBuffer, g_backBuffer + 640 * picture.height);
    EXPECT_TRUE(tw::test::MatchesGolden(picture, "tools/golden/sample_fonts.png"));
}

M_DWORD s_skillsNow = 10000;

// A group's name renamed in place: the name being typed stands where the
// name stood, on its highlight.
TEST_F(SampleWindows, ASkillGroupIsRenamedInPlace) {
    namespace shard = sampleshard;
    Feed(shard::SampleShard::EnterWorld(0));
    shard::SampleSkills skills;
    NoteSkillListRequested();
    Feed(skills.Request(StatusRequest(5, shard::kPlayerSerial)));
    auto* window = static_cast<CSkillGump*>(FindOpen("skill gump"));
    ASSERT_NE(window, nullptr);
    // Two single clicks on the second group's name: it is marked, then its
    // name is edited.
    const int px = CSkillGump::kListLeft + 40, py = SecondGroupNameY(window);
    ASSERT_GE(py, 0);
    SetTimeSourceForTests([] { return s_skillsNow; });
    for (int click = 0; click < 2; ++click) {
        window->HandleLButtonDown(px, py);
        window->HandleLButtonUp(px, py);
        s_skillsNow += 300;
        window->Tick();
    }
    SetTimeSourceForTests(nullptr);
    ASSERT_TRUE(window->Editing());
    EXPECT_TRUE(tw::test::MatchesGolden(
        PictureOf({window},
                  RECT{window->x, window->y + 60, window->x + window->width, window->y + 140}),
        "tools/golden/sample_skill_rename.png"));

    // A longer name typed on: the leader after the old name no longer runs
    // through it, and the name, cut at its 16 letters, ends in the full
    // field's bar.
    for (char c : std::string(" and smithing")) CGumpManager::TypeKey(c);
    const tw::test::Image16 typed = PictureOf(
        {window},
        RECT{window->x, window->y + py - 8, window->x + window->width, window->y + py + 12});
    const M_WORD leader = GraphicManager::MakeColor(120, 90, 60);
    int leaderPixels = 0;
    for (M_WORD p : typed.pixels) leaderPixels += p == leader;
    EXPECT_EQ(leaderPixels, 0) << "the leader drawn over the name being edited";
    EXPECT_TRUE(tw::test::MatchesGolden(
        PictureOf({window},
                  RECT{window->x, window->y + 60, window->x + window->width, window->y + 140}),
        "tools/golden/sample_skill_rename_long.png"));
}

}  // namespace
