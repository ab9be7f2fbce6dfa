/*
 * Builds the mail window tests' fixture on the chat fixture. It fixes the zone to UTC, empties the
 * store, sets the service state and user number, and creates the names in play. It adds the mail
 * art to the chat art and provides a sample mailbox. TearDown empties the store again and sets the
 * user number back to -1.
 */
#include "MailWindowSupport.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include "comm/MessageStore.h"
#include "support/WideText.h"
#include "support/datafiles/ArtFormats.h"
#include "support/datafiles/MailArt.h"

namespace tw::test {

void MailWindowTest::SetUp() {
    // The zone is fixed before anything parses a date, so shown dates do not depend on the host.
    setenv("TZ", "UTC", 1);
    tzset();
    ChatTest::SetUp();
    CMessageStore::reset();
    // State 2 and user number 12 are set for every test. TearDown resets only the number, since
    // the next SetUp sets the state again.
    g_messageServiceState = 2;
    g_messageServiceUserNumber = 12;
    names = std::make_unique<tw::doubles::NamesInPlay>("Wanderer", "Sample Shard");
}

void MailWindowTest::TearDown() {
    ChatTest::TearDown();
    names.reset();
    CMessageStore::reset();
    g_messageServiceUserNumber = -1;
}

std::vector<std::pair<int, datafiles::Image>> MailWindowTest::Art() {
    std::vector<std::pair<int, datafiles::Image>> art = ChatTest::Art();
    for (auto& piece : datafiles::mail::MailListArt()) art.push_back(piece);
    for (auto& piece : datafiles::mail::MailButtonArt()) art.push_back(piece);
    for (auto& piece : datafiles::mail::MailFrameArt()) art.push_back(piece);
    // The one-line boxes' frame is the tool tip's, whose middle hides what
    // lies under a box.
    for (auto& piece : datafiles::ToolTipFrameArt()) art.push_back({piece.id, piece.image});
    return art;
}

void MailWindowTest::Reply(const std::string& list) {
    CMessageStore::ParseReply(tw::test::Wide(list).data());
}

}  // namespace tw::test

namespace tw::test {

std::string MailWindowTest::SampleList() {
    // Message 7 has no To line, so the lists group it by its sender.
    return "5\r\nTo: \"Wanderer\" <w@sample>\r\nFrom: \"Keeper Ama\" <ama@sample>\r\n"
           "Date: Wed Dec 09 18:30:00 2026 GMT\r\nSubject: A card\r\nRead: 1\r\n"
           "6\r\nTo: \"Wanderer\" <w@sample>\r\nFrom: \"Guard Oswin\" <oswin@sample>\r\n"
           "Date: Thu Dec 10 08:00:00 2026 GMT\r\nSubject: Gate hours\r\nRead: 0\r\n"
           "7\r\nFrom: \"Hal\" <hal@sample>\r\nDate: Fri Dec 11 08:00:00 2026 GMT\r\n"
           "Subject: Hello\r\nRead: 0\r\n";
}

std::string MailWindowTest::SampleBook() {
    return "\"Help Desk\"<help@sample>(\x01svc)\n"
           "\"Guard Oswin\"<oswin@sample>(Captain)\n"
           "\"Keeper Ama\"<ama@sample>()\n";
}

void MailWindowTest::SeedMailbox() {
    Reply(SampleList());
    // The body arrives after the list because a body is stored only for a number already in the
    // table; for an unknown number the store returns -1.
    CMessageStore::ReceiveBody(
        tw::test::Wide("5\r\nSubject: A card\r\n\r\nDry roads.\r\n.\r\n").data());
    CMessageStore::AddAddressLines(tw::test::Wide(SampleBook()).data());
}

}  // namespace tw::test
