// The mail store: the service's message lists, bodies and address lists,
// the tables' order and limits, and mail dates (in universal time).
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "MailStoreSupport.h"
#include "comm/MessageStore.h"

namespace tw::test {
namespace {

// Feeds the text to the store as a message-list reply, widened first.
void Reply(const std::string& text) {
    CMessageStore::ParseReply(Wide(text).data());
}

// Returns the table index of the message the body was stored for, or -1 when none took it.
int Body(const std::string& text) {
    return CMessageStore::ReceiveBody(Wide(text).data());
}

struct Row {
    int number;
    std::string toName, toAddress, fromName, subject, date;
    int read;
};

// Snapshots the table in its sorted order, not in the order the reply listed the messages.
std::vector<Row> Rows() {
    std::vector<Row> rows;
    for (int i = 0; i < CMessageStore::MessageCount(); ++i) {
        const MailMessage* m = CMessageStore::Message(i);
        rows.push_back({m->number, Narrow(m->toName), Narrow(m->toAddress), Narrow(m->fromName),
                        Narrow(m->subject), Narrow(m->dateText), m->read});
    }
    return rows;
}

// Message numbers in table order, each followed by a space, so "4 " means one message numbered 4.
std::string Numbers() {
    std::string numbers;
    for (const Row& r : Rows()) numbers += std::to_string(r.number) + " ";
    return numbers;
}

TEST_F(MailStoreTest, MessageListGivesOneMessagePerNumberLine) {
    ServiceRecorder service;
    // Both CRLF and bare LF end lines. Each number line starts a new message, and the header lines
    // after it fill that message until the next number line.
    Reply("12\r\nTo: \"Ann\" <ann@mail>\r\nSubject: Hello there\r\nRead: 0\r\n13\nSubject: Two\n");
    const std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    // Ann sorts after the empty name of message 13.
    EXPECT_EQ(rows[1].number, 12);
    EXPECT_EQ(rows[1].toName, "Ann");
    EXPECT_EQ(rows[1].toAddress, "ann@mail");
    EXPECT_EQ(rows[1].subject, "Hello there");
    EXPECT_EQ(rows[0].number, 13);
    EXPECT_EQ(rows[0].subject, "Two");
    // Message 13 has no Read line and still counts as unread, so the count is 2.
    EXPECT_EQ(CMessageStore::CountUnread(), 2);
    // Storing an ordinary list writes nothing to the service.
    EXPECT_TRUE(service.Take().empty());
}

TEST_F(MailStoreTest, HeaderLinesInAnyCaseAndOrderOtherLinesSkipped) {
    Reply(
        "7\r\nREAD: 1\r\nx-junk: 99 balloons\r\n0\r\nsubject: S\r\nfrom: \"Bo\" <bo@m>\r\n"
        "-4\r\nto: \"Cy\" <cy@m>\r\n");
    const std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].toName, "Cy");
    EXPECT_EQ(rows[0].fromName, "Bo");
    EXPECT_EQ(rows[0].subject, "S");
    EXPECT_EQ(rows[0].read, 1);
    EXPECT_EQ(CMessageStore::CountUnread(), 0);
}

TEST_F(MailStoreTest, AddressChangeNoticeIsAnsweredNotStored) {
    ServiceRecorder service;
    // Message 9 pairs the sender "0"<0@0>(0) with a NEW_ADDRESS subject: it is left out of the
    // table, answered with two records and raises addressChangeFlag.
    Reply(
        "4\r\nTo: \"Ann\" <a@m>\r\nSubject: kept\r\n"
        "9\r\nFrom: \"0\"<0@0>(0)\r\nSubject: NEW_ADDRESS bob@m\r\n");
    EXPECT_EQ(Numbers(), "4 ");
    EXPECT_EQ(service.Take(), (std::vector<std::string>{"/o 9\r\n", "/b \r\n"}));
    EXPECT_EQ(CMessageStore::addressChangeFlag, 1);
    // The empty sender with another subject is an ordinary message.
    Reply("5\r\nFrom: \"0\"<0@0>(0)\r\nSubject: Hi\r\n");
    EXPECT_EQ(Numbers(), "5 4 ");
    EXPECT_TRUE(service.Take().empty());
    EXPECT_EQ(CMessageStore::addressChangeFlag, 0);
}

