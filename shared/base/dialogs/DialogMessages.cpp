// The shop, trade and picker messages.  Layouts (offsets from byte 0, every
// message with its u16 total length at 1; numbers big-endian):
//   0x74  3 u32 shop container, 7 u8 count N, then N x {u32 price, u8 name
//         length L, L bytes of name (its last byte counts as its end)}
//   0x9E  3 u32 vendor, 7 u16 count N, then N x {u32 serial, u16 graphic,
//         u16 hue, u16 amount, u16 price, u16 name length L, L bytes}
//   0x6F  3 u8 action (0 open, 1 close, 2 update), 4 u32, 8 u32, 12 u32,
//         16 u8 name flag, then (flag) a 30-byte name
//   0x7C  3 u32 dialog id, 7 u16 menu id, 9 u8 title length T, T bytes,
//         u8 count N, then N x {u16 graphic, u16 hue, u8 length L, L bytes}
// Counts and lengths come from the server: each entry is read only when
// the message holds it whole, and a message that promises more than it
// holds is dropped before anything changes.  Every text ends inside its
// field (at its first NUL, or at the field's end).
#include "dialogs/DialogMessages.h"

#include <cstring>
#include <string>
#include <vector>

#include "TWReport.h"
#include "dialogs/ContainerGump.h"
#include "dialogs/DialogLinks.h"
#include "dialogs/PickerGumps.h"
#include "dialogs/ProfileGump.h"
#include "dialogs/ShopGump.h"
#include "dialogs/TradeGump.h"
#include "gumps/GumpManager.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"

namespace {

// n bytes of the message as a text that ends at its first NUL.
std::string DialogMessagesReadText(ByteReader& r, size_t n) {
    if (!r.has(n)) {
        r.fail();
        return {};
    }
    const char* begin = reinterpret_cast<const char*>(r.here());
    std::string text(begin, strnlen(begin, n));
    r.skip(n);
    return text;
}

struct DialogMessagesPriceEntry {
    M_DWORD price;
    std::string name;
};

}  // namespace

void HandleShopPrices(const PacketIn& packet) {
    ByteReader r = packet.fields();
    const M_DWORD serial = r.u32be();
    const int count = r.u8();
    std::vector<DialogMessagesPriceEntry> entries;
    for (int i = 0; i < count && r.ok(); ++i) {
        const M_DWORD price = r.u32be();
        const int length = r.u8();
        // The name's last byte is its terminator, whatever it holds.
        std::string name = DialogMessagesReadText(r, static_cast<size_t>(length));
        if (length > 0 && name.size() > static_cast<size_t>(length - 1)) name.resize(length - 1);
        entries.push_back({price, std::move(name)});
    }
    if (!r.ok()) return PacketManager::DropPacket(packet, "entries past the end");
    if (serial == 0) return;
    CDynamicObj* object = CObjectManager::FindObject(serial);
    if (!object || !object->IsContainer()) return;
    auto* container = static_cast<CContainerObj*>(object);
    for (CObj* o = container->firstChild; o; o = o->worldNext)
        if (o->IsDynamic()) static_cast<CDynamicObj*>(o)->ClearShopFields();
    size_t k = 0;
    for (CObj* o = container->firstChild; o && k < entries.size(); o = o->worldNext) {
        if (!o->IsDynamic()) continue;
        auto* item = static_cast<CDynamicObj*>(o);
        item->shopPrice = entries[k].price;
        item->SetShopName(entries[k].name.c_str());
        ++k;
    }
}

void HandleSellOffer(const PacketIn& packet) {
    ByteReader r = packet.fields();
    const M_DWORD vendorSerial = r.u32be();
    const int count = r.u16be();
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    if (vendorSerial == 0 || count == 0) return;
    std::vector<SHOP_SELL_ITEM> items;
    std::vector<std::string> names;
    for (int i = 0; i < count && r.ok(); ++i) {
        SHOP_SELL_ITEM item;
        item.serial = r.u32be();
        item.artId = r.u16be();
        item.hue = r.u16be();
        item.amount = r.u16be();
        item.price = r.u16be();
        const M_WORD length = r.u16be();
        names.push_back(DialogMessagesReadText(r, length));
        items.push_back(item);
    }
    if (!r.ok()) return PacketManager::DropPacket(packet, "entries past the end");
    for (size_t i = 0; i < items.size(); ++i) items[i].name = names[i].data();
    CDynamicObj* vendor = CObjectManager::FindObject(vendorSerial);
    if (!vendor || !vendor->IsMobile()) return;
    delete FindShopGump(vendor);
    CShopGump* shop =
        CShopGump::CreateSell(100, 0, vendor, static_cast<M_WORD>(items.size()), items.data());
    if (!shop) return;
    shop->Show();
    if (CGump* bill = shop->GetBillGump()) CGump::BringToFront(bill, 1);
}

