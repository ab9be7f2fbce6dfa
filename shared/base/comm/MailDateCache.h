// Mail dates converted in bulk.  A mailbox list carries a date per message,
// most of them on days that other messages share; converting each through
// the C library's local-time routines costs more than the rest of reading
// the message.  The cache converts the first date of a day as
// ParseMailDate does, makes sure of the day with the second (its first and
// last second converted the same way), and from then on converts that
// day's dates by calendar arithmetic from the day's record, with the same
// result.  One cache serves one list: the client's zone does not change
// while the list is read.
#pragma once

#include <ctime>

class MailDateCache {
public:
    // As ParseMailDate(out, text).
    int Convert(struct tm* out, const char* text);

private:
    struct Day {
        enum State { kEmpty, kSeen, kVerified, kExact };
        State state = kEmpty;
        int year = 0, month = 0, mday = 0, offset = 0;
        time_t first = 0;  // the day's first second, after the date's zone
        long gmtoff = 0;
        int isdst = 0;
        const char* zone = nullptr;
    };
    static constexpr int kDays = 64;

    static bool Verify(Day* day, int year, int month, int mday, int offset);
    static void Fill(const Day& day, long long t, struct tm* out);

    Day days_[kDays];
};
