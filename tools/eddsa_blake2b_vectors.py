#!/usr/bin/env python3
"""Known-answer vectors for the engine's signatures: EdDSA on edwards25519
with BLAKE2b-512 where Ed25519 uses SHA-512.

An independent oracle for src/net: it follows the signing algorithm of
Ed25519 step by step in plain integer arithmetic (extended coordinates,
nothing borrowed from the C++ code or its libraries) and swaps only the hash.
It was run once; its output is frozen in tests/data/crypto/eddsa_blake2b.txt,
so the tests need no Python. Run it again to check that file:

    python3 tools/eddsa_blake2b_vectors.py > tests/data/crypto/eddsa_blake2b.txt
"""

import hashlib

p = 2**255 - 19
q = 2**252 + 27742317777372353535851937790883648493  # order of the base point
d = -121665 * pow(121666, p - 2, p) % p
sqrt_m1 = pow(2, (p - 1) // 4, p)


HASH = lambda data: hashlib.blake2b(data, digest_size=64).digest()


def hash512(data: bytes) -> bytes:
    return HASH(data)


def hash_mod_q(data: bytes) -> int:
    return int.from_bytes(hash512(data), "little") % q


def point_add(P, Q):
    A = (P[1] - P[0]) * (Q[1] - Q[0]) % p
    B = (P[1] + P[0]) * (Q[1] + Q[0]) % p
    C = 2 * P[3] * Q[3] * d % p
    D = 2 * P[2] * Q[2] % p
    E, F, G, H = B - A, D - C, D + C, B + A
    return (E * F % p, G * H % p, F * G % p, E * H % p)


def point_mul(s: int, P):
    R = (0, 1, 1, 0)  # neutral element
    while s > 0:
        if s & 1:
            R = point_add(R, P)
        P = point_add(P, P)
        s >>= 1
    return R


def point_equal(P, Q) -> bool:
    if (P[0] * Q[2] - Q[0] * P[2]) % p != 0:
        return False
    return (P[1] * Q[2] - Q[1] * P[2]) % p == 0


def recover_x(y: int, sign: int):
    if y >= p:
        return None
    x2 = (y * y - 1) * pow(d * y * y + 1, p - 2, p)
    if x2 % p == 0:
        return None if sign else 0
    x = pow(x2, (p + 3) // 8, p)
    if (x * x - x2) % p != 0:
        x = x * sqrt_m1 % p
    if (x * x - x2) % p != 0:
        return None
    if (x & 1) != sign:
        x = p - x
    return x


g_y = 4 * pow(5, p - 2, p) % p
g_x = recover_x(g_y, 0)
G = (g_x, g_y, 1, g_x * g_y % p)


def point_compress(P) -> bytes:
    zinv = pow(P[2], p - 2, p)
    x = P[0] * zinv % p
    y = P[1] * zinv % p
    return int.to_bytes(y | ((x & 1) << 255), 32, "little")


def point_decompress(s: bytes):
    y = int.from_bytes(s, "little")
    sign = y >> 255
    y &= (1 << 255) - 1
    x = recover_x(y, sign)
    if x is None:
        return None
    return (x, y, 1, x * y % p)


def secret_expand(seed: bytes):
    h = hash512(seed)
    a = int.from_bytes(h[:32], "little")
    a &= (1 << 254) - 8
    a |= 1 << 254
    return a, h[32:]


def public_key(seed: bytes) -> bytes:
    a, _ = secret_expand(seed)
    return point_compress(point_mul(a, G))


def sign(seed: bytes, message: bytes) -> bytes:
    a, prefix = secret_expand(seed)
    A = point_compress(point_mul(a, G))
    r = hash_mod_q(prefix + message)
    R = point_compress(point_mul(r, G))
    k = hash_mod_q(R + A + message)
    s = (r + k * a) % q
    return R + int.to_bytes(s, 32, "little")


def verify(public: bytes, message: bytes, signature: bytes) -> bool:
    A = point_decompress(public)
    R = point_decompress(signature[:32])
    s = int.from_bytes(signature[32:], "little")
    if A is None or R is None or s >= q:
        return False
    k = hash_mod_q(signature[:32] + public + message)
    return point_equal(point_mul(s, G), point_add(R, point_mul(k, A)))


def cases():
    # Seeds and messages of the Ed25519 examples, so a reader sees the hash
    # is all that differs, then digests and messages around BLAKE2b's
    # 128-byte block.
    yield bytes.fromhex("9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60"), b""
    yield bytes.fromhex("4ccd089b28ff96da9db6c346ec114e0f5b8a319f35aba624da8cf6ed4fb8a6fb"), bytes.fromhex("72")
    yield bytes.fromhex("c5aa8df43f9f837bedb7442f31dcb7b166d38535076f094b85ce3a2e0b4458f7"), bytes.fromhex("af82")
    yield bytes(32), bytes(32)
    yield bytes([0xFF]) * 32, hashlib.blake2b(b"turn file", digest_size=32).digest()
    for n, length in enumerate((31, 127, 128, 129, 1000)):
        seed = hashlib.blake2b(b"seed %d" % n, digest_size=32).digest()
        yield seed, bytes((7 * i + n) % 256 for i in range(length))


def check_against_ed25519():
    """With SHA-512 in place of BLAKE2b the same code must give RFC 8032's
    first example, so the hash is all that differs."""
    global HASH
    kept = HASH
    HASH = lambda data: hashlib.sha512(data).digest()
    seed = bytes.fromhex("9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60")
    assert public_key(seed).hex() == "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a"
    assert sign(seed, b"").hex() == (
        "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24655141438e7a100b")
    HASH = kept


def main():
    check_against_ed25519()
    print("# EdDSA on edwards25519 with BLAKE2b-512, made by tools/eddsa_blake2b_vectors.py.")
    print("# One vector a line: seed, message ('-' when empty), public key, signature; hex.")
    for seed, message in cases():
        public = public_key(seed)
        signature = sign(seed, message)
        assert verify(public, message, signature)
        assert not verify(public, message + b"x", signature)
        print(seed.hex(), message.hex() or "-", public.hex(), signature.hex())


if __name__ == "__main__":
    main()
