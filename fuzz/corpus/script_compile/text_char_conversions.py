# %c, format(..., 'c') and f-strings with 'c': every code point a str can
# hold, and the refusals (a str is valid UTF-8, so it cannot hold a lone
# surrogate: those are refused as chr() refuses them).
def show(label, f):
    try:
        print(label, ascii(f()))
    except Exception as e:
        print(label, "!!", type(e).__name__, e)

for cp in (0, 65, 0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xE000, 0xFFFF, 0x10000, 0x10FFFF):
    show(hex(cp), lambda: ("%c" % cp, format(cp, "c"), f"{cp:c}", "%3c|" % cp, format(cp, ">3c")))
for cp in (-1, 0x110000, 2 ** 70):
    show(hex(cp), lambda: "%c" % cp)
    show(hex(cp) + " format", lambda: format(cp, "c"))
show("char str", lambda: "%c" % "\u20ac")
show("char long", lambda: "%c" % "ab")
show("bad type", lambda: "%c" % 1.5)
show("sign", lambda: format(65, "+c"))
