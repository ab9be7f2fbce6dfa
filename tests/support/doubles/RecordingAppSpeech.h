// A recording double of what the speech display and sender ask of the
// application (comm/AppSpeech.h), for programs that do not link the
// application.  It records what it is told (the spam counted and announced,
// the lines held back, the version asked for) and passes the questions on
// to the implementation it is given (PassOnTo); with none, it answers them
// from its own fields, which start as the application starts: nobody
// ignored, speech allowed, speech and emotes in hue 995 and font 3, no
// words to filter.
#pragma once

#include <string>
#include <vector>

#include "TWTypes.h"
#include "comm/AppSpeech.h"

namespace tw::doubles {

class RecordingAppSpeech : public AppSpeech {
public:
    void PassOnTo(AppSpeech* next) { next_ = next; }

    // A line held back: 8-bit lines keep their text and length, 16-bit ones
    // their units (wide) and value.
    struct HeldLine {
        bool wide = false;
        std::string text;
        std::vector<M_WORD> units;
        int value = 0;
        int mode = 0;
    };

    int spam = 0;
    int spamAnnouncements = 0;
    int versionsShown = 0;
    std::vector<HeldLine> held;

    std::vector<int> ignored;
    BOOL allowed = TRUE;
    M_WORD speechHue = 995, speechFont = 3, emoteHue = 995, emoteFont = 3;
    std::vector<std::vector<M_WORD>> words;  // each zero-terminated

    BOOL IsSerialInList(int serial) override {
        if (next_) return next_->IsSerialInList(serial);
        for (int s : ignored)
            if (s == serial) return TRUE;
        return FALSE;
    }
    BOOL SpeechAllowed() override { return next_ ? next_->SpeechAllowed() : allowed; }
    void AddSpeechSpam(int amount) override {
        spam += amount;
        if (next_) next_->AddSpeechSpam(amount);
    }
    void QueueSpamSpeech() override {
        ++spamAnnouncements;
        if (next_) next_->QueueSpamSpeech();
    }
    void QueueUnicodeSay(const M_WORD* text, int value, int mode) override {
        HeldLine line;
        line.wide = true;
        for (const M_WORD* u = text; u && *u; ++u) line.units.push_back(*u);
        line.value = value;
        line.mode = mode;
        held.push_back(line);
        if (next_) next_->QueueUnicodeSay(text, value, mode);
    }
    void QueueSay(const char* text, int length, int mode) override {
        HeldLine line;
        line.text = text ? text : "";
        line.value = length;
        line.mode = mode;
        held.push_back(line);
        if (next_) next_->QueueSay(text, length, mode);
    }
    M_WORD SpeechHue() override { return next_ ? next_->SpeechHue() : speechHue; }
    M_WORD SpeechFont() override { return next_ ? next_->SpeechFont() : speechFont; }
    M_WORD EmoteHue() override { return next_ ? next_->EmoteHue() : emoteHue; }
    M_WORD EmoteFont() override { return next_ ? next_->EmoteFont() : emoteFont; }
    void ShowVersion() override {
        ++versionsShown;
        if (next_) next_->ShowVersion();
    }
    int FilterWordCount() override {
        return next_ ? next_->FilterWordCount() : static_cast<int>(words.size());
    }
    const M_WORD* FilterWord(int index) override {
        if (next_) return next_->FilterWord(index);
        if (index < 0 || index >= static_cast<int>(words.size())) return nullptr;
        return words[static_cast<size_t>(index)].data();
    }

private:
    AppSpeech* next_ = nullptr;
};

}  // namespace tw::doubles
