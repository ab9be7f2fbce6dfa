// Mail dates: "Tue Dec 14 18:30:00 1999 EST" read into local time.
#include <cstring>
#include <ctime>

#include "comm/MailDateCache.h"
#include "comm/MessageStore.h"

namespace {

constexpr int kBadMailDate = -2;

// The client never leaves the C locale: its letters and blanks are ASCII's.
int Upper(char c) {
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : static_cast<unsigned char>(c);
}

bool IsMailDigit(char c) {
    return c >= '0' && c <= '9';
}

// 0-11, or -1.
int MailMonth(const char* m) {
    switch (Upper(m[0])) {
        case 'A':
            return Upper(m[1]) == 'P' ? 3 : 7;
        case 'D':
            return 11;
        case 'F':
            return 1;
        case 'J':
            if (Upper(m[1]) == 'A') return 0;
            return Upper(m[2]) == 'N' ? 5 : 6;
        case 'M':
            return Upper(m[2]) == 'R' ? 2 : 4;
        case 'N':
            return 10;
        case 'O':
            return 9;
        case 'S':
            return 8;
        default:
            return -1;
    }
}

// The zone's offset from universal time in minutes; false for a zone we
// cannot read.
bool MailZoneOffset(const char* zone, int* minutes) {
    const size_t length = std::strlen(zone);
    *minutes = 0;
    switch (length) {
        case 1: {
            const int c = Upper(zone[0]);
            return c >= 'A' && c <= 'Z' && c != 'J';
        }
        case 2:
            return true;
        case 3: {
            const bool standard = Upper(zone[1]) == 'S';
            switch (Upper(zone[0])) {
                case 'C':
                    *minutes = standard ? -360 : -300;
                    return true;
                case 'E':
                    *minutes = standard ? -300 : -240;
                    return true;
                case 'G':
                    return true;
                case 'M':
                    *minutes = standard ? -420 : -360;
                    return true;
                case 'P':
                    *minutes = standard ? -480 : -420;
                    return true;
                default:
                    return false;
            }
        }
        case 5: {
            if (zone[0] != '+' && zone[0] != '-') return false;
            for (int i = 1; i < 5; ++i)
                if (!IsMailDigit(zone[i])) return false;
            const int value = ((zone[1] - '0') * 10 + (zone[2] - '0')) * 60 + (zone[3] - '0') * 10 +
                              (zone[4] - '0');
            *minutes = zone[0] == '-' ? -value : value;
            return true;
        }
        default:
            return false;
    }
}

bool IsMailSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The date's fields as "%4c %3c %d %d:%d:%d %d %15s" reads them: exactly
// four and three characters for the day and month names, blanks skipped
// before each number and the zone, a number an optional sign and at least
// one digit (beyond the range of a long it saturates, then keeps the low
// bits an int holds), the colons right after their numbers, and a zone of
// at most 15 characters.  Read by hand: this runs once per message of a
// mailbox of thousands.  The count of fields read, as the format's would
// be (the zone is the 8th).
class MailDateFields {
public:
    explicit MailDateFields(const char* text) : p_(text) {}

