// A small pixel font of our own for the words that pictures carry (the
// labels on buttons and sheets), so that generated art can say what it is:
// capitals, digits and a few marks, 5 x 7 dots each with a dot of space
// after it; small letters are drawn as capitals and a character without a
// glyph as a blank.  Scale 2 doubles every dot.
#pragma once

#include <string>

#include "support/datafiles/ArtFormats.h"

namespace tw::datafiles {

constexpr int kLabelGlyphWidth = 5;
constexpr int kLabelHeight = 7;

// Width in pixels of text drawn at scale (the space after the last glyph
// not counted).
int LabelWidth(const std::string& text, int scale = 1);
// Draws text with its top-left corner at (x, y), clipped to the picture.
void DrawLabel(Image& image, int x, int y, const std::string& text, M_WORD colour, int scale = 1);
// The same, centred in the rectangle (x, y, w, h).
void DrawLabelCentred(Image& image, int x, int y, int w, int h, const std::string& text,
                      M_WORD colour, int scale = 1);

}  // namespace tw::datafiles
