#include "comm/CommServices.h"

#include "Service.h"
#include "comm/BBGump.h"
#include "comm/BarkGump.h"
#include "comm/Chat.h"
#include "comm/GumpMessages.h"
#include "comm/HTMLBox.h"
#include "comm/SpeechPackets.h"
#include "comm/UnicodeBarkGump.h"
#include "comm/WrittenMessages.h"
#include "dialogs/SkillGump.h"
#include "gumps/DialogCallbacks.h"
#include "gumps/InputWindow.h"
#include "gumps/TextManager.h"
#include "login/DescriptionBox.h"
#include "net/Packet.h"
#include "world/Obj.h"
#include "world/ObjectText.h"

namespace {

// Every callback of the list is the bulletin board's or the skill groups';
// each of them checks that the gump is one of its own.
class BoardAndSkillGroupCallbacks : public DialogCallbacks {
public:
    void Run(DialogCallback which, CGump* gump) override {
        if (!RunBoardCallback(which, gump)) RunSkillGroupCallback(which, gump);
    }
};

}  // namespace

void InstallComm() {
    tw::Service<TextManagerService>::Install(&CommTextManager());
    tw::Service<ObjectTexts>::Install(&CommBarkTexts());
    tw::Service<InputWindowService>::Install(&CommSpeechLine());
    // The creation gumps' description boxes.
    tw::Service<HTMLBoxMaker>::Install(&CommHTMLBoxMaker());
    static BoardAndSkillGroupCallbacks callbacks;
    tw::Service<DialogCallbacks>::Install(&callbacks);
    RegisterSpeechHandlers();
    RegisterGumpMessageHandlers();
    RegisterWrittenMessageHandlers();
    RegisterChatHandlers();
}
