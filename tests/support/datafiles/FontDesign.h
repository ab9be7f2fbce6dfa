// The fixture fonts' own letters: the printable characters 32..126 and
// 160..255 of the 8-bit character set (its Latin-1 half), each 5 dots wide
// and 8 high.  Rows 0..6 stand on the baseline, row 6; row 7 holds what
// reaches below it: the tails of g, j, p, q and y (whose bowls sit a row
// higher for it), the cedilla, thorn and micro.  Small letters are 5 rows
// high from row 2, with their accents in rows 0 and 1; capitals with an
// accent are 5 rows high from row 2 as well, so that every character fits
// the 7 rows above the baseline.
#pragma once

namespace tw::datafiles {

constexpr int kDesignWidth = 5;
// Rows from the top down to the baseline, and with the row below it.
constexpr int kDesignAscent = 7;
constexpr int kDesignHeight = 8;

// Whether character c (an 8-bit character or a code point) has a design.
bool HasDesign(int c);
// The ink of character c at column x, row y (false outside the design).
bool DesignInk(int c, int x, int y);
// Whether character c has ink below the baseline.
bool HasTail(int c);

}  // namespace tw::datafiles
