// The draw manager's start-up and the state it keeps besides the table.
#include "TWReport.h"
#include "view/DrawItemOps.h"
#include "view/DrawManager.h"

// Gives the height-cut and roof-cut state its starting values, and defines the draw manager's
// start-up, its empty shutdown and the test reset that empties the table and restores those
// values.
BOOL DrawManager::heightCut = FALSE;
int DrawManager::heightCutLimit = 0;
int DrawManager::roofLimit = 127;
BOOL DrawManager::roofRecompute = FALSE;

void DrawManager::startup() {
    TWReport::message("DrawManager::startup: begin.\n");
    heightCut = FALSE;
}

void DrawManager::shutdown() {}

void DrawManager::reset() {
    ClearTable();
    heightCut = FALSE;
    heightCutLimit = 0;
    roofLimit = 127;
    // TRUE restores the default of leaving out land that the objects drawn after it wholly cover.
    skipCoveredLand = TRUE;
    coveredLandSkipped = 0;
    drawitem::BeginInFrontPass();
    drawitem::EndInFrontPass();
}
