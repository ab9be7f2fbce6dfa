// The options layout from arbitrary bytes: the input is the "options"
// section's lines (little-endian 16-bit units, split at line feeds); every
// item the layout gives is made, applied and reset, and the lines of the
// saved options it leaves must hold no separator of their own.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "config/Config.h"
#include "dialogs/OptionItems.h"
#include "dialogs/SavedOptions.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tw::fuzz::EnterScratchDir();
    ResetConfigForTests();
    ResetSavedOptionsForTests();

    std::vector<USimStr> lines;
    std::vector<M_WORD> line;
    for (size_t i = 0; i + 1 < size; i += 2) {
        const M_WORD unit = static_cast<M_WORD>(data[i] | data[i + 1] << 8);
        if (unit == '\n' || unit == 0) {
            line.push_back(0);
            lines.emplace_back(line.data());
            line.clear();
        } else {
            line.push_back(unit);
        }
    }
    line.push_back(0);
    lines.emplace_back(line.data());

    const OptionsLayout layout = ParseOptionsLayout(lines);
    if (layout.items.size() > lines.size()) __builtin_trap();
    for (const OptionsLayoutItem& entry : layout.items) {
        if (entry.tab < 0 || entry.tab >= OptionsLayout::kTabs) __builtin_trap();
        std::unique_ptr<OptionItem> item = MakeOptionItem(entry, nullptr);
        if (auto* radio = dynamic_cast<RadioOptionItem*>(item.get()))
            if (radio->count < 0 || radio->count > RadioOptionItem::kMaxChoices) __builtin_trap();
        if (auto* slider = dynamic_cast<SliderOptionItem*>(item.get()))
            for (int x : {-5, 70, 71, 100, 209, 210, 400}) {
                const int v = SliderOptionItem::ValueAt(x, 140, slider->minimum, slider->maximum);
                if (slider->maximum > slider->minimum &&
                    (v < slider->minimum || v > slider->maximum))
                    __builtin_trap();
            }
        item->Apply();
        item->Reset();
        item->Apply();
    }
    // Every option at most once after the one separator.
    const std::string block = SavedOptionLines();
    if (block.find(kSavedOptionsSeparator) != std::string::npos) __builtin_trap();
    if (static_cast<int>(strlen(FullScreenRes)) > 511 || strlen(GamePlayWindowSize) > 511)
        __builtin_trap();
    return 0;
}
