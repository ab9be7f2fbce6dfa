// The mail windows while the store changes under them: a message or an
// entry removed before theirs, their own removed, and a new list from the
// service.  Each window acts on the message or the entry it shows, found
// again by its number or its address, and does nothing (or closes) once that
// has gone.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "MailWindowSupport.h"
#include "comm/HTMLBox.h"
#include "comm/MailGumps.h"
#include "comm/MailLists.h"
#include "comm/MessageStore.h"
#include "gumps/GumpManager.h"
#include "support/WideText.h"

namespace tw::test {
namespace {

// Message 4, from Ann without a recipient, sorts before every message of the
// sample list.
const char kMailChangesNewFirst[] =
    "4\r\nFrom: \"Ann\" <ann@sample>\r\nDate: Mon Dec 07 08:00:00 2026 GMT\r\n"
    "Subject: New\r\nRead: 1\r\n";

// The fixture's own Wide returns a vector; this one converts.
tw::test::Wide MailW(const std::string& text) {
    return tw::test::Wide(text);
}

class MailChangesTest : public MailWindowTest {
public:
    void SetUp() override {
        MailWindowTest::SetUp();
        SeedMailbox();
        mail = static_cast<MailGump*>(MakeMailGump(120, 40, 400, 400));
        ASSERT_NE(mail, nullptr);
    }

protected:
    // The mailbox and its windows as at the start.
    void Restart() {
        delete CGumpManager::pMailGump;
        CMessageStore::reset();
        SeedMailbox();
        mail = static_cast<MailGump*>(MakeMailGump(120, 40, 400, 400));
        ServiceRecords();
    }
    // The question inside window, answered OK.
    static void Answer(CGump* window) {
        for (CGump* child = window->firstChild; child; child = child->next)
            if (std::string(child->name) == "mail prompt") {
                child->HandleButtonPress(3);
                return;
            }
        ADD_FAILURE() << "no question in " << window->name;
    }

public:
    // The mail window deletes the message at index.
    void DeleteInMailWindow(int index) {
        // A click on the selected message would open it.
        mail->List()->Select(-1);
        mail->List()->Select(index);
        mail->HandleButtonPress(8);
        Answer(mail);
    }
    static MailAddressBookGump* Book() {
        return static_cast<MailAddressBookGump*>(CGumpManager::pMailAddressBookGump);
    }
    // The address book deletes the card given to the entry at index.
    void DeleteInBook(int index) {
        if (!Book()) mail->HandleButtonPress(13);
        Book()->List()->Select(index);
        Book()->HandleButtonPress(9);
        Answer(Book());
    }
    static bool Stored(int number) {
        for (int i = 0; i < CMessageStore::MessageCount(); ++i)
            if (CMessageStore::Message(i)->number == number) return true;
        return false;
    }

protected:
    static std::string Names() {
        std::string names;
        for (int i = 0; i < CMessageStore::AddressCount(); ++i)
            names += Narrow(CMessageStore::Address(i)->name) + ";";
        return names;
    }
    MailGump* mail = nullptr;
};

struct MailChange {
    const char* what;
    std::function<void(MailChangesTest&)> change;
    std::vector<std::string> sent;
};

// Message 5 is open in the read window (index 1 of the sample: 7 sorts
// first).  Its Delete sends 5's number whatever moved; with 5 gone it sends
// nothing and the window closes.
TEST_F(MailChangesTest, TheReadWindowDeletesItsOwnMessage) {
    const MailChange changes[] = {
        {"message 7 before it deleted",
         [](MailChangesTest& t) { t.DeleteInMailWindow(0); },
         {"/o 5\r\n"}},
        {"a new list with message 4 first",
         [](MailChangesTest&) { ReceiveMailList(MailW(kMailChangesNewFirst + SampleList())); },
         {"/o 5\r\n"}},
        {"message 5 itself deleted", [](MailChangesTest& t) { t.DeleteInMailWindow(1); }, {}},
    };
    for (const MailChange& c : changes) {
        Restart();
        mail->List()->Select(1);
        mail->List()->Select(1);
        auto* read = static_cast<MailReadGump*>(CGumpManager::pMailReadGump);
        ASSERT_NE(read, nullptr) << c.what;
        c.change(*this);
        ServiceRecords();
        read->HandleButtonPress(8);
        if (CGumpManager::pMailReadGump) Answer(read);
        EXPECT_EQ(ServiceRecords(), c.sent) << c.what;
        EXPECT_EQ(CGumpManager::pMailReadGump, nullptr) << c.what;
    }
}

// The read window's Reply quotes its own message, not the one now at its
// old place.
TEST_F(MailChangesTest, TheReadWindowRepliesToItsOwnMessage) {
    mail->List()->Select(1);
    mail->List()->Select(1);
    CGump* read = CGumpManager::pMailReadGump;
    ASSERT_NE(read, nullptr);
    DeleteInMailWindow(0);
    read->HandleButtonPress(7);
    auto* compose = static_cast<MailComposeGump*>(CGumpManager::pMailComposeGump);
    ASSERT_NE(compose, nullptr);
    EXPECT_EQ(Narrow(compose->subjectBox->Text()), "Re: A card");
}

// The compose window writes to Keeper Ama (index 2 of the book, with Zed
// after her).  Send goes to her whatever moved; with her entry gone the box
// asks for a recipient again and Send sends nothing.
TEST_F(MailChangesTest, TheComposeWindowSendsToTheChosenEntry) {
    const std::string toAma =
        "/x\r\nTo: <ama@sample> \"Keeper Ama\" ()\r\n"
        "From: <12@localhost> \"Wanderer of Sample Shard\"\r\nSubject: \r\n\r\nHello\r\n";
    const MailChange changes[] = {
        {"Guard Oswin before her deleted", [](MailChangesTest& t) { t.DeleteInBook(1); }, {toAma}},
        {"a new book with Bea before her",
         [](MailChangesTest&) {
             ReceiveMailAddresses(MailW(SampleBook() + "\"Bea\"<bea@sample>()\n"));
         },
         {toAma}},
        {"her own card deleted", [](MailChangesTest& t) { t.DeleteInBook(2); }, {}},
    };
    for (const MailChange& c : changes) {
        Restart();
        CMessageStore::AddAddressLines(MailW("\"Zed\"<zed@sample>()\n"));
        mail->HandleButtonPress(12);
        auto* compose = static_cast<MailComposeGump*>(CGumpManager::pMailComposeGump);
        ASSERT_NE(compose, nullptr);
        compose->OnPromptResult(mail_prompt::kChooser, nullptr, 2);
        compose->mainBox->Focus();
        compose->mainBox->InsertText(MailW("Hello"));
        c.change(*this);
        ServiceRecords();
        EXPECT_EQ(Narrow(compose->recipientBox->Text()),
                  c.sent.empty() ? "[Click here to select recipient.]" : "Keeper Ama")
            << c.what;
        compose->HandleButtonPress(6);
        EXPECT_EQ(ServiceRecords(), c.sent) << c.what;
    }
}

// The mail window's question names message 6; a new list arriving before
// the answer does not turn the answer on another message.
TEST_F(MailChangesTest, TheMailWindowsDeleteQuestionKeepsToItsMessages) {
    const MailChange changes[] = {
        {"a new list with message 4 first",
         [](MailChangesTest&) { ReceiveMailList(MailW(kMailChangesNewFirst + SampleList())); },
         {"/o 6\r\n"}},
        {"a new list without message 6",
         [](MailChangesTest&) { ReceiveMailList(MailW(kMailChangesNewFirst)); },
         {}},
    };
    for (const MailChange& c : changes) {
        Restart();
        mail->List()->Select(2);
        mail->HandleButtonPress(8);
        c.change(*this);
        ServiceRecords();
        Answer(mail);
        EXPECT_EQ(ServiceRecords(), c.sent) << c.what;
        EXPECT_FALSE(Stored(6)) << c.what;
        EXPECT_TRUE(Stored(4)) << c.what;
    }
}

// The book's question names Guard Oswin; a new book arriving before the
// answer does not delete another card.
TEST_F(MailChangesTest, TheBooksDeleteQuestionKeepsToItsEntry) {
    const MailChange changes[] = {
        {"a new book with Ann before him",
         [](MailChangesTest&) {
             ReceiveMailAddresses(MailW(SampleBook() + "\"Ann\"<ann@sample>()\n"));
         },
         {"/v <oswin@sample> \"Guard Oswin\" (Captain)\r\n", "/s \r\n"}},
        {"a new book without him",
         [](MailChangesTest&) {
             ReceiveMailAddresses(MailW("\"Ann\"<ann@sample>()\n\"Keeper Ama\"<ama@sample>()\n"));
         },
         {}},
    };
    for (const MailChange& c : changes) {
        Restart();
        mail->HandleButtonPress(13);
        Book()->List()->Select(1);
        Book()->HandleButtonPress(9);
        c.change(*this);
        ServiceRecords();
        Answer(Book());
        EXPECT_EQ(ServiceRecords(), c.sent) << c.what;
        EXPECT_EQ(Names().find("Guard Oswin"), std::string::npos) << c.what;
        EXPECT_NE(Names().find("Ann"), std::string::npos) << c.what;
    }
}

// One person under two names shares an address, and two entries have none:
// each row is selected, described and written to as itself, and stays so
// through a new book from the service.
TEST_F(MailChangesTest, EntriesThatShareAnAddressAreEachTheirOwn) {
    const std::string book =
        "\"Ann\"<ann@sample>(home)\n\"Ann Smith\"<ann@sample>(work)\n\"Bob\"\n\"Cy\"\n";
    ReceiveMailAddresses(MailW(book));
    ASSERT_EQ(Names(), "Ann;Ann Smith;Bob;Cy;");
    mail->HandleButtonPress(13);
    AddressListBox* list = Book()->List();
    for (int row : {1, 3, 0, 2}) {
        list->Select(row);
        EXPECT_EQ(list->SelectedIndex(), row);
        for (const AddressRow* shown : list->Rows())
            EXPECT_EQ(shown->Selected() != FALSE, shown->Id() == row) << "row " << row;
    }

    // Ann Smith's description, changed: hers, not Ann's.
    list->Select(1);
    Book()->HandleButtonPress(11);
    MailDescriptionGump* editor = nullptr;
    for (CGump* child = Book()->firstChild; child; child = child->next)
        if (std::string(child->name) == "mail description editor")
            editor = static_cast<MailDescriptionGump*>(child);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Narrow(editor->Message()), "Ann Smith");
    editor->mainBox->Focus();
    editor->mainBox->SetSelection(0, 4);
    editor->mainBox->DeleteSelection();
    editor->mainBox->InsertText(MailW("office"));
    ServiceRecords();
    editor->HandleButtonPress(3);
    EXPECT_EQ(ServiceRecords(), std::vector<std::string>{
                                    "/a <12@localhost> <ann@sample> \"Ann Smith\" (office)\r\n"});
    EXPECT_EQ(Narrow(CMessageStore::Address(0)->comment), "home");
    // The service's book after the change, with Al before them: the same
    // entry is still the one selected.
    const std::string changed =
        "\"Al\"<al@sample>()\n\"Ann\"<ann@sample>(home)\n\"Ann Smith\"<ann@sample>(office)\n"
        "\"Bob\"\n\"Cy\"\n";
    ReceiveMailAddresses(MailW(changed));
    EXPECT_EQ(list->SelectedIndex(), 2);

