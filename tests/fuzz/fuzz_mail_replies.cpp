// The message service's mail replies into the mail store: message lists,
// bodies and address lists, as the record handler passes them, and the
// mail dates alone.
//
// Input: a choice byte, then the text as little-endian 16-bit units (a
// zero unit, or the end, ends it).  Choice 0-1 a message list, 2 a list
// then a body for each of its first numbers, 3 an address list, 4 a mail
// date (the bytes as 8-bit text).
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "comm/MessageStore.h"
#include "fuzz/FuzzSupport.h"
#include "net/GMSSock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool started = false;
    if (!started) {
        started = true;
        tw::fuzz::EnterScratchDir();
        setenv("TZ", "UTC", 1);
        tzset();
    }
    if (size < 1) return 0;
    const unsigned choice = data[0] % 5;
    ++data;
    --size;
    std::vector<M_WORD> text;
    for (size_t i = 0; i + 1 < size; i += 2) {
        const M_WORD unit = static_cast<M_WORD>(data[i] | data[i + 1] << 8);
        if (unit == 0) break;
        text.push_back(unit);
    }
    text.push_back(0);

    switch (choice) {
        case 0:
        case 1:
            CMessageStore::Clear();
            CMessageStore::ParseReply(text.data());
            break;
        case 2: {
            CMessageStore::ParseReply(text.data());
            for (int i = 0; i < 4 && i < CMessageStore::MessageCount(); ++i) {
                std::vector<M_WORD> body = text;
                const std::string number = std::to_string(CMessageStore::Message(i)->number);
                body.insert(body.begin(), number.begin(), number.end());
                const int index = CMessageStore::ReceiveBody(body.data());
                if (index >= 0 && !CMessageStore::Message(index)->bodyReceived) abort();
            }
            CMessageStore::RemoveMessage(0);
            break;
        }
        case 3:
            CMessageStore::ResetAddresses();
            CMessageStore::AddAddressLines(text.data());
            break;
        case 4: {
            const std::string date(reinterpret_cast<const char*>(data), size);
            struct tm t = {};
            ParseMailDate(&t, date.c_str());
            break;
        }
    }
    if (CMessageStore::MessageCount() > CMessageStore::kMaxEntries ||
        CMessageStore::AddressCount() > CMessageStore::kMaxEntries)
        abort();
    CMessageStore::CountUnread();
    return 0;
}