TEST_F(MailStoreTest, OrderByNameThenDate) {
    Reply(
        "1\nTo: \"Anna\"\nDate: Mon Jan 03 10:00:00 2000\n"
        "2\nTo: \"Ann\"\nDate: Tue Dec 14 18:30:00 1999\n"
        "3\nTo: \"Ann\"\nDate: Mon Jan 03 10:00:00 2000\n"
        "4\nTo: \"Ann\"\nDate: Mon Dec 13 09:00:00 1999\n"
        "5\nTo: \"Bob\"\nDate: Sat Jan 01 00:00:00 2000\n"
        // Same name and key: the newer arrival goes after.
        "6\nTo: \"Ann\"\nDate: Tue Dec 14 18:30:00 1999\n");
    // Ann sorts before Anna, and Anna before Bob. Ann's four follow ascending date: 2 and 6 tie on
    // name and date, and 2 arrived first, so it stays first.
    EXPECT_EQ(Numbers(), "4 2 6 3 1 5 ");
    EXPECT_LT(CMessageStore::Message(0)->dateKey, CMessageStore::Message(1)->dateKey);
}

// The shown date is month/day/two-digit year after conversion to UTC. In the +0200 case, 01:00
// local is 23:00 the previous day, so it shows one day earlier. Unparsable or empty dates show
// nothing.
TEST_F(MailStoreTest, DisplayDateAndKey) {
    struct Case {
        const char* date;
        const char* shown;
    } cases[] = {
        {"Thu Dec 30 23:59:59 1999", "12/30/99"},
        {"Wed Jan 05 08:00:00 2000 GMT", "1/5/00"},
        {"Tue Dec 14 18:30:00 1999 EST", "12/14/99"},
        {"Sun Mar 07 01:00:00 2010 +0200", "3/6/10"},
        {"garbage", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty store, so its message is always at index 0.
        CMessageStore::reset();
        Reply("1\nDate: " + std::string(c.date) + "\n");
        ASSERT_EQ(CMessageStore::MessageCount(), 1) << c.date;
        EXPECT_EQ(Narrow(CMessageStore::Message(0)->dateText), c.shown) << c.date;
    }
    CMessageStore::reset();
    Reply("1\nDate: Sat Jan 01 00:00:01 2050\n");
    // 64 bits: the year's term alone passes 2^31.
    EXPECT_EQ(CMessageStore::Message(0)->dateKey, 1 + 31536000LL * 150);
}

TEST_F(MailStoreTest, MailDates) {
    struct Case {
        const char* text;
        int result;
        int mon, mday, hour, min;
    } cases[] = {
        {"Tue Dec 14 18:30:00 1999 EST", 0, 11, 14, 23, 30},
        {"Tue Dec 14 18:30:00 1999 -0500", 0, 11, 14, 23, 30},
        {"Tue Dec 14 18:30:00 1999 EDT", 0, 11, 14, 22, 30},
        {"Tue Dec 14 18:30:00 1999 PST", 0, 11, 15, 2, 30},
        {"Tue Dec 14 18:30:00 1999 +0130", 0, 11, 14, 17, 0},
        {"Tue Dec 14 18:30:00 1999 Z", 0, 11, 14, 18, 30},
        {"Tue Dec 14 18:30:00 1999 UT", 0, 11, 14, 18, 30},
        {"  Tue Dec 14 18:30:00 1999", 0, 11, 14, 18, 30},
        {"Mon jun 07 00:00:00 2004", 0, 5, 7, 0, 0},
        {"Mon Jul 07 00:00:00 2004", 0, 6, 7, 0, 0},
        {"Mon Apr 07 00:00:00 2004", 0, 3, 7, 0, 0},
        {"Mon Aug 07 00:00:00 2004", 0, 7, 7, 0, 0},
        {"Mon Mar 07 00:00:00 2004", 0, 2, 7, 0, 0},
        {"Mon May 07 00:00:00 2004", 0, 4, 7, 0, 0},
        {"Tue Dec 14 18:30:00 1999 J", -2, 0, 0, 0, 0},
        {"Tue Dec 14 18:30:00 1999 XST", -2, 0, 0, 0, 0},
        {"Tue Dec 14 18:30:00 1999 +05x0", -2, 0, 0, 0, 0},
        {"Tue Dec 14 18:30:00 1999 ESTERN", -2, 0, 0, 0, 0},
        // A zone word far longer than any zone is cut, not overrun.
        {"Tue Dec 14 18:30:00 1999 ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ", -2, 0, 0,
         0, 0},
        {"Tue Qqq 14 18:30:00 1999", -2, 0, 0, 0, 0},
        {"Tue Dec 14 18:30 1999", -2, 0, 0, 0, 0},
        {"   ", -1, 0, 0, 0, 0},
        {"", -1, 0, 0, 0, 0},
        {"Tue Dec 14 18:30:00 2147483647", -3, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        struct tm t = {};
        // The codes seen here are 0 when parsed, -1 for empty or blank text, -2 for an unknown
        // zone or month or a time without seconds, and -3 for the year 2147483647.
        ASSERT_EQ(ParseMailDate(&t, c.text), c.result) << c.text;
        if (c.result != 0) continue;
        // The fields come out in UTC with a 0-based month. 18:30 EST adds five hours to give
        // 23:30, PST adds eight and crosses into day 15, and +0130 subtracts to give 17:00. Month
        // names match in any case.
        EXPECT_EQ(t.tm_mon, c.mon) << c.text;
        EXPECT_EQ(t.tm_mday, c.mday) << c.text;
        EXPECT_EQ(t.tm_hour, c.hour) << c.text;
        EXPECT_EQ(t.tm_min, c.min) << c.text;
    }
}

TEST_F(MailStoreTest, FullMessageTableDropsTheRestOfTheList) {
    std::string list;
    // Five more entries than the table holds: the list stops at kMaxEntries and the rest is
    // dropped.
    for (int i = 1; i <= CMessageStore::kMaxEntries + 5; ++i)
        list += std::to_string(i) + "\nSubject: s\n";
    Reply(list);
    EXPECT_EQ(CMessageStore::MessageCount(), CMessageStore::kMaxEntries);
    // A full table also refuses a later reply's message, and an index one past the end gives
    // nullptr.
    Reply("5000\nSubject: late\n");
    EXPECT_EQ(CMessageStore::MessageCount(), CMessageStore::kMaxEntries);
    EXPECT_EQ(CMessageStore::Message(CMessageStore::kMaxEntries), nullptr);
}

TEST_F(MailStoreTest, Bodies) {
    ServiceRecorder service;
    // Neither message has a name or date, so 5 stays at index 0 and 6 at 1.
    Reply("5\nSubject: a\n6\nSubject: b\n");
    struct Case {
        std::string text;
        int index;
        std::string body;
    } cases[] = {
        {"5\r\nSubject: a\r\n\r\nHello\r\n.\r\n", 0, "Hello"},
        {"6\r\nSubject: b\r\n\r\nTwo\r\nlines\r\n", 1, "Two\r\nlines\r\n"},
        // Without an empty line, or without any line end, the body is empty.
        {"5\r\nSubject: a\r\nno blank line", 0, ""},
        {"5 just a number", 0, ""},
        // The final dot line is only cut whole; a body shorter than it is
        // the player's text all the same.
        {"5\r\n\r\n\r\n.\r\n", 0, ""},
        {"5\r\n\r\n.\r\n", 0, ""},
        {"6\r\n\r\nab", 1, "ab"},
        {"6\r\n\r\nOk.\r", 1, "Ok.\r"},
        {"6\r\n\r\nabcde", 1, "abcde"},
        {"77\r\n\r\nnobody has this number", -1, ""},
    };
    for (const Case& c : cases) {
        const int index = Body(c.text);
        ASSERT_EQ(index, c.index) << c.text;
        if (index < 0) continue;
        EXPECT_TRUE(CMessageStore::Message(index)->bodyReceived);
        EXPECT_EQ(Narrow(CMessageStore::Message(index)->body.get()), c.body) << c.text;
    }
    EXPECT_TRUE(service.Take().empty());
}

TEST_F(MailStoreTest, DeadMessageAsksForTheListAgain) {
    ServiceRecorder service;
    Reply("5\nSubject: a\n");
    // A DEAD reply stores no body and keeps the message. It writes one record and sets the service
    // state to 1.
    EXPECT_EQ(Body("5\r\nDEAD\r\n"), -1);
    EXPECT_EQ(CMessageStore::MessageCount(), 1);
    EXPECT_FALSE(CMessageStore::Message(0)->bodyReceived);
    EXPECT_EQ(service.Take(), std::vector<std::string>{"/s \r\n"});
    EXPECT_EQ(g_messageServiceState, 1);
}

TEST_F(MailStoreTest, RemoveAndClear) {
    Reply("1\nTo: \"A\"\n2\nTo: \"B\"\n3\nTo: \"C\"\n");
    // RemoveMessage takes a table index: 3 is past the end and -1 is negative, so both are
    // ignored, and index 1 removes message 2.
    CMessageStore::RemoveMessage(3);
    CMessageStore::RemoveMessage(-1);
    CMessageStore::RemoveMessage(1);
    EXPECT_EQ(Numbers(), "1 3 ");
    // Clear empties the table, and from state 2 it moves the service state to 3.
    g_messageServiceState = 2;
    CMessageStore::Clear();
    EXPECT_EQ(CMessageStore::MessageCount(), 0);
    EXPECT_EQ(g_messageServiceState, 3);
}

TEST_F(MailStoreTest, AddressBookOrderAndGroups) {
    // Entries sort by name. The Amy whose comment begins with \x01 gets group 1 and comes first,
    // and the other Amys keep their arrival order. The "." line ends the book, so "Never" is not
    // added.
    CMessageStore::AddAddressLines(Wide("\"Zed\"<z@m>(friend)\r\n"
                                        "\"Amy\"<a@m>()\n"
                                        "\"Amy\"<a2@m>(\x01service)\n"
                                        "\"Bea\"<b@m>(9 lives)\n"
                                        "\"Amy\"<a3@m>(aunt)\n"
                                        ".\n"
                                        "\"Never\"<n@m>(after the dot)\n")
                                       .data());
    std::vector<std::string> entries;
    for (int i = 0; i < CMessageStore::AddressCount(); ++i) {
        const MailAddress* a = CMessageStore::Address(i);
        entries.push_back(Narrow(a->name) + "|" + Narrow(a->address) + "|" +
                          std::to_string(a->group));
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"Amy|a2@m|1", "Amy|a@m|0", "Amy|a3@m|0",
                                                 "Bea|b@m|0", "Zed|z@m|0"}));
    // FindAddress matches the address part and returns the table index, or -1 when nothing
    // matches.
    EXPECT_EQ(CMessageStore::FindAddress(Wide("b@m").data()), 3);
    EXPECT_EQ(CMessageStore::FindAddress(Wide("nobody").data()), -1);
    CMessageStore::RemoveAddress(0);
    // An index equal to the count is past the end and is ignored, so only the first removal
    // counts: 5 becomes 4.
    CMessageStore::RemoveAddress(CMessageStore::AddressCount());
    EXPECT_EQ(CMessageStore::AddressCount(), 4);
}

TEST_F(MailStoreTest, AddressPartsAreCutAndBoundedByTheLine) {
    const std::string longName(400, 'n');
    // The name is cut to 255 characters. The address stops at the line end, so the comment on the
    // next line is never read and stays empty.
    CMessageStore::AddAddress(Wide("\"" + longName + "\"<x@m\n(comment on the next line)").data());
    ASSERT_EQ(CMessageStore::AddressCount(), 1);
    const MailAddress* a = CMessageStore::Address(0);
    EXPECT_EQ(Narrow(a->name), std::string(255, 'n'));
    EXPECT_EQ(Narrow(a->address), "x@m");
    EXPECT_EQ(Narrow(a->comment), "");
    // Adding kSlots+3 more entries still leaves the count at kMaxEntries.
    for (int i = 0; i < CMessageStore::kSlots + 3; ++i)
        CMessageStore::AddAddress(Wide("\"a\"").data());
    EXPECT_EQ(CMessageStore::AddressCount(), CMessageStore::kMaxEntries);
}

}  // namespace
}  // namespace tw::test
