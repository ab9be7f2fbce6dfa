// A mailbox list read in bulk: its messages take the places one insertion
// after another would give them, dates of a shared day come out as the C
// library gives them in zones with and without summer time, and the date
// fields are read as the C library's formatted reader reads them.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "MailStoreSupport.h"
#include "comm/MailDateCache.h"
#include "comm/MessageStore.h"
#include "strings/UnicodeString.h"

namespace tw::test {
namespace {

std::string BulkNumbers() {
    std::string numbers;
    for (int i = 0; i < CMessageStore::MessageCount(); ++i)
        numbers += std::to_string(CMessageStore::Message(i)->number) + " ";
    return numbers;
}

TEST_F(MailStoreTest, AListTakesThePlacesOneInsertionAfterAnotherGives) {
    // Three names, five dates a day apart: many messages tie.
    const char* const names[] = {"Bob", "Ann", "Cy"};
    struct Model {
        int number;
        std::string name;
        int day;
    };
    std::vector<Model> expected;
    auto add = [&](std::string* list, int number) {
        const Model m{number, names[number % 3], number * 7 % 5};
        list->append(std::to_string(number) + "\r\nTo: \"" + m.name + "\"\r\nDate: Mon Jan " +
                     std::to_string(10 + m.day) + " 12:00:00 2000\r\n");
        // Before the first message of a later name, or of the same name and
        // a later day.
        auto at = expected.begin();
        while (at != expected.end() &&
               !(at->name > m.name || (at->name == m.name && at->day > m.day)))
            ++at;
        expected.insert(at, m);
    };
    std::string first, second;
    for (int n = 1; n <= 12; ++n) add(&first, n);
    // The second list lands among the first one's messages and ties with
    // them and with itself.
    for (int n = 30; n >= 13; --n) add(&second, n);
    CMessageStore::ParseReply(Wide(first).data());
    CMessageStore::ParseReply(Wide(second).data());
    std::string numbers;
    for (const Model& m : expected) numbers += std::to_string(m.number) + " ";
    EXPECT_EQ(BulkNumbers(), numbers);

    // The same messages one at a time give the same table.
    CMessageStore::reset();
    for (const std::string* list : {&first, &second}) {
        const Wide wide(*list);
        for (const M_WORD* p = wide.data(); *p;) {
            const int number = UnicodeAtoi(p);
            while (*p && *p != '\n') ++p;
            p = CMessageStore::AddMessageHeaders(p + 1, number);
        }
    }
    EXPECT_EQ(BulkNumbers(), numbers);
}

std::string DateText(int year, int month, int day, int hour, int minute, const char* zone) {
    static const char* const kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    std::snprintf(text, sizeof text, "Sun %s %d %02d:%02d:%02d %d %s", kMonthNames[month], day,
                  hour, minute, minute % 60, year, zone);
    return text;
}

void ExpectSameTime(const struct tm& a, const struct tm& b, const std::string& why) {
    EXPECT_EQ(a.tm_sec, b.tm_sec) << why;
    EXPECT_EQ(a.tm_min, b.tm_min) << why;
    EXPECT_EQ(a.tm_hour, b.tm_hour) << why;
    EXPECT_EQ(a.tm_mday, b.tm_mday) << why;
    EXPECT_EQ(a.tm_mon, b.tm_mon) << why;
    EXPECT_EQ(a.tm_year, b.tm_year) << why;
    EXPECT_EQ(a.tm_wday, b.tm_wday) << why;
    EXPECT_EQ(a.tm_yday, b.tm_yday) << why;
    EXPECT_EQ(a.tm_isdst, b.tm_isdst) << why;
    EXPECT_EQ(a.tm_gmtoff, b.tm_gmtoff) << why;
}

TEST_F(MailStoreTest, DatesOfOneDayComeOutAsTheLibraryGivesThem) {
    // Days around the changes to and from summer time, a leap day and a
    // year's end; every hour of them, in several zones of the date.
    struct Day {
        int year, month, day;
    } const days[] = {{2024, 2, 9},  {2024, 2, 10}, {2024, 2, 31},  {2024, 9, 27},  {2024, 10, 3},
                      {2024, 1, 28}, {2024, 1, 29}, {2023, 11, 31}, {1969, 11, 31}, {1970, 0, 1}};
    for (const char* zone :
         {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "<+0530>-5:30", "CET-1CEST,M3.5.0,M10.5.0/3"}) {
        setenv("TZ", zone, 1);
        tzset();
        MailDateCache cache;
        for (const Day& d : days)
            for (const char* dateZone : {"", "EST", "+0930", "PDT"})
                for (int hour = 0; hour < 24; ++hour)
                    for (int minute : {0, 30, 59}) {
                        const std::string text =
                            DateText(d.year, d.month, d.day, hour, minute, dateZone);
                        struct tm cached = {}, exact = {};
                        const int result = cache.Convert(&cached, text.c_str());
                        ASSERT_EQ(result, ParseMailDate(&exact, text.c_str())) << zone << text;
                        if (result == 0) ExpectSameTime(cached, exact, zone + (" " + text));
                    }
        // Dates the arithmetic does not take: out of range, or no date.
        for (const char* odd : {"Sun Mar 10 25:61:61 2024", "Sun Mar 0 02:30:00 2024",
                                "Sun Mar 10 -1:30:00 2024", "Sun Mar 10 02:30", "", "Sun"}) {
            struct tm cached = {}, exact = {};
            for (int twice = 0; twice < 2; ++twice) {
                const int result = cache.Convert(&cached, odd);
                ASSERT_EQ(result, ParseMailDate(&exact, odd)) << zone << odd;
                if (result == 0) ExpectSameTime(cached, exact, zone + std::string(" ") + odd);
            }
        }
    }
    setenv("TZ", "UTC", 1);
    tzset();
}

// The date's fields as the C library's formatted reader takes them, for
// dates in December and in one of the zones "", "UT", "EST" and "-0500":
// the result ParseMailDate must give.
int LibraryReadDate(const char* text, struct tm* out) {
    while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
    if (!*text) return -1;
    char weekday[5] = {}, month[4] = {}, zone[16] = {};
    int day = 0, hour = 0, minute = 0, second = 0, year = 0;
    const int fields = std::sscanf(text, "%4c %3c %d %d:%d:%d %d %15s", weekday, month, &day, &hour,
                                   &minute, &second, &year, zone);
    if (fields < 7) return -2;
    if (std::strcmp(month, "Dec") != 0) return -2;
    int offset = 0;
    if (std::strcmp(zone, "EST") == 0 || std::strcmp(zone, "-0500") == 0)
        offset = -300;
    else if (zone[0] && std::strcmp(zone, "UT") != 0)
        return -2;
    if (year < -1000000 || year > 1000000) return -3;
    struct tm t = {};
    t.tm_sec = second;
    t.tm_min = minute;
    t.tm_hour = hour;
    t.tm_mday = day;
    t.tm_mon = 11;
    t.tm_year = year - 1900;
    time_t when = mktime(&t);
    if (when == static_cast<time_t>(-1)) return -3;
    when -= offset * 60;
    return localtime_r(&when, out) ? 0 : -4;
}

TEST_F(MailStoreTest, DateFieldsAreReadAsTheFormattedReaderReadsThem) {
    for (const char* text : {
             "Tue Dec 14 18:30:00 1999 EST",
             "Tue\tDec\n14\r18:30:00\v1999\f-0500",
             "Tue  Dec   14 18:30:00 1999",
             "    Tue Dec 14 18:30:00 1999 UT",
             "Tue Dec +14 +18:-30:+05 +1999",
             "Tue Dec 014 018:0030:0005 01999",
             "Tue Dec 14 18: 30: 00 1999",
             "Tue Dec 14 18 :30:00 1999",
             "Tue Dec 14 18:30 :00 1999",
             "Tue Dec 14 18:30:00 1999EST",
             "Tue Dec 14 18:30:00 1999 EST trailing words",
             "Tue Dec 4294967310 18:30:00 1999",
             "Tue Dec -4294967282 18:30:00 1999",
             "Tue Dec 99999999999999999999999 18:30:00 1999",
             "Tue Dec -99999999999999999999999 18:30:00 1999",
             "Tue Dec 14 18:30:00 -",
             "Tue Dec 14 18:30:00 +",
             "Tue Dec 14 18:30:00",
             "Tue Dec 14 18:30:00 1999 \t ",
             "Tue Dec 14 18:30:- 1999",
             "Tue Dec 14 18::30:00 1999",
             "TueDec 14 18:30:00 1999",
             "Tue Dec14 18:30:00 1999",
             "Tue De",
             "Tu",
         }) {
        struct tm ours = {}, library = {};
        const int expected = LibraryReadDate(text, &library);
        ASSERT_EQ(ParseMailDate(&ours, text), expected) << text;
        if (expected == 0) ExpectSameTime(ours, library, text);
    }
}

}  // namespace
}  // namespace tw::test
