#include "support/datafiles/MailArt.h"

namespace tw::datafiles::mail {

std::vector<std::pair<int, Image>> MailListArt() {
    const M_WORD edge = Rgb555(120, 100, 70), face = Rgb555(236, 226, 200);
    Image corner(6, 6, edge);
    Image top(8, 6, edge);
    top.fillRect(0, 4, 8, 2, face);
    Image bottom(8, 6, edge);
    bottom.fillRect(0, 0, 8, 2, face);
    Image left(6, 8, edge);
    left.fillRect(4, 0, 2, 8, face);
    Image right(6, 8, edge);
    right.fillRect(0, 0, 2, 8, face);
    Image centre(8, 8, face);
    return {{3500, corner}, {3501, top},    {3502, corner}, {3503, left},  {3504, centre},
            {3505, right},  {3506, corner}, {3507, bottom}, {3508, corner}};
}

}  // namespace tw::datafiles::mail
