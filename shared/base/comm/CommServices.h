// What the communication module installs at start-up: the text manager
// (gumps/TextManager.h), the barks as the world's texts over objects
// (world/ObjectText.h), the speech input line (gumps/InputWindow.h) and the
// maker of the creation gumps' description boxes (login/DescriptionBox.h)
// with InstallCommServices; the barks that the modules below make
// (CommService, Comm.h) and the dialogs' button callbacks
// (gumps/DialogCallbacks.h), which the bulletin board and the skill groups
// answer, with InstallCommDialogs.  main installs each at its place in the
// start-up order.  Each implementation lives for the
// process; a test installs the one it needs with tw::ScopedService.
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

void InstallCommServices();
void InstallCommDialogs();
