// Glyphs for the Latin-1 characters 160..255 in test fonts that have none:
// each borrows the glyph of the ASCII character it is written on (u for
// u-diaeresis, s for sharp s, o for o-slash), so that the text controls,
// which take only what their font can draw, take the letters a test types.
// A glyph the font already has stays as it is.
#pragma once

#include <map>
#include <string>

#include "support/datafiles/FontFormats.h"

namespace tw::test {

// The ASCII character whose glyph stands in for Latin-1 character c
// (160..255); c itself otherwise.
int Latin1Base(int c);

void AddLatin1Glyphs(datafiles::BitmapFont& font);
void AddLatin1Glyphs(std::map<M_WORD, datafiles::UniGlyph>& glyphs);

// The same for the fonts of an installation in folder, in place: the
// bitmap fonts of "fonts.mul" and the Unicode fonts "unifont.mul",
// "unifont1.mul" and "unifont2.mul".  False when a file is missing or not
// whole.
bool AddLatin1GlyphsToInstallation(const std::string& folder);

}  // namespace tw::test
