// The root of the draw items: guard word, registration and the base slots.
#include "world/Obj.h"
#include "world/Terrain.h"
#include "world/ViewDrawLists.h"
#include "world/WorldInternal.h"

CDrawItem::CDrawItem() {
    if (g_globalList) g_globalList->Register(this);
}

CDrawItem::~CDrawItem() {
    // The derived forms have left their lists already; what is still filed
    // goes through the base removal.
    if (inList) CDrawItem::RemoveFromDrawList();
    validation = 0;
    if (g_globalList) g_globalList->Unregister(this);
    next = prev = nullptr;
    inList = FALSE;
    rect = {0, 0, 0, 0};
    screenColumn = screenRow = drawKey = 0;
}

void CDrawItem::Release() {
    delete this;
}

// The world view files, marks and sets up the items.
void CDrawItem::AddToDrawList() {
    ViewDrawLists::Get().AddToDrawList(this);
}
void CDrawItem::RemoveFromDrawList() {
    ViewDrawLists::Get().RemoveFromDrawList(this);
}
void CDrawItem::Invalidate() {
    ViewDrawLists::Get().Invalidate(this);
}
void CDrawItem::SetTileAndLocation(int tile, const TerrainLocation* where) {
    ViewDrawLists::Get().SetTileAndLocation(this, tile, where);
}
void CTexTerr::CalcNormals(const signed char* cornerZ) {
    ViewDrawLists::Get().CalcNormals(this, cornerZ);
}

void CDrawItem::ToVoid() {
    WORLD_ASSERT(0, "void CDrawItem::ToVoid()");
}
