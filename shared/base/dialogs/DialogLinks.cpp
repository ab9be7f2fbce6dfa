// The container, paperdoll and amount gumps' side of the installed
// services (DialogLinks.h).
#include "dialogs/DialogLinks.h"

#include "dialogs/ContainerGump.h"
#include "dialogs/PaperdollGump.h"
#include "gumps/GumpsToApp.h"
#include "view/DragGump.h"
#include "view/MapGump.h"
#include "view/ViewApp.h"
#include "world/Obj.h"
#include "world/ObjectText.h"

namespace dialog_links {

// Passes the dialogs' requests on to the installed services. Most functions first ask
// tw::Service<...>::IsInstalled and, when nothing is installed, fall back to a neutral answer:
// FALSE, a null callback, zeroed fight settings, or doing nothing. AnswerTarget and MakeStatusGump
// call through without that test. A private DialogDropTargets answers the drag gump's paperdoll
// and container questions, and DialogsDropTargets hands out its single instance. The functions
// keep no shared state, so they can be called in any order.
BOOL TargetCursorUp() {
    return tw::Service<ViewApp>::IsInstalled() && ViewApp::Get().IsTargeting();
}

void AnswerTarget(CDynamicObj* object) {
    // The play area's rule: a harmful target on an innocent asks first.
    CMapGump::AnswerTargetWith(object);
}

void ShowText(CObj* object, const char* text, int hue, int font, CGump* ownerGump) {
    if (tw::Service<ObjectTexts>::IsInstalled())
        ObjectTexts::Get().MakeText(object, text, hue, font, ownerGump, 0, 0);
}

CGump* MakeStatusGump(CObj* mobile, int flag) {
    return GumpsToApp::Get().CreateStatusGump(mobile, flag);
}

GumpCallback PaperdollCallback(DialogButtonCallbacks::Paperdoll button) {
    if (!tw::Service<DialogButtonCallbacks>::IsInstalled()) return nullptr;
    return DialogButtonCallbacks::Get().PaperdollCallback(button);
}

BOOL ChatAvailable() {
    return tw::Service<DialogButtonCallbacks>::IsInstalled() &&
           DialogButtonCallbacks::Get().ChatAvailable();
}

GumpCallback ProfileResizeCallback() {
    if (!tw::Service<DialogButtonCallbacks>::IsInstalled()) return nullptr;
    return tw::Service<DialogButtonCallbacks>::Get().ProfileResizeCallback();
}

GumpCallback SkillCallback(DialogButtonCallbacks::Skill button) {
    if (!tw::Service<DialogButtonCallbacks>::IsInstalled()) return nullptr;
    return DialogButtonCallbacks::Get().SkillCallback(button);
}

BOOL IsSerialInList(M_DWORD serial) {
    return tw::Service<DialogButtonCallbacks>::IsInstalled() &&
           tw::Service<DialogButtonCallbacks>::Get().IsSerialInList(serial);
}

// The outputs are zeroed before the service is asked. With no service installed the caller gets
// style 0 and values 0, and any output the service leaves untouched also stays 0.
void GetFightSettings(int* style, int* value1, int* value2) {
    *style = *value1 = *value2 = 0;
    if (tw::Service<DialogButtonCallbacks>::IsInstalled())
        tw::Service<DialogButtonCallbacks>::Get().GetFightSettings(style, value1, value2);
}

void SetFightSettings(int style, int value1, int value2) {
    if (tw::Service<DialogButtonCallbacks>::IsInstalled())
        tw::Service<DialogButtonCallbacks>::Get().SetFightSettings(style, value1, value2);
}

}  // namespace dialog_links

namespace {

// The drag gump asks only after its own type test; the casts stand on it.
class DialogDropTargets final : public DragDropTargets {
public:
    // A null or non-paperdoll gump gives -1 (no layer); the type test is what makes the
    // static_cast sound.
    int GetPaperdollLayerAt(CGump* paperdoll, int x, int y) override {
        if (!paperdoll || !paperdoll->IsPaperdollGump()) return -1;
        return static_cast<CPaperdollGump*>(paperdoll)->GetLayerAt(x, y, TRUE);
    }
    void MarkPaperdollLayer(CGump* paperdoll, int layer) override {
        if (paperdoll && paperdoll->IsPaperdollGump())
            static_cast<CPaperdollGump*>(paperdoll)->MarkLayer(layer);
    }
    // A null gump, or one that is not a container, refuses the drop with FALSE instead of being
    // cast.
    BOOL ContainerTakesDrop(CGump* container, int x, int y) override {
        if (!container || !container->IsContainerGump()) return FALSE;
        return static_cast<CContainerGump*>(container)->HandleDrop(x, y);
    }
};

}  // namespace

// This is a function-local static: it is built on the first call, and every later call returns the
// same object, which lives until the program exits.
DragDropTargets& DialogsDropTargets() {
    static DialogDropTargets targets;
    return targets;
}
