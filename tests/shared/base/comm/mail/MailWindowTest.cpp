// The mail window and its dialogs over the real store, list and text
// boxes: the exact command texts they send, the range delete, the body
// asked for before a window opens, and what closing closes.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MailWindowSupport.h"
#include "comm/ChatParts.h"
#include "comm/HTMLBox.h"
#include "comm/Journal.h"
#include "comm/MailGumps.h"
#include "comm/MailLists.h"
#include "comm/MessageStore.h"
#include "config/Config.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "support/WideText.h"

namespace tw::test {
namespace {

// The fixture's own Wide returns a vector; this one converts.
tw::test::Wide W(const char* text) {
    return tw::test::Wide(text);
}

class MailGumpTest : public MailWindowTest {
protected:
    void SetUp() override {
        MailWindowTest::SetUp();
        SeedMailbox();
        mail = static_cast<MailGump*>(MakeMailGump(120, 40, 400, 400));
        ASSERT_NE(mail, nullptr);
        ServiceRecords();
    }
    // The open compose window.
    static MailComposeGump* Compose() {
        return static_cast<MailComposeGump*>(CGumpManager::pMailComposeGump);
    }
    // The prompt inside window, answered OK.
    static void AnswerPrompt(CGump* window) {
        for (CGump* child = window->firstChild; child; child = child->next)
            if (std::string(child->name) == "mail prompt") {
                child->HandleButtonPress(3);
                return;
            }
        ADD_FAILURE() << "no prompt";
    }
    static std::string Text(const std::vector<M_WORD>& text) {
        return text.empty() ? "" : Narrow(text.data());
    }
    // The ink of the mail art's tick and of the windows' labels, as drawn.
    static M_WORD Dark() { return datafiles::Rgb555(70, 55, 40); }
    static M_WORD LabelInk() { return ChatPixel(CButtonFrameGump::kLabelColour); }
    MailGump* mail = nullptr;
};

TEST_F(MailGumpTest, NewMessageGoesOutAsItsCommandText) {
    mail->HandleButtonPress(12);
    MailComposeGump* compose = Compose();
    ASSERT_NE(compose, nullptr);
    EXPECT_STREQ(Narrow(compose->Title()).c_str(), "Send Message");
    // Neither without a recipient nor with the untouched body.
    compose->HandleButtonPress(6);
    EXPECT_TRUE(ServiceRecords().empty());
    compose->recipientBox->HandleLButtonDown(5, 5);
    ASSERT_NE(CGumpManager::pMailChooserGump, nullptr);
    auto* chooser = static_cast<MailAddressChooserGump*>(CGumpManager::pMailChooserGump);
    chooser->List()->Select(1);
    chooser->HandleButtonPress(3);
    EXPECT_EQ(CGumpManager::pMailChooserGump, nullptr);
    EXPECT_EQ(Narrow(compose->recipientBox->Text()), "Guard Oswin (Captain)");
    compose->HandleButtonPress(6);
    EXPECT_TRUE(ServiceRecords().empty());

    compose->mainBox->Focus();
    compose->mainBox->InsertText(W("Is the gate open?"));
    compose->HandleButtonPress(6);
    EXPECT_EQ(ServiceRecords(),
              std::vector<std::string>{"/x\r\nTo: <oswin@sample> \"Guard Oswin\" (Captain)\r\n"
                                       "From: <12@localhost> \"Wanderer of Sample Shard\"\r\n"
                                       "Subject: \r\n\r\nIs the gate open?\r\n"});
    EXPECT_EQ(CGumpManager::pMailComposeGump, nullptr);
}

TEST_F(MailGumpTest, ReplyQuotesTheMessageUnlessTheBoxIsTurnedOff) {
    mail->List()->Select(1);
    mail->HandleButtonPress(7);
    MailComposeGump* compose = Compose();
    ASSERT_NE(compose, nullptr);
    EXPECT_STREQ(Narrow(compose->Title()).c_str(), "Reply To Message");
    EXPECT_EQ(Narrow(compose->subjectBox->Text()), "Re: A card");
    compose->OnPromptResult(mail_prompt::kChooser, nullptr, 2);
    compose->mainBox->Focus();
    // Typed quotes and '<' are the player's text, however often the quoted
    // message is turned off and on again.
    compose->mainBox->InsertText(W("Thank you! \"Dry\" <3 <BQ>"));
    const std::string head =
        "To: <ama@sample> \"Keeper Ama\" ()\r\n"
        "From: <12@localhost> \"Wanderer of Sample Shard\"\r\n"
        "Subject: Re: A card\r\n\r\nThank you! \"Dry\" <3 <BQ>";
    EXPECT_EQ(Text(compose->OutgoingMail()), head + "<BQ>Dry roads.\n</BQ>");
    compose->HandleButtonPress(14);
    EXPECT_FALSE(compose->IncludeQuoted());
    EXPECT_EQ(Text(compose->OutgoingMail()), head);
    compose->HandleButtonPress(14);
    EXPECT_EQ(Text(compose->OutgoingMail()), head + "<BQ>Dry roads.\n</BQ>");
    compose->HandleButtonPress(14);
    compose->HandleButtonPress(6);
    EXPECT_EQ(ServiceRecords().size(), 1u);
}

// The character's name comes from the game server and the shard's from the
// login server: a line end in either goes into the sender line, shown and
// sent, as a blank, and adds no header line to the player's reply.  So do
// those of an address entry's texts.
TEST_F(MailGumpTest, AServersNameWithLineEndsAddsNoHeaderLineToAReply) {
    names.reset();
    names = std::make_unique<tw::doubles::NamesInPlay>("A\r\nCc: <9@x>\r\nX: 1", "Sample\nShard");
    EXPECT_EQ(Text(mail_text::SenderLine(FALSE)), "A  Cc: <9@x>  X: 1 of Sample Shard");
    mail->List()->Select(1);
    mail->HandleButtonPress(7);
    MailComposeGump* compose = Compose();
    ASSERT_NE(compose, nullptr);
    compose->OnPromptResult(mail_prompt::kChooser, nullptr, 2);
    compose->mainBox->Focus();
    compose->mainBox->InsertText(W("Thanks"));
    compose->HandleButtonPress(14);
    compose->HandleButtonPress(6);
    EXPECT_EQ(ServiceRecords(),
              std::vector<std::string>{"/x\r\nTo: <ama@sample> \"Keeper Ama\" ()\r\n"
                                       "From: <12@localhost> \"A  Cc: <9@x>  X: 1 of Sample "
                                       "Shard\"\r\nSubject: Re: A card\r\n\r\nThanks\r\n"});
    EXPECT_EQ(Text(mail_text::AddressEntry(W("a\r\nb"), W("Keeper\nAma"), W("c\rd"))),
              "<a  b> \"Keeper Ama\" (c d)");
}

// Turning the quote off and on in the middle of typing changes nothing of
// what is typed, nor where the next letter goes.
TEST_F(MailGumpTest, TheIncludeBoxLeavesTheTypedTextAndTheCaretAlone) {
    mail->List()->Select(1);
    mail->HandleButtonPress(7);
    MailComposeGump* compose = Compose();
    ASSERT_NE(compose, nullptr);
    compose->OnPromptResult(mail_prompt::kChooser, nullptr, 2);
    compose->mainBox->HandleLButtonDown(10, 10);
    for (char c : std::string("Found it")) compose->mainBox->HandleKey(c);
    compose->HandleButtonPress(14);
    compose->HandleButtonPress(14);
    compose->mainBox->HandleKey('X');
    EXPECT_EQ(Narrow(compose->mainBox->Text()), "Found itX");
    // And with the caret inside the text.
    for (int i = 0; i < 4; ++i) compose->mainBox->HandleKey(0xE025);
    compose->HandleButtonPress(14);
    compose->mainBox->HandleKey('Y');
    compose->HandleButtonPress(14);
    compose->mainBox->HandleKey('Z');
    EXPECT_EQ(Narrow(compose->mainBox->Text()), "FoundYZ itX");
    EXPECT_EQ(Text(compose->OutgoingMail()),
              "To: <ama@sample> \"Keeper Ama\" ()\r\n"
              "From: <12@localhost> \"Wanderer of Sample Shard\"\r\n"
              "Subject: Re: A card\r\n\r\nFoundYZ itX<BQ>Dry roads.\n</BQ>");
}

// The "Include Original Message" box shows what goes out: ticked (art 211)
// while the quoted message is sent, empty (art 210) once a click turns it
// off, ticked again after a second click.
TEST_F(MailGumpTest, TheIncludeBoxShowsWhetherTheQuoteIsSent) {
    mail->List()->Select(1);
    mail->HandleButtonPress(7);
    MailComposeGump* compose = Compose();
    ASSERT_NE(compose, nullptr);
    compose->OnPromptResult(mail_prompt::kChooser, nullptr, 2);
    compose->mainBox->Focus();
    compose->mainBox->InsertText(W("Thanks."));
    CButtonGump* box = compose->Button(14);
    ASSERT_NE(box, nullptr);
    for (bool included : {true, false, true}) {
        SCOPED_TRACE(included ? "included" : "left out");
        EXPECT_EQ(compose->IncludeQuoted() != FALSE, included);
        EXPECT_EQ(Text(compose->OutgoingMail()).find("<BQ>") != std::string::npos, included);
        // The tick is the dark square in the middle of the box.
        const Image16 window = Picture(compose);
        const M_WORD middle =
            window.pixels[static_cast<size_t>(box->y + 6) * window.width + box->x + 6];
        EXPECT_EQ(middle == Dark(), included);
        box->HandleLButtonDown(1, 1);
        box->HandleLButtonUp(1, 1);
    }
}

// The header rows of a window that writes a message: the recipient box
// stands in the TO row and leaves the FROM row, the sender line, in sight.
TEST_F(MailGumpTest, TheComposeWindowShowsItsSenderLine) {
    mail->HandleButtonPress(12);
    MailComposeGump* compose = Compose();
    ASSERT_NE(compose, nullptr);
    const Image16 window = Picture(compose);
    // The FROM row's value: 23 pixels below the TO row, at the boxes' x.
    const int top = 30 + 5 + 23;
    int ink = 0;
    for (int y = top; y < top + 18; ++y)
        for (int x = 120; x < window.width - 10; ++x)
            ink += window.pixels[static_cast<size_t>(y) * window.width + x] == LabelInk();
    EXPECT_GT(ink, 20) << "no sender line in the FROM row";
    EXPECT_LE(compose->recipientBox->y + compose->recipientBox->height, top);
}

// Every window of the mail family that the player opens at the place it
// chooses for itself lies wholly on the 640 x 480 screen, opened from the
// mail window at its default place, (120, 80) with its 400 x 400.
TEST_F(MailGumpTest, EveryWindowAtItsOwnPlaceLiesOnTheScreen) {
    delete mail;
    mail = static_cast<MailGump*>(MakeMailGump(120, 80, 400, 400));
    ASSERT_NE(mail, nullptr);
    auto read = [] { return static_cast<MailReadGump*>(CGumpManager::pMailReadGump); };
    auto book = [] {
        return static_cast<MailAddressBookGump*>(CGumpManager::pMailAddressBookGump);
    };
    const struct {
        const char* name;
        std::function<void()> open;
    } cases[] = {
        {"a new message", [&] { mail->HandleButtonPress(12); }},
        {"a reply", [&] { mail->List()->Select(1), mail->HandleButtonPress(7); }},
        {"a forward", [&] { mail->List()->Select(1), mail->HandleButtonPress(10); }},
        {"a reply whose body came later",
         [&] {
             mail->List()->Select(2), mail->HandleButtonPress(7);
             ReceiveMailBody(W("6\r\nSubject: Gate hours\r\n\r\nDawn to dusk.\r\n.\r\n"));
         }},
        {"the read window", [&] { mail->List()->Select(1), mail->HandleButtonPress(49); }},
        {"a reply from the read window",
         [&] {
             mail->List()->Select(1), mail->HandleButtonPress(49);
             if (read()) read()->HandleButtonPress(7);
         }},
        {"a delete question", [&] { mail->List()->Select(1), mail->HandleButtonPress(8); }},
        {"the address book", [&] { mail->HandleButtonPress(13); }},
        {"a message from the address book",
         [&] {
             mail->HandleButtonPress(13);
             if (!book()) return;
             book()->List()->Select(1);
             book()->HandleButtonPress(6);
         }},
        {"the address chooser",
         [&] {
             mail->HandleButtonPress(12);
             if (Compose()) Compose()->HandleButtonPress(50);
         }},
        {"the help mail",
         [] {
             OpenHelpMailGump(1, W("gm@sample"), W("Game Master"), 0, 1, W("Stuck"), 1, W(""),
                              W("Help Email"), nullptr);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        int windows = 0;
        auto onScreen = [&windows](CGump* w) {
            if (std::string(w->name).find("mail") == std::string::npos) return;
            int x = 0, y = 0;
            CGump::GumpToScreenCoords(w, &x, &y);
            EXPECT_TRUE(x >= 0 && y >= 0 && x + w->width <= 640 && y + w->height <= 480)
                << w->name << " at " << x << "," << y << " " << w->width << "x" << w->height;
            ++windows;
        };
        for (CGump* g = g_gumpList; g; g = g->next) {
            onScreen(g);
            for (CGump* child = g->firstChild; child; child = child->next) onScreen(child);
        }
        EXPECT_GE(windows, 2) << "the window opened";
        // Everything but the mail window closes again.
        for (CGump* g = g_gumpList; g;) {
            if (g == mail) {
                g = g->next;
                continue;
            }
            delete g;
            g = g_gumpList;
        }
        for (CGump* child = mail->firstChild; child;) {
            CGump* next = child->next;
            if (std::string(child->name) == "mail prompt") delete child;
            child = next;
        }
    }
}

TEST_F(MailGumpTest, ForwardAndTheServiceEntrysAccountSender) {
    mail->List()->Select(1);
    mail->HandleButtonPress(10);
    MailComposeGump* compose = Compose();
    ASSERT_NE(compose, nullptr);
    EXPECT_STREQ(Narrow(compose->Title()).c_str(), "Forward Message");
    compose->OnPromptResult(mail_prompt::kChooser, nullptr, 0);
    compose->mainBox->Focus();
    compose->mainBox->InsertText(W("See below."));
    strcpy(AcctID, "wanderer1");
    EXPECT_EQ(Text(compose->OutgoingMail()),
              "To: <help@sample> \"Help Desk\" (\x01svc)\r\n"
              "From: <12@localhost> \"wanderer1\"\r\n"
              "Subject: Fwd: A card\r\n\r\nSee below.<BQ>Dry roads.\n</BQ>");
}

TEST_F(MailGumpTest, ReplyToAnUnreadMessageMarksItReadFirst) {
    // Message 6's body is not here: it is asked for, and the reply opens
    // when it comes.
    mail->List()->Select(2);
    mail->HandleButtonPress(7);
    EXPECT_EQ(Compose(), nullptr);
    EXPECT_EQ(ServiceRecords(), std::vector<std::string>{"/r 6\r\n"});
    ReceiveMailBody(W("6\r\nSubject: Gate hours\r\n\r\nDawn to dusk.\r\n.\r\n"));
    ASSERT_NE(Compose(), nullptr);
    EXPECT_EQ(ServiceRecords(), std::vector<std::string>{"/j 6 1\r\n"});
    EXPECT_EQ(CMessageStore::Message(2)->read, 1);
}

// The body a reply waits for comes while a message is being written: the
// service sends it again, or the player began a new message while it was
// on its way.  The compose window open holds what the player writes, and
// no body replaces it.
TEST_F(MailGumpTest, ABodyArrivingWhileAMessageIsWrittenLeavesItBeing) {
    const auto body = W("6\r\nSubject: Gate hours\r\n\r\nDawn to dusk.\r\n.\r\n");
    struct Case {
        const char* what;
        // Leaves a compose window open, its body box taking the keys.
        std::function<void()> write;
    };
    const Case cases[] = {
        {"the reply's body again",
         [&] {
             mail->HandleButtonPress(7);
             ReceiveMailBody(body);
         }},
        {"a new message begun before the reply's body came",
         [&] {
             mail->HandleButtonPress(7);
             mail->HandleButtonPress(12);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mail->List()->Select(2);
        c.write();
        ASSERT_NE(Compose(), nullptr);
        GumpHandle written(Compose());
        Compose()->mainBox->HandleLButtonDown(10, 10);
        for (char key : std::string("ab")) Compose()->mainBox->HandleKey(key);
        ReceiveMailBody(body);
        ASSERT_TRUE(written) << "the message being written closed";
        EXPECT_EQ(Compose(), written.get());
        EXPECT_EQ(Narrow(Compose()->mainBox->Text()).substr(0, 2), "ab");
        delete Compose();
        ServiceRecords();
    }
}

TEST_F(MailGumpTest, ReadingAMessageWithoutItsBodyAsksForItFirst) {
    mail->List()->Select(0);
    mail->List()->Select(0);
    EXPECT_EQ(CGumpManager::pMailReadGump, nullptr);
    EXPECT_EQ(ServiceRecords(), std::vector<std::string>{"/r 7\r\n"});
    // The body's arrival opens the read window on it and marks it read.
    ReceiveMailBody(W("7\r\n\r\nHi there.\r\n.\r\n"));
    auto* read = static_cast<MailReadGump*>(CGumpManager::pMailReadGump);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->MessageIndex(), 0);
    EXPECT_EQ(Narrow(read->mainBox->Text()), "Hi there.");
    EXPECT_EQ(ServiceRecords(), std::vector<std::string>{"/j 7 1\r\n"});

    // Another message read takes the window's place: one read window stays,
    // on the new message.
    mail->List()->Select(1);
    mail->List()->Select(1);
    auto* next = static_cast<MailReadGump*>(CGumpManager::pMailReadGump);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->MessageIndex(), 1);
    int reads = 0;
    for (CGump* g = g_gumpList; g; g = g->next) {
        reads += std::string(g->name) == "mail read";
        for (CGump* child = g->firstChild; child; child = child->next)
            reads += std::string(child->name) == "mail read";
    }
    EXPECT_EQ(reads, 1);
}

// The body a read waited for opens its window once: the service sending it
// again, while the player writes a reply over that window, opens nothing
// more, and the keys stay in the reply.  A read window that comes while the
// player types into another window leaves the keys there too.
TEST_F(MailGumpTest, ABodySentAgainOpensNoSecondReadWindow) {
    const auto body = W("7\r\n\r\nHi there.\r\n.\r\n");
    mail->HandleButtonPress(12);
    MailComposeGump* draft = Compose();
    ASSERT_NE(draft, nullptr);
    draft->mainBox->HandleLButtonDown(10, 10);
    draft->mainBox->HandleKey('a');
    mail->List()->Select(0);
    mail->List()->Select(0);
    ReceiveMailBody(body);
    GumpHandle read(CGumpManager::pMailReadGump);
    ASSERT_TRUE(read);
    EXPECT_EQ(g_focusGump, draft->mainBox) << "the read window took the keys";
    delete draft;
    static_cast<MailReadGump*>(read.get())->HandleButtonPress(7);
    ASSERT_NE(Compose(), nullptr);
    Compose()->mainBox->HandleLButtonDown(10, 10);
    ServiceRecords();
    for (int again = 0; again < 3; ++again) ReceiveMailBody(body);
    EXPECT_TRUE(read) << "the read window was replaced";
    EXPECT_EQ(CGumpManager::pMailReadGump, read.get());
    EXPECT_EQ(g_focusGump, Compose()->mainBox);
    EXPECT_TRUE(ServiceRecords().empty());
}

// A death or the CloseGumps macro (CloseFlaggedGumps), a login completed
// again or a logout (CloseAllGumps) close the mail windows, but not a
// message the player is writing, whose close would ask first; an untouched
// one closes.
TEST_F(MailGumpTest, ClosingEveryWindowLeavesTheMessageBeingWritten) {
    for (void (*closing)() : {&CGumpManager::CloseFlaggedGumps, &CGumpManager::CloseAllGumps}) {
        SCOPED_TRACE(closing == &CGumpManager::CloseAllGumps ? "all" : "flagged");
        if (!mail) mail = static_cast<MailGump*>(MakeMailGump(120, 40, 400, 400));
        mail->HandleButtonPress(12);
        ASSERT_NE(Compose(), nullptr);
        closing();
        EXPECT_EQ(Compose(), nullptr) << "nothing was written into it";
        mail = static_cast<MailGump*>(MakeMailGump(120, 40, 400, 400));
        mail->HandleButtonPress(12);
        MailComposeGump* compose = Compose();
        ASSERT_NE(compose, nullptr);
        compose->mainBox->Focus();
        compose->mainBox->InsertText(W("Half a thought"));
        closing();
        mail = nullptr;
        ASSERT_EQ(Compose(), compose);
        EXPECT_EQ(Narrow(compose->mainBox->Text()), "Half a thought");
        delete compose;
    }
}

TEST_F(MailGumpTest, RangeDeleteSendsEveryNumberAndRemovesThemAll) {
    mail->List()->Select(0);
    mail->List()->SelectRange(2);
    mail->HandleButtonPress(8);
    AnswerPrompt(mail);
    EXPECT_EQ(ServiceRecords(), (std::vector<std::string>{"/o 7\r\n", "/o 5\r\n", "/o 6\r\n"}));
    EXPECT_EQ(CMessageStore::MessageCount(), 0);
    EXPECT_EQ(mail->List()->SelectionStart(), -1);
}

TEST_F(MailGumpTest, DeletingACardRemovesTheSendersAddressToo) {
    mail->List()->Select(2);
    mail->HandleButtonPress(9);
    AnswerPrompt(mail);
    EXPECT_EQ(ServiceRecords(), (std::vector<std::string>{
                                    "/v <oswin@sample> \"Guard Oswin\" (Captain)\r\n", "/s \r\n"}));
    EXPECT_EQ(CMessageStore::MessageCount(), 2);
    EXPECT_EQ(CMessageStore::AddressCount(), 2);
}

TEST_F(MailGumpTest, AddressBookDescriptionAndDeletion) {
    mail->HandleButtonPress(13);
    auto* book = static_cast<MailAddressBookGump*>(CGumpManager::pMailAddressBookGump);
    ASSERT_NE(book, nullptr);
    book->List()->Select(1);
    book->HandleButtonPress(11);
    MailDescriptionGump* editor = nullptr;
    for (CGump* child = book->firstChild; child; child = child->next)
        if (std::string(child->name) == "mail description editor")
            editor = static_cast<MailDescriptionGump*>(child);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Narrow(editor->mainBox->Text()), "Captain");
    editor->mainBox->Focus();
    editor->mainBox->SetSelection(0, 7);
    editor->mainBox->DeleteSelection();
    editor->mainBox->InsertText(W("Gatekeeper"));
    editor->HandleButtonPress(3);
    EXPECT_EQ(ServiceRecords(),
              std::vector<std::string>{
                  "/a <12@localhost> <oswin@sample> \"Guard Oswin\" (Gatekeeper)\r\n"});
    book->List()->Select(2);
    book->HandleButtonPress(9);
    AnswerPrompt(book);
    EXPECT_EQ(ServiceRecords(),
              (std::vector<std::string>{"/v <ama@sample> \"Keeper Ama\" ()\r\n", "/s \r\n"}));
    EXPECT_EQ(CMessageStore::AddressCount(), 2);
}

// "Edit Description" opens with the keys in its one field, the caret after
// the description: what is typed goes into it, not to the speech line.
TEST_F(MailGumpTest, TheDescriptionEditorOpensWithTheKeys) {
    mail->HandleButtonPress(13);
    auto* book = static_cast<MailAddressBookGump*>(CGumpManager::pMailAddressBookGump);
    ASSERT_NE(book, nullptr);
    book->List()->Select(1);
    book->HandleButtonPress(11);
    ASSERT_NE(g_focusGump, nullptr);
    ASSERT_STREQ(g_focusGump->parent->name, "mail description editor");
    for (char c : std::string(" of the gate")) EXPECT_TRUE(CGumpManager::TypeKey(c));
    g_focusGump->parent->HandleButtonPress(3);
    EXPECT_EQ(ServiceRecords(),
              std::vector<std::string>{
                  "/a <12@localhost> <oswin@sample> \"Guard Oswin\" (Captain of the gate)\r\n"});
}

// A reply being typed keeps the keys through every other control of its
// window, pressed with the mouse: the body's scroll arrows, its track and
// thumb, the include box, the window's title and a press in the body while
// the address chooser stands over the window.  Only the box that has the
// keys shows a caret.
TEST_F(MailGumpTest, TheBodyKeepsTheKeysThroughTheControlsOfItsWindow) {
    mail->List()->Select(1);
    mail->HandleButtonPress(7);
    MailComposeGump* compose = Compose();
    ASSERT_NE(compose, nullptr);
    compose->OnPromptResult(mail_prompt::kChooser, nullptr, 2);
    // A press and a release at (px, py) of a gump.
    auto click = [](CGump* gump, int px, int py) {
        CGump::GumpToScreenCoords(gump, &px, &py);
        MouseManager::OnLButtonDown(static_cast<short>(px), static_cast<short>(py));
        MouseManager::Update();
        MouseManager::OnLButtonUp(static_cast<short>(px), static_cast<short>(py));
        MouseManager::Update();
    };
    HTMLBox* subject = compose->subjectBox;
    HTMLBox* body = compose->mainBox;
    click(subject, 20, subject->height / 2);
    ASSERT_EQ(g_focusGump, subject);
    click(body, 20, 20);
    ASSERT_EQ(g_focusGump, body);
    for (char c : std::string("Found")) EXPECT_TRUE(CGumpManager::TypeKey(c));

    ChatScrollBar* bar = body->ScrollBar();
    ASSERT_NE(bar, nullptr);
    const struct {
        const char* name;
        CGump* gump;
        int x, y;
    } controls[] = {
        {"the up arrow", bar->Button(0), 3, 3},
        {"the down arrow", bar->Button(1), 3, 3},
        {"the track", bar, 3, bar->height - bar->Button(1)->height - 3},
        {"the thumb", static_cast<CGump*>(bar->Thumb()), 3, 3},
        {"the include box", compose->Button(14), 3, 3},
        {"the title", compose, compose->width / 2, 20},
    };
    std::string typed = "Found";
    for (const auto& control : controls) {
        SCOPED_TRACE(control.name);
        ASSERT_NE(control.gump, nullptr);
        click(control.gump, control.x, control.y);
        EXPECT_EQ(g_focusGump, body);
        EXPECT_TRUE(CGumpManager::TypeKey('!'));
        typed += '!';
    }
    compose->HandleButtonPress(50);  // the recipient line
    ASSERT_NE(CGumpManager::pMailChooserGump, nullptr);
    click(body, 20, 20);
    EXPECT_EQ(g_focusGump, body);
    EXPECT_EQ(Narrow(body->Text()).rfind(typed, 0), 0u) << Narrow(body->Text());

    // The subject, drawn again as it would be without a caret, looks the
    // same: it shows none while the body has the keys.
    const std::vector<M_WORD> shown(subject->FramePixels(0),
                                    subject->FramePixels(0) + subject->pitch * subject->height);
    const int start = subject->SelectionStart();
    subject->SetSelection(-1, -1);
    subject->Redraw();
    EXPECT_EQ(std::vector<M_WORD>(subject->FramePixels(0),
                                  subject->FramePixels(0) + subject->pitch * subject->height),
              shown);
    subject->SetSelection(start, start);
}

TEST_F(MailGumpTest, HelpMailWithoutAChosenEntrySendsDummy) {
    OpenHelpMailGump(0, W("gm@sample"), W("Game Master"), 0, 1, W("Stuck"), 1,
                     W("[Enter message body here.]"), W("Help Email"), nullptr);
    MailComposeGump* help = Compose();
    ASSERT_NE(help, nullptr);
    EXPECT_STREQ(Narrow(help->Title()).c_str(), "Help Email");
    // The untouched placeholder does not go out.
    help->HandleButtonPress(6);
    EXPECT_TRUE(ServiceRecords().empty());
    help->mainBox->Focus();
    help->mainBox->InsertText(W("I am stuck in a wall."));
    help->HandleButtonPress(6);
    EXPECT_EQ(ServiceRecords(),
              std::vector<std::string>{"/x\r\nTo: <gm@sample> \"Game Master\" (dummy)\r\n"
                                       "From: <12@localhost> \"Wanderer of Sample Shard\"\r\n"
                                       "Subject: Stuck\r\n\r\nI am stuck in a wall.\r\n"});
    EXPECT_EQ(Compose(), nullptr);
}

TEST_F(MailGumpTest, DiscardingClosesTheComposeWindow) {
    mail->HandleButtonPress(12);
    ASSERT_NE(Compose(), nullptr);
    Compose()->HandleButtonPress(4);
    AnswerPrompt(Compose());
    EXPECT_EQ(Compose(), nullptr);
}

// The notices inside window (what the not-sent ones say).
std::vector<std::string> Notices(CGump* window) {
    std::vector<std::string> notices;
    for (CGump* child = window->firstChild; child; child = child->next)
        if (std::string(child->name) == "mail notice")
            notices.push_back(ChatTest::Narrow(static_cast<CButtonFrameGump*>(child)->Message()));
    return notices;
}

// A letter of 850 short lines, each a run of its own (28,900 units, what
// the service's record holds): quoted, each line takes its block-quote
// markup, and a reply with it passes what one command holds.
std::string LongLetter() {
    std::string body;
    for (int i = 0; i < 850; ++i) body += "Mile 0000: the road goes on.<BR>\r\n";
    return body;
}

// A message the service did not take is neither sent nor lost: the window
// stays with it and a notice says why; sent again once the service can take
// it (connected, then the quote left out), it goes out once.  A service
// still connecting does not take it either: what it holds then is lost if
// the attempt fails.
TEST_F(MailGumpTest, AMessageTheServiceDidNotTakeStaysWithItsTextAndSaysWhy) {
    ASSERT_GE(CMessageStore::ReceiveBody(
                  W(("6\r\nSubject: Gate hours\r\n\r\n" + LongLetter() + ".\r\n").c_str())),
              0);
    mail->List()->Select(2);
    mail->HandleButtonPress(7);
    MailComposeGump* compose = Compose();
    ASSERT_NE(compose, nullptr);
    compose->OnPromptResult(mail_prompt::kChooser, nullptr, 1);
    compose->mainBox->Focus();
    compose->mainBox->InsertText(W("Found it"));
    ServiceRecords();

    auto connecting = std::make_unique<ConnectingService>();
    ASSERT_TRUE(connecting->sock.IsConnecting());
    for (CGMSSock* notTaking : {static_cast<CGMSSock*>(nullptr), &connecting->sock}) {
        SCOPED_TRACE(notTaking ? "still connecting" : "no connection");
        g_pGMSSock = notTaking;
        compose->HandleButtonPress(6);
        g_pGMSSock = &service;
        EXPECT_TRUE(ServiceRecords().empty());
        EXPECT_EQ(connecting->sock.OutputLength(), 0u);
        ASSERT_EQ(Compose(), compose);
        EXPECT_EQ(Notices(compose),
                  std::vector<std::string>{"Your message was not sent: the message service is "
                                           "not connected. Send it again once it is."});
    }

    compose->HandleButtonPress(6);
    EXPECT_TRUE(ServiceRecords().empty());
    ASSERT_EQ(Compose(), compose);
    EXPECT_EQ(Narrow(compose->mainBox->Text()), "Found it");
    EXPECT_EQ(Notices(compose),
              std::vector<std::string>{
                  "Your message was not sent: it is too long. Shorten it and send it again."});

    compose->HandleButtonPress(14);
    compose->HandleButtonPress(6);
    EXPECT_EQ(ServiceRecords(),
              std::vector<std::string>{"/x\r\nTo: <oswin@sample> \"Guard Oswin\" (Captain)\r\n"
                                       "From: <12@localhost> \"Wanderer of Sample Shard\"\r\n"
                                       "Subject: Re: Gate hours\r\n\r\nFound it\r\n"});
    EXPECT_EQ(Compose(), nullptr);
}

// The description editor keeps a description the service did not take
// (none connected, or one still connecting), and the entry keeps its old
// one until the service has the new.
TEST_F(MailGumpTest, TheDescriptionEditorKeepsADescriptionTheServiceDidNotTake) {
    mail->HandleButtonPress(13);
    auto* book = static_cast<MailAddressBookGump*>(CGumpManager::pMailAddressBookGump);
    ASSERT_NE(book, nullptr);
    book->List()->Select(1);
    book->HandleButtonPress(11);
    auto editor = [book]() -> MailDescriptionGump* {
        for (CGump* child = book->firstChild; child; child = child->next)
            if (std::string(child->name) == "mail description editor")
                return static_cast<MailDescriptionGump*>(child);
        return nullptr;
    };
    ASSERT_NE(editor(), nullptr);
    editor()->mainBox->Focus();
    editor()->mainBox->SetSelection(0, 7);
    editor()->mainBox->DeleteSelection();
    editor()->mainBox->InsertText(W("Gatekeeper"));
    auto connecting = std::make_unique<ConnectingService>();
    ASSERT_TRUE(connecting->sock.IsConnecting());
    for (CGMSSock* notTaking : {static_cast<CGMSSock*>(nullptr), &connecting->sock}) {
        SCOPED_TRACE(notTaking ? "still connecting" : "no connection");
        g_pGMSSock = notTaking;
        editor()->HandleButtonPress(3);
        g_pGMSSock = &service;
        EXPECT_TRUE(ServiceRecords().empty());
        EXPECT_EQ(connecting->sock.OutputLength(), 0u);
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(Narrow(editor()->mainBox->Text()), "Gatekeeper");
        EXPECT_EQ(Narrow(CMessageStore::Address(1)->comment), "Captain");
        EXPECT_EQ(Notices(book).size(), 1u);
    }
    editor()->HandleButtonPress(3);
    EXPECT_EQ(ServiceRecords(),
              std::vector<std::string>{
                  "/a <12@localhost> <oswin@sample> \"Guard Oswin\" (Gatekeeper)\r\n"});
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(Narrow(CMessageStore::Address(1)->comment), "Gatekeeper");
}

// The discard question: a window holding what the player typed asks it
// before its close button or a right click closes it (once, however often
// asked), and the player's No leaves the text to be sent; a window with
// nothing typed closes at once.
TEST_F(MailGumpTest, TheCloseButtonAndARightClickAskBeforeTypedTextIsDiscarded) {
    auto questions = [](CGump* window) {
        int n = 0;
        for (CGump* child = window->firstChild; child; child = child->next)
            n += std::string(child->name) == "mail prompt";
        return n;
    };
    mail->HandleButtonPress(12);
    ASSERT_NE(Compose(), nullptr);
    Compose()->HandleRButtonUp(10, 10);
    EXPECT_EQ(Compose(), nullptr) << "nothing typed: closed at once";

    mail->HandleButtonPress(12);
    MailComposeGump* compose = Compose();
    ASSERT_NE(compose, nullptr);
    compose->OnPromptResult(mail_prompt::kChooser, nullptr, 1);
    compose->subjectBox->Focus();
    compose->subjectBox->InsertText(W("Gate"));
    compose->HandleRButtonUp(10, 10);
    ASSERT_EQ(Compose(), compose) << "a typed subject";
    compose->Button(2)->HandleLButtonDown(1, 1);
    compose->Button(2)->HandleLButtonUp(1, 1);
    ASSERT_EQ(Compose(), compose);
    EXPECT_EQ(questions(compose), 1);
    for (CGump* child = compose->firstChild; child; child = child->next)
        if (std::string(child->name) == "mail prompt") {
            child->HandleButtonPress(4);
            break;
        }
    EXPECT_EQ(questions(compose), 0);
    compose->mainBox->Focus();
    compose->mainBox->InsertText(W("Open?"));
    compose->HandleButtonPress(6);
    EXPECT_EQ(ServiceRecords().size(), 1u);
    EXPECT_EQ(Compose(), nullptr);
}

// A message being written outlives the mail window, and neither a reply
// whose body comes while it is open nor a help mail closes it.
TEST_F(MailGumpTest, AMessageBeingWrittenIsClosedByNothingButThePlayer) {
    mail->List()->Select(2);
    mail->HandleButtonPress(7);
    ASSERT_EQ(Compose(), nullptr) << "the body is asked for first";
    mail->HandleButtonPress(12);
    MailComposeGump* compose = Compose();
    ASSERT_NE(compose, nullptr);
    compose->mainBox->Focus();
    compose->mainBox->InsertText(W("Half a thought"));
    ReceiveMailBody(W("6\r\nSubject: Gate hours\r\n\r\nDawn to dusk.\r\n.\r\n"));
    ASSERT_EQ(Compose(), compose);
    EXPECT_STREQ(Narrow(compose->Title()).c_str(), "Send Message");
    OpenHelpMailGump(1, W("gm@sample"), W("Game Master"), 0, 1, W("Stuck"), 1, W(""),
                     W("Help Email"), nullptr);
    ASSERT_EQ(Compose(), compose) << "the help mail";
    delete mail;
    mail = nullptr;
    ASSERT_EQ(Compose(), compose);
    EXPECT_EQ(Narrow(compose->mainBox->Text()), "Half a thought");
    compose->HandleButtonPress(4);
    AnswerPrompt(compose);
    EXPECT_EQ(Compose(), nullptr);
}

TEST_F(MailGumpTest, ClosingTheMailWindowClosesItsDialogs) {
    mail->HandleButtonPress(12);
    mail->HandleButtonPress(13);
    mail->List()->Select(1);
    mail->List()->Select(1);
    ASSERT_NE(CGumpManager::pMailReadGump, nullptr);
    ServiceRecords();
    delete mail;
    EXPECT_EQ(CGumpManager::pMailGump, nullptr);
    EXPECT_EQ(CGumpManager::pMailComposeGump, nullptr);
    EXPECT_EQ(CGumpManager::pMailReadGump, nullptr);
    EXPECT_EQ(CGumpManager::pMailAddressBookGump, nullptr);
    EXPECT_EQ(ServiceRecords(), std::vector<std::string>{"/y \r\n"});
}

// The service's line keeps the letters the system font draws (160..255);
// line breaks are cut, and what it cannot draw is marked.
TEST_F(MailGumpTest, TheServicesLineKeepsTheLatinLetters) {
    const M_WORD text[] = {'J',  0xFC, 'r',  'g',    'e',  'n',   ' ', 0xA0,
                           0xFF, '\r', '\n', 0x263A, 0x85, 0x100, 0};
    ShowServiceText(text);
    ASSERT_NE(Journal::tail, nullptr);
    EXPECT_EQ(std::string(Journal::tail->text), "J\xFCrgen \xA0\xFF???");
}

// A list that holds an unread message says so on the system line; one read
// through says nothing.
TEST_F(MailGumpTest, AListWithAnUnreadMessageSaysSo) {
    const std::string read =
        "5\r\nFrom: \"Keeper Ama\" <ama@sample>\r\nSubject: A card\r\nRead: 1\r\n";
    Journal::Clear();
    ReceiveMailList(W(read.c_str()).data());
    EXPECT_EQ(Journal::tail, nullptr);
    ReceiveMailList(W(SampleList().c_str()).data());
    ASSERT_NE(Journal::tail, nullptr);
    EXPECT_EQ(std::string(Journal::tail->text), "You have a new message.");
}

}  // namespace
}  // namespace tw::test

namespace tw::test {
namespace {

// The mail window over the sample mailbox with Ama's card open beside it.
TEST_F(MailGumpTest, MailWindowAndReadWindowPictures) {
    mail->List()->Select(1);
    EXPECT_TRUE(MatchesGolden(Picture(mail), "shared/base/comm/golden/mail_window.png"));
    mail->List()->Select(1);
    ASSERT_NE(CGumpManager::pMailReadGump, nullptr);
    CGumpManager::pMailReadGump->x = 10;
    CGumpManager::pMailReadGump->y = 20;
    EXPECT_TRUE(MatchesGolden(Picture(CGumpManager::pMailReadGump),
                              "shared/base/comm/golden/mail_read.png"));
}

}  // namespace
}  // namespace tw::test
