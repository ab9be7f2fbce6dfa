// The text manager: system messages, typed speech and the journal.  It lives
// with the communication dialogs (comm/Journal.h), which make the speech
// gumps it shows; the static functions reach it through what that module
// answers of GumpsToComm (GumpsToComm.h), so that every layer can show a
// system message.
#pragma once

#include "TWTypes.h"
#include "gumps/GumpsToComm.h"

class TextManager {
public:
    static void startup() { GumpsToComm::Get().StartTextManager(); }
    static void shutdown() { GumpsToComm::Get().ShutdownTextManager(); }
    // Closes the journal file when journal saving left it open.
    static void CloseJournalFile() { GumpsToComm::Get().CloseJournalFile(); }
    // Shows a system message in the journal and on screen; notices pass hue 0
    // and font 3.
    static void AddSystemMessage(int hue, int font, const char* text) {
        GumpsToComm::Get().AddSystemMessage(hue, font, text);
    }
    // Sends typed speech (length counts the characters, without the
    // terminator; types: 0 say, 2 emote, 8 whisper, 9 yell), or holds it back
    // through the application's speech throttle.
    static void SendSpeech(const char* text, int length, int type) {
        GumpsToComm::Get().SendSpeech(text, length, type);
    }
    // Appends a line to the journal (and its log file) and refreshes the
    // open journal windows.
    static void AddJournalText(const char* text, M_DWORD colour) {
        GumpsToComm::Get().AddJournalText(text, colour);
    }
    static void AddJournalText(const M_WORD* text, M_DWORD colour) {
        GumpsToComm::Get().AddJournalText(text, colour);
    }

private:
};
