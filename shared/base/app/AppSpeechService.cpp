// The speech display's and sender's view of the application object.
#include "App.h"
#include "AppServices.h"
#include "VersionManager.h"
#include "comm/AppSpeech.h"

namespace {

// Implements AppSpeech by reading and writing CApp's static speech state; ApplicationSpeech hands
// out its only instance.
class Speech final : public AppSpeech {
public:
    BOOL IsSerialInList(int serial) override { return CApp::IsSerialInList(serial); }
    BOOL SpeechAllowed() override { return CApp::SpeechAllowed(); }
    void AddSpeechSpam(int amount) override { CApp::AddSpeechSpam(amount); }
    void QueueSpamSpeech() override { CApp::QueueSpamSpeech(); }
    void QueueUnicodeSay(const M_WORD* text, int value, int mode) override {
        auto* say = new CQueuedSay;
        // Kind 1 marks the queued entry as carrying wide text; QueueSay queues narrow text through
        // CApp::AddQueuedSay instead.
        say->kind = 1;
        say->wideText = text;
        say->a = value;
        say->b = mode;
        CApp::queuedSpeech.AddTail(say);
    }
    void QueueSay(const char* text, int length, int mode) override {
        CApp::AddQueuedSay(text, length, mode);
    }
    M_WORD SpeechHue() override { return CApp::speechHue; }
    M_WORD SpeechFont() override { return CApp::speechFont; }
    M_WORD EmoteHue() override { return CApp::emoteHue; }
    M_WORD EmoteFont() override { return CApp::emoteFont; }
    void ShowVersion() override { CVersionManager::ShowVersion(); }
    int FilterWordCount() override { return CApp::wordCount; }
    const M_WORD* FilterWord(int index) override {
        // Returns null for a negative index or one at or past either wordCount or the array size.
        if (index < 0 || index >= CApp::wordCount || index >= CApp::MAX_WORDS) return nullptr;
        return CApp::wordList[index];
    }
};

}  // namespace

// Created on the first call and kept for the process.
AppSpeech& ApplicationSpeech() {
    static Speech speech;
    return speech;
}
