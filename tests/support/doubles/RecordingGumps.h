// Recording doubles of what the real gump framework asks of the modules
// above it (gumps/GumpsToApp.h, gumps/GumpsToView.h, gumps/GumpsToComm.h:
// the speech input line), each installed while it lives; the doubles of the
// gump factory and session and of the view's screen and cursor pass what
// they do not answer on to what was installed before them (the text
// manager's one double is RecordingTextManager.h).  And gumps for tests: a
// gump that records its keys and buttons, gumps of each kind the world model
// tells about objects, and a wrapper that lists a gump of any kind in the
// framework's top-level list while it lives.
#pragma once

#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Service.h"
#include "gumps/Gump.h"
#include "gumps/GumpManager.h"
#include "gumps/GumpsToComm.h"
#include "gumps/InputWindow.h"
#include "gumps/MouseManager.h"
#include "gumps/TextManager.h"
#include "support/TwTest.h"
#include "support/doubles/PassOnGumpsToApp.h"
#include "support/doubles/PassOnGumpsToView.h"

namespace tw::doubles {

// What the gump framework asks of the application's gump factory and
// session and of the view's screen: every call in order ("CreateStackGump
// 10 20", "LogoutFromWorld", "InvalidateScreen"...); no gump is made.
// inWorld and atWar are the session's answers.  The target cursor, the
// software cursor and the sequences' effects go on to what was installed
// before it.
class RecordingGumpHooks final : public PassOnGumpsToApp, public PassOnGumpsToView {
public:
    RecordingGumpHooks() {
        PassOnGumpsToApp::PassOnTo(app_.previous());
        PassOnGumpsToView::PassOnTo(view_.previous());
    }

    std::vector<std::string> calls;
    BOOL inWorld = FALSE;
    BOOL atWar = FALSE;

    CGump* CreateTextGump(int x, int y) override { return Made("CreateTextGump", x, y); }
    CGump* CreateStatusGump(CObj*, int flag) override { return Made("CreateStatusGump", flag, 0); }
    CGump* CreatePaperdollGump(int x, int y, CGump*, CObj*, int, int, int, const char*,
                               int) override {
        return Made("CreatePaperdollGump", x, y);
    }
    CGump* CreateShopGump(int x, int y, CObj*) override { return Made("CreateShopGump", x, y); }
    CGump* CreateStackGump(int x, int y, CObj*) override { return Made("CreateStackGump", x, y); }
    CGump* CreateOptionsGump() override { return Made("CreateOptionsGump", 0, 0); }
    CGump* CreateRadarGump(int x, int y, int) override { return Made("CreateRadarGump", x, y); }
    CGump* CreateContainerGump(int x, int y, CGump*, CObj*, int, int, int, int) override {
        return Made("CreateContainerGump", x, y);
    }
    CGump* CreatePointGump(int x, int y, BOOL) override { return Made("CreatePointGump", x, y); }
    CGump* CreateGMChatGump(int x, int y, int, int) override {
        return Made("CreateGMChatGump", x, y);
    }
    CGump* CreateHTMLGump(int x, int y, int, int) override { return Made("CreateHTMLGump", x, y); }
    CGump* CreateMailGump(int x, int y, int, int) override { return Made("CreateMailGump", x, y); }
    std::string AccountPageAddress() override { return ""; }
    void LoadSkillGroups() override { calls.push_back("LoadSkillGroups"); }

    void InvalidateScreen() override { calls.push_back("InvalidateScreen"); }
    void ResetScroll() override { calls.push_back("ResetScroll"); }
    void StepMobileAnimations() override {}
    void UpdateHelpHovering() override {}

    BOOL IsInWorld() override { return inWorld; }
    BOOL PlayerAtWar() override { return atWar; }
    void UpdateInputPrompt() override {}
    void LogoutFromWorld() override { calls.push_back("LogoutFromWorld"); }
    void ForgetGump(CGump*) override {}

private:
    CGump* Made(const char* what, int x, int y) {
        calls.push_back(std::string(what) + " " + std::to_string(x) + " " + std::to_string(y));
        return nullptr;
    }

