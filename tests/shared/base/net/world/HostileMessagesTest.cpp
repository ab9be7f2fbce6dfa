// Hostile messages for every world handler: cut short, counts past the end,
// bad layers, names without terminators and unknown sub-commands.  Each is
// dropped (or the bad part ignored) with a log line, and the world stays as
// it was; the sanitizers watch every read.
#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <vector>

#include "Service.h"
#include "TWReport.h"
#include "WorldMessageFixture.h"
#include "config/Config.h"
#include "support/doubles/RecordingObjectGumps.h"

using namespace tw::test;

namespace {

constexpr M_DWORD kHostileMobile = 0x20;
constexpr M_DWORD kShirtItem = kItem | 0x10;
constexpr M_DWORD kCorpse = kItem | 0x11;

// Every object, where it is and what it wears, as text.
std::string WorldPicture() {
    std::string out;
    for (CDynamicObj* o = CObjectManager::masterDynamicObjectList; o; o = o->masterNext) {
        char line[128];
        snprintf(line, sizeof line, "%X %d %d,%d,%d in=%X;", o->GetSerial(), o->objectType, o->locX,
                 o->locY, o->z, o->containedBy ? o->containedBy->GetSerial() : 0);
        out += line;
        if (o->IsMobile()) {
            CMobile* m = static_cast<CMobile*>(o);
            for (int layer = 0; layer < CMobile::LAYERS; ++layer)
                if (CObj* worn = m->equippedItem[layer]) {
                    // What a slot holds is worn by that mobile.
                    EXPECT_EQ(static_cast<CDynamicObj*>(worn)->containedBy, m);
                    out += 'w';
                    out += std::to_string(layer);
                }
        }
    }
    return out;
}

struct HostileCase {
    const char* name;
    std::vector<M_BYTE> message;
    const char* logged;
};

class HostileMessageTest : public WorldMessageTest {
protected:
    void SetUp() override {
        WorldMessageTest::SetUp();
        MakePlayer(100, 100);
        PlaceMobile(kHostileMobile, kHuman, 101, 100);
        PlaceItem(kShirtItem, kShirt, 102, 100);
        PlaceItem(kCorpse, CORPSE_OBJ, 103, 100);
        EditServerAddress = 0x7F000001;
    }
};

TEST_F(HostileMessageTest, EachIsDroppedWithALogLineAndTheWorldStays) {
    Msg longName(0x11);
    longName.u32(kHostileMobile).text(std::string(30, 'Z'), 30);  // cut inside the vitals

    const HostileCase cases[] = {
        {"0x1A serial only", Msg(0x1A).u32(kItem | 5), "0x1A"},
        {"0x1A hue announced, missing",
         Msg(0x1A).u32(kItem | 5).u16(kShirt).u16(1).u16(0x8001).u8(0), "0x1A"},
        {"0x1D short", {0x1D, 0x40, 0}, "0x1D"},
        {"0x77 short", Msg(0x77).u32(kHostileMobile).u16(kHuman).u16(5), "0x77"},
        {"0x78 header short", Msg(0x78).u32(kHostileMobile + 1).u16(kHuman), "0x78"},
        {"0x78 worn entry cut",
         Msg(0x78)
             .u32(kHostileMobile + 1)
             .u16(kHuman)
             .u16(1)
             .u16(1)
             .u8(0)
             .u8(0)
             .u16(0)
             .u8(0)
             .u8(0)
             .u32(kItem | 6)
             .u16(kShirt | 0x8000)
             .u8(3)
             .u8(1),
         "worn item cut short"},
        {"0x78 wears a mobile",
         Msg(0x78)
             .u32(kHostileMobile)
             .u16(kHuman)
             .u16(101)
             .u16(100)
             .u8(0)
             .u8(0)
             .u16(0)
             .u8(0)
             .u8(0)
             .u32(kPlayerSerial)
             .u16(kShirt)
             .u8(3)
             .u32(0),
         "a mobile cannot be worn"},
        {"0x2E layer 30",
         Msg(0x2E).u32(kItem | 7).u16(kShirt).u8(0).u8(30).u32(kHostileMobile).u16(0),
         "layer out of range"},
        {"0x2E wears itself",
         Msg(0x2E).u32(kHostileMobile).u16(kShirt).u8(0).u8(3).u32(kHostileMobile).u16(0),
         "a mobile cannot be worn"},
        {"0x2E wears the player",
         Msg(0x2E).u32(kPlayerSerial).u16(kShirt).u8(0).u8(3).u32(kHostileMobile).u16(0),
         "a mobile cannot be worn"},
        {"0x25 short", Msg(0x25).u32(kItem | 8).u16(kShirt), "0x25"},
        {"0x3C count past the end",
         [] {
             Msg m(0x3C);
             m.u16(5);
             return ContainerRecord(m, kItem | 9, kShirt, 1, 1, 1, kShirtItem).bytes();
         }(),
         "record count past the end"},
        {"0x3C count 65535, no records", Msg(0x3C).u16(0xFFFF), "record count past the end"},
        {"0x89 pair cut", Msg(0x89).u32(kCorpse).u8(3).u16(1), "pair cut short"},
        {"0x89 layer 26", Msg(0x89).u32(kCorpse).u8(26).u32(kItem | 10).u8(0), "layer 26 ignored"},
        {"0x27 nothing held", Msg(0x27).u8(0), "no item is held"},
        {"0x2F short", {0x2F, 0, 0, 0, 0, 0, 0}, "0x2F"},
        {"0x24 short", {0x24, 0, 0, 0}, "0x24"},
        {"0x23 short", Msg(0x23).u16(1).u8(0).u16(0), "0x23"},
        {"0x1B short", {0x1B, 0, 0, 0, 1}, "0x1B"},
        {"0x20 short", Msg(0x20).u32(kPlayerSerial), "0x20"},
        {"0x21 short", {0x21, 1}, "0x21"},
        {"0x11 name without terminator, cut", longName, "0x11"},
        {"0x11 extended cut",
         Msg(0x11).u32(kHostileMobile).text("A", 30).u16(1).u16(1).u8(0).u8(1).u8(0), "0x11"},
        {"0x2D short", Msg(0x2D).u32(kHostileMobile).u16(1), "0x2D"},
        {"0x3A unknown command", Msg(0x3A).u8(7), "unknown skill command"},
        {"0x3A entry cut", Msg(0x3A).u8(0).u16(3).u8(1), "skill entry cut short"},
        {"0x3A skill number 51", Msg(0x3A).u8(0).u16(51).u16(9).u16(0), "skill 51 is not a skill"},
        {"0x3A index 50", Msg(0x3A).u8(255).u16(50).u16(9), "skill out of range"},
        {"0x3A name past the end", Msg(0x3A).u8(254).u16(1).u8(0).u8(200).text("abc", 3),
         "skill name cut short"},
        {"0x3A 1000 names", Msg(0x3A).u8(254).u16(1000), "the table holds"},
        {"0xBF unknown sub-command", Msg(0xBF).u16(99), "extended command 99 ignored"},
        {"0xBF no sub-command", {0xBF, 0, 3}, "0xBF"},
        {"0xBF keys cut", Msg(0xBF).u16(1).u32(1).u32(2), "walk keys cut short"},
        {"0xBF key cut", Msg(0xBF).u16(2).u16(1), "walk key cut short"},
        {"0xBF help mail cut", Msg(0xBF).u16(3).text("a@b", 32), "help mail cut short"},
        {"0x41 group beyond the table", Msg(0x41).u32(1024).raw(std::vector<M_BYTE>(1188)),
         "beyond the table"},
        {"0x41 group 0xFFFFFFFF", Msg(0x41).u32(0xFFFFFFFF), "beyond the table"},
        {"0x41 item group short", Msg(0x41).u32(512).raw(std::vector<M_BYTE>(836)),
         "tile-data group cut short"},
        {"0x42 art past 65535", Msg(0x42).u32(0x10000).u32(0).u32(0), "art number out of range"},
        {"0x42 short", Msg(0x42).u32(1).u32(0), "0x42"},
        {"0x92 records cut", Msg(0x92).u32(1).u32(0).raw(std::vector<M_BYTE>(13)),
         "multi records cut short"},
        {"0x94 short", Msg(0x94).u8(1).u16(0), "0x94"},
        {"0x3F count past the end", Msg(0x3F).u32(0).u32(3).u32(0).raw(std::vector<M_BYTE>(14)),
         "entry count past the end"},
        {"0x57 short", {0x57, 'a', 'b'}, "0x57"},
        {"0x3B short", Msg(0x3B).u32(kHostileMobile), "0x3B"},
        {"0x90 short", {0x90, 0x40, 0, 0, 0x10, 0x13}, "0x90"},
        {"0x72 short", {0x72, 1}, "0x72"},
        {"0xAF short", {0xAF, 0, 0, 0, 0x20}, "0xAF"},
        {"0x3E short", {0x3E, 0}, "0x3E"},
        {"0x15 short", {0x15, 0, 0}, "0x15"},
        {"0x39 short", {0x39, 0, 0}, "0x39"},
        {"0x2C short", {0x2C}, "0x2C"},
        {"0x22 short", {0x22, 0}, "0x22"},
        {"0x38 short", {0x38, 0, 1}, "0x38"},
        {"0x76 short", {0x76, 0, 1}, "0x76"},
        {"0xA1 short", {0xA1, 0, 0, 0, 0x20, 0}, "0xA1"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each variant is a cause of its own here, not a repeat.
        TWReport::forgetRepeats();
        const std::string before = WorldPicture();
        const size_t logBefore = ReportLog().size();
        Dispatch(c.message);
        EXPECT_NE(ReportLog().find(c.logged, logBefore), std::string::npos);
        EXPECT_EQ(WorldPicture(), before);
    }
    EXPECT_EQ(pPlayerObject->GetSerial(), kPlayerSerial);
}

TEST_F(HostileMessageTest, AFloodOfOneBadMessageLogsOnceAndThenCounts) {
    const int before = DropsLogged();
    for (int i = 0; i < 150; ++i) Dispatch(Msg(0x3C).u16(5));
    EXPECT_EQ(DropsLogged(), before + 3) << "the first, the 10th and the 100th";
    EXPECT_NE(ReportLog().find("(100 times) PacketManager::DropPacket: message 0x3C"),
              std::string::npos);
    // Another reason is another cause.
    Dispatch(Msg(0x3C));  // cut short
    EXPECT_EQ(DropsLogged(), before + 4);
}

TEST_F(HostileMessageTest, EverMoreObjectsStopAtTheWorldsLimit) {
    // Objects in containers are never dropped for range: only the limit
    // holds a server that puts item after item into a box.
    const int known = CObjectManager::objectCount;
    CObjectManager::objectLimit = known + 8;
    for (M_DWORD i = 0; i < 20; ++i) {
        Msg into(0x25);
        Dispatch(ContainerRecord(into, kItem | (0x100 + i), kShirt, 1, 10, 10, kCorpse));
        Dispatch(Msg(0x1A).u32(kItem | (0x200 + i)).u16(kShirt).u16(101).u16(101).u8(0));
        Dispatch(
            Msg(0x2E).u32(kItem | (0x300 + i)).u16(kShirt).u8(0).u8(5).u32(kHostileMobile).u16(0));
        Dispatch(Msg(0x78)
                     .u32(0x400 + i)
                     .u16(kHuman)
                     .u16(101)
                     .u16(101)
                     .u8(0)
                     .u8(0)
                     .u16(0)
                     .u8(0)
                     .u8(1)
                     .u32(kItem | (0x500 + i))
                     .u16(kShirt)
                     .u8(5)
                     .u32(0));
    }
    EXPECT_EQ(CObjectManager::objectCount, known + 8);
    int counted = 0;
    for (CDynamicObj* o = CObjectManager::masterDynamicObjectList; o; o = o->masterNext) ++counted;
    EXPECT_EQ(counted, CObjectManager::objectCount);
    EXPECT_NE(ReportLog().find("the world holds"), std::string::npos);
    // An object that goes makes room for one more.
    Dispatch(Msg(0x1D).u32(kItem | 0x100));
    Dispatch(Msg(0x1A).u32(kItem | 0x600).u16(kShirt).u16(101).u16(101).u8(0));
    EXPECT_NE(Find(kItem | 0x600), nullptr);
    Dispatch(Msg(0x1A).u32(kItem | 0x601).u16(kShirt).u16(101).u16(101).u8(0));
    EXPECT_EQ(Find(kItem | 0x601), nullptr);
    EXPECT_EQ(CObjectManager::objectCount, known + 8);
}

// What a message did: what it asked of the services above the world, the
// lines it logged and the world after it.
struct HostileOutcome {
    std::vector<std::string> calls;
    std::string log;
    std::string world;
};

// Every cut of a whole message of each handler, and the whole, is read
// within its bytes: what the handler does with it is the same whatever
// bytes follow it in memory, the rest of the whole message (which a read
// past the end would take for the message's own) or other bytes.  The cut
// is dispatched once alone first, in a buffer of its own size, where the
// sanitizers catch a read past it, and so that the two compared find the
// world it leaves.
TEST_F(HostileMessageTest, EveryCutOfEveryMessageIsReadWithinItsBytes) {
    Msg corpse(0x89);
    corpse.u32(kCorpse).u8(3).u32(kShirtItem).u8(0);
    const std::vector<std::vector<M_BYTE>> whole = {
        Msg(0x1A)
            .u32(kItem | 40 | 0x80000000)
            .u16(kShirt | 0x8000)
            .u8(1)
            .u16(4)
            .u16(0x8000 | 5)
            .u16(0xC000 | 6)
            .u8(1)
            .u8(2)
            .u16(3)
            .u8(4),
        Msg(0x78)
            .u32(kHostileMobile)
            .u16(kHuman)
            .u16(101)
            .u16(100)
            .u8(0)
            .u8(0)
            .u16(0)
            .u8(0)
            .u8(0)
            .u32(kItem | 41)
            .u16(kShirt | 0x8000)
            .u8(4)
            .u16(7)
            .u32(0),
        corpse,
        Msg(0x11)
            .u32(kHostileMobile)
            .text("Zed", 30)
            .u16(1)
            .u16(2)
            .u8(1)
            .u8(1)
            .u8(0)
            .u16(1)
            .u16(2)
            .u16(3)
            .u16(4)
            .u16(5)
            .u16(6)
            .u16(7)
            .u32(8)
            .u16(9)
            .u16(10),
        Msg(0x3A).u8(254).u16(2).u8(0).u8(4).text("abc", 4).u8(1).u8(3).text("de", 3),
        Msg(0xBF).u16(3).text("a@b", 32).text("n", 32).text("s", 32).text("b", 128),
        Msg(0x3F).u32(0).u32(1).u32(0).raw(std::vector<M_BYTE>(7)),
    };
    // The message in memory with the bytes after it, framed to its own
    // length.
    auto dispatchBefore = [this](const std::vector<M_BYTE>& part,
                                 const std::vector<M_BYTE>& after) {
        std::vector<M_BYTE> memory(part);
        memory.insert(memory.end(), after.begin(), after.end());
        // Each logs as the first of its kind, however many came before.
        TWReport::forgetRepeats();
        const size_t logged = ReportLog().size();
        const size_t called = upper.calls.size();
        PacketManager::Dispatch(PacketIn(memory.data(), part.size()));
        HostileOutcome outcome;
        outcome.calls.assign(upper.calls.begin() + static_cast<std::ptrdiff_t>(called),
                             upper.calls.end());
        outcome.log = ReportLog().substr(logged);
        outcome.world = WorldPicture();
        return outcome;
    };
    for (const std::vector<M_BYTE>& message : whole) {
        for (size_t cut = 1; cut <= message.size(); ++cut) {
            SCOPED_TRACE(testing::Message()
                         << "message 0x" << std::hex << int{message[0]} << std::dec << " cut to "
                         << cut << " of " << message.size() << " bytes");
            std::vector<M_BYTE> part(message.begin(), message.begin() + cut);
            if (cut >= 3 && IsVariablePacket(part[0])) {
                part[1] = static_cast<M_BYTE>(cut >> 8);
                part[2] = static_cast<M_BYTE>(cut);
            }
            Dispatch(std::vector<M_BYTE>(part));
            // The rest and, past the whole message's end, a few more bytes,
            // then the same length of other bytes.
            std::vector<M_BYTE> rest(message.begin() + cut, message.end());
            rest.resize(rest.size() + 8, 0x01);
            std::vector<M_BYTE> other(rest);
            for (M_BYTE& b : other) b ^= 0xA5;
            const HostileOutcome withRest = dispatchBefore(part, rest);
            const HostileOutcome withOther = dispatchBefore(part, other);
            EXPECT_EQ(withRest.calls, withOther.calls);
            EXPECT_EQ(withRest.log, withOther.log);
            EXPECT_EQ(withRest.world, withOther.world);
        }
    }
}

// A trade window that comes back to its partner as it closes, as one whose
// boxes named the partner did.  The partner's serial finds nothing by then,
// its link to the window is cleared, and a second release of it does
// nothing.
class HostileComebackWindow final : public tw::doubles::RecordingObjectGumps {
public:
    CMobile* partner = nullptr;
    int closed = 0;

    void DeleteGump(CGump* gump) override {
        if (!gump || !partner) return RecordingObjectGumps::DeleteGump(gump);
        ++closed;
        EXPECT_EQ(CObjectManager::FindObject(kHostileMobile), nullptr);
        EXPECT_EQ(partner->tradeGump, nullptr);
        partner->Release();
    }
};

TEST_F(HostileMessageTest, AMobileWhoseTradeWindowComesBackToItGoesOnce) {
    HostileComebackWindow window;
    window.partner = FindMobile(kHostileMobile);
    ASSERT_NE(window.partner, nullptr);
    // The world model only hands the window back; it never looks inside.
    static char hostileOpaqueWindow;
    window.partner->tradeGump = reinterpret_cast<CGump*>(&hostileOpaqueWindow);
    Dispatch(Msg(0x1D).u32(kHostileMobile));
    EXPECT_EQ(window.closed, 1);
    EXPECT_EQ(Find(kHostileMobile), nullptr);
    EXPECT_NE(ReportLog().find("is being released already; not released again"), std::string::npos);
}

TEST_F(HostileMessageTest, ATileDataFileThatCannotBeWrittenStillUpdatesTheTables) {
    tw::datafiles::TileData fresh;
    fresh.items[512 * 0 + 40].flags = TILE_CONTAINER;
    const std::vector<M_BYTE> group = fresh.itemGroup(1);
    // Big-endian numbers on the wire: the message is made from the file form.
    Msg m(0x41);
    m.u32(513).u32(0);
    for (int i = 0; i < 32; ++i) {
        const tw::datafiles::ItemTile& t = fresh.items[32 + i];
        m.u32(t.flags)
            .u8(t.fieldA)
            .u8(t.fieldB)
            .u32(t.field32)
            .u16(t.fieldC)
            .u16(t.fieldD)
            .u16(t.light)
            .u8(t.height)
            .text(t.name, 20);
    }
    (void)group;
    remove("tiledata.mul");
    ASSERT_EQ(mkdir("tiledata.mul", 0755), 0);
    Dispatch(m);
    EXPECT_TRUE(CObjectManager::IsContainerTile(40));
    EXPECT_NE(ReportLog().find("cannot open 'tiledata.mul'"), std::string::npos);
}

}  // namespace
