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
#include "login/DescriptionBox.h"
#include "net/Packet.h"
#include "world/Obj.h"
#include "world/ObjectText.h"

// Every callback of the list is the bulletin board's or the skill groups';
// each of them checks that the gump is one of its own.
void CommGumpServices::RunDialogCallback(DialogCallback which, CGump* gump) {
    if (!RunBoardCallback(which, gump)) RunSkillGroupCallback(which, gump);
}

GumpsToComm& CommForGumps() {
    static CommGumpServices services;
    return services;
}

void InstallComm() {
    tw::Service<GumpsToComm>::Install(&CommForGumps());
    tw::Service<TextManagerService>::Install(&CommTextManagerService());
    tw::Service<MessageServiceReplies>::Install(&CommMessageServiceReplies());
    tw::Service<ObjectTexts>::Install(&CommBarkTexts());
    // The creation gumps' description boxes.
    tw::Service<HTMLBoxMaker>::Install(&CommHTMLBoxMaker());
    RegisterSpeechHandlers();
    RegisterGumpMessageHandlers();
    RegisterWrittenMessageHandlers();
    RegisterChatHandlers();
}
