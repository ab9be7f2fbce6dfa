// The message service's replies that the game-master help chat takes: a
// help request taken up, and the game master's lines.
#include <string>
#include <vector>

#include "TWReport.h"
#include "comm/GMChatGump.h"
#include "comm/MailGumps.h"
#include "gumps/GumpManager.h"
#include "resources/GraphicManager.h"

namespace {

constexpr int kGMOfferWidth = 260, kGMOfferHeight = 190;

// Each byte becomes one unit, read as unsigned; no terminator is added, so the caller appends it.
std::vector<M_WORD> WidenGMText(const char* text) {
    std::vector<M_WORD> wide;
    for (const char* p = text; *p; ++p) wide.push_back(static_cast<unsigned char>(*p));
    return wide;
}

bool IsGMLineEnd(M_WORD unit) {
    return unit == '\r' || unit == '\n';
}

}  // namespace

void OfferGameMasterChat(const M_WORD* request) {
    // "<id> <name>": the id's digits, one blank, the name to the line's end.
    long id = 0;
    int at = 0;
    // Digits stop adding once the id passes 0x7FFFFFFF, and such an id is then dropped; a null or
    // digitless request fails on at being 0 before it is read. With "42 Ann" the id is 42 and the
    // name starts at index 3.
    for (; request && request[at] >= '0' && request[at] <= '9'; ++at)
        if (id <= 0x7FFFFFFF) id = id * 10 + (request[at] - '0');
    if (at == 0 || id > 0x7FFFFFFF || request[at] != ' ') {
        TWReport::warning("OfferGameMasterChat: a help request without its id; dropped.\n");
        return;
    }
    std::vector<M_WORD> name;
    // The name ends at the terminator or at the first carriage return or line feed.
    for (const M_WORD* p = request + at + 1; *p && !IsGMLineEnd(*p); ++p) name.push_back(*p);
    name.push_back(0);
    GMChatGump::SetRequest(static_cast<int>(id), name.data());

    // The name's terminator is left out so the question's rest follows straight on.
    std::vector<M_WORD> question(name.begin(), name.end() - 1);
    const std::vector<M_WORD> rest = WidenGMText(" answers your help request. Open the help chat?");
    question.insert(question.end(), rest.begin(), rest.end());
    question.push_back(0);
    // The prompt is centred in the gameplay window.
    new MailPromptGump(nullptr, (GraphicManager::getGameplayWindowPixelWidth() - kGMOfferWidth) / 2,
                       (GraphicManager::getGameplayWindowPixelHeight() - kGMOfferHeight) / 2,
                       kGMOfferWidth, kGMOfferHeight, mail_prompt::kGMChat, question.data());
}

void ShowGameMasterLine(const M_WORD* text) {
    auto* chat = static_cast<GMChatGump*>(CGumpManager::pGMChatGump);
    if (!chat || !text) return;
    std::vector<M_WORD> line;
    // Each carriage return or line feed closes a line and empty runs are skipped, so "a\r\nb" adds
    // two lines; the last line is flushed at the terminator.
    for (const M_WORD* p = text;; ++p) {
        if (*p && !IsGMLineEnd(*p)) {
            line.push_back(*p);
            continue;
        }
        if (!line.empty()) {
            line.push_back(0);
            chat->AddMessage(line.data(), 0, -1, -1, nullptr);
            line.clear();
        }
        if (!*p) break;
    }
}
