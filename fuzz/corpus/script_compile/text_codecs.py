# Encoding and decoding with UTF-8, ASCII and Latin-1 and the error handlers.
def show(label, f):
    try:
        print(label, ascii(f()))
    except Exception as e:
        print(label, "!!", type(e).__name__, ascii(str(e)))

for s in ["plain", "\xe9\xe9", "a\xe9\u20ac\U0001f600b", "\u20acx\u20ac"]:
    for enc in ["ascii", "latin-1", "utf-8", "Latin_1", "ISO-8859-1", "US-ASCII", "UTF8"]:
        show(enc, lambda: s.encode(enc))
        for h in ["ignore", "replace", "backslashreplace", "xmlcharrefreplace"]:
            show(enc + " " + h, lambda: s.encode(enc, h))
    show("errors kw", lambda: s.encode(encoding="ascii", errors="replace"))
for data in [b"plain", b"a\xffb\xe0\x80c\xf0\x9f", b"\xed\xa0\x80x", b"\xc0\xaf", b"\xf4\x90\x80\x80", b"caf\xc3\xa9", b"\xe2\x82"]:
    for enc in ["utf-8", "ascii", "latin-1"]:
        show(enc, lambda: data.decode(enc))
        for h in ["ignore", "replace", "backslashreplace"]:
            show(enc + " " + h, lambda: data.decode(enc, h))
            show("bytearray " + enc + " " + h, lambda: bytearray(data).decode(errors=h, encoding=enc))
show("unknown handler decode", lambda: b"\xff".decode("utf-8", "bogus"))
show("unknown handler unused", lambda: b"ok".decode("utf-8", "bogus"))
show("unknown handler encode", lambda: "\xe9".encode("ascii", "bogus"))
show("unknown encoding", lambda: "a".encode("cp1252-ish"))
show("unknown decoding", lambda: b"a".decode("klingon"))
show("encoding type", lambda: "a".encode(5))
show("errors type", lambda: b"a".decode("utf-8", 5))
show("bytes()", lambda: (bytes("\xe9", "latin-1"), bytes("\xe9", "ascii", "replace"), bytes("\xe9", encoding="utf-8")))
show("bytes() strict", lambda: bytes("\xe9", "ascii"))
show("bytes() no str", lambda: bytes(b"x", "utf-8"))
show("round trip", lambda: bytes(range(256)).decode("latin-1").encode("latin-1") == bytes(range(256)))
# str(object, encoding, errors) and the number conversions of bytes-like objects.
show("str decode", lambda: (str(b"caf\xc3\xa9", "utf-8"), str(bytearray(b"abc"), encoding="ascii", errors="strict"), str(b"\xff", "utf-8", "replace"), str(b"\xe9", errors="ignore"), str(object=b"x", encoding="latin-1")))
show("str decode str", lambda: str("abc", "utf-8"))
show("str decode int", lambda: str(5, "utf-8"))
show("str decode bad", lambda: str(b"\xff", "utf-8"))
show("numbers", lambda: (float(b" 1.5 "), float(bytearray(b"2.5e3")), int(b"ff", 16), int(bytearray(b"-0x1f"), 0), int(b" 12 ")))
show("float bad", lambda: float(b"x1"))
show("int bad", lambda: int(b"zz", 10))
show("int bad utf8", lambda: int(b"\xff"))
show("contain", lambda: (bytearray(b"a") in [b"a"], b"b" in [bytearray(b"b")], [bytearray(b"x")] == [b"x"], (b"q",) == (bytearray(b"q"),)))
