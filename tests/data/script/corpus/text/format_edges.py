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
