// The sample world's trading: a merchant whose buy list opens on a double
// click (his goods 0x3C, their prices 0x74, the list 0x24 with gump 48)
// and who answers a purchase (0x3B) or a sale (0x9F) by closing it; words
// the player says bring him and the rest:
//   "vendor" the merchant steps up beside the player (0x78)
//   "sell"   the merchant's offer for the player's bottle and dagger (0x9E)
//   "trade"  the traveller offers a trade (0x6F open, her gems offered)
//   "menu"   a menu of three things to make (0x7C), answered with 0x7D
//   "choose" a menu of three words (0x7C), answered with 0x7D
//   "query"  a question to answer in words (0xAB), answered with 0xAC
// The traveller accepts whatever the player accepts (0x6F update), and a
// cancel closes the trade (0x6F close).
#pragma once

#include <string>
#include <vector>

#include "SampleSerials.h"
#include "support/ScriptedServer.h"

namespace sampleshard {

using tw::test::Bytes;

constexpr M_DWORD kVendorSerial = kSerials.vendor;
constexpr M_DWORD kVendorStock = kSerials.vendorStock, kVendorResale = kSerials.vendorResale;
constexpr M_DWORD kOwnTradeBox = kSerials.ownTradeBox;
constexpr M_DWORD kTravellerTradeBox = kSerials.travellerTradeBox;
constexpr const char* kVendorName = "Merchant Bryn";

// The merchant entering the world at (x, y) with his two goods containers.
Bytes VendorEnters(int x, int y);
std::vector<Bytes> OpenBuyList();
// The answers to the player's words at (x, y); empty for other words.
std::vector<Bytes> AnswerWords(const std::string& words, M_DWORD traveller, int x, int y);
std::vector<Bytes> AnswerPurchase(const Bytes& message);
std::vector<Bytes> AnswerTrade(const Bytes& message);
std::vector<Bytes> AnswerChoice(const Bytes& message);

}  // namespace sampleshard
