/*
 * Redirects the global message-service socket into a recorder and splits what the code under test
 * wrote into records, while MailStoreTest empties the store around each test with the zone fixed
 * to UTC. A recorder must outlive any writes through g_pGMSSock, because its destructor detaches
 * it.
 */
#include "MailStoreSupport.h"

#include <fcntl.h>

#include <cstdlib>
#include <ctime>

#include "comm/MessageStore.h"

namespace tw::test {

ServiceRecorder::ServiceRecorder() {
    sock_.AdoptDescriptorForTests(open("/dev/null", O_WRONLY));
    g_pGMSSock = &sock_;
}

ServiceRecorder::~ServiceRecorder() {
    // Only detaches if the global still points here, so a recorder installed later stays in place.
    if (g_pGMSSock == &sock_) g_pGMSSock = nullptr;
}

std::vector<std::string> ServiceRecorder::Take() {
    std::vector<std::string> records;
    std::string current;
    const M_BYTE* out = sock_.Output();
    // Output is read as little-endian 16-bit units and a zero unit ends a record: the bytes
    // 'h',0,'i',0,0,0 give "hi". An unterminated tail is not returned.
    for (size_t at = 0; at + 1 < sock_.OutputLength(); at += 2) {
        const int unit = out[at] | out[at + 1] << 8;
        if (unit == 0) {
            records.push_back(current);
            current.clear();
        } else {
            current.push_back(unit < 128 ? static_cast<char>(unit) : '?');
        }
    }
    // The buffer keeps everything written since construction, so the records already returned by
    // earlier calls are dropped by count.
    records.erase(records.begin(),
                  records.begin() + static_cast<long>(std::min(seen_, records.size())));
    seen_ += records.size();
    return records;
}

void MailStoreTest::SetUp() {
    setenv("TZ", "UTC", 1);
    tzset();
    CMessageStore::reset();
    g_messageServiceState = 0;
}

void MailStoreTest::TearDown() {
    CMessageStore::reset();
}

}  // namespace tw::test
