// The quit question of the exit macro: a yes/no gump whose yes ends the
// program (login/LoginScreens.cpp).
#pragma once

#include "TWTypes.h"

// A quit question is on screen.
BOOL IsQuitQuestionOpen();
// Opens the yes/no gump with the question text.
void OpenQuitQuestion(const char* text);
