// What the communication module installs with InstallComm, in main's
// start-up order: the text manager (gumps/TextManager.h), the barks as the
// world's texts over objects (world/ObjectText.h), the speech input line
// (gumps/InputWindow.h), the maker of the creation gumps' description boxes
// (login/DescriptionBox.h), the barks that the modules below make
// (CommService, Comm.h), the dialogs' button callbacks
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