    tw::ScopedService<GumpsToApp> app_{this};
    tw::ScopedService<GumpsToView> view_{this};
};

// The mouse manager's cursor (the view's, gumps/GumpsToView.h): every call
// in order ("LoadCursorArt", "EnableCursor 1", "MoveCursor 1",
// "DrawCursor", "EraseCursor"), guarded for the cursor thread; the size
// GetCursorSize reports and the cell GetTileUnderPoint answers.  The screen
// and the sequences' effects go on to what was installed before it.
class RecordingMouse final : public PassOnGumpsToView {
public:
    RecordingMouse() { PassOnTo(installed_.previous()); }

    std::vector<std::string> MouseCalls() {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }
    void ClearMouseCalls() {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.clear();
    }
    int cursorWidth = 0;
    int cursorHeight = 0;
    int cellX = -1;
    int cellY = -1;

    void LoadCursorArt() override { Record("LoadCursorArt"); }
    void FreeCursorArt() override { Record("FreeCursorArt"); }
    void EnableCursor(BOOL on) override { Record("EnableCursor " + std::to_string(on)); }
    void GetCursorSize(int* width, int* height) override {
        *width = cursorWidth;
        *height = cursorHeight;
    }
    void MoveCursor(BOOL force) override { Record("MoveCursor " + std::to_string(force)); }
    void DrawCursor() override { Record("DrawCursor"); }
    void EraseCursor() override { Record("EraseCursor"); }
    void GetTileUnderPoint(int, int, int* x, int* y) override {
        *x = cellX;
        *y = cellY;
    }

private:
    void Record(const std::string& call) {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(call);
    }

    std::mutex mutex_;
    std::vector<std::string> calls_;
    tw::ScopedService<GumpsToView> installed_{this};
};

// The speech input line: every call in order ("SpecialKey <code> <keysym
// hex>", "HandleKey <code>", "RedrawText <hue> <font>", "PromptReply <type>
// '<text>'", "SetMode <mode>", "UpdatePrompt"); what IsPromptPending and
// HoldsTypedText answer.
class RecordingInputWindow final : public GumpsToComm {
public:
    std::vector<std::string> calls;
    bool promptPending = false;
    bool typedText = false;

    CInputWindow* MakeInputWindow() override { return new CInputWindow(); }
    int HandleSpecialKey(int code, M_DWORD extendedKeySym) override {
        char text[64];
        snprintf(text, sizeof text, "SpecialKey %d %x", code, extendedKeySym);
        calls.push_back(text);
        return 0;
    }
    void HandleKey(CInputWindow*, int code) override {
        calls.push_back("HandleKey " + std::to_string(code));
    }
    void RedrawText(CInputWindow*, int hue, int font) override {
        calls.push_back("RedrawText " + std::to_string(hue) + " " + std::to_string(font));
    }
    BOOL IsPromptPending() override { return promptPending ? TRUE : FALSE; }
    void SendPromptReply(CInputWindow*, int replyType, const char* reply) override {
        calls.push_back("PromptReply " + std::to_string(replyType) + " '" + (reply ? reply : "") +
                        "'");
    }
    void SetMode(CInputWindow*, int mode) override {
        calls.push_back("SetMode " + std::to_string(mode));
    }
    void UpdatePrompt(CInputWindow*) override { calls.push_back("UpdatePrompt"); }
    BOOL HoldsTypedText(CInputWindow*) override { return typedText ? TRUE : FALSE; }

private:
    tw::ScopedService<GumpsToComm> installed_{this};
};

// All of them but the text manager, which the fixture holds, for a test that
// runs code reaching the whole framework.
struct RecordingGumpFramework {
    RecordingGumpHooks hooks;
    RecordingMouse mouse;
    RecordingInputWindow input;
};

// A gump that records the keys and buttons it gets.
class RecordingGump : public CGump {
public:
    int HandleKey(int code) override {
        calls.push_back("HandleKey " + std::to_string(code));
        return 1;
    }
    BOOL CapturesKeys() override { return captureField != nullptr; }
    CGump* GetKeyCaptureField() override { return captureField; }
    void HandleButton(CGump*) override { calls.push_back("HandleButton"); }
    void HandleLButtonDown(int x, int y) override { Mouse("LButtonDown", x, y); }
    void HandleLButtonUp(int x, int y) override { Mouse("LButtonUp", x, y); }
    void HandleRButtonDown(int x, int y) override { Mouse("RButtonDown", x, y); }
    void HandleRButtonUp(int x, int y) override { Mouse("RButtonUp", x, y); }

