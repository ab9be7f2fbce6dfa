// The fixture of the Unicode edit list's tests, on communication's fixture
// of the test's program (Comm: CommTest, or one with every module's
// services): the list's art, its keys, and its words read back row by row.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "CommTestSupport.h"
#include "comm/UnicodeEditList.h"
#include "comm/UnicodeInputControl.h"
#include "support/WideText.h"

namespace tw::test {

template <class Comm>
class UnicodeEditListFixture : public Comm {
protected:
    static constexpr int kListArt = 2431;
    static constexpr int kListWidth = 170, kListHeight = 130;  // rows at 7, 36, 65, 94; 123 is cut
    static constexpr int kDel = CUnicodeInputControlGump::KEY_DELETE, kBack = 8,
                         kHome = CUnicodeInputControlGump::KEY_HOME,
                         kEnd = CUnicodeInputControlGump::KEY_END,
                         kLeft = CUnicodeInputControlGump::KEY_LEFT,
                         kRight = CUnicodeInputControlGump::KEY_RIGHT;

    std::vector<std::pair<int, datafiles::Image>> Art() override {
        return {{kListArt - 1, datafiles::Image(kListWidth, kListHeight, 0x1111)},
                {kListArt, datafiles::Image(kListWidth, kListHeight, 0x2222)},
                {2435, datafiles::Image(10, 8, 0x7FFF)},
                {2436, datafiles::Image(10, 8, 0x7FFF)},
                {2437, datafiles::Image(10, 8, 0x7FFF)},
                {2438, datafiles::Image(10, 8, 0x7FFF)}};
    }

    // The list's words, row by row.
    static std::vector<std::string> Words(CUnicodeEditListGump* list) {
        std::vector<std::string> words;
        for (int i = 0; i < list->Count(); ++i) words.push_back(Narrow(list->Row(i)->text));
        return words;
    }
};

}  // namespace tw::test
