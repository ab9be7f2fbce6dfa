/*
 * Implements the zero-terminated M_WORD string routines declared in the header. Most of them pass
 * a null source through orEmpty, so it reads as an empty string. The three case-insensitive
 * comparisons share compareFolded, which takes one accessor per side, so M_WORD arrays and byte
 * strings widened on the fly go through the same loop. The append routines find dst's terminator
 * with UnicodeStrlen and then hand off to the matching copy routine, which writes with no size
 * check.
 */
#include "strings/UnicodeString.h"

#include <climits>
#include <cstdint>

namespace {

// A single zero unit, so orEmpty can return a readable empty string in place of a null pointer.
const M_WORD kEmpty[1] = {0};

const M_WORD* orEmpty(const M_WORD* s) {
    return s ? s : kEmpty;
}

// Only 'A'..'Z' move up by 32: 'A' (65) becomes 'a' (97), while 'a' or any unit above 'Z' comes
// back unchanged.
M_WORD fold(M_WORD c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<M_WORD>(c + 32) : c;
}

// Reduces any ordering to -1, 0 or 1, which is the form every comparison here returns.
int sign(int a, int b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Compares unit by unit through get(), which yields the next unit of each
// side; at most n units when n >= 0.
template <typename A, typename B>
int compareFolded(A a, B b, long n) {
    // With a negative n the loop stops only at a difference or at a shared terminator.
    for (long i = 0; n < 0 || i < n; ++i) {
        M_WORD x = fold(a(i));
        M_WORD y = fold(b(i));
        if (x != y) return sign(x, y);
        // x equals y at this point, so a zero here means both strings ended together.
        if (x == 0) return 0;
    }
    // Reached only after n equal units, so a bounded compare counts as a match.
    return 0;
}

}  // namespace

int UnicodeStrlen(const M_WORD* s) {
    if (!s) return 0;
    int n = 0;
    while (s[n]) ++n;
    return n;
}

void UnicodeStrcpy(M_WORD* dst, const M_WORD* src) {
    if (!dst) return;
    src = orEmpty(src);
    int i = 0;
    // The do-while tests src[i] after writing it, so the terminator is copied as well.
    do {
        dst[i] = src[i];
    } while (src[i++]);
}

void UnicodeStrncpy(M_WORD* dst, const M_WORD* src, int n) {
    if (!dst || !src) return;
    int i = 0;
    for (; i < n && src[i]; ++i) dst[i] = src[i];
    // i stops at n at most, so this terminator can land at dst[n]; a zero or negative n just
    // terminates dst.
    dst[i] = 0;
}

void UnicodeStrcat(M_WORD* dst, const M_WORD* src) {
    if (!dst) return;
    // The copy starts on dst's old terminator and overwrites it; a null src appends nothing.
    UnicodeStrcpy(dst + UnicodeStrlen(dst), src);
}

M_WORD* UnicodeStrdup(const M_WORD* s) {
    if (!s) return nullptr;
    int n = UnicodeStrlen(s);
    M_WORD* copy = new M_WORD[n + 1];
    // i <= n copies the terminator too.
    for (int i = 0; i <= n; ++i) copy[i] = s[i];
    return copy;
}

int UnicodeStrcmp(const M_WORD* a, const M_WORD* b) {
    a = orEmpty(a);
    b = orEmpty(b);
    for (int i = 0;; ++i) {
        if (a[i] != b[i]) return sign(a[i], b[i]);
        if (a[i] == 0) return 0;
    }
}

int UnicodeStricmp(const M_WORD* a, const M_WORD* b) {
    a = orEmpty(a);
    b = orEmpty(b);
    // Passing -1 lets compareFolded run until a difference or until both strings end.
    return compareFolded([a](long i) { return a[i]; }, [b](long i) { return b[i]; }, -1);
}

int UnicodeStrnicmp(const M_WORD* a, const M_WORD* b, int n) {
    // Checked here because compareFolded would treat a negative n as unbounded; a zero or negative
    // count reports equal.
    if (n <= 0) return 0;
    a = orEmpty(a);
    b = orEmpty(b);
    return compareFolded([a](long i) { return a[i]; }, [b](long i) { return b[i]; }, n);
}

// The bytes are widened one at a time as they are compared, so no temporary
// copy of unknown size is needed.
int UnicodeAsciiStricmp(const char* bytes, const M_WORD* s) {
    const char* p = bytes ? bytes : "";
    s = orEmpty(s);
    // Casting through unsigned char zero-extends each byte: byte 0xE9 becomes unit 0x00E9.
    return compareFolded(
        [p](long i) { return static_cast<M_WORD>(static_cast<unsigned char>(p[i])); },
        [s](long i) { return s[i]; }, -1);
}

int UnicodeStricmpAscii(const M_WORD* s, const char* bytes) {
    // Swapping the operands mirrors the ordering, and since the result is -1, 0 or 1, negating it
    // restores the caller's order.
    return -UnicodeAsciiStricmp(bytes, s);
}

void UnicodeStrcpyFromAscii(M_WORD* dst, const char* bytes) {
    if (!dst) return;
    const char* p = bytes ? bytes : "";
    int i = 0;
    // Like UnicodeStrcpy, the terminator is written before the loop's test.
    do {
        dst[i] = static_cast<unsigned char>(p[i]);
    } while (p[i++]);
}

// Zero extension, as in UnicodeStrcpyFromAscii: sign extension would turn
// every byte above 127 into a unit of the 0xFF80 block.
void UnicodeStrcatAscii(M_WORD* dst, const char* bytes) {
    if (!dst) return;
    UnicodeStrcpyFromAscii(dst + UnicodeStrlen(dst), bytes);
}

void UnicodeToAscii(char* dst, const M_WORD* s) {
    if (!dst) return;
    s = orEmpty(s);
    int n = 0;
    // Units of 128 and above are skipped rather than replaced, so dst can come out shorter than s.
    for (; *s; ++s)
        if (*s < 128) dst[n++] = static_cast<char>(*s);
    dst[n] = 0;
}

void UnicodeStrcpyLowBytes(char* dst, const M_WORD* s) {
    if (!dst) return;
    s = orEmpty(s);
    int i = 0;
    // Each unit keeps only its low byte: 0x0141 becomes 0x41.
    for (; s[i]; ++i) dst[i] = static_cast<char>(s[i] & 0xFF);
    dst[i] = 0;
}

bool UnicodeIsAsciiString(const M_WORD* s) {
    for (s = orEmpty(s); *s; ++s)
        if (*s >= 128) return false;
    return true;
}

bool UnicodeIsAscii(M_WORD c) {
    return c < 128;
}

bool UnicodeIsDigit(M_WORD c) {
    return c >= '0' && c <= '9';
}

bool UnicodeIsSpace(M_WORD c) {
    return c == 32;
}

bool UnicodeIsLineEnd(M_WORD c) {
    return c == '\r' || c == '\n';
}

M_WORD UnicodeOnOneLine(M_WORD c) {
    return UnicodeIsLineEnd(c) ? M_WORD{' '} : c;
}

int UnicodeCharClass(M_WORD c) {
    if (c >= 0x3000 && c <= 0x9FFF) return 1;
    if (c >= 0xAC00 && c <= 0xD7A3) return 2;
    if (c >= 0xF900 && c <= 0xFAFF) return 3;
    return 0;
}

void UnicodeTrimRight(M_WORD* s) {
    if (!s) return;
    // Trailing spaces (32 only) are overwritten with terminators, working back from the end.
    int n = UnicodeStrlen(s);
    while (n > 0 && s[n - 1] == 32) s[--n] = 0;
}

const M_WORD* UnicodeNextWordLower(const M_WORD* src, M_WORD* dst) {
    src = orEmpty(src);
    while (*src == 32) ++src;
    int n = 0;
    // A word ends at the terminator or at a space; with a null dst the word is skipped and not
    // copied.
    while (*src && *src != 32) {
        if (dst) dst[n++] = fold(*src);
        ++src;
    }
    if (dst) dst[n] = 0;
    // Only one following space is consumed; any further spaces are skipped by the leading loop of
    // the next call.
    if (*src == 32) ++src;
    return src;
}

void UnicodeItoa(int value, M_WORD* dst, int radix) {
    if (!dst) return;
    if (radix < 2 || radix > 36) radix = 10;
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    // The magnitude in an unsigned type, so that INT_MIN has one.
    std::uint32_t magnitude = static_cast<std::uint32_t>(value);
    if (value < 0) {
        *dst++ = '-';
        // Negation in unsigned arithmetic: for INT_MIN the bits 0x80000000 read as 2147483648, a
        // value int could not hold.
        magnitude = 0u - magnitude;
    }
    int digits = 1;
    // Counts digits before writing any: 255 in radix 16 gives rest 15, then 0, so digits is 2.
    for (std::uint32_t rest = magnitude / radix; rest; rest /= radix) ++digits;
    // dst has already moved past any '-', so the terminator goes right after the last digit.
    dst[digits] = 0;
    // Digits are written from the last position backwards: 255 in radix 16 puts 'f' in dst[1],
    // then 'f' in dst[0].
    for (int i = digits - 1; i >= 0; --i) {
        dst[i] = static_cast<M_WORD>(kDigits[magnitude % radix]);
        magnitude /= radix;
    }
}

int UnicodeAtoi(const M_WORD* s) {
    s = orEmpty(s);
    // Beyond this the result saturates; keeping the magnitude below it also
    // keeps the accumulation itself from overflowing.
    const std::uint64_t kCap = static_cast<std::uint64_t>(INT_MAX) + 1;
    std::uint64_t magnitude = 0;
    int sign = 1;
    for (; *s; ++s) {
        if (*s == '-') {
            // Each '-' flips the sign, so "--5" gives 5, and a '-' after digits still counts: "5-"
            // gives -5.
            sign = -sign;
        } else if (*s == '+') {
        } else if (UnicodeIsDigit(*s)) {
            magnitude = magnitude * 10 + (*s - '0');
            // The cap keeps magnitude at most 2147483648, so magnitude * 10 + 9 stays far inside
            // 64 bits.
            if (magnitude > kCap) magnitude = kCap;
        } else {
            // The first unit that is neither a sign nor a digit ends the number.
            break;
        }
    }
    // A magnitude of exactly 2147483648 gives INT_MAX when positive and INT_MIN when negative;
    // larger inputs were capped to that value.
    if (sign > 0) return magnitude >= kCap ? INT_MAX : static_cast<int>(magnitude);
    return magnitude >= kCap ? INT_MIN : -static_cast<int>(magnitude);
}
