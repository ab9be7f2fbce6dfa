// CInputWindow: the speech input line.  Its callers see this facade; the
// line itself (comm/SpeechLine.h) lives with the communication module, which
// sends what is typed; main makes the one line through what that module
// answers of GumpsToComm (GumpsToComm.h), which the operations below reach.
#pragma once

#include <cstddef>

#include "TWTypes.h"
#include "gumps/GumpsToComm.h"

class CInputWindow {
public:
    CInputWindow() = default;
    virtual ~CInputWindow() = default;
    CInputWindow(const CInputWindow&) = delete;
    CInputWindow& operator=(const CInputWindow&) = delete;

    // The speech input line that main makes (and deletes).
    static CInputWindow* Make() { return GumpsToComm::Get().MakeInputWindow(); }

    // Walk-key mode and line recall; 0 for keys it does not take.
    static int HandleSpecialKey(int code, M_DWORD extendedKeySym) {
        return GumpsToComm::Get().HandleSpecialKey(code, extendedKeySym);
    }

    // Editing keys, history and Enter of the speech line.
    void HandleKey(int code) { GumpsToComm::Get().HandleKey(this, code); }
    // Redraws the line's text in that hue and font.
    void RedrawText(int hue, int font) { GumpsToComm::Get().RedrawText(this, hue, font); }

    // A server text prompt waits for its answer (the next line typed).
    static BOOL IsPromptPending() { return GumpsToComm::Get().IsPromptPending(); }
    // Answers the pending server text prompt with the text and clears it.
    static void SendPromptReply(CInputWindow* line, int replyType, const char* text) {
        GumpsToComm::Get().SendPromptReply(line, replyType, text);
    }

    // The speech-mode word: 0 plain speech, 8 whisper, 9 yell; other values
    // emote, command, broadcast.
    void SetMode(int mode) { GumpsToComm::Get().SetMode(this, mode); }
    // Rebuilds the line's prompt prefix and cursor.
    static void UpdatePrompt(CInputWindow* line) { GumpsToComm::Get().UpdatePrompt(line); }
    // Text typed into the line and not yet sent.
    BOOL HoldsTypedText() { return GumpsToComm::Get().HoldsTypedText(this); }

private:
};

// The speech input line that main creates and deletes.
extern CInputWindow* g_inputWindow;

// Skips leading blanks of source, copies the next word (up to a blank or the
// end) into destination with A-Z lowered, cut to size - 1 characters and
// terminated, and returns where the text goes on after the word and one
// following blank (or its end).  size 0 copies nothing.
const char* GetLowercaseWord(const char* source, char* destination, size_t size);
