// The sample's buttons and check boxes that say what they are (the label
// font of the fixture writers on framed faces), and the scroll bars' thumbs.
#include "Sample.h"
#include "support/datafiles/LabelFont.h"

namespace mkinstall {

namespace {

using namespace tw::datafiles;

const M_WORD kButtonEdge = Rgb555(60, 40, 20);
const M_WORD kButtonInk = Rgb555(30, 20, 10);

// Each channel moved towards black (amount < 0) or white.
M_WORD Shaded(M_WORD colour, int amount) {
    M_WORD out = 0;
    for (int shift : {10, 5, 0}) {
        int c = colour >> shift & 31;
        c = amount < 0 ? c + c * amount / 8 : c + (31 - c) * amount / 8;
        out = static_cast<M_WORD>(out | c << shift);
    }
    return out;
}

}  // namespace

void AddLabelledButton(IndexedPair& gumps, ButtonIds ids, int w, int h, M_WORD face,
                       const std::string& label, int scale) {
    // Up: the face with a light upper edge; pressed: darker, the label one
    // pixel down; under the pointer: lighter.
    const struct {
        int id;
        int shade;
        int drop;
    } faces[] = {{ids.up, 0, 0}, {ids.pressed, -2, 1}, {ids.hover, 3, 0}};
    for (const auto& f : faces) {
        if (f.id <= 0) continue;
        const M_WORD fill = f.shade ? Shaded(face, f.shade) : face;
        Image image = Framed(w, h, fill, kButtonEdge);
        image.fillRect(1, 1, w - 2, 1, Shaded(fill, 4));
        DrawLabelCentred(image, 0, f.drop, w, h, label, kButtonInk, scale);
        AddGumpArt(gumps, f.id, image);
    }
}

Image Heading(int w, int h, const std::string& text, M_WORD ink, M_WORD edge) {
    Image heading = Framed(w, h, Rgb555(200, 180, 130), edge);
    DrawLabelCentred(heading, 0, 0, w, h, text, ink);
    return heading;
}

Image CheckBox(bool ticked, bool lit) {
    Image box = Framed(18, 18, lit ? Rgb555(255, 250, 225) : Rgb555(240, 232, 205), kButtonEdge);
    box.fillRect(1, 1, 16, 1, Rgb555(150, 130, 100));
    if (ticked)
        for (int i = 0; i < 11; ++i) {
            // A tick: down to the right, then a longer stroke up.
            const int x = 3 + i, y = i < 4 ? 9 + i : 12 - (i - 3) * 6 / 5;
            box.fillRect(x, y, 2, 2, kButtonInk);
        }
    return box;
}

Image Thumb(int w, int h) {
    const M_WORD face = Rgb555(214, 178, 112);
    Image thumb = Framed(w, h, face, kButtonEdge);
    thumb.fillRect(1, 1, w - 2, 1, Shaded(face, 4));
    for (int line = -1; line <= 1; ++line)
        thumb.fillRect(3, h / 2 + 3 * line - 1, w - 6, 1, Shaded(face, -3));
    return thumb;
}

}  // namespace mkinstall
