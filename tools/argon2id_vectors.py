#!/usr/bin/env python3
"""Argon2id (version 1.3, one lane) written from the algorithm's definition
in plain Python, as an independent oracle for src/net's argon2id, which runs
libargon2. It prints known answers for the salts the password keys use
(32-byte digests), which libsodium's Argon2id cannot check (it takes only
16-byte salts). Slow (about a millisecond a block): keep the memory small.

It first checks itself against libargon2's published one-lane example
(2 passes, 256 KiB, "password", "somesalt"). The printed values are frozen in
tests/net/argon2id_test.cpp.
"""

import hashlib
import struct

MASK = (1 << 64) - 1


def blake2b(data: bytes, size: int) -> bytes:
    return hashlib.blake2b(data, digest_size=size).digest()


def long_hash(data: bytes, size: int) -> bytes:
    """H' of the definition for outputs up to 64 bytes (the tags here)."""
    assert size <= 64
    return blake2b(struct.pack("<I", size) + data, size)


def long_hash_1024(data: bytes) -> bytes:
    """H' for a 1024-byte block: the first halves of 30 chained 64-byte
    digests, then the whole of the 31st."""
    data = struct.pack("<I", 1024) + data
    v = blake2b(data, 64)
    out = b""
    for _ in range(30):
        out += v[:32]
        v = blake2b(v, 64)
    return out + v


def rotr(x: int, n: int) -> int:
    return ((x >> n) | (x << (64 - n))) & MASK


def gb(v, a, b, c, d):
    va, vb, vc, vd = v[a], v[b], v[c], v[d]
    va = (va + vb + 2 * (va & 0xFFFFFFFF) * (vb & 0xFFFFFFFF)) & MASK
    vd = rotr(vd ^ va, 32)
    vc = (vc + vd + 2 * (vc & 0xFFFFFFFF) * (vd & 0xFFFFFFFF)) & MASK
    vb = rotr(vb ^ vc, 24)
    va = (va + vb + 2 * (va & 0xFFFFFFFF) * (vb & 0xFFFFFFFF)) & MASK
    vd = rotr(vd ^ va, 16)
    vc = (vc + vd + 2 * (vc & 0xFFFFFFFF) * (vd & 0xFFFFFFFF)) & MASK
    vb = rotr(vb ^ vc, 63)
    v[a], v[b], v[c], v[d] = va, vb, vc, vd


def permute(v, idx):
    # idx: the 16 word positions of the eight 16-byte registers.
    gb(v, idx[0], idx[4], idx[8], idx[12])
    gb(v, idx[1], idx[5], idx[9], idx[13])
    gb(v, idx[2], idx[6], idx[10], idx[14])
    gb(v, idx[3], idx[7], idx[11], idx[15])
    gb(v, idx[0], idx[5], idx[10], idx[15])
    gb(v, idx[1], idx[6], idx[11], idx[12])
    gb(v, idx[2], idx[7], idx[8], idx[13])
    gb(v, idx[3], idx[4], idx[9], idx[14])


ROWS = [list(range(16 * i, 16 * i + 16)) for i in range(8)]
COLUMNS = [[2 * i + 16 * j + k for j in range(8) for k in range(2)] for i in range(8)]


def compress(x, y):
    """G(X, Y) on blocks of 128 words."""
    r = [a ^ b for a, b in zip(x, y)]
    z = list(r)
    for row in ROWS:
        permute(z, row)
    for column in COLUMNS:
        permute(z, column)
    return [a ^ b for a, b in zip(z, r)]


def words(block: bytes):
    return list(struct.unpack("<128Q", block))


def argon2id(password: bytes, salt: bytes, memory_kib: int, passes: int, tag_size: int = 32) -> bytes:
    lanes = 1
    h0 = blake2b(
        struct.pack("<IIIIII", lanes, tag_size, memory_kib, passes, 0x13, 2)
        + struct.pack("<I", len(password)) + password
        + struct.pack("<I", len(salt)) + salt
        + struct.pack("<I", 0) + struct.pack("<I", 0),
        64,
    )
    segment = memory_kib // (4 * lanes)
    lane_length = 4 * segment
    memory = [None] * lane_length
    memory[0] = words(long_hash_1024(h0 + struct.pack("<II", 0, 0)))
    memory[1] = words(long_hash_1024(h0 + struct.pack("<II", 1, 0)))
    zero = [0] * 128

    for pass_ in range(passes):
        for slice_ in range(4):
            independent = pass_ == 0 and slice_ < 2
            counter = 0
            addresses = None

            def next_addresses():
                nonlocal counter, addresses
                counter += 1
                input_block = [pass_, 0, slice_, lane_length, passes, 2, counter] + [0] * 121
                addresses = compress(zero, compress(zero, input_block))

            start = 2 if pass_ == 0 and slice_ == 0 else 0
            if independent and start == 2:
                next_addresses()
            for index in range(start, segment):
                current = slice_ * segment + index
                previous = current - 1 if current > 0 else lane_length - 1
                if independent:
                    if index % 128 == 0:
                        next_addresses()
                    pseudo = addresses[index % 128]
                else:
                    pseudo = memory[previous][0]
                j1 = pseudo & 0xFFFFFFFF
                if pass_ == 0:
                    area = slice_ * segment + index - 1
                    first = 0
                else:
                    area = lane_length - segment + index - 1
                    first = 0 if slice_ == 3 else (slice_ + 1) * segment
                x = (j1 * j1) >> 32
                relative = area - 1 - ((area * x) >> 32)
                reference = (first + relative) % lane_length
                block = compress(memory[previous], memory[reference])
                if pass_ > 0:
                    block = [a ^ b for a, b in zip(block, memory[current])]
                memory[current] = block

    final = struct.pack("<128Q", *memory[lane_length - 1])
    return long_hash(final, tag_size)


def main():
    # libargon2's own one-lane example (its test program).
    assert argon2id(b"password", b"somesalt", 256, 2).hex() == \
        "9dfeb910e80bad0311fee20f9c0e2b12c17987b4cac90c2ef54d5b3021c68bfe"
    salt = hashlib.blake2b(b"salt digest", digest_size=32).digest()
    print("salt", salt.hex())
    for password, memory, passes in ((b"password", 8, 1), (b"password", 64, 3), (b"", 102, 2),
                                     (b"correct horse battery staple", 256, 2)):
        print(password.decode(), memory, passes, argon2id(password, salt, memory, passes).hex())


if __name__ == "__main__":
    main()
