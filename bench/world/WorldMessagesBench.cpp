// Dispatching a recorded stream of 100,000 world messages (items entering,
// mobiles entering with equipment and moving, objects leaving) through the
// framing into their handlers and the world model, beside the framing of
// the same stream with no handler installed; twenty 0x3C lists of 3,000
// records each, side by side in a bag, side by side in a vendor's stock
// (which sorts its contents) or each in the one before; and one container
// filled by 0x25 messages, a bag beside the sorted kinds in three orders;
// and a mobile wearing a bag again, as one 0x78 naming it 9,300 times and
// as 0x2E moving it between two layers, the bag holding 4,096 bags of 14
// items beside one holding 10 of them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ByteWriter.h"
#include "WorldScratch.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "net/WorldMessageState.h"
#include "support/doubles/RecordingWorldMessages.h"
#include "world/Mobile.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

namespace {

// The worlds start in the scratch folder, over its tile data.
const std::string& kMessagesScratch = tw::bench::EnterWorldScratch();

constexpr M_DWORD kMessagesItem = 0x40000000;
constexpr int kMessages = 100000;

using Bytes = std::vector<M_BYTE>;

// One message written into the stream; a variable-length id gets its length.
class StreamWriter {
public:
    explicit StreamWriter(Bytes& out) : out_(out), w_(out) {}
    ByteWriter& begin(M_BYTE id) {
        end();
        start_ = out_.size();
        variable_ = IsVariablePacket(id);
        w_.u8(id);
        if (variable_) w_.u16be(0);
        return w_;
    }
    void end() {
        if (variable_) w_.patchU16be(start_ + 1, static_cast<unsigned>(out_.size() - start_));
        variable_ = false;
    }

private:
    Bytes& out_;
    ByteWriter w_;
    size_t start_ = 0;
    bool variable_ = false;
};

// The stream, cut into buffers of whole messages that fit the connection's
// input buffer.  Serials cycle, so the world stays round a thousand objects.
std::vector<Bytes> RecordedStream() {
    std::vector<Bytes> chunks(1);
    for (int i = 0; i < kMessages; ++i) {
        Bytes message;
        StreamWriter s(message);
        const int item = i % 800, mobile = i % 150;
        const int x = 980 + (i * 7) % 40, y = 980 + (i * 13) % 40;
        switch (i % 10) {
            case 0:
            case 1:
            case 2:
            case 3:  // an item enters (or is placed again)
                s.begin(0x1A)
                    .u32be(kMessagesItem | M_DWORD(1 + item))
                    .u16be(tw::bench::kFirstPlainItem + item % tw::bench::kPlainItems)
                    .u16be(x)
                    .u16be(y)
                    .u8(0);
                break;
            case 4:
            case 5:
            case 6:  // a mobile moves
                s.begin(0x77)
                    .u32be(M_DWORD(100 + mobile))
                    .u16be(400)
                    .u16be(x)
                    .u16be(y)
                    .u8(0)
                    .u8(i % 8)
                    .u16be(0)
                    .u8(0)
                    .u8(1);
                break;
            case 7:  // a mobile enters with two worn items
                s.begin(0x78)
                    .u32be(M_DWORD(100 + mobile))
                    .u16be(400)
                    .u16be(x)
                    .u16be(y)
                    .u8(0)
                    .u8(2)
                    .u16be(0)
                    .u8(0)
                    .u8(1)
                    .u32be(kMessagesItem | M_DWORD(2000 + mobile * 2))
                    .u16be(tw::bench::kShirt | 0x8000)
                    .u8(5)
                    .u16be(3)
                    .u32be(kMessagesItem | M_DWORD(2001 + mobile * 2))
                    .u16be(tw::bench::kCap)
                    .u8(6)
                    .u32be(0);
                break;
            case 8:  // an item leaves
                s.begin(0x1D).u32be(kMessagesItem | M_DWORD(1 + (item + 400) % 800));
                break;
            case 9:  // a mobile leaves
                s.begin(0x1D).u32be(M_DWORD(100 + (mobile + 75) % 150));
                break;
        }
        s.end();
        if (chunks.back().size() + message.size() > CClientSock::kBufferSize) chunks.emplace_back();
        chunks.back().insert(chunks.back().end(), message.begin(), message.end());
    }
    return chunks;
}

void StartWorld() {
    CObjectManager::reset();
    CObjectManager::startup();
    pPlayerObject = new CPlayer(1, 400, 0);
    pPlayerObject->ToWorld(Coords(1000, 1000, 0));
}

void Run(benchmark::State& state, bool handlers) {
    static const std::vector<Bytes> stream = RecordedStream();
    static tw::doubles::RecordingWorldMessages& upper = *new tw::doubles::RecordingWorldMessages;
    PacketManager::reset();
    if (handlers) RegisterWorldHandlers();
    StartWorld();
    CClientSock sock;
    for (auto _ : state) {
        for (const Bytes& chunk : stream) sock.InjectInputForTests(chunk.data(), chunk.size());
        upper.calls.clear();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kMessages);
    state.counters["ns_per_message"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kMessages,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    CObjectManager::reset();
    PacketManager::reset();
}

void BM_DispatchWorldMessages(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_DispatchWorldMessages)->Unit(benchmark::kMillisecond);

void BM_FramingAloneBaseline(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_FramingAloneBaseline)->Unit(benchmark::kMillisecond);

using tw::bench::kBag;
constexpr M_DWORD kHolder = kMessagesItem | 0x7FFF0;
constexpr int kLists = 20;
constexpr int kListRecords = 3000;

enum ListKind { kSideBySide, kVendorStock, kChain };

// The lists, each whole message in a buffer of its own.  A list side by
// side sends the holder's contents anew (the serials of the list before go
// with them); a chain puts each record into the one before, going on from
// the list before.
std::vector<Bytes> ContainerLists(ListKind kind) {
    std::vector<Bytes> lists;
    M_DWORD holder = kHolder;
    M_DWORD serial = kMessagesItem | 0x100000;
    for (int list = 0; list < kLists; ++list) {
        if (kind != kChain) serial = kMessagesItem | 0x100000;
        Bytes message;
        StreamWriter s(message);
        ByteWriter& w = s.begin(0x3C).u16be(kListRecords);
        for (int i = 0; i < kListRecords; ++i, ++serial) {
            w.u32be(serial).u16be(kBag).u8(0).u16be(1).u16be(i % 140).u16be(i % 90);
            w.u32be(holder).u16be(0);
            if (kind == kChain) holder = serial;
        }
        s.end();
        lists.push_back(std::move(message));
    }
    return lists;
}

void BM_ContainerLists(benchmark::State& state) {
    const auto kind = static_cast<ListKind>(state.range(0));
    static tw::doubles::RecordingWorldMessages& upper = *new tw::doubles::RecordingWorldMessages;
    const std::vector<Bytes> lists = ContainerLists(kind);
    PacketManager::reset();
    RegisterWorldHandlers();
    StartWorld();
    CClientSock sock;
    for (auto _ : state) {
        state.PauseTiming();
        if (CDynamicObj* old = CObjectManager::FindObject(kHolder)) old->Release();
        CObjectManager::HandleMove(kHolder, kind == kVendorStock ? VENDOR_STOCK_CONTAINER : kBag, 0,
                                   1, 1001, 1000, 0, 0, 0, 0);
        state.ResumeTiming();
        for (const Bytes& list : lists) sock.InjectInputForTests(list.data(), list.size());
        upper.calls.clear();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kLists * kListRecords);
    CObjectManager::reset();
    PacketManager::reset();
}
BENCHMARK(BM_ContainerLists)
    ->Arg(kSideBySide)
    ->Arg(kVendorStock)
    ->Arg(kChain)
    ->Unit(benchmark::kMillisecond);

// One container filled by 0x25 messages, one object each, then deleted
// (0x1D): a bag (the baseline), a vendor's stock (sorted by x), a container
// sorted by y and one sorted by amount.  The objects come in the
// container's own order (each after the ones before), reversed (each
// first) or each between the halves of what it holds (the worst order for
// a search from both ends); 4,096 of them (as many as one container
// holds), or 65,536 in the stock's own order, of which it takes 4,096.
enum OneKind { kOneBag, kOneStock, kOneByY, kOneByAmount };
enum OneOrder { kOwnOrder, kReversed, kBetweenHalves };

int OneGraphic(int kind) {
    switch (kind) {
        case kOneStock:
            return VENDOR_STOCK_CONTAINER;
        case kOneByY:
            return Y_SORTED_CONTAINER;
        case kOneByAmount:
            return AMOUNT_SORTED_CONTAINER_A;
        default:
            return kBag;
    }
}

std::vector<Bytes> OneContainer(int kind, int order, int count) {
    std::vector<Bytes> chunks(1);
    for (int i = 0; i < count; ++i) {
        // Keys rise in the container's order, 1 to 4,096.
        int key = 1 + i * 4096 / count;
        if (order == kReversed) key = 4097 - key;
        if (order == kBetweenHalves) key = i % 2 ? 4096 - i / 2 : 1 + i / 2;
        const int x = kind == kOneStock ? key : 0;
        const int y = kind == kOneByY ? 4097 - key : 0;
        const int amount = kind == kOneByAmount ? key : 1;
        Bytes message;
        StreamWriter s(message);
        s.begin(0x25)
            .u32be(kMessagesItem | 0x100000 | M_DWORD(i))
            .u16be(tw::bench::kShirt)
            .u8(0)
            .u16be(amount)
            .u16be(x)
            .u16be(y)
            .u32be(kHolder)
            .u16be(0);
        s.end();
        if (chunks.back().size() + message.size() > CClientSock::kBufferSize) chunks.emplace_back();
        chunks.back().insert(chunks.back().end(), message.begin(), message.end());
    }
    Bytes message;
    StreamWriter(message).begin(0x1D).u32be(kHolder);
    chunks.push_back(std::move(message));
    return chunks;
}

void BM_OneContainer(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const int count = static_cast<int>(state.range(2));
    static tw::doubles::RecordingWorldMessages& upper = *new tw::doubles::RecordingWorldMessages;
    const std::vector<Bytes> chunks = OneContainer(kind, static_cast<int>(state.range(1)), count);
    PacketManager::reset();
    RegisterWorldHandlers();
    StartWorld();
    CClientSock sock;
    for (auto _ : state) {
        state.PauseTiming();
        CObjectManager::HandleMove(kHolder, OneGraphic(kind), 0, 1, 1001, 1000, 0, 0, 0, 0);
        state.ResumeTiming();
        for (const Bytes& chunk : chunks) sock.InjectInputForTests(chunk.data(), chunk.size());
        upper.calls.clear();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
    CObjectManager::reset();
    PacketManager::reset();
}
BENCHMARK(BM_OneContainer)
    ->ArgNames({"kind", "order", "count"})
    ->ArgsProduct({{kOneBag, kOneStock, kOneByY, kOneByAmount},
                   {kOwnOrder, kReversed, kBetweenHalves},
                   {4096}})
    ->Args({kOneStock, kOwnOrder, 65536})
    ->Unit(benchmark::kMillisecond);

// A mobile wearing a bag that holds bags of 14 shirts each, worn again:
// one 0x78 for the mobile naming the bag on its layer 9,300 times (as many
// entries as a message holds), or 2,000 0x2E moving it between two layers.
// Wearing it again, or checking how deep its move nests, once walked all it
// held: the bag of 4,096 bags (61,441 objects) beside the bag of 10 shows
// whether the cost grows with what the bag holds.
enum WearKind { kWearAgain, kWearMoving };
constexpr M_DWORD kWearer = 0x50;
constexpr M_DWORD kWornBag = kMessagesItem | 0x200000;
constexpr int kWearEntries = 9300;
constexpr int kWearMoves = 2000;

std::vector<Bytes> WearMessages(int kind) {
    std::vector<Bytes> chunks(1);
    auto add = [&chunks](const Bytes& message) {
        if (chunks.back().size() + message.size() > CClientSock::kBufferSize) chunks.emplace_back();
        chunks.back().insert(chunks.back().end(), message.begin(), message.end());
    };
    if (kind == kWearAgain) {
        Bytes message;
        StreamWriter s(message);
        ByteWriter& w = s.begin(0x78).u32be(kWearer).u16be(400).u16be(1001).u16be(1000);
        w.u8(0).u8(0).u16be(0).u8(0).u8(1);
        for (int i = 0; i < kWearEntries; ++i) w.u32be(kWornBag).u16be(kBag).u8(21);
        w.u32be(0);
        s.end();
        add(message);
        return chunks;
    }
    for (int i = 0; i < kWearMoves; ++i) {
        Bytes message;
        StreamWriter s(message);
        s.begin(0x2E).u32be(kWornBag).u16be(kBag).u8(0).u8(i % 2 ? 21 : 22).u32be(kWearer).u16be(0);
        s.end();
        add(message);
    }
    return chunks;
}

void BM_WearAgain(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const int bags = static_cast<int>(state.range(1));
    static tw::doubles::RecordingWorldMessages& upper = *new tw::doubles::RecordingWorldMessages;
    const std::vector<Bytes> chunks = WearMessages(kind);
    PacketManager::reset();
    RegisterWorldHandlers();
    StartWorld();
    CObjectManager::HandleMove(kWearer, 400, 0, 0, 1001, 1000, 0, 0, 0, 0);
    CObjectManager::HandleMove(kWornBag, kBag, 0, 1, 1001, 1001, 0, 0, 0, 0);
    M_DWORD serial = kWornBag + 1;
    for (int b = 0; b < bags; ++b) {
        const M_DWORD inner = serial++;
        CObjectManager::HandleAddToContainer(inner, kBag, 0, 1, 0, 0, kWornBag, 0);
        for (int i = 0; i < 14; ++i)
            CObjectManager::HandleAddToContainer(serial++, tw::bench::kShirt, 0, 1, 0, 0, inner, 0);
    }
    CDynamicObj* bag = CObjectManager::FindObject(kWornBag);
    bag->ToVoid();
    bag->ToEquipped(static_cast<CMobile*>(CObjectManager::FindObject(kWearer)), 21);
    CClientSock sock;
    for (auto _ : state) {
        for (const Bytes& chunk : chunks) sock.InjectInputForTests(chunk.data(), chunk.size());
        upper.calls.clear();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            (kind == kWearAgain ? kWearEntries : kWearMoves));
    state.counters["objects"] = CObjectManager::objectCount;
    CObjectManager::reset();
    PacketManager::reset();
}
BENCHMARK(BM_WearAgain)
    ->ArgNames({"kind", "bags"})
    ->ArgsProduct({{kWearAgain, kWearMoving}, {10, 4096}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
