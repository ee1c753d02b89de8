# Corners of the float forms with no type but a precision, the literal '%'
# of printf-style formatting, and zero padding of infinities and NaN there.
for v in [2.5, -2.5, 0.0, -0.0, 1234.5, 0.5, 1e16, 123456.789, 1e-7, 0.1, 999.9999, 9.5, 0.00012345]:
    print([format(v, s) for s in [".0", ".1", ".2", ".3", "#.0", "#.3", ".10", "#", "10.2", "+.1", "08.2", ",.3"]])
for f in ["%5%", "%%", "%-%", "%.2%", "%05%", "%(a)%", "a%%b%s"]:
    for args in [(), (1,), {"a": 1}]:
        try:
            print(repr(f), args, repr(f % args))
        except Exception as e:
            print(repr(f), args, type(e).__name__, e)
for f in ["%05.7e", "%05f", "%-05f", "%+06.1f", "% 07g", "%#012.0E", "%010.3f"]:
    print(f, [f % v for v in (float("nan"), float("inf"), float("-inf"), -1.5)])
# Which error a bad spec gets first, object.__format__ with a spec, and the
# attributes numbers share with the other number types.
def show(f):
    try:
        print(ascii(f()))
    except Exception as e:
        print(type(e).__name__, e)
for value, spec in [("x", " 5"), ("x", "+5"), ("x", " ,"), ("x", "#,"), (12, ".3r"), (12, ".2s"), (True, "x=-10.2s"), (True, ">5"),
                    (None, "x=-#0_.2n"), (None, ">5"), ([1], ","), ((1,), ""), (2 ** 70, "0=+#10.0s")]:
    show(lambda: format(value, spec))
    show(lambda: ("{0:" + spec + "}|{0!r:" + spec + "}").format(value))
show(lambda: "{a[0]} {b.real} {c.imag} {d.numerator} {d.denominator} {c.conjugate()}".format(a=[1], b=2.5, c=3, d=-7))
show(lambda: ((7).real, (7).imag, (-7).numerator, (7).denominator, True.real, True.numerator, (2.5).real, (2.5).imag, (2 ** 70).real, (5).conjugate(), (-2.5).conjugate(), (6).as_integer_ratio(), True.as_integer_ratio()))
show(lambda: (2.5).numerator)
show(lambda: b"%%" % (b"",))
show(lambda: b"%s%%" % (b"a", b"b"))
