# bytes: literals, indexing, slicing, operators, methods and strict decoding.
b = b"hello world"
print(b, len(b), b[0], b[-1], b[1:4], b[::-2], b[100:], bool(b), bool(b""))
print(b + b"!", b * 2, 2 * b"ab", b == b"hello world", b < b"hellp", b != b"x", b"" < b"a")
print(b"lo" in b, 111 in b, b"zz" in b)
print(b.find(b"o"), b.rfind(b"o"), b.find(b"zz"), b.count(b"l"), b.count(b""))
print(b.replace(b"l", b"L"), b.split(), b.split(b"o"), b"-".join([b"a", b"b"]), b"  x \n".strip())
print(b"xxabcxx".strip(b"x"), b"xxabc".lstrip(b"x"), b"abcxx".rstrip(b"x"))
print(b.startswith(b"he"), b.endswith((b"x", b"ld")), b.upper(), b"ABC".lower(), b.hex(), b"\x00\xff".hex())
print(bytes(), bytes(4), bytes([1, 2, 255]), bytes("héllo", "utf-8"), "héllo".encode(), "abc".encode("ascii"))
print(b"h\xc3\xa9llo".decode(), b"abc".decode("ascii"), b"\xe6\x97\xa5".decode("utf-8"))
print(hash(b"abc") == hash(b"abc"), {b"k": 1}[b"k"])
for bad in [b"\xff", b"\xc0\x80", b"\xe0\x80\x80", b"\xed\xa0\x80", b"\xf4\x90\x80\x80", b"ab\xe6\x97", b"\xc3",
            b"\xc3x", b"\xf0\x9f\x98"]:
    try:
        print(bad.decode())
    except UnicodeDecodeError as e:
        print("UnicodeDecodeError", e)
for bad in [lambda: b"\x80".decode("ascii"), lambda: b[20], lambda: bytes([256]), lambda: bytes(-1),
            lambda: b"a" + "b", lambda: b"a".decode("nope"), lambda: bytes("x")]:
    try:
        print(bad())
    except (ValueError, TypeError, IndexError, LookupError) as e:
        print(type(e).__name__, e)
print(b"%d %5.2f %x %s|%-4b|%c%c %r %a %%" % (5, 2.5, 255, b"ab", b"c", 65, b"z", b"q'", "é"))
print(b"%(k)s" % {b"k": b"v"}, b"%.1s" % b"xyz")
for bad in [lambda: b"%s" % "str", lambda: b"%c" % 256, lambda: b"%d" % b"x", lambda: "%b" % 1]:
    try:
        print(bad())
    except (ValueError, TypeError, OverflowError) as e:
        print(type(e).__name__, e)
print(bytes.fromhex("00ff 41 4a"), bytes.fromhex(""), b"".fromhex("6162"))
for bad in ["0", "zz", "0g"]:
    try:
        print(bytes.fromhex(bad))
    except ValueError as e:
        print("ValueError", e)
