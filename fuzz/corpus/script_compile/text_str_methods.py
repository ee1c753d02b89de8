# The methods of str on ASCII and non-ASCII text.
texts = ["", "hello world", "  padded  ", "a,b,,c", "Hello World", "héllo wörld", "日本語テキスト", "x\ty\nz\r\nw",
         "abcabcabc", "MiXeD 123", "über straße"]
for t in texts:
    print(repr(t), len(t))
    print(" find", t.find("o"), t.rfind("o"), t.find("b", 2), t.find("c", -3), t.find(""), t.find("", 3, 2))
    print(" count", t.count("a"), t.count(""), t.count("bc", 1, 7))
    print(" split", t.split(), t.split(","), t.split(" ", 1), t.rsplit(None, 1), t.rsplit("b", 1))
    print(" lines", t.splitlines(), t.splitlines(True))
    print(" strip", repr(t.strip()), repr(t.lstrip()), repr(t.rstrip()), repr(t.strip("ahd")), repr(t.strip("日語")))
    print(" replace", t.replace("l", "L"), t.replace("a", "", 2), t.replace("", "-"), t.replace("", "|", 3))
    print(" case", t.upper(), t.lower(), t.swapcase(), t.title(), t.capitalize(), t.casefold())
    print(" is", t.isdigit(), t.isalpha(), t.isalnum(), t.isdecimal(), t.isnumeric(), t.isspace(), t.isupper(), t.islower(), t.isascii(),
          t.istitle(), t.isidentifier(), t.isprintable())
    print(" pad", repr(t.center(15, "*")), repr(t.ljust(14)), repr(t.rjust(14, "é")), t.zfill(13))
    print(" part", t.partition(" "), t.rpartition(" "), t.partition("zz"))
    print(" affix", t.startswith("he"), t.endswith(("ld", "c")), t.startswith("ll", 2), t.removeprefix("he"),
          t.removesuffix("c"))
    print(" tabs", repr(t.expandtabs()), repr(t.expandtabs(4)))
    print(" index", t.index("") if t else None, t.encode("utf-8"))
for t in ["ß", "ŉ", "ǅ", "ﬁ", "İ", "Σ", "ΑΣ", "١٢٣", "½", "²", "Ⅻ", "ǆemal", "hello WORLD ǅx", "a1b2", "\u2028"]:
    print(t, t.upper(), t.lower(), t.title(), t.capitalize(), t.swapcase(), t.casefold(), t.isalpha(), t.isdigit(),
          t.isdecimal(), t.isnumeric(), t.isupper(), t.islower(), t.istitle(), t.isspace(), t.isidentifier())
print("-12".zfill(6), "+3".zfill(4), "abc".center(6), "abc".center(8, "-"))
print(",".join(["a", "b", "c"]), "".join([]), "é".join("xyz"))
print("1\x1c2\x1d3\u20284\x855".splitlines())
print("a\u3000b\xa0c".split())
for bad in [lambda: "abc".index("z"), lambda: "a".split(""), lambda: "a".center(3, "ab"), lambda: "a".find(1),
            lambda: "é".encode("ascii"), lambda: "a".startswith(1), lambda: "a".encode("nope"),
            lambda: "a".strip(1), lambda: ",".join([1])]:
    try:
        print(bad())
    except (ValueError, TypeError, LookupError) as e:
        print(type(e).__name__, e)
print("ab" in "cabd", "" in "x", "é" in "café", "xyz" in "xy")
print(("a" * 1000).count("a" * 99 + "b"), ("ab" * 100).find("ba" * 20), ("ab" * 100).rfind("ab" * 20))
# What maxsplit leaves keeps its whitespace.
print(ascii(" a b \n".split(None, 0)), ascii(" a b \n".rsplit(None, 0)), ascii("  a  b  ".split(maxsplit=1)), ascii("  a  b  ".rsplit(maxsplit=1)), ascii("x\u2028y\u2028".split(maxsplit=1)))