    bool Chars(char* out, int n) {
        for (int i = 0; i < n; ++i)
            if (!p_[i]) return false;
        std::memcpy(out, p_, static_cast<size_t>(n));
        p_ += n;
        return true;
    }
    void SkipBlanks() {
        while (IsMailSpace(*p_)) ++p_;
    }
    bool Number(int* out) {
        SkipBlanks();
        const bool negative = *p_ == '-';
        if (*p_ == '-' || *p_ == '+') ++p_;
        if (!IsMailDigit(*p_)) return false;
        unsigned long long magnitude = 0;
        // A long's magnitude bound; past it every digit only saturates.
        const unsigned long long limit = negative ? 9223372036854775808ULL : 9223372036854775807ULL;
        for (; IsMailDigit(*p_); ++p_) {
            const unsigned digit = static_cast<unsigned>(*p_ - '0');
            magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
        }
        const unsigned long long bits = negative ? 0ULL - magnitude : magnitude;
        *out = static_cast<int>(static_cast<unsigned>(bits & 0xFFFFFFFFULL));
        return true;
    }
    bool Literal(char c) {
        if (*p_ != c) return false;
        ++p_;
        return true;
    }
    bool Word(char* out, int max) {
        SkipBlanks();
        if (!*p_) return false;
        int n = 0;
        while (n < max && *p_ && !IsMailSpace(*p_)) out[n++] = *p_++;
        out[n] = 0;
        return true;
    }

private:
    const char* p_;
};

// A date's fields, checked: the month 0-11 and the zone's offset in
// minutes.
struct MailDateParts {
    int day = 0, hour = 0, minute = 0, second = 0, year = 0, month = 0, offset = 0;
};

// 0, or -1 (empty), -2 (bad format), -3 (a year too far to represent).
int ReadMailDate(const char* text, MailDateParts* parts) {
    if (!text) return -1;
    while (*text && IsMailSpace(*text)) ++text;
    if (!*text) return -1;

    // Zeroed, and the zone read with a width limit: a long word is cut, not
    // written past the buffer.
    char weekday[5] = {};
    char month[4] = {};
    char zone[16] = {};
    MailDateParts& p = *parts;
    MailDateFields read(text);
    if (!read.Chars(weekday, 4)) return kBadMailDate;
    read.SkipBlanks();
    if (!read.Chars(month, 3) || !read.Number(&p.day) || !read.Number(&p.hour) ||
        !read.Literal(':') || !read.Number(&p.minute) || !read.Literal(':') ||
        !read.Number(&p.second) || !read.Number(&p.year))
        return kBadMailDate;
    if (!read.Word(zone, 15)) std::strcpy(zone, "UT");

    p.month = MailMonth(month);
    if (p.month < 0) return kBadMailDate;
    if (!MailZoneOffset(zone, &p.offset)) return kBadMailDate;
    // Far years cannot be represented (and year - 1900 must not overflow).
    if (p.year < -1000000 || p.year > 1000000) return -3;
    return 0;
}

// The time the fields name in the client's zone, read as standard time,
// moved by the date's own zone, into *when; false when the library cannot
// give the time (it answers -1).
bool MailDateTime(const MailDateParts& p, int hour, int minute, int second, time_t* when) {
    struct tm t = {};
    t.tm_sec = second;
    t.tm_min = minute;
    t.tm_hour = hour;
    t.tm_mday = p.day;
    t.tm_mon = p.month;
    t.tm_year = p.year - 1900;
    t.tm_isdst = 0;
    const time_t own = mktime(&t);
    if (own == static_cast<time_t>(-1)) return false;
    *when = own - static_cast<time_t>(p.offset) * 60;
    return true;
}

// 0, -3 or -4 as ParseMailDate.
int ConvertMailDate(const MailDateParts& p, struct tm* out) {
    time_t when = 0;
    if (!MailDateTime(p, p.hour, p.minute, p.second, &when)) return -3;
    if (!localtime_r(&when, out)) return -4;
    return 0;
}

long long FloorDiv(long long a, long long b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
long long DaysFromCivil(long long y, int m, int d) {
    y -= m <= 2;
    const long long era = FloorDiv(y, 400);
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

}  // namespace

int ParseMailDate(struct tm* out, const char* text) {
    if (!out || !text) return -1;
    MailDateParts parts;
    const int read = ReadMailDate(text, &parts);
    return read != 0 ? read : ConvertMailDate(parts, out);
}

// The local time record of t on a verified day: its zone's offset and
// flags, and the calendar arithmetic.
void MailDateCache::Fill(const Day& day, long long t, struct tm* out) {
    const long long local = t + day.gmtoff;
    const long long days = FloorDiv(local, 86400);
    const long long secs = local - days * 86400;
    // The civil date of days (the inverse of DaysFromCivil).
    const long long z = days + 719468;
    const long long era = FloorDiv(z, 146097);
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int mday = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    *out = {};
    out->tm_sec = static_cast<int>(secs % 60);
    out->tm_min = static_cast<int>(secs / 60 % 60);
    out->tm_hour = static_cast<int>(secs / 3600);
    out->tm_mday = mday;
    out->tm_mon = month - 1;
    out->tm_year = static_cast<int>(year - 1900);
    out->tm_wday = static_cast<int>(FloorDiv(days + 4, 7) * -7 + days + 4);
    out->tm_yday = static_cast<int>(days - DaysFromCivil(year, 1, 1));
    out->tm_isdst = day.isdst;
    out->tm_gmtoff = day.gmtoff;
    out->tm_zone = day.zone;
}

namespace {

bool SameLocalTime(const struct tm& a, const struct tm& b) {
    return a.tm_sec == b.tm_sec && a.tm_min == b.tm_min && a.tm_hour == b.tm_hour &&
           a.tm_mday == b.tm_mday && a.tm_mon == b.tm_mon && a.tm_year == b.tm_year &&
           a.tm_wday == b.tm_wday && a.tm_yday == b.tm_yday && a.tm_isdst == b.tm_isdst &&
           a.tm_gmtoff == b.tm_gmtoff && a.tm_zone == b.tm_zone;
}

}  // namespace

// A day is taken for arithmetic when its first and last second convert
// exactly 86,399 seconds apart, both under one offset and flag of the
// client's zone, and the arithmetic gives both records as the library
// does: no zone changes its offset and back again within one day.  The
// moment -1, which the library cannot tell from failure, is not in it.
bool MailDateCache::Verify(Day* day, int year, int month, int mday, int offset) {
    MailDateParts p;
    p.year = year;
    p.month = month;
    p.day = mday;
    p.offset = offset;
    time_t first = 0, last = 0;
    if (!MailDateTime(p, 0, 0, 0, &first) || !MailDateTime(p, 23, 59, 59, &last)) return false;
    // The library's own times of the day (before the date's zone moves
    // them) must not hold -1.
    const long long own = static_cast<long long>(first) + offset * 60LL;
    if (last - first != 86399 || (own <= -1 && own + 86399 >= -1)) return false;
    struct tm a, b;
    if (!localtime_r(&first, &a) || !localtime_r(&last, &b)) return false;
    if (a.tm_gmtoff != b.tm_gmtoff || a.tm_isdst != b.tm_isdst || a.tm_zone != b.tm_zone)
        return false;
    day->first = first;
    day->gmtoff = a.tm_gmtoff;
    day->isdst = a.tm_isdst;
    day->zone = a.tm_zone;
    struct tm check;
    Fill(*day, first, &check);
    if (!SameLocalTime(check, a)) return false;
    Fill(*day, last, &check);
    return SameLocalTime(check, b);
}

int MailDateCache::Convert(struct tm* out, const char* text) {
    if (!out || !text) return -1;
    MailDateParts p;
    const int read = ReadMailDate(text, &p);
    if (read != 0) return read;
    const bool plain = p.hour >= 0 && p.hour <= 23 && p.minute >= 0 && p.minute <= 59 &&
                       p.second >= 0 && p.second <= 59 && p.day >= 1 && p.day <= 31;
    if (!plain) return ConvertMailDate(p, out);
    const unsigned hash = static_cast<unsigned>(p.year * 37 + p.month * 31 + p.day + p.offset * 7);
    Day& day = days_[hash % kDays];
    const bool same = day.state != Day::kEmpty && day.year == p.year && day.month == p.month &&
                      day.mday == p.day && day.offset == p.offset;
    if (!same) {
        // The first date of a day: converted as it is.
        day = Day{};
        day.state = Day::kSeen;
        day.year = p.year;
        day.month = p.month;
        day.mday = p.day;
        day.offset = p.offset;
        return ConvertMailDate(p, out);
    }
    if (day.state == Day::kSeen)
        day.state = Verify(&day, p.year, p.month, p.day, p.offset) ? Day::kVerified : Day::kExact;
    if (day.state == Day::kExact) return ConvertMailDate(p, out);
    Fill(day, static_cast<long long>(day.first) + p.hour * 3600LL + p.minute * 60LL + p.second,
         out);
    return 0;
}
