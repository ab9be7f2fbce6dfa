/*
 * Formats a printf-style report line one conversion at a time, so that each value's text can be
 * escaped apart from the format's own text. FormatLine copies literal runs as they are; for each
 * '%' it calls ParseDirective, rebuilds the conversion with DirectiveText (each '*' replaced by
 * its int argument), prints that conversion alone with snprintf into a local buffer, and hands the
 * result to Line. Line escapes the control characters of %c and %s values and cuts whatever passes
 * its room. HasOwnWords uses ParseDirective to skip conversions and looks for letters in the rest.
 */
#include "ReportFormat.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <type_traits>

namespace twreport {

namespace {

// The length picks the type read from the va_list; hh and h fall to the default int or unsigned,
// the type a char or short argument is promoted to.
enum class Length { none, hh, h, l, ll, j, z, t, L };

// One conversion of a format: "%", flags, width, precision, length and the
// conversion character.
struct Directive {
    const char* begin = nullptr;  // the '%'
    const char* end = nullptr;    // past the conversion character
    bool starWidth = false;
    bool starPrecision = false;
    Length length = Length::none;
    char conversion = 0;  // 0 when the format ends inside the conversion
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads one directive starting at its '%' and returns the point past it. For "%-*.3lld": flag '-',
// starWidth, precision 3, Length::ll, conversion 'd'.
const char* ParseDirective(const char* p, Directive& directive) {
    // Reset first, so no field of an earlier directive survives.
    directive = Directive{};
    directive.begin = p++;
    while (*p && strchr("-+ #0'", *p)) ++p;
    if (*p == '*') {
        directive.starWidth = true;
        ++p;
    } else {
        while (IsDigit(*p)) ++p;
    }
    if (*p == '.') {
        ++p;
        if (*p == '*') {
            directive.starPrecision = true;
            ++p;
        } else {
            while (IsDigit(*p)) ++p;
        }
    }
    switch (*p) {
        case 'h':
            directive.length = p[1] == 'h' ? Length::hh : Length::h;
            p += p[1] == 'h' ? 2 : 1;
            break;
        case 'l':
            directive.length = p[1] == 'l' ? Length::ll : Length::l;
            p += p[1] == 'l' ? 2 : 1;
            break;
        case 'j':
            directive.length = Length::j;
            ++p;
            break;
        case 'z':
            directive.length = Length::z;
            ++p;
            break;
        case 't':
            directive.length = Length::t;
            ++p;
            break;
        case 'L':
            directive.length = Length::L;
            ++p;
            break;
        default:
            break;
    }
    directive.conversion = *p;
    // At the format's end p is not advanced, so the caller's loop stops on the terminator; a
    // trailing "%" gets conversion 0 and is copied as written.
    if (*p) ++p;
    directive.end = p;
    return p;
}

// The text being made: at most room characters, the rest cut.
class Line {
public:
    // room counts characters only; FormatLine passes size - 1 so that End's terminator still fits.
    Line(char* out, size_t room) : out_(out), room_(room) {}

    void Literal(const char* text, size_t n) {
        for (size_t i = 0; i < n; ++i) Put(text[i]);
    }

    // A value's control characters are escaped; a line end that closes the
    // whole text (closes set) is kept.
    void Value(const char* text, size_t n, bool closes) {
        for (size_t i = 0; i < n; ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            // Only a value's last character, and only when nothing follows the conversion, may end
            // the line: "name\n" at the format's end keeps its line end, while "a\nb" becomes
            // "a\\nb".
            if (c == '\n' && closes && i + 1 == n) {
                Put('\n');
            } else if (c == '\n') {
                Literal("\\n", 2);
            } else if (c == '\r') {
                Literal("\\r", 2);
            } else if ((c < 0x20 && c != '\t') || c == 0x7F) {
                char escape[8];
                snprintf(escape, sizeof escape, "\\x%02X", c);
                Literal(escape, 4);
            } else {
                Put(static_cast<char>(c));
            }
        }
    }

    void End() { out_[used_] = 0; }

private:
    void Put(char c) {
        // Characters past room are dropped, so a long line is cut and never overruns out.
        if (used_ < room_) out_[used_++] = c;
    }

