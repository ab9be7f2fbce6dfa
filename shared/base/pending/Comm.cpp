// Stand-in of the communication dialogs that are not built yet: mail and
// HTML windows.  The barks are built; the stand-in makes them.
#include "comm/BarkGump.h"
#include "comm/UnicodeBarkGump.h"
#include "net/Packet.h"
#include "pending/Pending.h"
#include "pending/PendingServices.h"
#include "world/Obj.h"

namespace {

class CommStandIn : public CommService {
public:
    CGump* MakeBarkGump(CObj* object, const char* text, int hue, int font) override {
        return CBarkGump::Create(object, text, hue, font);
    }
    void ShowUnicodeBark(CDynamicObj* object, const M_WORD* text, int hue, int font,
                         const char* language, CGump* gump) override {
        CUnicodeBarkGump::Create(object, text, hue, font, language, gump);
    }
};

}  // namespace

void InstallPendingComm() {
    InstallStandIn<CommStandIn, CommService>();
}
