// The reply to the server's text prompt.

#include <string>

#include "Lifetime.h"
#include "net/ClientSock.h"
#include "net/NetToApp.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "net/ServerPrompt.h"

ServerPrompt g_serverPrompt;

namespace {
// A prompt of the last world is never answered in the next: the speech line
// would send its first text there as the answer.
void ForgetServerPrompt() {
    g_serverPrompt = ServerPrompt{};
}
[[maybe_unused]] const bool kForgetsServerPrompt =
    tw::OnLifetimeEnd(tw::Lifetime::World, &ForgetServerPrompt);
}  // namespace

namespace {

void AnswerPrompt(CInputWindow* inputLine, int replyType, const char* text) {
    if (g_pGameSocket) {
        PDSTRUCT packet;
        PacketManager::Build9a(&packet, g_serverPrompt.serial, g_serverPrompt.id,
                               static_cast<M_DWORD>(replyType), text ? text : "");
        g_pGameSocket->Write(&packet);
    }
    g_serverPrompt.pending = FALSE;
    if (inputLine) NetToApp::Get().SetMode(inputLine, 0);
    NetToApp::Get().UpdatePrompt(inputLine);
}

}  // namespace

void SendPromptReply(CInputWindow* inputLine, int replyType, const M_WORD* text) {
    // The reply travels as 8-bit text: only the characters below 128 go.
    std::string reply;
    for (const M_WORD* u = text; u && *u && reply.size() + 1 < PDSTRUCT::kCapacity / 2; ++u)
        if (*u < 128) reply.push_back(static_cast<char>(*u));
    AnswerPrompt(inputLine, replyType, reply.c_str());
}

void SendPromptReplyText(CInputWindow* inputLine, int replyType, const char* text) {
    // The 8-bit line's bytes go as typed; the line is far shorter than a
    // message.
    std::string reply;
    for (const char* c = text; c && *c && reply.size() + 1 < PDSTRUCT::kCapacity / 2; ++c)
        reply.push_back(*c);
    AnswerPrompt(inputLine, replyType, reply.c_str());
}
