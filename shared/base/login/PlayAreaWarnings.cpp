// The play area's questions before harmful acts and the answers of their
// buttons: "This may flag you criminal!" before a target is answered with
// an innocent, and the warning before an innocent is attacked.  The object
// asked about is held itself (ObjectRef) until the answer: the server may
// delete it while the question is open, and give its serial to another
// that the player was not asked about.
#include "login/PlayAreaWarnings.h"

#include <utility>

#include "TWReport.h"
#include "login/FrontEnd.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "net/TargetState.h"
#include "view/MapGump.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"
#include "world/ObjectRef.h"

namespace {

// The object of the open attack question, and that of the target
// question, whose serial is the pending target of the target state (a
// cancelled target forgets it); for the whole connection.
M_DWORD s_attackSerial = 0;
ObjectRef s_attackObject;
ObjectRef s_targetObject;

void Ask(const char* question, GumpCallbackFn yes, GumpCallbackFn no) {
    auto* gump = new CYesNoGump(question, yes, no, nullptr);
    gump->PutInGump(nullptr);
}

// The remembered object, or null with a log line when it has gone.
CDynamicObj* Remembered(M_DWORD serial, ObjectRef& held, const char* who) {
    CDynamicObj* object = serial ? held.get() : nullptr;
    held.set(nullptr);
    if (!object)
        TWReport::warning("%s: object 0x%08X is gone; nothing is sent.\n", who,
                          static_cast<unsigned>(serial));
    return object;
}

class Warnings final : public PlayAreaQuestions {
public:
    void AskBeforeTarget(CDynamicObj* mobile) override {
        g_pendingTargetSerial = mobile->GetSerial();
        s_targetObject.set(mobile);
        Ask("This may flag you criminal!", &CGump::ConfirmTarget, &CGump::CancelTargetAndClose);
    }
    void AskBeforeAttack(CDynamicObj* mobile, const char* question) override {
        s_attackSerial = mobile->GetSerial();
        s_attackObject.set(mobile);
        Ask(question, &CGump::ConfirmAttack, &CGump::Close);
    }
};

}  // namespace

void CGump::CancelTargetAndClose() {
    PacketManager::SendTargetCancel();
    Close();
}

void CGump::ConfirmTarget() {
    if (CDynamicObj* object = Remembered(std::exchange(g_pendingTargetSerial, 0), s_targetObject,
                                         "CGump::ConfirmTarget"))
        PacketManager::SendTargetResponse(object);
    Close();
}

void CGump::ConfirmAttack() {
    if (CDynamicObj* object =
            Remembered(std::exchange(s_attackSerial, 0), s_attackObject, "CGump::ConfirmAttack")) {
        PDSTRUCT packet;
        PacketManager::BuildAttack(&packet, object->GetSerial());
        WriteToOpenGame(&packet, "CGump::ConfirmAttack");
    }
    Close();
}

PlayAreaQuestions& LoginPlayAreaQuestions() {
    static Warnings warnings;
    return warnings;
}
