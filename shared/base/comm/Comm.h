// The communication dialogs: texts over objects, bulletin boards, chat,
// HTML and mail windows with their message store, the word filter.  They
// sit above the game dialogs and below the application.  Texts over objects
// are the world model's ObjectText chain (world/ObjectText.h), which the
// bark gumps implement; the board's news reaches it through the gump
// framework's virtual operations.  The barks, the chat windows (Chat.h,
// ChatGump.h, GMChatGump.h), the scrolling text popup, the Unicode edit list
// (UnicodeEditList.h) and the word filter (WordFilter.h) are built.  The
// barks that the modules below make are declared as the installed
// CommService; main installs it at start-up with InstallComm
// (CommServices.h).
#pragma once

#include "Service.h"
#include "TWTypes.h"

class CDynamicObj;
class CGump;
class CObj;
struct PDSTRUCT;

class CommService {
public:
    static constexpr const char* kServiceName = "CommunicationDialogs";
    // The installed implementation.
    static CommService& Get() { return tw::Service<CommService>::Get(); }
    virtual ~CommService() = default;
    // A text over an object, or a free text when the object is null
    // (CBarkGump, comm/BarkGump.h).
    virtual CGump* MakeBarkGump(CObj* object, const char* text, int hue, int font) = 0;
    // A Unicode text over an object, or as system text when the object is
    // null (comm/UnicodeBarkGump.h).
    virtual void ShowUnicodeBark(CDynamicObj* object, const M_WORD* text, int hue, int font,
                                 const char* language, CGump* gump) = 0;
};
