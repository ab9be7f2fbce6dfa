// The button callbacks: CGump members (Gump.h) that buttons store
// (GumpCallback, ButtonGump.h) and call on the gump that holds the button.
// Each X(name) is a member void name().  The lists go by the library that
// defines the bodies; each of those libraries also lists its own in its main
// header (login/FrontEnd.h, dialogs/DialogLinks.h, comm/CommServices.h,
// app/App.h).  The callbacks whose work belongs to one kind of window are
// the framework's hand-overs to that kind (DialogCallbackList.h).  The
// framework itself never calls them.
#pragma once

// The login front end's (login/ButtonCallbacks.cpp), and the answers to the
// play area's questions before harmful acts (login/PlayAreaWarnings.cpp).
#define TW_FRONT_END_CALLBACKS(X)    \
    X(Close)                         \
    X(ForwardButtonPress)            \
    X(Connect)                       \
    X(BackToMainMenu)                \
    X(LogoutToMainMenu)              \
    X(LogoutFromCharSelect)          \
    X(LogoutFromWorld)               \
    X(ExitProgram)                   \
    X(ShowCredits)                   \
    X(OpenSupportPage)               \
    X(OpenSignUpPage)                \
    X(OpenMainWebSite)               \
    X(OpenAccountPage)               \
    X(ShardBackToMainMenu)           \
    X(PlayDefaultShard)              \
    X(PlaySelectedShard)             \
    X(AskPlayChar)                   \
    X(AskDeleteChar)                 \
    X(NewChar)                       \
    X(BackToShardList)               \
    X(PlayChar)                      \
    X(DelChar)                       \
    X(QuitPrompt)                    \
    X(QuitConfirmed)                 \
    X(DeferredCompleteLogin)         \
    /* The play area's questions. */ \
    X(CancelTargetAndClose)          \
    X(ConfirmTarget)                 \
    X(ConfirmAttack)

// The shared window buttons and the callbacks of the game and communication
// windows.  Those whose window lies above the framework are defined where
// that window lives (comm/ for the tips and resize handles, app/ for
// the paperdoll's requests); the rest are this framework's.
#define TW_WINDOW_CALLBACKS(X) \
    X(Minimize)                \
    X(Restore)                 \
    X(DeathMenuChoice1)        \
    X(DeathMenuChoice2)        \
    X(OpenOptions)             \
    X(OpenTextGump)            \
    X(OptionsCancel)           \
    X(PaperdollHelp)           \
    X(PaperdollStatus)         \
    X(PaperdollChat)           \
    X(ToggleWarMode)           \
    X(UseSkill)                \
    X(TipPrev)                 \
    X(TipNext)                 \
    X(ResizeSkillGump)         \
    X(ResizeTextGump)          \
    X(ResizeBBMsgGump)         \
    X(ResizeGMChatGump)        \
    X(ResizeFrameGump)         \
    X(ResizeWindow)            \
    X(ResizeChatWindow)        \
    X(ResizeChatPane)

// The game dialogs' own (shared/base/dialogs/) that act on any gump: the
// paperdoll's status button opens the status of the gump's owner.  The
// callbacks that act only on a window of their own kind are listed in
// DialogCallbackList.h (TW_DIALOG_CALLBACKS).
#define TW_GAME_DIALOG_CALLBACKS(X) X(OpenOwnerStatus)
