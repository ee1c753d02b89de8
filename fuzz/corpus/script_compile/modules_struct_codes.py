# struct: every code in every byte order, sizes and alignment, and errors.
import struct

values = {"x": None, "c": b"z", "b": -100, "B": 200, "?": True, "h": -30000, "H": 60000, "i": -2000000000,
          "I": 4000000000, "l": -2000000000, "L": 4000000000, "q": -(2 ** 62), "Q": 2 ** 63 + 5, "e": 1.5,
          "f": 0.1, "d": -1e300}
for order in "@=<>!":
    for code, value in values.items():
        fmt = order + code
        args = () if value is None else (value,)
        packed = struct.pack(fmt, *args)
        print(fmt, struct.calcsize(fmt), packed.hex(), struct.unpack(fmt, packed))
    print(order, struct.calcsize(order + "bhilqefd?cxHIQL"), struct.calcsize(order + "b0l"),
          struct.calcsize(order + "cd"), struct.calcsize(order + "3s2p"), struct.calcsize(order))
    data = struct.pack(order + "bhilq3s5pd", 1, 2, 3, 4, 5, b"abcdef", b"xy", 2.5)
    print(data.hex(), struct.unpack(order + "bhilq3s5pd", data))

print(struct.pack("<4s", b"ab"), struct.pack("<2s", b"abcd"), struct.pack("<3p", b"abcdef"), struct.pack("<1p", b"q"))
print(struct.unpack("<3p", b"\x09ab"), struct.unpack("<0s", b""), struct.pack("<0p", b"x"))
print(struct.pack("<?", []), struct.pack("<?", "x"), struct.unpack("<??", b"\x00\x07"))
print(struct.pack(b"<hh", 1, -1), struct.pack("< h h", 1, 2), struct.calcsize("2 i"[1:]))
for x in (0.0, -0.0, 1.0, 65504.0, 6.1e-05, 5.96e-08, 1e-08, 2.0 ** -24 * 1.5, 0.333251953125, float("inf"),
          -float("inf"), 1.0009765625, 1.00048828125, 1.00146484375):
    print(repr(x), struct.pack("<e", x).hex(), struct.unpack("<e", struct.pack("<e", x)), struct.pack(">f", x).hex(),
          struct.unpack("<f", struct.pack("<f", x)))
print(struct.unpack("<e", struct.pack("<e", float("nan")))[0] != 0, struct.unpack("<d", b"\x00" * 7 + b"\x80"))
print(struct.unpack_from("<hh", b"\x01\x00\x02\x00\x03\x00", 2), struct.unpack_from("<h", b"\x01\x00\x02\x00", -2),
      struct.unpack_from("<h", b"\x05\x00\x09"))
print(list(struct.iter_unpack("<hb", b"\x01\x00\x02\x03\x00\x04")), list(struct.iter_unpack("<i", b"")))
s = struct.Struct("<ihd")
print(s.size, s.format, s.pack(1, 2, 3.0), s.unpack(s.pack(7, -8, 9.5)), s.unpack_from(b"\x00" + s.pack(1, 2, 3.0), 1))


class Idx:
    def __index__(self):
        return 77


print(struct.pack("<i", Idx()), struct.pack("<d", 3), struct.pack("<f", True), struct.pack("<Q", True))

cases = [("<b", 128), ("<b", -129), ("<B", -1), ("<B", 256), ("<h", 40000), ("<H", -1), ("<H", 70000),
         ("<i", 2 ** 31), ("<I", -1), ("<I", 2 ** 32), ("<l", 2 ** 31), ("<L", 2 ** 32), ("<q", 2 ** 63),
         ("<Q", -1), ("<Q", 2 ** 64), ("@b", 128), ("@B", -1), ("@h", 40000), ("@H", 70000), ("@i", 2 ** 31),
         ("@I", -1), ("@I", 2 ** 32), ("@l", 2 ** 63), ("@L", -1), ("@L", 2 ** 64), ("@q", 2 ** 63), ("@Q", -1),
         ("<b", 2 ** 70), ("<i", 1.5), ("<i", "x"), ("<f", 1e300), ("<e", 1e6), ("<e", 65520.0), ("<d", "x"),
         ("<c", b"ab"), ("<c", "a"), ("<s", "a"), ("<zz", 1), ("<3", 1), ("<i", None), ("=n", 1), ("<2 i", 1)]
for fmt, v in cases:
    try:
        print(fmt, v, struct.pack(fmt, v))
    except (struct.error, OverflowError, TypeError) as e:
        print(fmt, v, type(e).__name__, e)
for call in (lambda: struct.pack("<ii", 1), lambda: struct.pack("<i", 1, 2), lambda: struct.unpack("<i", b"123"),
             lambda: struct.unpack_from("<i", b"123456", 4), lambda: struct.unpack_from("<i", b"123456", -10),
             lambda: struct.unpack_from("<i", b"123456", 9), lambda: list(struct.iter_unpack("<i", b"12345")),
             lambda: list(struct.iter_unpack("", b"")), lambda: struct.unpack("<i", "abcd"),
             lambda: struct.pack_into("<i", b"1234", 0, 1), lambda: struct.calcsize(5),
             lambda: struct.pack("99999999999999999999999999i"), lambda: struct.pack("1000000000000x")):
    try:
        print(call())
    except (struct.error, TypeError, MemoryError) as e:
        print(type(e).__name__, e)
print(issubclass(struct.error, Exception))
