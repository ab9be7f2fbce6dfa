#include "comm/CommServices.h"

#include "Service.h"
#include "comm/HTMLBox.h"
#include "gumps/InputWindow.h"
#include "gumps/TextManager.h"
#include "world/ObjectText.h"

void InstallCommServices() {
    tw::Service<TextManagerService>::Install(&CommTextManager());
    tw::Service<ObjectTexts>::Install(&CommBarkTexts());
    tw::Service<InputWindowService>::Install(&CommSpeechLine());
    // The creation gumps' description boxes.
    InstallHTMLBoxMaker();
}
