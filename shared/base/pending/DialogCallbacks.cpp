// Stand-in of the dialogs' button callbacks not built yet: the options
// pages and macros.  Each press is logged once per callback and does
// nothing else.  The bulletin board's and the skill groups' are handed on
// to their windows.
#include "gumps/DialogCallbacks.h"
#include "TWReport.h"
#include "comm/BBGump.h"
#include "dialogs/SkillGump.h"
#include "pending/Pending.h"
#include "pending/PendingServices.h"

namespace {

class DialogCallbacksStandIn : public DialogCallbacks {
public:
    void Run(DialogCallback which, CGump* gump) override {
        if (RunBoardCallback(which, gump)) return;
        if (RunSkillGroupCallback(which, gump)) return;
        const int index = static_cast<int>(which);
        if (index < 0 || index >= static_cast<int>(DialogCallback::Count) || said_[index]) return;
        said_[index] = true;
        TWReport::notice("CGump::%s: not built yet.\n", DialogCallbackName(which));
    }

private:
    bool said_[static_cast<int>(DialogCallback::Count)] = {};
};

}  // namespace

void InstallPendingDialogCallbacks() {
    InstallStandIn<DialogCallbacksStandIn, DialogCallbacks>();
}
