// The one recording double of the text manager (world/TextManagerService.h):
// the system messages, the typed speech and the journal lines.  A fixture
// holds one and reads the system messages from it; no other double answers
// the text manager, so no double installed later takes the messages away.
// It installs itself while it lives; onSendSpeech runs after a SendSpeech
// is recorded (a test can let it count spam as the real sender does).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Service.h"
#include "TWTypes.h"
#include "world/TextManagerService.h"

namespace tw::doubles {

class RecordingTextManager final : public TextManagerService {
public:
    struct SystemMessage {
        int hue;
        int font;
        std::string text;
    };
    struct Speech {
        std::string text;
        int length;
        int type;
    };
    std::vector<SystemMessage> systemMessages;
    std::vector<Speech> speech;
    std::function<void(const Speech&)> onSendSpeech;
    // Journal lines, wide ones narrowed.
    std::vector<std::string> journal;

    // The system messages as "SystemMessage <hue> <font> <text>", in order.
    std::vector<std::string> SystemMessageLog() const {
        std::vector<std::string> log;
        for (const SystemMessage& m : systemMessages)
            log.push_back("SystemMessage " + std::to_string(m.hue) + " " + std::to_string(m.font) +
                          " " + m.text);
        return log;
    }

    void StartTextManager() override {}
    void ShutdownTextManager() override {}
    void CloseJournalFile() override {}
    void AddSystemMessage(int hue, int font, const char* text) override {
        systemMessages.push_back({hue, font, text ? text : ""});
    }
    void SendSpeech(const char* text, int length, int type) override {
        speech.push_back({text ? text : "", length, type});
        if (onSendSpeech) onSendSpeech(speech.back());
    }
    void AddJournalText(const char* text, M_DWORD) override { journal.push_back(text ? text : ""); }
    void AddJournalText(const M_WORD* text, M_DWORD) override {
        std::string narrow;
        for (const M_WORD* u = text; u && *u; ++u) narrow.push_back(*u < 128 ? char(*u) : '?');
        journal.push_back(narrow);
    }

private:
    tw::ScopedService<TextManagerService> installed_{this};
};

}  // namespace tw::doubles
