#include "MailWindowSupport.h"

#include <cstdlib>
#include <ctime>

#include "comm/MessageStore.h"
#include "support/WideText.h"
#include "support/datafiles/MailArt.h"

namespace tw::test {

void MailWindowTest::SetUp() {
    setenv("TZ", "UTC", 1);
    tzset();
    ChatTest::SetUp();
    CMessageStore::reset();
    g_messageServiceState = 2;
}

void MailWindowTest::TearDown() {
    ChatTest::TearDown();
    CMessageStore::reset();
}

std::vector<std::pair<int, datafiles::Image>> MailWindowTest::Art() {
    std::vector<std::pair<int, datafiles::Image>> art = ChatTest::Art();
    for (auto& piece : datafiles::mail::MailListArt()) art.push_back(piece);
    return art;
}

void MailWindowTest::Reply(const std::string& list) {
    CMessageStore::ParseReply(tw::test::Wide(list).data());
}

}  // namespace tw::test
