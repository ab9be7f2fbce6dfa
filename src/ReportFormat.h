// The formatting of the report's lines (TWReport).
//
// The report is read line by line, and the values a line carries (names,
// texts and file names) often come from a server or a file.  A value must
// never end its line and start one of its own: a name holding a line end
// would otherwise write a line the program never wrote.  So the format's
// own text is copied as it is, line ends included, while in the text of
// each conversion a control character is shown as an escape ("\n", "\r",
// "\x1B"); a tab stays.  Only a line end that closes the whole text is
// kept where a value puts it: nothing follows it in that call.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace twreport {

// Formats into out (size bytes, at least 1): at most size - 1 characters
// and a terminator; what does not fit is cut.  Takes every printf
// conversion; %n writes nothing.
void FormatLine(char* out, size_t size, const char* format, va_list args);

// Whether the format has words of its own, outside its conversions ("%s",
// "%s %s\n" have none): a line of such a format is known by its text alone.
bool HasOwnWords(const char* format);

}  // namespace twreport