namespace {

// Why a trade may not open beside the windows already open, or null.  A
// window's partner link and its containers' window links are one each: a
// second trade over them would take them from the first, which nothing
// could then close.
const char* DialogMessagesTradeConflict(M_DWORD partner, M_DWORD own, M_DWORD other) {
    for (M_DWORD box : {own, other})
        if (CDynamicObj* object = CObjectManager::FindObject(box); object && object->IsMobile())
            return "a trade box names a mobile";
    if (own == other) return "one box on both sides";
    if (FindPartnerTradeGump(partner)) return "the partner trades already";
    if (FindTradeGump(own) || FindTradeGump(other)) return "a box of an open trade";
    return nullptr;
}

void DialogMessagesDeclineTrade(M_DWORD own) {
    PDSTRUCT decline;
    PacketManager::BuildSecureTrade(&decline, CTradeGump::kCancel, own, 0, 0);
    WriteToOpenGame(&decline, "HandleSecureTrade");
}

}  // namespace

void HandleSecureTrade(const PacketIn& packet) {
    ByteReader r = packet.fields();
    const int action = r.u8();
    const M_DWORD first = r.u32be();
    const M_DWORD second = r.u32be();
    const M_DWORD third = r.u32be();
    const int named = r.u8();
    std::string partnerName;
    if (r.ok() && named) partnerName = DialogMessagesReadText(r, 30);
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    if (action == CTradeGump::kOpen) {
        if (dialog_links::IsSerialInList(first)) return DialogMessagesDeclineTrade(second);
        // A partner the client does not know as a mobile still trades: the
        // window opens unlinked, or the server's trade would wait on a
        // window nobody sees.
        CDynamicObj* found = CObjectManager::FindObject(first);
        CMobile* partner = found && found->IsMobile() ? static_cast<CMobile*>(found) : nullptr;
        // The trade its own container names is open: nothing changes.
        if (CTradeGump* open = FindTradeGump(second); open && open->GetTradeSerial() == second) {
            TWReport::notice("HandleSecureTrade: the trade 0x%08X is open already.\n", second);
            return;
        }
        if (const char* conflict = DialogMessagesTradeConflict(first, second, third)) {
            TWReport::warning("HandleSecureTrade: %s (0x%08X with 0x%08X and 0x%08X); declined.\n",
                              conflict, first, second, third);
            return DialogMessagesDeclineTrade(second);
        }
        CTradeGump* trade =
            CTradeGump::Create(partner, second, third, named ? partnerName.c_str() : nullptr);
        // A trade the client cannot show is declined, as every refused one.
        if (!trade) return DialogMessagesDeclineTrade(second);
        trade->PutInGump(nullptr);
        return;
    }
    if (action != CTradeGump::kCancel && action != CTradeGump::kUpdate) return;
    // The window answers to the serials it was opened with, also after the
    // server deleted the container or another window opened on it.
    CTradeGump* trade = FindTradeGump(first);
    if (!trade) return;
    if (action == CTradeGump::kCancel)
        delete trade;
    else
        trade->SetAcceptStates(second != 0, third != 0);
}

void HandlePickerMenu(const PacketIn& packet) {
    ByteReader r = packet.fields();
    const M_DWORD dialogId = r.u32be();
    const M_WORD menuId = r.u16be();
    const int titleLength = r.u8();
    const std::string title = DialogMessagesReadText(r, static_cast<size_t>(titleLength));
    const int count = r.u8();
    std::vector<M_WORD> arts, hues;
    std::vector<std::string> texts;
    for (int i = 0; i < count && r.ok(); ++i) {
        arts.push_back(r.u16be());
        hues.push_back(r.u16be());
        const int length = r.u8();
        texts.push_back(DialogMessagesReadText(r, static_cast<size_t>(length)));
    }
    if (!r.ok()) return PacketManager::DropPacket(packet, "entries past the end");
    if (arts.empty()) return PacketManager::DropPacket(packet, "a menu without choices");
    std::vector<const char*> textList;
    for (const std::string& text : texts) textList.push_back(text.c_str());
    const int n = static_cast<int>(arts.size());
    if (arts[0] != 0) {
        if (CObjPickerGump* picker =
                CObjPickerGump::Create(0, 0, title.c_str(), dialogId, menuId, n, arts.data(),
                                       hues.data(), textList.data()))
            picker->PutInGump(nullptr);
        return;
    }
    if (CStringPickerGump* picker = CStringPickerGump::Create(title.c_str(), dialogId, menuId, n,
                                                              arts.data(), textList.data())) {
        picker->PutInGump(nullptr);
        picker->TakeKeyboard();
    }
}

void RegisterDialogMessageHandlers() {
    PacketManager::SetHandler(0x74, HandleShopPrices);
    PacketManager::SetHandler(0x9E, HandleSellOffer);
    PacketManager::SetHandler(0x6F, HandleSecureTrade);
    PacketManager::SetHandler(0x7C, HandlePickerMenu);
    PacketManager::SetHandler(0xB8, HandleCharacterProfile);
}
