// The game dialogs: containers, paperdoll, status, skills, shops, trade,
// books, targeting, maps, options and the hue picker.  They sit above the
// login screens and below the communication dialogs.  What the world model
// tells the dialog gumps reaches them through the gump framework's virtual
// operations (gumps/Gump.h).  The container, paperdoll and amount gumps are
// built (ContainerGump.h, PaperdollGump.h, StackGump.h; where they meet the
// installed services: DialogLinks.h), and so are the status gumps, the
// target bars, the pointer arrow, the skill-change notice, the shop and its
// bill, secure trade, the profile, the server's menus and text query, the
// hue picker, the fighting style and the edit list (each in its own header,
// which the modules above call directly; their server messages in
// DialogMessages.h).  What the modules below use of the others is declared
// as the installed DialogsService, with functions of the names callers use
// in each dialog's header; main installs it at start-up with
// InstallDialogs (DialogServices.h), which hands it and what the
// world's messages ask of the dialogs on to them.
#pragma once

#include "Service.h"
#include "TWTypes.h"

class CObj;

class DialogsService {
public:
    static constexpr const char* kServiceName = "GameDialogs";
    // The installed implementation.
    static DialogsService& Get() { return tw::Service<DialogsService>::Get(); }
    virtual ~DialogsService() = default;
    // The skill gump's tables (dialogs/SkillGump.h).
    virtual int GetSkillNameCount() = 0;
    virtual const char* GetSkillName(int index) = 0;
    virtual void NoteSkillListRequested() = 0;
    // The spellbook's table (dialogs/SpellBook.h).
    virtual const char* GetSpellTableName(int spell) = 0;
    // The player's paperdoll gumps (dialogs/PlayerGumps.h).
    virtual void ShowPaperdollWarMode(BOOL war) = 0;
    // The text query, the hue picker and the name request a text query
    // keeps (dialogs/QueryGumps.h).
    virtual void OpenStringQuery(M_DWORD serial, M_WORD queryId, const char* prompt, int flag,
                                 int style, M_DWORD limit, const char* description) = 0;
    virtual void OpenHuePicker(M_DWORD serial, M_WORD echo, M_WORD itemArt) = 0;
    virtual BOOL AnswerNameRequest(const char* name) = 0;
};
