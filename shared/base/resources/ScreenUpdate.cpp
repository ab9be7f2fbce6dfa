// The graphic manager's screen update, which the view installs.  It stands in
// a file of its own so that a test may define the update itself.
#include "Service.h"
#include "resources/GraphicManager.h"
#include "resources/ResourcesToView.h"

void GraphicManager::UpdateScreen() {
    ResourcesToView::Get().UpdateScreen();
}
