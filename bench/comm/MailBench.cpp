// The mail store filled from the message service's list reply, at 10, 500
// and 2,000 messages (a full mailbox: the store keeps 1,999), beside a
// baseline that reads the same text once and keeps the same fields of each
// message in arrival order.  The goal: a reply of 2,000 messages parsed in
// at most 0.5 ms, and time that grows in proportion to the messages.
//
// The list is a player's mailbox: every message to the same name, from one
// of a few senders, dated a few minutes apart in the order of their numbers
// but for every seventh, which is a day older (the order a service that
// numbers by arrival sends).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchScratch.h"
#include "comm/HTMLDocument.h"
#include "comm/MessageStore.h"

namespace {

const std::string& kMailScratch = tw::bench::EnterScratchDir();

std::vector<M_WORD> MailList(int messages) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static const char* const kSenders[] = {"\"Guard Oswin\"<oswin@sample>",
                                           "\"Keeper Ama\"<ama@sample>", "\"Bryn\"<bryn@market>"};
    std::string list;
    for (int i = 1; i <= messages; ++i) {
        const int minutes = i * 7 - (i % 7 == 0 ? 1440 : 0) + 100000;
        const int day = 1 + minutes / 1440 % 28, month = minutes / 40320 % 12;
        char date[64];
        std::snprintf(date, sizeof date, "Tue %s %d %02d:%02d:%02d 2003 EST", kMonths[month], day,
                      minutes / 60 % 24, minutes % 60, i % 60);
        list += std::to_string(i) +
                "\r\nTo: \"Wanderer\"<wanderer@sample>\r\nFrom: " + kSenders[i % 3] +
                "\r\nDate: " + date + "\r\nSubject: Greetings number " + std::to_string(i) +
                "\r\nRead: " + std::to_string(i % 5 == 0 ? 0 : 1) + "\r\n";
    }
    std::vector<M_WORD> wide(list.begin(), list.end());
    wide.push_back(0);
    return wide;
}

// What the list handler does with a "/b" reply's text.
void BM_MailListReply(benchmark::State& state) {
    const int messages = static_cast<int>(state.range(0));
    const std::vector<M_WORD> list = MailList(messages);
    for (auto _ : state) {
        CMessageStore::Clear();
        CMessageStore::ParseReply(list.data());
    }
    state.counters["stored"] = CMessageStore::MessageCount();
    state.SetItemsProcessed(state.iterations() * messages);
    CMessageStore::reset();
}
BENCHMARK(BM_MailListReply)->Arg(10)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

bool StartsWith(const M_WORD* line, const char* key) {
    for (; *key; ++key, ++line)
        if (*line != static_cast<M_BYTE>(*key)) return false;
    return true;
}

void CopyToLineEnd(M_WORD* out, const M_WORD* from) {
    int n = 0;
    while (n < MailHeaderTexts::kTextUnits - 1 && from[n] && from[n] != '\r' && from[n] != '\n') {
        out[n] = from[n];
        ++n;
    }
    out[n] = 0;
}

// The same text read line by line once: the recipient's and sender's name
// and address split out, the date and the subject copied and the read digit
// taken, and each message kept as the store keeps one, in the order it
// comes, up to the store's 1,999 (no dates read, no order).
void BM_MailListReadOnceBaseline(benchmark::State& state) {
    const int messages = static_cast<int>(state.range(0));
    const std::vector<M_WORD> list = MailList(messages);
    std::vector<std::unique_ptr<MailMessage>> kept;
    kept.reserve(CMessageStore::kSlots);
    MailHeaderTexts texts;
    for (auto _ : state) {
        kept.clear();
        int number = 0, read = 0;
        auto keep = [&] {
            if (number == 0) return;
            kept.push_back(std::make_unique<MailMessage>(texts));
            kept.back()->number = number;
            kept.back()->read = read;
        };
        for (const M_WORD* p = list.data(); *p;) {
            if (*p >= '0' && *p <= '9') {
                keep();
                if (kept.size() >= CMessageStore::kMaxEntries) {
                    number = 0;
                    break;
                }
                texts.Clear();
                number = read = 0;
                for (; *p >= '0' && *p <= '9'; ++p) number = number * 10 + *p - '0';
            } else if (StartsWith(p, "To: ")) {
                ParseMailAddress(p + 4, texts.toAddress, texts.toName, nullptr);
            } else if (StartsWith(p, "From: ")) {
                ParseMailAddress(p + 6, texts.fromAddress, texts.fromName, nullptr);
            } else if (StartsWith(p, "Date: ")) {
                CopyToLineEnd(texts.dateText, p + 6);
            } else if (StartsWith(p, "Subject: ")) {
                CopyToLineEnd(texts.subject, p + 9);
            } else if (StartsWith(p, "Read: ")) {
                read = p[6] - '0';
            }
            while (*p && *p != '\n') ++p;
            if (*p) ++p;
        }
        keep();
        benchmark::DoNotOptimize(kept.data());
    }
    state.SetItemsProcessed(state.iterations() * messages);
}
BENCHMARK(BM_MailListReadOnceBaseline)->Arg(10)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
