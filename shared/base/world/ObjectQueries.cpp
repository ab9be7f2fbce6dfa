// What the application object asks of a world object that the player
// picked with a target cursor.
#include "world/ObjectQueries.h"

#include "world/Mobile.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"
#include "world/ViewPlayArea.h"

// A null object reads as cell 0,0 at height 0, so all three outputs are always written.
void GetObjectLocation(CDrawItem* object, int* x, int* y, int* z) {
    *x = object ? object->locX : 0;
    *y = object ? object->locY : 0;
    *z = object ? object->z : 0;
}

BOOL IsMobileObject(CDrawItem* object) {
    return object && object->IsMobile() ? TRUE : FALSE;
}

// Only an object that is both dynamic and an obj carries a serial; a null pointer or a map static
// gives 0.
M_DWORD GetObjectSerial(CDrawItem* object) {
    if (!object || !object->IsDynamic() || !object->IsObj()) return 0;
    return static_cast<CDynamicObj*>(object)->GetSerial();
}

CObj* GetEquippedItem(CObj* mobile, int layer) {
    // Layer 0 and any layer at or past CMobile::LAYERS give null rather than reading past
    // equippedItem, as does a non-mobile.
    if (!mobile || !mobile->IsMobile() || layer < 1 || layer >= CMobile::LAYERS) return nullptr;
    return static_cast<CMobile*>(mobile)->equippedItem[layer];
}

int GetMobilesOnScreen(CObj** out, int max) {
    return ViewPlayArea::Get().GetMobilesOnScreen(out, max);
}

int GetCorpsesOnScreen(CObj** out, int max) {
    return ViewPlayArea::Get().GetCorpsesOnScreen(out, max);
}

// Amount 0 describes the whole item; a null or non-dynamic item resets the record to empty, so a
// refused pick-up puts nothing back.
void SetHeldItem(CObj* item) {
    CObjectManager::held = item && item->IsDynamic()
                               ? CObjectManager::DescribeHeld(static_cast<CDynamicObj*>(item), 0)
                               : HeldObject();
}

void ShowOverheadText(CObj* object, const char* text) {
    // Only a dynamic object takes the text; a map static or null is passed over.
    if (object && object->IsDynamic())
        static_cast<CDynamicObj*>(object)->AddOverheadText(text, 0, 3, nullptr, 0);
}
