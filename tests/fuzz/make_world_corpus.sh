#!/usr/bin/env bash
# Writes the seed inputs of the world-model fuzz targets (run from anywhere).
set -euo pipefail
cd "$(dirname "$0")/corpus"
mkdir -p fuzz_tiledata fuzz_world_placement
# A land group header, one land record (flags 0x4000, texture 3, a name with
# a plural segment), then tile words, a group number and a short group.
{
    printf '\x00\x00\x00\x00\x00\x40\x00\x00\x03\x00'
    printf 'loa%%ves/f%%\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
    printf '\x01\x00\x20\x00\x00\x04\xff\x3f'
    printf '\x01\x03'
    head -c 200 /dev/zero | tr '\0' '\021'
} >fuzz_tiledata/land_and_group
printf 'bottle%%s%%' >fuzz_tiledata/name_only
# Tile seed, then operations: player, items, a bag, a mobile, moves,
# equipment, containers, links, frames and the final release.
printf '\x01\x10\x04\x04'                                      >fuzz_world_placement/scene
printf '\x00\x01\x10\x00\x05\x00\x04\x04\x00\x00\x00\x00\x00' >>fuzz_world_placement/scene
printf '\x00\x02\x11\x00\x01\x00\x05\x05\x00\x00\x00\x00\x00' >>fuzz_world_placement/scene
printf '\x01\x03\x90\x01\x05\x06\x00\x02\x00\x00\x00'         >>fuzz_world_placement/scene
printf '\x02\x01\x03\x21\x02\x0a\x0b\x00\x02\x00\x00'         >>fuzz_world_placement/scene
printf '\x03\x02\x03\x0d\x05\x20\x05\x40\x05\x20\x0d\x01\x02\x05\x06' >>fuzz_world_placement/scene
printf '\x06\x03\x04\x01\x07\x01\x04\x00\x00\x05\xff\x04\x01\x0e' >>fuzz_world_placement/scene
printf '\x10\x04\x04\x00\x00\x00\x10\x00\x00\x04\x04\x00\x00\x00\x00\x00\x11\x00\x07\x05\x10' >fuzz_world_placement/multi
# The world's objects going while the trade, container and paperdoll
# windows name them: a flags byte, then operations of fuzz_trade_messages
# (a choice byte, two little-endian words, and for a lifetime message its
# kind in the first word, a value in the second and three choices of the
# serial pool: 0 the player, 1 the vendor, 2 the partner, 3 a new mobile,
# 4 the backpack, 5 and 6 the trade boxes, 7 a new item).
mkdir -p fuzz_trade_messages
python3 - >fuzz_trade_messages/seed_lifetimes <<'PY'
import struct, sys
def op(choice, x, y, *rest):
    return struct.pack("<BHH", choice, x, y) + bytes(rest)
def life(kind, value, a, b=0, c=0):
    return op(1, kind, value, a, b, c)
steps = [
    life(0, 1, 3),          # a mobile comes
    life(2, 26, 5, 0),      # the boxes worn by the player
    life(2, 27, 6, 0),
    life(3, 0, 3, 5, 6),    # a trade with the new mobile
    life(1, 1, 3, 5),       # an item with the partner's serial into the own box
    life(3, 0, 3, 5, 6),    # a trade with the partner in the own box
    life(8, 0, 5),          # the box's window
    life(7, 3, 7, 5, 3),    # the box's contents, the partner among them
    life(9, 0, 2),          # a paperdoll, then a trade whose boxes are its mobile
    life(3, 0, 2, 2, 2),
    op(5, 300, 0),
    op(2, 60, 60), op(5, 300, 0), op(3, 60, 60),
    life(6, 0, 2),          # the partner, then a box, deleted
    life(6, 0, 5),
    op(5, 300, 0),
]
sys.stdout.buffer.write(b"\x00" + b"".join(steps))
PY
