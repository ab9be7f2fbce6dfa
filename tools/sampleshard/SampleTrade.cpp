/*
 * Builds the merchant's and the traveller's messages from fixed tables, keeping no state between
 * calls. VendorEnters shows the merchant wearing his two goods containers, which OpenBuyList then
 * fills and prices before it opens the shop window. AnswerWords turns a spoken word into a sale
 * offer, a trade, a menu or a question, and AnswerPurchase, AnswerTrade and AnswerChoice answer
 * the client's replies to them. Each function returns an empty list for input that is not its own.
 */
#include "SampleTrade.h"

#include <iterator>

#include "SampleItems.h"
#include "support/ServerMessage.h"
#include "support/datafiles/DialogArt.h"
#include "support/datafiles/SampleWorld.h"

namespace sampleshard {

namespace {

namespace items = tw::datafiles::dialogs;
namespace sample = tw::datafiles::sample;
using tw::test::Msg;

constexpr size_t kSampleTradeNameField = 30;
constexpr M_WORD kSampleTradeShopGump = 48;
// Layers 26 and 27 hold the two goods containers that VendorEnters puts on the merchant, and 28
// holds both trade boxes.
constexpr M_BYTE kSampleTradeStockLayer = 26, kSampleTradeResaleLayer = 27,
                 kSampleTradeTradeLayer = 28;

struct SampleTradeGood {
    M_DWORD serial;
    M_WORD graphic;
    M_WORD amount;
    M_DWORD price;
    const char* name;
    M_DWORD container;
};
// Three goods sit in the stock container and one in the resale container, with serials running up
// from vendorGoods.
constexpr SampleTradeGood kSampleTradeGoods[] = {
    {kSerials.vendorGoods, items::kBottle, 20, 5, "a bottle of ale", kVendorStock},
    {kSerials.vendorGoods + 1, items::kDagger, 4, 21, "a dagger", kVendorStock},
    {kSerials.vendorGoods + 2, items::kGems, 50, 40, "a fine gem", kVendorStock},
    {kSerials.vendorGoods + 3, items::kPouch, 1, 12, "an old pouch", kVendorResale},
};
// Fails the build when the table and kVendorGoodsCount differ in length.
static_assert(std::size(kSampleTradeGoods) == kVendorGoodsCount);

// Reads a big-endian u32 with no bounds check, so every caller checks the message size first.
M_DWORD SampleTradeSerial(const Bytes& m, size_t at) {
    return M_DWORD(m[at]) << 24 | M_DWORD(m[at + 1]) << 16 | M_DWORD(m[at + 2]) << 8 | m[at + 3];
}

// Builds a speech line spoken by serial with the male body graphic, the name in a 30-byte field
// and the text in a field one byte longer than the text.
Bytes SampleTradeSay(M_DWORD serial, const std::string& name, const std::string& text) {
    Msg m(0x1C);
    m.u32(serial).u16(sample::kMaleBody).u8(0).u16(0x3B2).u16(3).text(name, kSampleTradeNameField);
    m.text(text, text.size() + 1);
    return m;
}

Bytes SampleTradeContents(M_DWORD container) {
    // The count goes before the entries, so the goods are counted in a first pass.
    int count = 0;
    for (const SampleTradeGood& g : kSampleTradeGoods) count += g.container == container;
    Msg m(0x3C);
    m.u16(count);
    int x = 40;
    for (const SampleTradeGood& g : kSampleTradeGoods) {
        if (g.container != container) continue;
        m.u32(g.serial).u16(g.graphic).u8(0).u16(g.amount).u16(x).u16(60).u32(container).u16(0);
        // Entries are spaced 30 apart at y 60: the three stock goods land at x 40, 70 and 100.
        x += 30;
    }
    return m;
}

// The client lists a container's contents last-arrived first: the prices
// go in that order.
Bytes SampleTradePrices(M_DWORD container) {
    int count = 0;
    for (const SampleTradeGood& g : kSampleTradeGoods) count += g.container == container;
    Msg m(0x74);
    m.u32(container).u8(static_cast<M_BYTE>(count));
    // Walking the table backwards, the stock prices go out as gem 40, dagger 21 and ale 5.
    for (auto it = std::rbegin(kSampleTradeGoods); it != std::rend(kSampleTradeGoods); ++it) {
        const SampleTradeGood& g = *it;
        if (g.container != container) continue;
        const std::string name = g.name;
        // The length byte gives the size of the name's field, which is one longer than the name.
        m.u32(g.price).u8(static_cast<M_BYTE>(name.size() + 1)).text(name, name.size() + 1);
    }
    return m;
}

Bytes SampleTradeEquip(M_DWORD serial, M_WORD graphic, M_BYTE layer, M_DWORD wearer) {
    return Msg(0x2E).u32(serial).u16(graphic).u8(0).u8(layer).u32(wearer).u16(0);
}

Bytes SampleTradeMessage(M_BYTE action, M_DWORD a, M_DWORD b, M_DWORD c, const char* name) {
    Msg m(0x6F);
    // The flag byte says whether a 30-byte name follows, and a null name sends neither the flag's
    // 1 nor the field.
    m.u8(action).u32(a).u32(b).u32(c).u8(name ? 1 : 0);
    if (name) m.text(name, kSampleTradeNameField);
    return m;
}

}  // namespace

Bytes VendorEnters(int x, int y) {
    Msg m(0x78);
    m.u32(kVendorSerial).u16(sample::kMaleBody).u16(x).u16(y).u8(0).u8(4).u16(2190).u8(0).u8(1);
    const struct {
        M_DWORD serial;
        M_WORD graphic;
        M_BYTE layer;
    } worn[] = {{kSerials.vendorWorn, sample::kHair, 11},
                {kSerials.vendorWorn + 1, sample::kShirt, 5},
                {kSerials.vendorWorn + 2, sample::kPants, 4},
                {kVendorStock, items::kPouch, kSampleTradeStockLayer},
                {kVendorResale, items::kPouch, kSampleTradeResaleLayer}};
    // Each worn entry is a serial, a graphic and a layer, and the u32 0 ends the list. The two
    // pouches are the containers that OpenBuyList fills.
    for (const auto& w : worn) m.u32(w.serial).u16(w.graphic).u8(w.layer);
    m.u32(0);
    return m;
}

std::vector<Bytes> OpenBuyList() {
    // The shop window (0x24) goes last, after both containers' contents and prices.
    return {SampleTradeContents(kVendorStock), SampleTradeContents(kVendorResale),
            SampleTradePrices(kVendorStock), SampleTradePrices(kVendorResale),
            Msg(0x24).u32(kVendorSerial).u16(kSampleTradeShopGump)};
}

std::vector<Bytes> AnswerWords(const std::string& words, M_DWORD traveller, int x, int y) {
    // Words must match exactly. Example: a player at (100, 200) gets the merchant at (102, 199).
    if (words == "vendor") return {VendorEnters(x + 2, y - 1)};
    if (words == "sell") {
        Msg offer(0x9E);
        offer.u32(kVendorSerial).u16(2);
        const struct {
            M_DWORD serial;
            M_WORD graphic;
            M_WORD price;
            const char* name;
        } offered[] = {{kBottleSerial, items::kBottle, 3, "your bottle"},
                       {kDaggerSerial, items::kDagger, 15, "your dagger"}};
        for (const auto& o : offered) {
            const std::string name = o.name;
            // The 0x9E name length leaves out the terminator, unlike the 0x74 prices, which count
            // it.
            offer.u32(o.serial).u16(o.graphic).u16(0).u16(1).u16(o.price).u16(name.size());
            offer.text(name, name.size());
        }
        return {offer};
    }
    if (words == "trade") {
        // The two boxes are equipped before the gems are put into the traveller's box, and the
        // 0x6F open names both boxes last.
        return {
            SampleTradeEquip(kOwnTradeBox, items::kPouch, kSampleTradeTradeLayer, 0x00001000),
            SampleTradeEquip(kTravellerTradeBox, items::kPouch, kSampleTradeTradeLayer, traveller),
            Msg(0x25)
                .u32(kSerials.travellerGems)
                .u16(items::kGems)
                .u8(0)
                .u16(3)
                .u16(30)
                .u16(20)
                .u32(kTravellerTradeBox)
                .u16(0),
            SampleTradeMessage(0, traveller, kOwnTradeBox, kTravellerTradeBox, "Traveller")};
    }
    if (words == "menu") {
        Msg menu(0x7C);
        const std::string title = "What shall I make?";
        menu.u32(kVendorSerial)
            .u16(1)
            .u8(static_cast<M_BYTE>(title.size()))
            .text(title, title.size());
        menu.u8(3);
        for (M_WORD art : {items::kBottle, items::kDagger, items::kGems})
            menu.u16(art).u16(0).u8(0);
        return {menu};
    }
    if (words == "choose") {
        Msg menu(0x7C);
        const std::string title = "Which road will you take?";
        menu.u32(kVendorSerial)
            .u16(2)
            .u8(static_cast<M_BYTE>(title.size()))
            .text(title, title.size());
        menu.u8(3);
        for (const std::string road : {"The north road", "The river path", "Back to town"})
            menu.u16(0).u16(0).u8(static_cast<M_BYTE>(road.size())).text(road, road.size());
        return {menu};
    }
    if (words == "query") {
        Msg query(0xAB);
        const std::string prompt = "What is your favourite colour?";
        const std::string description = "Up to twenty letters.";
        query.u32(kVendorSerial).u16(3).u16(prompt.size()).text(prompt, prompt.size());
        // The u32 20 matches the twenty letters the description promises.
        query.u8(1).u8(1).u32(20).u16(description.size()).text(description, description.size());
        return {query};
    }
    return {};
}

std::vector<Bytes> AnswerPurchase(const Bytes& message) {
    // The goods and the merchant are left as they were: only the serial at offset 3 is checked
    // before the list is closed.
    if (message.size() < 7 || SampleTradeSerial(message, 3) != kVendorSerial) return {};
    // The goods stay as they were: the shard keeps no purse.
    return {Msg(0x3B).u32(kVendorSerial).u8(0),
            SampleTradeSay(kVendorSerial, kVendorName, "Thank thee kindly.")};
}

std::vector<Bytes> AnswerTrade(const Bytes& message) {
    if (message.size() < 12) return {};
    const M_BYTE action = message[3];
    const M_DWORD box = SampleTradeSerial(message, 4);
    const M_DWORD accepted = SampleTradeSerial(message, 8);
    // Only the player's own box is answered, and actions other than 1 and 2 get nothing.
    if (box != kOwnTradeBox) return {};
    if (action == 1) return {SampleTradeMessage(1, kOwnTradeBox, 0, 0, nullptr)};
    // The traveller accepts as the player does.
    if (action == 2) return {SampleTradeMessage(2, kOwnTradeBox, accepted, accepted, nullptr)};
    return {};
}

std::vector<Bytes> AnswerChoice(const Bytes& message) {
    std::string text;
    if (message[0] == 0x7D && message.size() >= 13) {
        // Example: choice 2 gives "Thou hast chosen number 2.", and choice 0 gives "As thou
        // wilt.".
        const int choice = message[7] << 8 | message[8];
        text = choice ? "Thou hast chosen number " + std::to_string(choice) + "." : "As thou wilt.";
    } else if (message[0] == 0xAC && message.size() >= 12) {
        const bool accepted = message[9] == 1;
        std::string answer;
        // The answer runs from offset 12 to the first NUL or the message end.
        for (size_t i = 12; i < message.size() && message[i]; ++i)
            answer.push_back(static_cast<char>(message[i]));
        text = accepted ? "So it is " + answer + "." : "No answer, then.";
    }
    // Text stays empty for other ids or short messages, and that case gets no speech.
    if (text.empty()) return {};
    return {SampleTradeSay(kVendorSerial, kVendorName, text)};
}

}  // namespace sampleshard
