// The server messages that open and feed the shop, trade, picker and
// profile windows, registered into the packet table (InstallDialogs does it).
#pragma once

class PacketIn;

// 0x74 (a vendor's names and prices), 0x9E (the sell offer), 0x6F (secure
// trade), 0x7C (a picker menu) and 0xB8 (a character's profile).
void RegisterDialogMessageHandlers();

void HandleShopPrices(const PacketIn& packet);
void HandleSellOffer(const PacketIn& packet);
void HandleSecureTrade(const PacketIn& packet);
void HandlePickerMenu(const PacketIn& packet);
