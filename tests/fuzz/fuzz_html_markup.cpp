// The markup of the HTML boxes over arbitrary text: the document built from
// it (head pass and markup pass), laid out and drawn into a small clipped
// buffer with a selection, then hit-tested, its links followed and the
// mail address splitter run over the same text.  The first two bytes: the
// box flags (low byte, and bits 8-12 from the second byte's low bits); the
// third: the scroll and the selection; the rest: the text as 16-bit
// little-endian units.
#include <cstdint>
#include <vector>

#include "comm/HTMLBox.h"
#include "comm/HTMLDocument.h"
#include "fuzz/FuzzSupport.h"
#include "resources/UnicodeFont.h"
#include "support/datafiles/DataFile.h"
#include "support/datafiles/FontFormats.h"

namespace {
constexpr int kBoxWidth = 48, kBoxHeight = 40;

void WriteFonts() {
    static bool written = false;
    if (written) return;
    written = true;
    const auto font = tw::datafiles::EncodeUnicodeFont(tw::datafiles::TextUnicodeGlyphs());
    for (const char* name : {"unifont.mul", "unifont1.mul", "unifont2.mul"})
        tw::datafiles::WriteBytes(name, font);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tw::fuzz::EnterScratchDir();
    WriteFonts();
    if (size < 3) return 0;
    const M_DWORD flags = data[0] | static_cast<M_DWORD>(data[1] & 0x1F) << 8;
    const int scroll = (data[2] & 0x0F) * 9;
    const int sel0 = (data[2] >> 4) - 2, sel1 = (data[2] & 7) * 3 - 1;
    std::vector<M_WORD> text;
    for (size_t i = 3; i + 1 < size; i += 2)
        text.push_back(static_cast<M_WORD>(data[i] | data[i + 1] << 8));
    text.push_back(0);

    HTMLDocument doc(text.data(), flags);
    std::vector<M_WORD> pixels(kBoxWidth * kBoxHeight, 0);
    const BlitTarget whole(pixels.data(), kBoxWidth, kBoxHeight);
    const RECT area{3, 2, kBoxWidth - 5, kBoxHeight - 4};
    LayoutHTMLDocument(doc, whole.Clipped(area), scroll, sel0, sel1, (flags & 0x80) != 0);
    for (int y = 0; y < kBoxHeight; y += 7)
        for (int x = 0; x < kBoxWidth; x += 11) {
            HitTestText(doc, x, y, area, scroll);
            HTMLText href;
            FindLinkAt(doc, x, y, href);
        }
    int cx = 0, cy = 0;
    GetCaretPosition(doc, sel0, &cx, &cy, area, scroll);
    M_WORD address[HTML_TEXT_LIMIT], name[HTML_TEXT_LIMIT], comment[HTML_TEXT_LIMIT];
    ParseMailAddress(text.data(), address, name, comment);
    VisitedLinks.Reset();
    return 0;
}
