# Built-in functions and methods take instances of subclasses of str, int, bytes and tuple.
class Name(str): pass
class Num(int): pass
class B(bytes): pass
print("-".join([Name("a"), Name("b")]), "-".join(["x", Name("y")]))
class O: pass
o = O(); o.x = 5
print(getattr(o, Name("x")), hasattr(o, Name("x")))
setattr(o, Name("y"), 6); print(o.y)
l = [10, 20, 30]
print(l[Num(1)], l[Num(0):Num(2)], "abc"[Num(2)], range(10)[Num(3)])
d = {"k": 1}
print(d[Name("k")], Name("k") in d, {Name("k"): 2}["k"])
print("%s" % Name("z"), "%d" % Num(3), "%r" % Name("q"), "%s-%s" % (Name("a"), Num(4)))
print("hello".startswith(Name("he")), "hello".endswith((Name("lo"),)), "hello".find(Name("l")), "a,b".split(Name(",")))
print("abc".replace(Name("b"), Name("X")), "x".center(Num(5), Name("*")), "abc" * Num(2), [1] * Num(3))
print(chr(Num(65)), "abcdef"[::Num(2)], round(2.567, Num(2)), int(Name("12")), float(Name("1.5")))
print(B(b"ab") + b"c", b"-".join([B(b"x"), b"y"]), b"abc".startswith(B(b"a")))
print(Name("abc").upper(), Name("a") + "b", "a" + Name("b"), Name("abc") == "abc", hash(Name("abc")) == hash("abc"))
print(list(range(Num(3))), pow(Num(2), Num(3)), divmod(Num(7), 2), abs(Num(-3)), hex(Num(255)), bin(Num(5)))
print(str.lower(Name("AB")), "abc".index(Name("c")), "a b".partition(Name(" ")), "abc".strip(Name("ac")))
print(isinstance(Name("a"), str), format(Num(5), "03d"), "{}".format(Name("f")), f"{Name('g')}")
print(ord(Name("a")), "abc".count(Name("b")), Name("x") < "y", sorted([Name("b"), "a"]))
print(" ".join(map(str, [Num(1), Num(2)])), str(Num(3)), repr(Name("r")), int(Num(4)) + 1)
t = (1, 2, 3)
print(t[Num(1)], t.index(Num(2)), l.pop(Num(0)), l, l.insert(Num(0), 5), l)
print(bytes(Num(3)), bytearray(Num(2)), "ab".encode(Name("utf-8")), b"ab".decode(Name("ascii")))
print(dict.fromkeys([Name("a")]), {Name("a"): 1}.get("a"), {"a": 1}.get(Name("a")))
print(str(Name("s")).__class__.__name__, type(Name("s") + "").__name__)
class Loud(str):
    def __str__(self): return 'LOUD'
    def __format__(self, spec): return 'FMT'
class Tup(tuple): pass
print("%s" % Loud("q"), "{}".format(Loud("q")), f"{Loud('q')}", str(Loud("q")), "-".join([Loud("a"), "b"]))
print(Name("-").join(["a", "b"]), str.join(Name(","), ["x", "y"]), str.upper(Name("ab")), str.split(Name("a b")))
print("abcabc".find("b", Num(2)), "a b c".split(None, Num(1)), "abc".startswith(Tup(("x", "a"))))
print(list.append, list.index([5, 6], Num(6)), [1, 2, 3].index(2, Num(0), Num(3)))
print(b"abc".find(B(b"c")), b"abcd"[Num(1)], b"a,b".split(B(b",")), bytes.upper(B(b"ab")), B(b"x").hex())
print("a=%(a)s" % {Name("a"): 1}, "%c" % Num(65), "%x" % Num(255), "%5.1f" % Num(2))
d = {"k": 1, Name("j"): 2}
print(d.get(Name("k")), d.pop(Name("j")), d, Name("k") in {"k"}, "k" in {Name("k")})
print(sorted({Name("b"): 1, "a": 2}), max([Num(1), Num(5)]), sum([Num(1), Num(2)]), min("b", Name("a")))
print(isinstance(str.upper(Name("ab")), Name), type(Name("ab").upper()).__name__)
class Meta(type): pass
print(getattr(Meta, Name("__name__")), Name("abc")[Num(1)], "abc"[Name("abc").find("b")])
print(divmod(Num(7), Num(2)), round(Num(7), -1), pow(2, Num(10), Num(1000)), chr(Num(97)), "ab" * Num(0))
print(tuple.index(Tup((1, 2)), 2), len(Tup((1, 2, 3))), Tup((1, 2)).count(1))
class R(str):
    def __rmod__(self, other): return 'rmod'
print("%s" % (Loud("q"),), "%s" % Loud("q"), "%s" % R("r"), "%r" % Loud("q"))
print(str.lower(Name("AB")), dict.get({"a": 1}, Name("a")), list.count(["a", "b"], Name("a")))
class F(float): pass
print(int("12", Num(8)), list(range(Num(1), Num(5), Num(2))), list(enumerate("ab", Num(1))))
print(bytes.fromhex(Name("ab")), bytearray(b"x").join([b"a", b"b"]), int.from_bytes(b"\x01", Name("big")))
print(round(F(2.5)), round(F(2.567), Num(1)), int(F(3.9)), float(F(1.5)) + 1, F(1.5) < 2, 2 < F(2.5))
print("abc".rjust(Num(5), "-"), "abc".ljust(Num(5)), "abc".split("b", Num(0)), "a  b".split(maxsplit=Num(1)))
print("abc".encode(encoding=Name("ascii")), str(b"ab", Name("ascii")), b"ab".decode(errors=Name("strict")))
print(list(zip(Tup((1, 2)), Name("ab"))), dict(zip(Name("ab"), Tup((1, 2)))), "".join(Tup(("x", "y"))))
print(max(Name("a"), "b"), sorted(Tup((3, 1, 2))), sum(Tup((F(1.5), Num(2)))), abs(F(-1.5)), divmod(F(7.5), 2))
print(hash(Num(5)) == hash(5), {Num(5): 1}[5], {5: 1}[Num(5)], {F(1.0): 'x'}[1], Num(1) == True)
print(chr(Num(0x263A)), ord(Name("é")), "%5s|%-4d|%.2f" % (Name("ab"), Num(3), F(1.234)), format(F(1.5), Name(".2f")))
print(isinstance(Num(1), int), issubclass(Num, int), Num(3) + Num(4), type(Num(3) + 1).__name__, -Num(3), Num(7) // 2)
print(getattr("abc", Name("upper"))(), hasattr([], Name("append")), Name("b") in "abc")
print([1, 2, 3][Num(-1)], (1, 2)[Num(0)], "abc"[Num(1):], Name("abc")[1:], list("abc")[slice(Num(1), None)])
print(" ".join(sorted({Name("b"), "a"})), "x".startswith(("y", Name("x"))), b"xy".endswith((B := bytes)(b"y")))