    // Written to from the book: the compose window names her and sends to
    // her, also after another new book.
    Book()->HandleButtonPress(6);
    auto* compose = static_cast<MailComposeGump*>(CGumpManager::pMailComposeGump);
    ASSERT_NE(compose, nullptr);
    EXPECT_EQ(Narrow(compose->recipientBox->Text()), "Ann Smith (office)");
    ReceiveMailAddresses(MailW(changed));
    EXPECT_EQ(Narrow(compose->recipientBox->Text()), "Ann Smith (office)");
    compose->mainBox->Focus();
    compose->mainBox->InsertText(MailW("Hello"));
    ServiceRecords();
    compose->HandleButtonPress(6);
    EXPECT_EQ(
        ServiceRecords(),
        std::vector<std::string>{
            "/x\r\nTo: <ann@sample> \"Ann Smith\" (office)\r\n"
            "From: <12@localhost> \"Wanderer of Sample Shard\"\r\nSubject: \r\n\r\nHello\r\n"});

    // Cy, without an address, chosen in the chooser of a new message.
    mail->HandleButtonPress(12);
    compose = static_cast<MailComposeGump*>(CGumpManager::pMailComposeGump);
    ASSERT_NE(compose, nullptr);
    compose->HandleButtonPress(50);
    auto* chooser = static_cast<MailAddressChooserGump*>(CGumpManager::pMailChooserGump);
    ASSERT_NE(chooser, nullptr);
    chooser->List()->Select(4);
    EXPECT_EQ(chooser->List()->SelectedIndex(), 4);
    chooser->HandleButtonPress(3);
    EXPECT_EQ(Narrow(compose->recipientBox->Text()), "Cy");
}

// Two entries alike in address, name and comment are still two: each keeps
// its own id through a new book, so the one selected stays the one selected.
TEST_F(MailChangesTest, TwinEntriesStayEachTheirOwnThroughANewBook) {
    const std::string book = "\"Bob\"<bob@sample>(inn)\n\"Bob\"<bob@sample>(inn)\n\"Cy\"\n";
    ReceiveMailAddresses(MailW(book));
    ASSERT_EQ(Names(), "Bob;Bob;Cy;");
    const std::vector<std::uint32_t> ids{CMessageStore::Address(0)->id,
                                         CMessageStore::Address(1)->id};
    EXPECT_NE(ids[0], ids[1]);
    mail->HandleButtonPress(13);
    AddressListBox* list = Book()->List();
    list->Select(1);
    ReceiveMailAddresses(MailW(book));
    EXPECT_EQ(
        (std::vector<std::uint32_t>{CMessageStore::Address(0)->id, CMessageStore::Address(1)->id}),
        ids);
    EXPECT_EQ(list->SelectedIndex(), 1);
}

}  // namespace
}  // namespace tw::test
