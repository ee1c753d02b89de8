import re

p = re.compile(r"(\w+)@(\w+)\.com")
print(p, repr(p), re.compile(p) is p, p.pattern, p.groups)
text = "alice@example.com, bob@test.com; nobody"
print(p.findall(text), re.findall(r"\d+", "a1b22c333"), re.findall(r"(\d)(x)?", "1x2"))
print([m.span() for m in p.finditer(text)], [m.group(0) for m in re.finditer(r"\d*", "12a3")])
print(re.findall(r"a*", "baaac"), re.findall(r"", "abc"), re.findall(r"(a)|b", "ab"))
print(re.fullmatch(r"\d+", "123"), re.fullmatch(r"\d+", "123a"), p.fullmatch("x@y.com"), p.fullmatch("x@y.comz"))
print(re.fullmatch(r"[a-z]+", "abc12", ), re.compile(r"[a-z]+").fullmatch("abc12", 0, 3))
print(re.split(r",\s*", "a, b,c,  d"), re.split(r",", "a,b,c,d", maxsplit=2), re.split(r"(,)", "a,b"))
print(re.sub(r"\d", "#", "a1b2c3"), re.sub(r"\d", "#", "a1b2c3", count=2), re.subn(r"\d", "#", "a1b2c3"))
print(re.subn(r"\d", "#", "a1b2c3", count=2), re.subn(r"x", "y", "abc"), p.subn(r"\2:\1", text))
print(re.sub(r"(\w+)", lambda m: m.group(1).upper(), "ab cd"))
print(re.escape("a.b*c"), re.escape("(x|y)[z]^$"), re.escape("plain_text123"))
print(re.match(r"a", "ba"), re.search(r"a", "ba").span(), re.match(re.compile(r"b"), "ba").group())
print(re.purge())
m = re.search(r"(\d+)-(\d+)", "tel 123-456 x")
print(m.group(), m.group(1, 2), m.groups(), m.start(2), m.end(), m.span(1), m[0], m[2])
print(re.compile(r"\s+").split("a  b \t c"), re.compile("o").sub("0", "foo boo", 3))
print(re.findall(rb"\d", b"a1b2"), re.compile(rb"x+").fullmatch(b"xxx").group())
print(re.compile(r"\d").findall("a1b2c3", 2), re.compile(r"\d").findall("a1b2c3", 0, 4))
print(isinstance(p, re.Pattern), isinstance(m, re.Match))
try:
    re.compile("(")
except re.error:
    print("error")
