// A second thread feeds the mail store while the main thread reads and
// removes, as a network thread would: under ThreadSanitizer this shows that
// every walk and change of the tables takes the store's lock.
#include <atomic>
#include <string>
#include <thread>

#include "MailStoreSupport.h"
#include "comm/MessageStore.h"

namespace tw::test {
namespace {

TEST_F(MailStoreTest, FeederThreadAndMainThreadShareTheTables) {
    std::atomic<bool> done{false};
    std::thread feeder([&done] {
        for (int round = 0; round < 60; ++round) {
            std::string list;
            for (int i = 1; i <= 20; ++i)
                list += std::to_string(round * 100 + i) + "\r\nTo: \"N" + std::to_string(i % 4) +
                        "\"\r\nDate: Tue Dec 14 18:30:00 1999\r\nRead: " + std::to_string(i % 2) +
                        "\r\n";
            CMessageStore::ParseReply(Wide(list).data());
            CMessageStore::ReceiveBody(
                Wide(std::to_string(round * 100 + 3) + "\r\n\r\nbody\r\n.\r\n").data());
            CMessageStore::AddAddress(Wide("\"A\"<a@m>(x)").data());
        }
        done = true;
    });
    int removed = 0;
    while (!done) {
        {
            CMessageStore::Lock lock;
            for (int i = 0; i < CMessageStore::MessageCount(); ++i)
                ASSERT_NE(CMessageStore::Message(i), nullptr);
        }
        CMessageStore::CountUnread();
        if (CMessageStore::MessageCount() > 10) {
            CMessageStore::RemoveMessage(CMessageStore::MessageCount() - 1);
            CMessageStore::RemoveMessage(0);
            ++removed;
        }
        CMessageStore::RemoveAddress(0);
    }
    feeder.join();
    EXPECT_EQ(CMessageStore::MessageCount() + 2 * removed, 60 * 20);
}

}  // namespace
}  // namespace tw::test