    char* out_;
    size_t room_;
    size_t used_ = 0;
};

// The conversion as snprintf takes it, a '*' replaced by its argument.
void DirectiveText(const Directive& directive, int width, int precision, char* out, size_t size) {
    // n stops one short of size, which leaves room for the terminator.
    size_t n = 0;
    auto put = [&](const char* text) {
        for (; *text && n + 1 < size; ++text) out[n++] = *text;
    };
    char number[16];
    for (const char* p = directive.begin; p < directive.end; ++p) {
        if (*p != '*') {
            const char one[2] = {*p, 0};
            put(one);
        } else if (p[-1] == '.') {
            // A negative precision counts as none: drop the '.' too.
            if (precision < 0) {
                // The directive starts with '%', so p[-1] is always readable; with a negative
                // precision the '.' just put is taken back, turning "%.*s" into "%s".
                if (n > 0) --n;
                continue;
            }
            snprintf(number, sizeof number, "%d", precision);
            put(number);
        } else {
            // A negative width is written as "-5", which snprintf reads as the '-' flag and width
            // 5, as printf treats a negative '*' width.
            snprintf(number, sizeof number, "%d", width);
            put(number);
        }
    }
    out[n] = 0;
}

}  // namespace

// The directives come from the program's own formats, which the compiler checks
// against their arguments; each conversion is printed alone so that its
// text is known apart from the format's.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
void FormatLine(char* out, size_t size, const char* format, va_list args) {
    // Nothing is written, not even a terminator, when there is no room at all.
    if (!out || size == 0) return;
    Line line(out, size - 1);
    // A single conversion longer than this buffer is cut to its size less one.
    char piece[2048];
    char directiveText[96];
    // A null format gives an empty line.
    for (const char* p = format ? format : ""; *p;) {
        if (*p != '%') {
            const char* run = p;
            while (*p && *p != '%') ++p;
            line.Literal(run, static_cast<size_t>(p - run));
            continue;
        }
        Directive directive;
        p = ParseDirective(p, directive);
        // "%%" gives one percent sign and reads no argument.
        if (directive.conversion == '%') {
            line.Literal("%", 1);
            continue;
        }
        // The '*' arguments are read before the value, width before precision, in the order printf
        // takes them; a precision of -1 means none was given.
        const int width = directive.starWidth ? va_arg(args, int) : 0;
        const int precision = directive.starPrecision ? va_arg(args, int) : -1;
        DirectiveText(directive, width, precision, directiveText, sizeof directiveText);
        int n = -1;
        bool value = false;
        // Each branch reads the type its length names, so that the va_list stays in step with the
        // caller's arguments for every later conversion.
        switch (directive.conversion) {
            case 'd':
            case 'i':
                switch (directive.length) {
                    case Length::l:
                        n = snprintf(piece, sizeof piece, directiveText, va_arg(args, long));
                        break;
                    case Length::ll:
                        n = snprintf(piece, sizeof piece, directiveText, va_arg(args, long long));
                        break;
                    case Length::j:
                        n = snprintf(piece, sizeof piece, directiveText, va_arg(args, intmax_t));
                        break;
                    case Length::z:
                        n = snprintf(piece, sizeof piece, directiveText,
                                     va_arg(args, std::make_signed_t<size_t>));
                        break;
                    case Length::t:
                        n = snprintf(piece, sizeof piece, directiveText, va_arg(args, ptrdiff_t));
                        break;
                    default:
                        n = snprintf(piece, sizeof piece, directiveText, va_arg(args, int));
                        break;
                }
                break;
            case 'o':
            case 'u':
            case 'x':
            case 'X':
                switch (directive.length) {
                    case Length::l:
                        n = snprintf(piece, sizeof piece, directiveText,
                                     va_arg(args, unsigned long));
                        break;
                    case Length::ll:
                        n = snprintf(piece, sizeof piece, directiveText,
                                     va_arg(args, unsigned long long));
                        break;
                    case Length::j:
                        n = snprintf(piece, sizeof piece, directiveText, va_arg(args, uintmax_t));
                        break;
                    case Length::z:
                        n = snprintf(piece, sizeof piece, directiveText, va_arg(args, size_t));
                        break;
                    case Length::t:
                        // %tu, %to and %tx read a ptrdiff_t.
                        n = snprintf(piece, sizeof piece, directiveText, va_arg(args, ptrdiff_t));
                        break;
                    default:
                        n = snprintf(piece, sizeof piece, directiveText, va_arg(args, unsigned));
                        break;
                }
                break;
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G':
            case 'a':
            case 'A':
                if (directive.length == Length::L)
                    n = snprintf(piece, sizeof piece, directiveText, va_arg(args, long double));
                else
                    n = snprintf(piece, sizeof piece, directiveText, va_arg(args, double));
                break;
            case 'c':
                // Only characters and strings are values that get escaped; numbers and pointers
                // have no control characters to escape.
                value = true;
                if (directive.length == Length::l)
                    n = snprintf(piece, sizeof piece, directiveText, va_arg(args, wint_t));
                else
                    n = snprintf(piece, sizeof piece, directiveText, va_arg(args, int));
                break;
            case 's':
                value = true;
                if (directive.length == Length::l) {
                    const wchar_t* text = va_arg(args, const wchar_t*);
                    // A null string prints "(null)" rather than reaching snprintf.
                    n = snprintf(piece, sizeof piece, directiveText, text ? text : L"(null)");
                } else {
                    const char* text = va_arg(args, const char*);
                    n = snprintf(piece, sizeof piece, directiveText, text ? text : "(null)");
                }
                break;
            case 'p':
                n = snprintf(piece, sizeof piece, directiveText, va_arg(args, void*));
                break;
            case 'n':
                // Writes nothing: a log line stores nowhere.
                (void)va_arg(args, void*);
                n = 0;
                break;
            default:
                // Not a conversion: shown as written.
                line.Literal(directive.begin, static_cast<size_t>(directive.end - directive.begin));
                continue;
        }
        // A negative n (a failed conversion) and an empty result both add nothing.
        if (n <= 0) continue;
        // snprintf returns the full length even when it cut; only what the buffer holds is copied.
        const size_t length =
            static_cast<size_t>(n) < sizeof piece ? static_cast<size_t>(n) : sizeof piece - 1;
        if (value)
            line.Value(piece, length, *p == 0);
        else
            line.Literal(piece, length);
    }
    line.End();
}
#pragma GCC diagnostic pop

// Each conversion is skipped whole, so its letters ('d', 's', 'l') do not count: "%s %s\n" and
// "%d: %d" have no words of their own, "id %d" has.
bool HasOwnWords(const char* format) {
    for (const char* p = format ? format : ""; *p;) {
        if (*p == '%') {
            Directive directive;
            p = ParseDirective(p, directive);
            continue;
        }
        // The cast keeps isalpha's argument in the range it accepts for bytes of 0x80 and above.
        if (isalpha(static_cast<unsigned char>(*p))) return true;
        ++p;
    }
    return false;
}

}  // namespace twreport
