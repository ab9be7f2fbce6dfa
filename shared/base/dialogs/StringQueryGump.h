// CStringQueryGump: the server's text query (message 0xAB), a prompt with a
// one-line text or number entry, answered with message 0xAC from its OK
// and (when offered) Cancel buttons.  It also keeps the name field that a
// pending mobile-name request (message 0x98) fills.
#pragma once

#include "TWTypes.h"
#include "gumps/Gump.h"
#include "gumps/KeyboardLoan.h"

class CInputControlGump;

class CStringQueryGump : public CGump {
public:
    static constexpr int kArt = 1140;
    static constexpr int kX = 121, kY = 102;
    // Entry kinds of the message.
    static constexpr int kTextEntry = 1, kNumberEntry = 2;
    static constexpr int kCancelFlag = 1;

    // Null, with a log line, when its art is missing.  Not yet linked; it
    // takes the keyboard.
    static CStringQueryGump* Create(M_DWORD dialogId, M_WORD parentId, const char* prompt,
                                    M_BYTE flags, M_BYTE kind, M_DWORD maximum,
                                    const char* description);
    ~CStringQueryGump() override;

    CInputControlGump* Entry() const { return entry_; }
    // The answer: response 1 (OK) or 0 (Cancel) with the entry's text (a
    // number entry answers with its number's decimal text); then closes.
    void Answer(M_BYTE response);
    // Closed without an answer (the player cannot right-click it away, but
    // its cap closes it): the cancel, response 0.
    void AnswerClose() override;

    int HandleKey(int code) override;
    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void OnAccept() override;
    void OnCancel() override;
    BOOL IsDisposable() override { return FALSE; }
    BOOL IsStringQueryGump() override { return TRUE; }
    // Okay and cancel.
    void RunCallback(DialogCallback which) override;
    WindowKind CapKind() override { return WindowKind::TextQuery; }

    // The query waiting for a mobile's name, or null; its name field (29
    // characters).
    static CStringQueryGump* nameRequest;
    char mobileName[30] = {};
    // The server's 0x98: the name goes to the query that asked for it,
    // which shows it in its entry; FALSE when none asked.
    static BOOL AnswerNameRequest(const char* name);

private:
    CStringQueryGump(M_DWORD dialogId, M_WORD parentId, const char* prompt, M_BYTE flags,
                     M_BYTE kind, M_DWORD maximum, const char* description);
    // Sends 0xAC once.
    void Reply(M_BYTE response);

    M_DWORD dialogId_;
    M_WORD parentId_;
    [[maybe_unused]] M_BYTE kind_;  // the query's kind, kept as the server sent it
    M_BYTE flags_;
    CInputControlGump* entry_ = nullptr;
    BOOL held_ = FALSE;
    BOOL answered_ = FALSE;
    // Taken from the field typed into as the query opens, given back as it
    // closes.
    KeyboardLoan keys_;
};
