// The list cells: one-line read-only text boxes.
#include "comm/MailCells.h"

#include "comm/HTMLBox.h"

CGump* MakeMailCell(CGump* row, int id, M_DWORD flags) {
    return new HTMLBox(row, id, flags, FALSE);
}

void PlaceMailCell(CGump* cell, int x, int y, int width, int height, const M_WORD* text) {
    // The cast assumes the cell was made by MakeMailCell as an HTMLBox. A null cell returns before
    // any call, so nothing is placed or written.
    auto* box = static_cast<HTMLBox*>(cell);
    if (!box) return;
    box->Resize(x, y, width, height);
    box->SetText(text);
}