    CGump* captureField = nullptr;
    std::vector<std::string> calls;

private:
    void Mouse(const char* what, int x, int y) {
        calls.push_back(std::string(what) + " " + std::to_string(x) + " " + std::to_string(y));
    }
};

// The drag gump a recording world view makes where the program has the gump
// framework (RecordingWorldView::dragGumpMaker): a plain gump.
inline CGump* PlainDragGump() {
    return new CGump();
}

// Links a gump at the head of the top-level list (or of a parent's
// children); its destructor takes it out again.
inline void LinkGump(CGump* gump, CGump* parent) {
    gump->PutInGump(parent);
}

// Counts the deletions of every listed gump; every test starts at 0.
inline int& DeletedGumps() {
    static int count = 0;
    return count;
}
inline const bool kDeletedGumpsReset = [] {
    tw::test::AddServiceReset([] {
        DeletedGumps() = 0;
        // The real gump and mouse managers keep no pointer from a test.
        CGumpManager::reset();
        MouseManager::reset();
    });
    return true;
}();

// A gump of any kind, listed while it lives.
template <typename Kind>
class Listed : public Kind {
public:
    explicit Listed(CObj* shows = nullptr, CGump* parent = nullptr) {
        this->owner = shows;
        LinkGump(this, parent);
    }
    ~Listed() override { ++DeletedGumps(); }
};

// The log of what the world model's news asked of the dialog gumps below:
// every call as text ("AddToGump <gump> <object>", ...), with the gump and
// object addresses replaced by the names a test gives them ("?" for others).
// The newest log lives is the one the gumps write to.
class DialogLog {
public:
    DialogLog() : previous_(current_) { current_ = this; }
    ~DialogLog() { current_ = previous_; }
    DialogLog(const DialogLog&) = delete;
    DialogLog& operator=(const DialogLog&) = delete;

    std::vector<std::string> calls;
    std::map<const void*, std::string> names;

    std::string NameOf(const void* p) const {
        auto it = names.find(p);
        return it == names.end() ? "?" : it->second;
    }
    static void Record(const char* call, const void* gump, const std::string& rest = "") {
        if (!current_) return;
        std::string text = std::string(call) + " " + current_->NameOf(gump);
        if (!rest.empty()) text += " " + rest;
        current_->calls.push_back(text);
    }
    static std::string Name(const void* p) { return current_ ? current_->NameOf(p) : "?"; }

private:
    DialogLog* previous_;
    static inline DialogLog* current_ = nullptr;
};

// Dialog gumps as the world model's news reaches them, each recording into
// the current DialogLog.
class ContainerGump : public CGump {
public:
    BOOL IsContainerGump() override { return TRUE; }
    void AddToGump(CObj* object) override {
        DialogLog::Record("AddToGump", this, DialogLog::Name(object));
    }
    void ObjectLeft(const RECT& a) override {
        char text[64];
        snprintf(text, sizeof text, "%d,%d,%d,%d", a.left, a.top, a.right, a.bottom);
        DialogLog::Record("ObjectLeft", this, text);
    }
};
class PaperdollGump : public CGump {
public:
    BOOL IsPaperdollGump() override { return TRUE; }
    void Invalidate() override { DialogLog::Record("PaperdollInvalidate", this); }
};
class ShopGump : public CGump {
public:
    BOOL IsShopGump() override { return TRUE; }
    BOOL IgnoresRemovals() override { return ignoresRemovals; }
    void RemoveItem(M_DWORD serial) override {
        DialogLog::Record("RemoveItem", this, std::to_string(serial));
    }
    void Invalidate() override { DialogLog::Record("Invalidate", this); }
    BOOL ignoresRemovals = FALSE;
};
class BBGump : public CGump {
public:
    BOOL IsBBGump() override { return TRUE; }
    void RemoveMessage(CGump* message) override {
        DialogLog::Record("RemoveMessage", this, DialogLog::Name(message));
    }
};
class RadarGump : public CGump {
public:
    void RenderMap() override { DialogLog::Record("RenderMap", this); }
};
class StackGump : public CGump {
public:
    void CenterAmountSlider() override { DialogLog::Record("CenterAmountSlider", this); }
};
class TradeGump : public CGump {
public:
    M_DWORD GetTradeSerial() override { return tradeSerial; }
    M_DWORD tradeSerial = 0;
};

}  // namespace tw::doubles
