# printf-style % on str.
values = [0, 5, -5, 42, 255, -255, 2**70, 3.5, -2.5, 1e20, 0.000123]
fmts = ["%d", "%i", "%5d", "%-5d|", "%05d", "%+d", "% d", "%.3d", "%x", "%X", "%#x", "%#o", "%o", "%8.3f", "%-8.2f|",
        "%e", "%.2e", "%E", "%g", "%G", "%#g", "%.3g", "%010.3f", "%+.1f", "%s", "%r", "%10s", "%-10s|", "%.2s", "%u"]
for v in values:
    for f in fmts:
        try:
            print(f, repr(f % v))
        except TypeError as e:
            print(f, "TypeError", e)
print("%s and %s" % ("a", "b"))
print("%(x)s-%(y)05d" % {"x": "hi", "y": 42})
print("%c%c%c" % (72, "i", 0x263A))
print("%*d|%-*d|%.*f" % (5, 1, 4, 2, 2, 3.14159))
print("100%% sure" % ())
print("%s" % [1, 2])
print("%s" % {"k": 1})
print("%r %a" % ("é", "é"))
print("%.1f %.0f %.0f %.0f" % (0.25, 0.5, 1.5, 2.5))
for bad in [("%d", "x"), ("%x", 1.5), ("%s %s", ("a",)), ("%s", ("a", "b")), ("%q", 1), ("%", 1), ("%c", "ab"),
            ("%(a)s", 1)]:
    try:
        print(bad[0] % bad[1])
    except (TypeError, ValueError, KeyError) as e:
        print(type(e).__name__, e)
