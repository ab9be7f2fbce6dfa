/*
 * Installs the communication module's implementations in the service registry, then registers its
 * four groups of message handlers. CommForGumps keeps one function-local static CommGumpServices,
 * built on its first call, so InstallComm and any other caller share that same object for the rest
 * of the process.
 */
#include "comm/CommServices.h"

#include "Service.h"
#include "comm/BarkGump.h"
#include "comm/Chat.h"
#include "comm/GumpMessages.h"
#include "comm/HTMLBox.h"
#include "comm/SpeechPackets.h"
#include "comm/UnicodeBarkGump.h"
#include "comm/WrittenMessages.h"
#include "login/DescriptionBox.h"
#include "net/Packet.h"
#include "world/Obj.h"
#include "world/ObjectText.h"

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
