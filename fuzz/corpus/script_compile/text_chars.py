# chr, ord, ascii and reprs of control and non-ASCII characters.
for cp in [0, 9, 10, 13, 27, 32, 65, 127, 160, 233, 0x263A, 0x1F600]:
    c = chr(cp)
    print(cp, ord(c), ascii(c), len(c))
print(ascii("héllo\n"), ascii([1, "日本"]), ascii(b"x\x00"))
print(repr(b"a'b"), repr(b'a"b'), repr(b"\t\n\r\\\x7f\xff"), b"", "é".encode())
for bad in [lambda: chr(-1), lambda: chr(0x110000), lambda: ord("ab"), lambda: ord(""), lambda: chr("a"),
            lambda: ord(1)]:
    try:
        print(bad())
    except (ValueError, TypeError) as e:
        print(type(e).__name__, e)
