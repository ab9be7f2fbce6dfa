// What every layer from the world model up asks of the text manager.
//
// The text manager (system messages, typed speech and the journal) lives
// with the communication dialogs (comm/Journal.h), which make the speech
// gumps it shows.  A system message is wanted from the world model (a path
// that cannot be walked), the network core's handlers (a refused pick-up,
// the welcome line, a changed stat) and every module above them, so the
// interface sits here, at the lowest of them; the communication module
// answers it (CommTextManager, comm/CommServices.h) and InstallComm
// installs it; tests install recording doubles.  The gump framework and the
// modules above call it through the TextManager facade
// (gumps/TextManager.h), the world model and the network core through
// TextManagerService::Get().
#pragma once

#include "Service.h"
#include "TWTypes.h"

class TextManagerService {
public:
    static constexpr const char* kServiceName = "TextManagerService";
    // The installed implementation.
    static TextManagerService& Get() { return tw::Service<TextManagerService>::Get(); }
    virtual ~TextManagerService() = default;

    virtual void StartTextManager() = 0;
    virtual void ShutdownTextManager() = 0;
    // Closes the journal file when journal saving left it open.
    virtual void CloseJournalFile() = 0;
    // Shows a system message in the journal and on screen; notices pass hue 0
    // and font 3.
    virtual void AddSystemMessage(int hue, int font, const char* text) = 0;
    // Sends typed speech (length counts the characters, without the
    // terminator; types: 0 say, 2 emote, 8 whisper, 9 yell), or holds it back
    // through the application's speech throttle.
    virtual void SendSpeech(const char* text, int length, int type) = 0;
    // Appends a line to the journal (and its log file) and refreshes the
    // open journal windows.
    virtual void AddJournalText(const char* text, M_DWORD colour) = 0;
    virtual void AddJournalText(const M_WORD* text, M_DWORD colour) = 0;
};
