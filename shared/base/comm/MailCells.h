// The text cells of the mail windows' list rows: one-line, read-only text
// boxes placed in a row.  Each call does nothing for a null cell.
#pragma once

#include "TWTypes.h"

class CGump;

CGump* MakeMailCell(CGump* row, int id, M_DWORD flags);
void PlaceMailCell(CGump* cell, int x, int y, int width, int height, const M_WORD* text);
