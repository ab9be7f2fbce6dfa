// The button callbacks whose work belongs wholly to a game or communication
// dialog: each X(name) is a CGump member (Gump.h) that hands the press to
// that dialog through GumpsToComm::RunDialogCallback (GumpsToComm.h), and an
// entry of the DialogCallback enumeration below.  One list keeps the members
// and the enum in step.
#pragma once

#define TW_DIALOG_CALLBACKS(X)                        \
    /* Bulletin board, its message and post gumps. */ \
    X(BBScrollList)                                   \
    X(BBScrollListUp)                                 \
    X(BBNewPost)                                      \
    X(BBMsgScrollDown)                                \
    X(BBMsgScrollUp)                                  \
    X(BBRequestMessage)                               \
    X(BBReply)                                        \
    X(BBPost)                                         \
    X(BBRemove)                                       \
    /* Skill groups. */                               \
    X(DeleteSkillGroup)                               \
    X(RenameSkillGroup)                               \
    X(NewSkillGroup)

enum class DialogCallback {
#define TW_DIALOG_CALLBACK_ENUM(name) name,
    TW_DIALOG_CALLBACKS(TW_DIALOG_CALLBACK_ENUM)
#undef TW_DIALOG_CALLBACK_ENUM
        Count
};
