/*
 * Checks the packet layer end to end: the PacketTable rows and their lookups, reading fields
 * through PacketIn and ByteReader, building packets with PacketManager's Begin, Write and Seal
 * calls, every Build function against a byte-exact expectation, and dispatch to installed
 * handlers. packetWire is the shared step that seals a PDSTRUCT and copies out exactly the bytes
 * SealPacket reports, so a refused packet compares as empty. The expected bytes are spelled out
 * with ByteWriter calls, whose u16be and u32be write big-endian, the order every builder is held
 * to. Refusals and unhandled messages are checked by searching the text ReportLog returns.
 */
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ByteWriter.h"
#include "net/PacketManager.h"
#include "support/TwTest.h"

namespace {

using PacketBytes = std::vector<M_BYTE>;

class PacketTest : public tw::test::TwTest {};

// The bytes that go on the wire for a built packet.
PacketBytes packetWire(PDSTRUCT& p) {
    // SealPacket returns the byte count to send, and 0 when it refuses the packet, so a refused
    // packet yields an empty vector here.
    size_t n = PacketManager::SealPacket(&p);
    return PacketBytes(p.data(), p.data() + n);
}

// Each row's pktType must equal its index, so a lookup by id is plain indexing; a fixed length
// runs from 1 up to kVariable minus one, which leaves kVariable free to mark variable-size rows.
TEST_F(PacketTest, TableRowsAreIndexedByIdAndFixedLengthsFitBelowTheVariableBit) {
    for (int id = 0; id < kPacketTableSize; ++id) {
        EXPECT_EQ(PacketTable[id].pktType, static_cast<M_DWORD>(id));
        M_DWORD len = PacketTable[id].length;
        EXPECT_TRUE(len == kVariable || (len >= 1 && len < kVariable)) << id;
    }
    // A length of 1 means the packet is its id byte alone; 0x33 carries one byte after its id.
    EXPECT_EQ(FixedPacketLength(0x33), 2u);
    for (int id : {0x16, 0x29, 0x31, 0x55, 0x64}) EXPECT_EQ(FixedPacketLength(id), 1u) << id;
    // A variable packet's header is its id plus a two-byte length, 3 bytes in all; a fixed
    // packet's header is the id alone.
    EXPECT_EQ(PacketHeaderSize(0x1C), 3u);
    EXPECT_EQ(PacketHeaderSize(0x1B), 1u);
    // 0xC2 is the id the refusal test below builds and expects to be reported as having no row.
    EXPECT_FALSE(IsKnownPacket(0xC2));
    EXPECT_TRUE(IsKnownPacket(0xC1));
}

TEST_F(PacketTest, FieldsStartAfterTheHeaderAndReadsOutsideThePacketFail) {
    // Variable packet 0x1C: header 3, fields after it.
    const M_BYTE var[] = {0x1C, 0x00, 0x0A, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE};
    // The header declares length 0x000A, so the 10 bytes hold 3 header bytes and 7 field bytes,
    // and the reader starts at 0x12.
    ByteReader in = PacketIn(var, sizeof var).fields();
    EXPECT_EQ(in.u8(), 0x12);
    EXPECT_EQ(in.u16be(), 0x3456);
    EXPECT_EQ(in.u32be(), 0x789ABCDEu);
    // The offset counts from the first field: 1 + 2 + 4 = 7, which uses up all 7 field bytes.
    EXPECT_EQ(in.offset(), 7u);
    EXPECT_TRUE(in.ok());
    // Nothing is left: every read fails and yields 0.
    EXPECT_EQ(in.u8(), 0);
    EXPECT_EQ(in.u32be(), 0u);
    EXPECT_FALSE(in.ok());
    // After skip(1), 6 of the 7 field bytes remain, so view(7) asks for one byte too many and gets
    // null, while view(6) points at var + 3 + 1.
    ByteReader from1 = PacketIn(var, sizeof var).fields();
    from1.skip(1);
    // The failing view is tried on a copy, so from1 itself is still unread when view(6) is
    // checked.
    ByteReader copy = from1;
    EXPECT_EQ(copy.view(7), nullptr);
    EXPECT_EQ(from1.view(6), var + 4);

    // Fixed packet 0x1D (length 5): header 1.  A bare variable header has no fields.
    const M_BYTE fixed[] = {0x1D, 0xAA, 0xBB, 0xCC, 0xDD};
    // 0x1D's table length is 5, so after the 1-byte header its four field bytes read as one
    // big-endian u32.
    EXPECT_EQ(PacketIn(fixed, 5).fields().u32be(), 0xAABBCCDDu);
    // This header declares a length of 3, which is only the header, so the packet has no field
    // bytes and the first read fails.
    const M_BYTE bare[] = {0x1C, 0x00, 0x03};
    ByteReader none = PacketIn(bare, 3).fields();
    EXPECT_EQ(none.u8(), 0);
    EXPECT_FALSE(none.ok());
    // A huge offset must not wrap around into the packet.
    ByteReader far = PacketIn(fixed, 5).fields();
    // An offset near SIZE_MAX must be refused, not added and wrapped back into range, and the
    // reads after it still fail.
    EXPECT_FALSE(far.seek(SIZE_MAX - 1));
    EXPECT_EQ(far.u8(), 0);
}

TEST_F(PacketTest, WritersKeepTheRunningLengthInEachPacket) {
    // Two fixed packets in progress at once do not disturb each other.
    PDSTRUCT a, b;
    // The writes to a and b are interleaved; each PDSTRUCT keeps its own running length, so a
    // continues after its 1 with 2 and the u32.
    PacketManager::BeginPacket(&a, 0x02);
    PacketManager::WriteU8(&a, 1);
    PacketManager::BeginPacket(&b, 0x05);
    PacketManager::WriteU32(&b, 0x01020304);
    PacketManager::WriteU8(&a, 2);
    PacketManager::WriteU32(&a, 0xA0B0C0D0);
    EXPECT_EQ(packetWire(a), (PacketBytes{0x02, 1, 2, 0xA0, 0xB0, 0xC0, 0xD0}));
    EXPECT_EQ(packetWire(b), (PacketBytes{0x05, 1, 2, 3, 4}));

    // A variable packet with only its header is 3 bytes long.
    PDSTRUCT v;
    // On sealing, the total length 3 goes into bytes 1 and 2, big-endian.
    PacketManager::BeginPacket(&v, 0xBD);
    EXPECT_EQ(packetWire(v), (PacketBytes{0xBD, 0x00, 0x03}));

    // A fixed packet always goes out at its table length; unwritten fields
    // are zero, never the bytes of a longer packet built before in the record.
    PDSTRUCT shortFixed;
    // Sixteen 0xEE bytes are written under 0x12, then the same record is begun again as 0x13. Its
    // table length of 10 gives the id, the 7, and eight zeros, so none of the 0xEE bytes may
    // reappear.
    PacketManager::BeginPacket(&shortFixed, 0x12);
    for (int i = 0; i < 16; ++i) PacketManager::WriteU8(&shortFixed, 0xEE);
    PacketManager::BeginPacket(&shortFixed, 0x13);
    PacketManager::WriteU8(&shortFixed, 7);
    EXPECT_EQ(packetWire(shortFixed), (PacketBytes{0x13, 7, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(PacketTest, PacketsThatCannotBeSentAreRefused) {
    PDSTRUCT p;
    // An id with no table row is refused at seal time, and the refusal names the id in the log.
    PacketManager::BeginPacket(&p, 0xC2);
    EXPECT_EQ(PacketManager::SealPacket(&p), 0u);
    EXPECT_NE(ReportLog().find("0xC2 has no table row"), std::string::npos);

    // A fixed packet written past its table length.
    PacketManager::BeginPacket(&p, 0x73);
    PacketManager::WriteU16(&p, 1);
    EXPECT_EQ(PacketManager::SealPacket(&p), 0u);

    // Text longer than the buffer must clear ok(), stop short of kCapacity, and make the seal
    // refuse the packet.
    PacketManager::BeginPacket(&p, 0x12);
    std::vector<char> huge(PDSTRUCT::kCapacity + 10, 'x');
    huge.back() = 0;
    PacketManager::WriteText(&p, huge.data());
    EXPECT_FALSE(p.ok());
    EXPECT_EQ(PacketManager::SealPacket(&p), 0u);
    EXPECT_LE(p.size(), PDSTRUCT::kCapacity);
}

// One builder case: the name shown by SCOPED_TRACE, the builder call under test, and a ByteWriter
// script that spells out the expected wire bytes.
struct BuilderCase {
    const char* name;
    std::function<void(PDSTRUCT*)> build;
    std::function<void(ByteWriter&)> expect;
};

TEST_F(PacketTest, EveryBuilderWritesItsExactLayout) {
    namespace PM = PacketManager;
    static const char bookLines[2][80] = {"first line", "second"};
    static const char names[2][30] = {"Alpha", "Beta"};
    static const M_DWORD values[2] = {7, 0x01020304};
    static const PacketBuyLine buy[2] = {{0x1A, 0x40000001, 3}, {0x1B, 0x40000002, 1}};
    static const PacketSellLine sell[1] = {{0x40000009, 12}};
    static const char* postLines[2] = {"hello", ""};
    // The expectation writes this name with the same 30-byte fixedString, so the builder has to
    // fit the 40 characters into that field the same way.
    const std::string longName(40, 'N');  // longer than its 30-byte field

    PDSTRUCT_CREATE_CHAR cc;
    cc.name = "Hero";
    cc.password = "pw";
    cc.sex = 0;
    cc.stats[0] = 30, cc.stats[1] = 20, cc.stats[2] = 10;
    cc.skills[0] = 1, cc.skillValues[0] = 50;
    cc.skills[1] = 2, cc.skillValues[1] = 30;
    cc.skills[2] = 3, cc.skillValues[2] = 20;
    // The colours come out as 0x101, 0x202, 0x303, 0x404 and 0x505, so each one can be found by
    // value in the layout below.
    for (int i = 0; i < 5; ++i) cc.colours[i] = static_cast<M_WORD>(0x101 * (i + 1));
    cc.hairStyle = 0x203B;
    cc.facialHairStyle = 0x204B;
    cc.shardIndex = 2;
    cc.startIndex = 5;
    cc.slot = 3;
    // female keeps facialHairStyle 0x204B, yet its expectation writes 0 there, so the builder has
    // to drop facial hair when sex is 1.
    PDSTRUCT_CREATE_CHAR female = cc;
    female.sex = 1;

    auto createChar = [](ByteWriter& w, const PDSTRUCT_CREATE_CHAR& c, M_WORD facial) {
        w.u8(0x00).u32be(0xEDEDEDED).u16be(0xFFFF).u16be(0xFFFF).u8(0);
        w.fixedString(c.name, 30).fixedString(c.password, 30).u8(c.sex);
        w.u8(30).u8(20).u8(10).u8(1).u8(50).u8(2).u8(30).u8(3).u8(20);
        // The colours are interleaved with the hair styles: colour 0, hairStyle, colour 1, facial
        // hair, colour 2.
        w.u16be(0x101).u16be(0x203B).u16be(0x202).u16be(facial).u16be(0x303);
        // shardIndex and startIndex go as u8, slot and the builder's address argument as u32, and
        // colours 4 and 3 come last, in that reversed order.
        w.u8(2).u8(5).u32be(3).u32be(0x7F000001).u16be(0x505).u16be(0x404);
    };

    // In the variable cases, the u16 after the id is the whole packet length, header included. In
    // Talk, 12 = 3 + 1 + 2 + 2 + 3 letters + NUL, because the count 3 cuts "abcdef" to "abc". In
    // ClientVersion, 18 = 3 + 14 characters + NUL.
    const std::vector<BuilderCase> cases = {
        {"CreateChar", [&](PDSTRUCT* p) { PM::BuildCreateChar(p, cc, 0x7F000001); },
         [&](ByteWriter& w) { createChar(w, cc, 0x204B); }},
        {"CreateChar female has no facial hair",
         [&](PDSTRUCT* p) { PM::BuildCreateChar(p, female, 0x7F000001); },
         [&](ByteWriter& w) { createChar(w, female, 0); }},
        {"01", [](PDSTRUCT* p) { PM::Build01(p); },
         [](ByteWriter& w) { w.u8(0x01).u32be(0xFFFFFFFF); }},
        {"MoveRequest", [](PDSTRUCT* p) { PM::BuildMoveRequest(p, 0x82, 9, 0xCAFEBABE); },
         [](ByteWriter& w) { w.u8(0x02).u8(0x82).u8(9).u32be(0xCAFEBABE); }},
        {"Talk", [](PDSTRUCT* p) { PM::BuildTalk(p, 0, 0x02B2, 3, "abcdef", 3); },
         [](ByteWriter& w) { w.u8(0x03).u16be(12).u8(0).u16be(0x02B2).u16be(3).raw("abc").u8(0); }},
        {"Attack", [](PDSTRUCT* p) { PM::BuildAttack(p, 0x11223344); },
         [](ByteWriter& w) { w.u8(0x05).u32be(0x11223344); }},
        {"UseObject", [](PDSTRUCT* p) { PM::BuildUseObject(p, 0x40000001); },
         [](ByteWriter& w) { w.u8(0x06).u32be(0x40000001); }},
        {"Pickup", [](PDSTRUCT* p) { PM::BuildPickup(p, 0x40000001, 500); },
         [](ByteWriter& w) { w.u8(0x07).u32be(0x40000001).u16be(500); }},
        {"Drop", [](PDSTRUCT* p) { PM::BuildDrop(p, 0x40000001, 1000, 2000, 0xF6, 0xFFFFFFFF); },
         [](ByteWriter& w) {
             // Drop is fixed: id, u32, two u16, u8, u32, with no length field.
             w.u8(0x08).u32be(0x40000001).u16be(1000).u16be(2000).u8(0xF6).u32be(0xFFFFFFFF);
         }},
        {"Look", [](PDSTRUCT* p) { PM::BuildLook(p, 0x00000042); },
         [](ByteWriter& w) { w.u8(0x09).u32be(0x42); }},
        {"TextCommand", [](PDSTRUCT* p) { PM::BuildTextCommand(p, 0x24, "21 0"); },
         [](ByteWriter& w) { w.u8(0x12).u16be(9).u8(0x24).raw("21 0").u8(0); }},
        {"EquipRequest",
         [](PDSTRUCT* p) { PM::BuildEquipRequest(p, 0x40000005, 0x15, 0x00000100); },
         [](ByteWriter& w) { w.u8(0x13).u32be(0x40000005).u8(0x15).u32be(0x100); }},
        {"MoveAck", [](PDSTRUCT* p) { PM::BuildMoveAck(p); },
         [](ByteWriter& w) { w.u8(0x22).u8(0).u8(0); }},
        {"DeathMenu", [](PDSTRUCT* p) { PM::BuildDeathMenu(p, 2); },
         [](ByteWriter& w) { w.u8(0x2C).u8(2); }},
        {"StatusRequest", [](PDSTRUCT* p) { PM::BuildStatusRequest(p, 4, 0x0000ABCD); },
         [](ByteWriter& w) { w.u8(0x34).u32be(0xEDEDEDED).u8(4).u32be(0xABCD); }},
        {"Skills", [](PDSTRUCT* p) { PM::BuildSkills(p, 0x0102, 2); },
         [](ByteWriter& w) { w.u8(0x3A).u16be(6).u16be(0x0102).u8(2); }},
        {"BuyItems", [](PDSTRUCT* p) { PM::BuildBuyItems(p, 0x55, 2, buy, 2); },
         [](ByteWriter& w) {
             // 22 = 3 header + 4 + 1 flag + two lines of 7 bytes each.
             w.u8(0x3B).u16be(22).u32be(0x55).u8(2);
             // Each buy line is a u8, a u32 and a u16, in the order of its PacketBuyLine fields.
             w.u8(0x1A).u32be(0x40000001).u16be(3).u8(0x1B).u32be(0x40000002).u16be(1);
         }},
        {"BuyItems without lines stops after the flag",
         [](PDSTRUCT* p) { PM::BuildBuyItems(p, 0x55, 0, nullptr, 0); },
         [](ByteWriter& w) { w.u8(0x3B).u16be(8).u32be(0x55).u8(0); }},
        {"MapPlot", [](PDSTRUCT* p) { PM::BuildMapPlot(p, 0x40000077, 1, 3, 100, 200); },
         [](ByteWriter& w) { w.u8(0x56).u32be(0x40000077).u8(1).u8(3).u16be(100).u16be(200); }},
        {"PlayChar",
         [&](PDSTRUCT* p) { PM::BuildPlayChar(p, longName.c_str(), "pw", 2, 0x0A000001); },
         [&](ByteWriter& w) {
             // The 40-character name is cut to its 30-byte field, so the record stays 73 bytes: 1
             // + 4 + 30 + 30 + 4 + 4.
             w.u8(0x5D).u32be(0xEDEDEDED).fixedString(longName, 30).fixedString("pw", 30);
             w.u32be(2).u32be(0x0A000001);
         }},
        {"BookPages", [](PDSTRUCT* p) { PM::BuildBookPages(p, 0x40000010, 4); },
         [](ByteWriter& w) {
             // 13 = 3 + 4 + 2 + 2 + 2; the last u16 is 0xFFFF here, where BookPageText writes its
             // line count.
             w.u8(0x66).u16be(13).u32be(0x40000010).u16be(1).u16be(4).u16be(0xFFFF);
         }},
        {"BookPageText", [](PDSTRUCT* p) { PM::BuildBookPageText(p, 0x40000010, 4, bookLines, 2); },
         [](ByteWriter& w) {
             // Each line goes up to its terminator and includes it: "first line" plus NUL is 11
             // and "second" plus NUL is 7, giving 13 + 11 + 7 = 31.
             w.u8(0x66).u16be(13 + 11 + 7).u32be(0x40000010).u16be(1).u16be(4).u16be(2);
             w.raw("first line").u8(0).raw("second").u8(0);
         }},
        {"69 list", [](PDSTRUCT* p) { PM::Build69(p, 2, names, values, 2); },
         [](ByteWriter& w) {
             // 24 = 3 header + mode + count + "Alpha", NUL and u32 (10) + "Beta", NUL and u32 (9).
             w.u8(0x69).u16be(3 + 2 + 10 + 9).u8(2).u8(2);
             w.raw("Alpha").u8(0).u32be(7).raw("Beta").u8(0).u32be(0x01020304);
         }},
        {"69 mode 0", [](PDSTRUCT* p) { PM::Build69(p, 0, names, values, 2); },
         [](ByteWriter& w) { w.u8(0x69).u16be(5).u8(0).u8(0); }},
        {"Target",
         [](PDSTRUCT* p) {
             // Target is fixed, with every argument written at its own width: u8, u32, u8, u32 and
             // four u16.
             PM::BuildTarget(p, 1, 0xDEAD0001, 2, 0x40000003, 10, 20, 0xFFF6, 0x0EED);
         },
         [](ByteWriter& w) {
             w.u8(0x6C).u8(1).u32be(0xDEAD0001).u8(2).u32be(0x40000003);
             w.u16be(10).u16be(20).u16be(0xFFF6).u16be(0x0EED);
         }},
        {"SecureTrade", [](PDSTRUCT* p) { PM::BuildSecureTrade(p, 2, 0x10, 1, 0); },
         [](ByteWriter& w) { w.u8(0x6F).u16be(17).u8(2).u32be(0x10).u32be(1).u32be(0).u8(0); }},
        {"Bboard", [](PDSTRUCT* p) { PM::BuildBboard(p, 3, 0x40000020, 0x40000021); },
         [](ByteWriter& w) { w.u8(0x71).u16be(12).u8(3).u32be(0x40000020).u32be(0x40000021); }},
        {"BboardPost",
         [](PDSTRUCT* p) { PM::BuildBboardPost(p, 5, 0, 0x40000021, "Subj", postLines, 2); },
         [](ByteWriter& w) {
             // 28 = 3 header + u8 and two u32 (9) + subject length and "Subj" with NUL (6) + line
             // count (1) + "hello" with its length (7) + the empty line (2).
             w.u8(0x71).u16be(3 + 9 + 6 + 1 + 7 + 2).u8(5).u32be(0).u32be(0x40000021);
             // Each text carries a u8 length that counts its NUL, so the empty line goes out as 1
             // followed by 0.
             w.u8(5).raw("Subj").u8(0).u8(2).u8(6).raw("hello").u8(0).u8(1).u8(0);
         }},
        {"FightMode", [](PDSTRUCT* p) { PM::BuildFightMode(p, 1, 4, 0, 0); },
         [](ByteWriter& w) { w.u8(0x72).u8(1).u8(4).u8(0).u8(0); }},
        {"73", [](PDSTRUCT* p) { PM::Build73(p, 0); }, [](ByteWriter& w) { w.u8(0x73).u8(0); }},
        {"Rename", [&](PDSTRUCT* p) { PM::BuildRename(p, 0x100, longName.c_str()); },
         [&](ByteWriter& w) { w.u8(0x75).u32be(0x100).fixedString(longName, 30); }},
        {"PickerReply",
         [](PDSTRUCT* p) { PM::BuildPickerReply(p, 0x40000030, 7, 2, 0x0EED, 0x21); },
         [](ByteWriter& w) {
             // PickerReply is fixed: id, u32, then four u16 in argument order.
             w.u8(0x7D).u32be(0x40000030).u16be(7).u16be(2).u16be(0x0EED).u16be(0x21);
         }},
        {"AcctLogin", [](PDSTRUCT* p) { PM::BuildAcctLogin(p, "account", "secret", 0x5A); },
         [](ByteWriter& w) {
             // Both texts fill 30-byte fields, so the record is always 1 + 30 + 30 + 1 = 62 bytes.
             w.u8(0x80).fixedString("account", 30).fixedString("secret", 30).u8(0x5A);
         }},
        {"DeleteChar", [](PDSTRUCT* p) { PM::BuildDeleteChar(p, "pw", 4, 0xC0A80001); },
         [](ByteWriter& w) { w.u8(0x83).fixedString("pw", 30).u32be(4).u32be(0xC0A80001); }},
        {"ChangePassword",
         [](PDSTRUCT* p) { PM::BuildChangePassword(p, "old", "new", 1, 0x01020304); },
         [](ByteWriter& w) {
             // The two passwords take 30 bytes each, and then come two u32.
             w.u8(0x84).fixedString("old", 30).fixedString("new", 30).u32be(1).u32be(0x01020304);
         }},
        {"GameLogin", [](PDSTRUCT* p) { PM::BuildGameLogin(p, 0xA1B2C3D4, "acct", "pw"); },
         [](ByteWriter& w) {
             // The u32 comes before the two 30-byte texts, the reverse of DeleteChar's order.
             w.u8(0x91).u32be(0xA1B2C3D4).fixedString("acct", 30).fixedString("pw", 30);
         }},
        {"BookHeader", [](PDSTRUCT* p) { PM::BuildBookHeader(p, 0x40000010, "A Title", "Me"); },
         [](ByteWriter& w) {
             // Two u8 zeros and a u16 zero come before a 60-byte title and a 30-byte author.
             w.u8(0x93).u32be(0x40000010).u8(0).u8(0).u16be(0);
             w.fixedString("A Title", 60).fixedString("Me", 30);
         }},
        {"HuePicker", [](PDSTRUCT* p) { PM::BuildHuePicker(p, 0x40000040, 0x0FAB, 0x0481); },
         [](ByteWriter& w) { w.u8(0x95).u32be(0x40000040).u16be(0x0FAB).u16be(0x0481); }},
        {"ProfileRequest", [](PDSTRUCT* p) { PM::BuildProfileRequest(p, 0x00000123); },
         [](ByteWriter& w) { w.u8(0xB8).u16be(8).u8(0).u32be(0x123); }},
        // The edited text goes without its terminator, units big-endian.
        {"ProfileUpdate",
         [](PDSTRUCT* p) {
             // The array holds 3 units, but the count is 2, so the terminator is never sent.
             const M_WORD text[] = {0x0100, 'a', 0};
             PM::BuildProfileUpdate(p, 0x00000123, 1, text, 2);
         },
         [](ByteWriter& w) {
             // 16 = 3 + 1 + 4 + 2 + 2 + two units of 2 bytes; 0x0100 goes as 01 00, and 'a' as 00
             // 61.
             w.u8(0xB8).u16be(16).u8(1).u32be(0x123).u16be(1).u16be(2).u16be(0x0100).u16be('a');
         }},
        {"MobileName", [](PDSTRUCT* p) { PM::BuildMobileName(p, 0x00000123); },
         [](ByteWriter& w) { w.u8(0x98).u16be(7).u32be(0x123); }},
        {"9a", [](PDSTRUCT* p) { PM::Build9a(p, 0x40000050, 9, 1, "yes"); },
         [](ByteWriter& w) {
             // 19 = 3 + three u32 + "yes" with its NUL.
             w.u8(0x9A).u16be(19).u32be(0x40000050).u32be(9).u32be(1).raw("yes").u8(0);
         }},
        {"9b", [](PDSTRUCT* p) { PM::Build9b(p, 2, "help me"); },
         [](ByteWriter& w) { w.u8(0x9B).u8(2).fixedString("help me", 256); }},
        {"SellReply", [](PDSTRUCT* p) { PM::BuildSellReply(p, 0x66, sell, 1); },
         [](ByteWriter& w) {
             // 15 = 3 + 4 + 2 count + one line of u32 and u16; the empty case is 9, the count of 0
             // alone.
             w.u8(0x9F).u16be(15).u32be(0x66).u16be(1).u32be(0x40000009).u16be(12);
         }},
        {"SellReply empty", [](PDSTRUCT* p) { PM::BuildSellReply(p, 0x66, nullptr, 0); },
         [](ByteWriter& w) { w.u8(0x9F).u16be(9).u32be(0x66).u16be(0); }},
        {"SelectServer", [](PDSTRUCT* p) { PM::BuildSelectServer(p, 3); },
         [](ByteWriter& w) { w.u8(0xA0).u16be(3); }},
        {"TipRequest", [](PDSTRUCT* p) { PM::BuildTipRequest(p, 12, 1); },
         [](ByteWriter& w) { w.u8(0xA7).u16be(12).u8(1); }},
        {"StringQueryReply",
         [](PDSTRUCT* p) { PM::BuildStringQueryReply(p, 0x40000060, 5, 1, "42"); },
         [](ByteWriter& w) {
             // 15 = 3 + 4 + 2 + 1 + 2 + 3; the u16 of 3 counts "42" plus its NUL.
             w.u8(0xAC).u16be(15).u32be(0x40000060).u16be(5).u8(1).u16be(3).raw("42").u8(0);
         }},
        {"HelpHoverRequest",
         [](PDSTRUCT* p) { PM::BuildHelpHoverRequest(p, 0x40000070, 1, "enu"); },
         [](ByteWriter& w) { w.u8(0xB6).u32be(0x40000070).u8(1).raw("enu"); }},
        {"ClientVersion", [](PDSTRUCT* p) { PM::BuildClientVersion(p, "1.26.1 Test_01"); },
         [](ByteWriter& w) { w.u8(0xBD).u16be(18).raw("1.26.1 Test_01").u8(0); }},
        {"Be", [](PDSTRUCT* p) { PM::BuildBe(p, 7, "1.26.1 Test_01"); },
         [](ByteWriter& w) { w.u8(0xBE).u16be(22).u32be(7).raw("1.26.1 Test_01").u8(0); }},
    };
    // Each case builds into a fresh PDSTRUCT, so nothing left over from an earlier case can mask a
    // short write.
    for (const BuilderCase& c : cases) {
        SCOPED_TRACE(c.name);
        PDSTRUCT p;
        c.build(&p);
        // Only fixed packets have a table length to compare; a variable packet's length is checked
        // through the u16 in its expected bytes.
        if (!IsVariablePacket(p.id())) {
            EXPECT_EQ(p.size(), FixedPacketLength(p.id()));
        }
        ByteWriter expected;
        c.expect(expected);
        EXPECT_EQ(packetWire(p), expected.bytes());
    }
}

// The records that give a server's own text back to it (the character's
// name, a name offered for a rename, a book's header and lines, a board
// post's subject, a query's answer, a profile) carry it in a field framed
// by its size, length or terminator: a line end in the text is a byte of
// that field, the record the same as with any other two letters there.
TEST_F(PacketTest, ALineEndInAServersTextStaysInsideItsField) {
    namespace PM = PacketManager;
    // Each builder that carries text takes the same sample through a lambda, so one loop can
    // compare two texts in every record.
    const std::vector<std::pair<const char*, std::function<void(PDSTRUCT*, const char*)>>> cases = {
        {"PlayChar", [](PDSTRUCT* p, const char* t) { PM::BuildPlayChar(p, t, "pw", 0, 1); }},
        {"Rename", [](PDSTRUCT* p, const char* t) { PM::BuildRename(p, 0x100, t); }},
        {"BookHeader", [](PDSTRUCT* p, const char* t) { PM::BuildBookHeader(p, 1, t, t); }},
        {"BookPageText",
         [](PDSTRUCT* p, const char* t) {
             // BookPageText takes 80-byte rows, so the sample is copied into two zeroed rows;
             // snprintf bounds each copy to its row.
             char lines[2][80] = {};
             snprintf(lines[0], sizeof lines[0], "%s", t);
             snprintf(lines[1], sizeof lines[1], "%s", t);
             PM::BuildBookPageText(p, 1, 2, lines, 2);
         }},
        {"BboardPost",
         [](PDSTRUCT* p, const char* t) {
             const char* lines[1] = {t};
             PM::BuildBboardPost(p, 5, 1, 2, t, lines, 1);
         }},
        {"StringQueryReply",
         [](PDSTRUCT* p, const char* t) { PM::BuildStringQueryReply(p, 1, 2, 1, t); }},
        {"ProfileUpdate",
         [](PDSTRUCT* p, const char* t) {
             // ProfileUpdate takes 16-bit units: each char is widened through unsigned char, and
             // 16 units leave room for the five-character samples.
             M_WORD wide[16] = {};
             for (int i = 0; t[i]; ++i) wide[i] = static_cast<unsigned char>(t[i]);
             PM::BuildProfileUpdate(p, 1, 1, wide, static_cast<M_WORD>(strlen(t)));
         }},
    };
    for (const auto& [name, build] : cases) {
        SCOPED_TRACE(name);
        PDSTRUCT withLineEnds, withLetters;
        // Both samples are five characters, so the packets match byte for byte except where \r and
        // \n stand against x, y and z.
        build(&withLineEnds, "A\r\nB\n");
        build(&withLetters, "AxyBz");
        const PacketBytes a = packetWire(withLineEnds), b = packetWire(withLetters);
        // Equal sizes show a line end was neither expanded, dropped, nor treated as the end of the
        // text.
        ASSERT_EQ(a.size(), b.size());
        int differ = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] == b[i]) continue;
            ++differ;
            EXPECT_TRUE((a[i] == '\r' && b[i] == 'x') ||
                        (a[i] == '\n' && (b[i] == 'y' || b[i] == 'z')))
                << "byte " << i;
        }
        // At least one byte has to differ, which shows the text really reached the packet.
        EXPECT_GT(differ, 0);
    }
}

TEST_F(PacketTest, TextsWithAU8LengthAreCutToFit) {
    // With a 400-character subject and line, both texts overrun what a u8 length can describe.
    const std::string longSubject(400, 's');
    const char* lines[1] = {longSubject.c_str()};
    PDSTRUCT p;
    PacketManager::BuildBboardPost(&p, 5, 1, 2, longSubject.c_str(), lines, 1);
    PacketBytes w = packetWire(p);
    ASSERT_GT(w.size(), 12u);
    // Byte 12 is the subject's length: 3 header + u8 + u32 + u32 come before it; 254 covers 253
    // letters and the NUL.
    EXPECT_EQ(w[12], 254);  // subject length with its NUL
    // The subject occupies bytes 13 through 266, so byte 12 + 254 is its NUL.
    EXPECT_EQ(w[12 + 254], 0);
    EXPECT_EQ(w[13 + 254], 1);  // line count
    EXPECT_EQ(w[14 + 254], 254);
    // 523 bytes: the 12 before the subject, its length, 254 subject bytes, the line count, the
    // line's length, and 254 line bytes.
    EXPECT_EQ(w.size(), 12u + 1 + 254 + 1 + 1 + 254);
}

TEST_F(PacketTest, DispatchConsumesMessagesWithoutHandlersAndReportsEachIdOnce) {
    const M_BYTE msg[] = {0x1D, 0, 0, 0, 1};
    // 0x1D is dispatched twice with no handler installed; the log must hold its line only once.
    PacketManager::Dispatch(PacketIn(msg, sizeof msg));
    PacketManager::Dispatch(PacketIn(msg, sizeof msg));
    const M_BYTE clientOnly[] = {0x34, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // 0x34 is the id the StatusRequest builder above sends; dispatching it must leave no line
    // naming 0x34.
    PacketManager::Dispatch(PacketIn(clientOnly, sizeof clientOnly));
    std::string log = ReportLog();
    const std::string line = "message 0x1D not handled yet";
    size_t first = log.find(line);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.find(line, first + 1), std::string::npos);
    EXPECT_EQ(log.find("0x34"), std::string::npos);
}

TEST_F(PacketTest, InstalledHandlersReceiveTheirMessagesUntilRemoved) {
    // calls is static so the captureless lambda can reach it, and it is reset here because it
    // keeps its value from run to run.
    static int calls;
    calls = 0;
    PacketManager::SetHandler(0x1D, [](const PacketIn& packet) {
        if (packet.id() == 0x1D) ++calls;
    });
    const M_BYTE msg[] = {0x1D, 0, 0, 0, 1};
    PacketManager::Dispatch(PacketIn(msg, sizeof msg));
    EXPECT_EQ(calls, 1);
    // With a handler installed, the message is delivered and no "not handled yet" line is written.
    EXPECT_EQ(ReportLog().find("not handled yet"), std::string::npos);

    // Installing nullptr removes the handler, so the next dispatch is reported instead of counted.
    PacketManager::SetHandler(0x1D, nullptr);
    PacketManager::Dispatch(PacketIn(msg, sizeof msg));
    EXPECT_EQ(calls, 1);
    EXPECT_NE(ReportLog().find("message 0x1D not handled yet"), std::string::npos);
    // Ids without a row are ignored, not written past the table.
    PacketManager::SetHandler(0x1000, [](const PacketIn&) {});
    EXPECT_EQ(PacketManager::GetHandler(0x1000), nullptr);
}

TEST_F(PacketTest, ASecondHandlerForAnIdIsRefusedUntilTheFirstIsRemoved) {
    static std::string got;
    got.clear();
    const PacketHandler first = [](const PacketIn&) { got += "first "; };
    const PacketHandler second = [](const PacketIn&) { got += "second "; };
    const M_BYTE msg[] = {0x1D, 0, 0, 0, 1};
    PacketManager::SetHandler(0x1D, first);
    // Installing the same handler a second time is accepted quietly, with no report.
    PacketManager::SetHandler(0x1D, first);  // the same library installed again
    EXPECT_EQ(ReportLog().find("already has a handler"), std::string::npos);
    // A different handler for an id that already has one is refused and reported, and the first
    // stays in place.
    PacketManager::SetHandler(0x1D, second);
    EXPECT_NE(ReportLog().find("message 0x1D already has a handler; the second is refused"),
              std::string::npos);
    PacketManager::Dispatch(PacketIn(msg, sizeof msg));
    EXPECT_EQ(got, "first ");

    // Replacing one on purpose removes the first.
    PacketManager::SetHandler(0x1D, nullptr);
    PacketManager::SetHandler(0x1D, second);
    PacketManager::Dispatch(PacketIn(msg, sizeof msg));
    EXPECT_EQ(got, "first second ");
}

}  // namespace
