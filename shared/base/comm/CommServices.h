// The communication dialogs: texts over objects, bulletin boards, chat,
// HTML and mail windows with their message store, the word filter.  They
// sit above the game dialogs and below the application.  Texts over objects
// are the world model's ObjectText chain (world/ObjectText.h), which the
// bark gumps implement; the board's news reaches it through the gump
// framework's virtual operations.  The modules above make barks directly
// (CBarkGump::Create, CUnicodeBarkGump::Create).
//
// What the communication module installs with InstallComm, in main's
// start-up order: the text manager (gumps/TextManager.h), the barks as the
// world's texts over objects (world/ObjectText.h), the speech input line
// (gumps/InputWindow.h), the maker of the creation gumps' description boxes
// (login/DescriptionBox.h), the dialogs' button callbacks
// (gumps/DialogCallbacks.h), which the bulletin board and the skill groups
// answer, and the handlers of the speech, window, written and chat messages
// (RegisterSpeechHandlers, RegisterGumpMessageHandlers,
// RegisterWrittenMessageHandlers, RegisterChatHandlers, which tests of those
// messages call alone).  Each implementation lives for the process; a test
// installs the one it needs with tw::ScopedService.
//
// The CGump members this library defines (gumps/Gump.h), in
// CommCallbacks.cpp: TextReflow, TextScrollUp, TextScrollDown, TipPrev,
// TipNext, PaperdollHelp, ResizeSkillGump, ResizeTextGump, ResizeBBMsgGump,
// ResizeGMChatGump, ResizeFrameGump, ResizeWindow, ResizeChatWindow and
// ResizeChatPane.
#pragma once

class InputWindowService;
class ObjectTexts;
class TextManagerService;

TextManagerService& CommTextManager();
ObjectTexts& CommBarkTexts();
InputWindowService& CommSpeechLine();

void InstallComm();
