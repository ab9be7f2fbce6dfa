// A server message written the way a test reads it: the id, for a
// variable-length id the length filled in at the end, then the fields
// big-endian, e.g. Msg(0x1D).u32(serial).
#pragma once

#include <string>
#include <vector>

#include "ByteWriter.h"
#include "net/PacketTable.h"

namespace tw::test {

class Msg {
public:
    explicit Msg(M_BYTE id) : id_(id), w_(bytes_) {
        w_.u8(id);
        if (IsVariablePacket(id)) w_.u16be(0);
    }
    Msg& u8(unsigned v) {
        w_.u8(v);
        return *this;
    }
    Msg& u16(unsigned v) {
        w_.u16be(v);
        return *this;
    }
    Msg& u32(M_DWORD v) {
        w_.u32be(v);
        return *this;
    }
    Msg& text(const std::string& t, size_t field) {
        w_.fixedString(t, field);
        return *this;
    }
    Msg& raw(const std::vector<M_BYTE>& b) {
        w_.raw(b.data(), b.size());
        return *this;
    }
    std::vector<M_BYTE> bytes() const {
        std::vector<M_BYTE> out = bytes_;
        if (IsVariablePacket(id_)) {
            out[1] = static_cast<M_BYTE>(out.size() >> 8);
            out[2] = static_cast<M_BYTE>(out.size());
        }
        return out;
    }
    operator std::vector<M_BYTE>() const { return bytes(); }

private:
    M_BYTE id_;
    std::vector<M_BYTE> bytes_;
    ByteWriter w_;
};

// The login confirmation 0x1B: the player's serial, body, place and
// direction, and the map's size (6144 by 4096).
inline std::vector<M_BYTE> LoginConfirm(M_DWORD serial, M_WORD body, M_WORD x, M_WORD y, M_WORD z,
                                        M_BYTE direction) {
    return Msg(0x1B)
        .u32(serial)
        .u32(0)
        .u16(body)
        .u16(x)
        .u16(y)
        .u16(z)
        .u8(direction)
        .u8(0)
        .u32(0)
        .u16(0)
        .u16(0)
        .u16(6144)
        .u16(4096)
        .u16(0)
        .u16(0)
        .u16(0);
}

// 0x78 for a mobile that wears nothing.
struct MobileFields {
    M_DWORD serial = 0;
    M_WORD body = 0;
    M_WORD x = 0, y = 0;
    M_BYTE z = 0;
    M_BYTE direction = 0;
    M_WORD hue = 0;
    M_BYTE flags = 0;
    M_BYTE notoriety = 0;
};

inline std::vector<M_BYTE> MobileIncoming(const MobileFields& m) {
    return Msg(0x78)
        .u32(m.serial)
        .u16(m.body)
        .u16(m.x)
        .u16(m.y)
        .u8(m.z)
        .u8(m.direction)
        .u16(m.hue)
        .u8(m.flags)
        .u8(m.notoriety)
        .u32(0);
}

// 0x25: one of serial, unhued, put at (x, y) of the container.
inline std::vector<M_BYTE> PutInto(M_DWORD serial, M_WORD graphic, M_DWORD container, M_WORD x,
                                   M_WORD y) {
    return Msg(0x25).u32(serial).u16(graphic).u8(0).u16(1).u16(x).u16(y).u32(container).u16(0);
}

// 0x3C: the records of the 0x25 messages given, without their ids.
inline std::vector<M_BYTE> Contents(const std::vector<std::vector<M_BYTE>>& puts) {
    Msg m(0x3C);
    m.u16(static_cast<unsigned>(puts.size()));
    for (const std::vector<M_BYTE>& put : puts)
        m.raw(std::vector<M_BYTE>(put.begin() + 1, put.end()));
    return m;
}

// 0x2E: an unhued item worn by the wearer on the layer.
inline std::vector<M_BYTE> WearItem(M_DWORD serial, M_WORD graphic, M_BYTE layer, M_DWORD wearer) {
    return Msg(0x2E).u32(serial).u16(graphic).u8(0).u8(layer).u32(wearer).u16(0);
}

// 0x6F, which the client sends back too: action 0 opens a trade with
// partner a and boxes b (the player's) and c; the client answers action 1
// with its own box when it declines or cancels one.
inline std::vector<M_BYTE> Trade(M_BYTE action, M_DWORD a, M_DWORD b, M_DWORD c) {
    return Msg(0x6F).u8(action).u32(a).u32(b).u32(c).u8(0);
}

}  // namespace tw::test
