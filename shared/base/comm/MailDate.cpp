// Mail dates: "Tue Dec 14 18:30:00 1999 EST" read into local time.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "comm/MessageStore.h"

namespace {

constexpr int kBadMailDate = -2;

int Upper(char c) {
    return std::toupper(static_cast<unsigned char>(c));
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
                if (!std::isdigit(static_cast<unsigned char>(zone[i]))) return false;
            const int value = ((zone[1] - '0') * 10 + (zone[2] - '0')) * 60 + (zone[3] - '0') * 10 +
                              (zone[4] - '0');
            *minutes = zone[0] == '-' ? -value : value;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

int ParseMailDate(struct tm* out, const char* text) {
    if (!out || !text) return -1;
    while (*text && std::isspace(static_cast<unsigned char>(*text))) ++text;
    if (!*text) return -1;

    // Zeroed, and the zone read with a width limit: a long word is cut, not
    // written past the buffer.
    char weekday[5] = {};
    char month[4] = {};
    char zone[16] = {};
    int day = 0, hour = 0, minute = 0, second = 0, year = 0;
    const int fields = std::sscanf(text, "%4c %3c %d %d:%d:%d %d %15s", weekday, month, &day, &hour,
                                   &minute, &second, &year, zone);
    if (fields < 7) return kBadMailDate;
    if (fields == 7) std::strcpy(zone, "UT");

    const int mon = MailMonth(month);
    if (mon < 0) return kBadMailDate;
    int offset = 0;
    if (!MailZoneOffset(zone, &offset)) return kBadMailDate;

    // Far years cannot be represented (and year - 1900 must not overflow).
    if (year < -1000000 || year > 1000000) return -3;
    struct tm t = {};
    t.tm_sec = second;
    t.tm_min = minute;
    t.tm_hour = hour;
    t.tm_mday = day;
    t.tm_mon = mon;
    t.tm_year = year - 1900;
    t.tm_isdst = 0;
    time_t when = mktime(&t);
    if (when == static_cast<time_t>(-1)) return -3;
    when -= static_cast<time_t>(offset) * 60;
    if (!localtime_r(&when, out)) return -4;
    return 0;
}
