// The text manager: system messages, typed speech and the journal.  It lives
// with the communication dialogs (comm/Journal.h), which make the speech
// gumps it shows; the static functions reach it through what that module
// answers of TextManagerService (world/TextManagerService.h), so that every
// layer can show a system message.
#pragma once

#include "TWTypes.h"
#include "world/TextManagerService.h"

class TextManager {
public:
    static void startup() { TextManagerService::Get().StartTextManager(); }
    static void shutdown() { TextManagerService::Get().ShutdownTextManager(); }
    static void CloseJournalFile() { TextManagerService::Get().CloseJournalFile(); }
    static void AddSystemMessage(int hue, int font, const char* text) {
        TextManagerService::Get().AddSystemMessage(hue, font, text);
    }
    static void SendSpeech(const char* text, int length, int type) {
        TextManagerService::Get().SendSpeech(text, length, type);
    }
    static void AddJournalText(const char* text, M_DWORD colour) {
        TextManagerService::Get().AddJournalText(text, colour);
    }
    static void AddJournalText(const M_WORD* text, M_DWORD colour) {
        TextManagerService::Get().AddJournalText(text, colour);
    }
};
