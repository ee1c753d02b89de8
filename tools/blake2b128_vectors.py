#!/usr/bin/env python3
"""Known answers for net::PlainHasher: unkeyed BLAKE2b with a 16-byte digest.

The oracle is CPython's hashlib.blake2b, which is built on the BLAKE2
authors' reference code (the algorithm of RFC 7693), independent of the
libsodium the engine uses. It was run once; its output is frozen in
tests/data/crypto/blake2b128.txt, so the tests need no Python. Run it again
to check that file:

    python3 tools/blake2b128_vectors.py > tests/data/crypto/blake2b128.txt
"""

import hashlib

LENGTHS = [0, 1, 3, 63, 64, 65, 127, 128, 129, 255, 256, 1000, 4096]

print("# Unkeyed BLAKE2b-128, made by tools/blake2b128_vectors.py.")
print("# One vector a line: the message length, then the digest in hex; the message")
print("# is the bytes (i * 7 + 3) % 256 for i from 0, and 'abc' is the line 'abc'.")
print("abc", hashlib.blake2b(b"abc", digest_size=16).hexdigest())
for length in LENGTHS:
    message = bytes((i * 7 + 3) % 256 for i in range(length))
    print(length, hashlib.blake2b(message, digest_size=16).hexdigest())
