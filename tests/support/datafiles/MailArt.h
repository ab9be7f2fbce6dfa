// Fixture art of the mail windows: the nine pieces of the list frame
// (3500-3508).  Shapes and colours are made up.
#pragma once

#include <utility>
#include <vector>

#include "support/datafiles/ArtFormats.h"

namespace tw::datafiles::mail {

std::vector<std::pair<int, Image>> MailListArt();

}  // namespace tw::datafiles::mail
