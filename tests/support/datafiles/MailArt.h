// Fixture art of the mail windows: the nine pieces of the list frame
// (3500-3508) and the framed windows' standard buttons (4002-4031, normal,
// pressed and hovered for each; a mark on each face tells them apart).
// Shapes and colours are made up.
#pragma once

#include <utility>
#include <vector>

#include "support/datafiles/ArtFormats.h"

namespace tw::datafiles::mail {

std::vector<std::pair<int, Image>> MailListArt();
std::vector<std::pair<int, Image>> MailButtonArt();
// The framed windows' border (2600-2605), their minimised icons (4000 with
// unread mail, 4001) and the check box (210 checked, 211).
std::vector<std::pair<int, Image>> MailFrameArt();

}  // namespace tw::datafiles::mail
