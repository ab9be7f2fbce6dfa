// The base of a double that answers one part of what the gump framework asks
// of the communication module (gumps/GumpsToComm.h): every operation it does
// not answer goes on to the implementation it is given (PassOnTo, usually
// what was installed before it; with none, nothing is done and 0, FALSE or
// null is answered), so that a fixture may hold doubles of several parts, or
// one double over the real implementation, in either order.
#pragma once

#include "gumps/GumpsToComm.h"

namespace tw::doubles {

class PassOnGumpsToComm : public GumpsToComm {
public:
    void PassOnTo(GumpsToComm* next) { next_ = next; }

    CInputWindow* MakeInputWindow() override { return next_ ? next_->MakeInputWindow() : nullptr; }
    int HandleSpecialKey(int code, M_DWORD extendedKeySym) override {
        return next_ ? next_->HandleSpecialKey(code, extendedKeySym) : 0;
    }
    void HandleKey(CInputWindow* line, int code) override {
        if (next_) next_->HandleKey(line, code);
    }
    void RedrawText(CInputWindow* line, int hue, int font) override {
        if (next_) next_->RedrawText(line, hue, font);
    }
    BOOL IsPromptPending() override { return next_ ? next_->IsPromptPending() : FALSE; }
    void SendPromptReply(CInputWindow* line, int replyType, const char* text) override {
        if (next_) next_->SendPromptReply(line, replyType, text);
    }
    void SetMode(CInputWindow* line, int mode) override {
        if (next_) next_->SetMode(line, mode);
    }
    void UpdatePrompt(CInputWindow* line) override {
        if (next_) next_->UpdatePrompt(line);
    }

    void StartTextManager() override {
        if (next_) next_->StartTextManager();
    }
    void ShutdownTextManager() override {
        if (next_) next_->ShutdownTextManager();
    }
    void CloseJournalFile() override {
        if (next_) next_->CloseJournalFile();
    }
    void AddSystemMessage(int hue, int font, const char* text) override {
        if (next_) next_->AddSystemMessage(hue, font, text);
    }
    void SendSpeech(const char* text, int length, int type) override {
        if (next_) next_->SendSpeech(text, length, type);
    }
    void AddJournalText(const char* text, M_DWORD colour) override {
        if (next_) next_->AddJournalText(text, colour);
    }
    void AddJournalText(const M_WORD* text, M_DWORD colour) override {
        if (next_) next_->AddJournalText(text, colour);
    }

private:
    GumpsToComm* next_ = nullptr;
};

}  // namespace tw::doubles
