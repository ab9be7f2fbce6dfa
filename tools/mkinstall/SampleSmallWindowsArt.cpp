// The pictures of the smaller windows that the shard's words and the
// player's buttons open, over the plainer ones of the same ids: the tip of
// the day and the notice on the journal's parchment, the frame and the
// buttons that the death menu and the skill group editor share, the
// editor's name field, and the yes/no question.  Their windows write their
// own words in the field hue's dark ink: the faces behind those words are
// light.
#include "Sample.h"
#include "support/datafiles/LabelFont.h"

namespace mkinstall {

namespace {

using namespace tw::datafiles;

const M_WORD kPaper = Rgb555(236, 226, 200);
const M_WORD kSmallEdge = Rgb555(90, 60, 30);
const M_WORD kSmallInk = Rgb555(40, 28, 16);
const M_WORD kParchmentFace = Rgb555(222, 206, 164);

// A minimised window's icon: the parchment with the window's name.
Image Icon(const std::string& text) {
    Image icon = Framed(40, 24, kParchmentFace, Rgb555(120, 90, 50));
    DrawLabelCentred(icon, 0, 0, 40, 24, text, kSmallInk);
    return icon;
}

// The tip's "Don't show again" switch, off or on: only its box; the
// client writes the words beside it.
Image DontShowAgain(bool on) {
    Image toggle(16, 16);
    const Image box = CheckBox(on);
    // The check box is 18 pixels square; its top left 14 x 14 with a new
    // edge make the smaller box.
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) toggle.set(x + 1, y + 1, box.at(x + 2, y + 2));
    toggle.fillRect(0, 0, 16, 1, kSmallEdge);
    toggle.fillRect(0, 15, 16, 1, kSmallEdge);
    toggle.fillRect(0, 0, 1, 16, kSmallEdge);
    toggle.fillRect(15, 0, 1, 16, kSmallEdge);
    return toggle;
}

// One of the nine frame pieces (16 x 16): paper with a dark edge on the
// outer sides.
Image PaperFramePiece(int piece) {
    Image image(16, 16, kPaper);
    if (piece < 3) image.fillRect(0, 0, 16, 3, kSmallEdge);
    if (piece > 5) image.fillRect(0, 13, 16, 3, kSmallEdge);
    if (piece % 3 == 0) image.fillRect(0, 0, 3, 16, kSmallEdge);
    if (piece % 3 == 2) image.fillRect(13, 0, 3, 16, kSmallEdge);
    return image;
}

}  // namespace

void AddSmallWindowArt(IndexedPair& gumps) {
    // The tip and the notice: their headings over the text (at x 127 and
    // 112), their minimised icons, the tip's previous and next arrows (the
    // next one at x 251 below the scroll bar, ending at 267, well inside
    // the parchment's right edge at 301) and its switch.
    AddGumpArt(gumps, 2506, Heading(30, 14, "Tip", kSmallInk));
    AddGumpArt(gumps, 2514, Heading(48, 14, "Notice", kSmallInk));
    AddGumpArt(gumps, 2507, Icon("Tip"));
    AddGumpArt(gumps, 2515, Icon("Note"));
    const M_WORD arrow = Rgb555(200, 180, 130);
    AddLabelledButton(gumps, {2508, 0, 0}, 16, 16, arrow, "<");
    AddLabelledButton(gumps, {2509, 0, 0}, 16, 16, arrow, ">");
    AddGumpArt(gumps, 2510, DontShowAgain(false));
    AddGumpArt(gumps, 2511, DontShowAgain(true));

    // The frame of the death menu, the skill group editor and the text
    // menu; the death menu's choices (5050, beside their words) and the
    // editor's Rename (5050), Delete and Cancel (5052, under their words),
    // each with its pressed face.  The editor's name field, lit under the
    // pointer.
    for (int piece = 0; piece < 9; ++piece) AddGumpArt(gumps, 5100 + piece, PaperFramePiece(piece));
    AddLabelledButton(gumps, {5050, 5051, 0}, 30, 24, Rgb555(140, 190, 130), "");
    AddLabelledButton(gumps, {5052, 5053, 0}, 30, 24, Rgb555(210, 140, 120), "");
    AddGumpArt(gumps, 5210, Framed(160, 20, Rgb555(245, 240, 225), kSmallEdge));
    AddGumpArt(gumps, 5213, Framed(160, 20, Rgb555(255, 252, 236), kSmallEdge));

    // The frame the sample shard's own window is laid on (9200-9208): slate
    // in a light edge, under the window's light, outlined lines.
    for (int piece = 0; piece < 9; ++piece) {
        Image image(16, 16, Rgb555(64, 72, 92));
        const M_WORD edge = Rgb555(176, 188, 214);
        if (piece < 3) image.fillRect(0, 0, 16, 2, edge);
        if (piece > 5) image.fillRect(0, 14, 16, 2, edge);
        if (piece % 3 == 0) image.fillRect(0, 0, 2, 16, edge);
        if (piece % 3 == 2) image.fillRect(14, 0, 2, 16, edge);
        AddGumpArt(gumps, 9200 + piece, image);
    }

    // The yes/no question: the question's words on paper, Cancel at x 37
    // and OK at x 100.  The OK's lit face is also the amount window's
    // (whose OK is in the labelled art): both say OK.
    AddGumpArt(gumps, 2070, Framed(180, 110, kPaper, kSmallEdge));
    AddLabelledButton(gumps, {2071, 2072, 2073}, 40, 20, kButtonFace, "Cancel");
    AddLabelledButton(gumps, {2074, 2075, 2076}, 40, 20, kButtonFace, "OK");
}

}  // namespace mkinstall
