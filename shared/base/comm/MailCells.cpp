// The list cells.
#include "comm/MailCells.h"

CGump* MakeMailCell(CGump*, int, M_DWORD) {
    return nullptr;
}

void PlaceMailCell(CGump*, int, int, int, int, const M_WORD*) {}

void SetMailCellInverted(CGump*, BOOL) {}
