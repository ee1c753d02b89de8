# format() and the format-spec language over ints, floats and strings.
ints = [0, 1, -1, 7, 42, -42, 255, 1234567, -1234567, 2**64 + 1, -(2**70)]
int_specs = ["", "d", "5d", "<5", "^7", ">6", "=+8", "+", " ", "-", "05", "08,", "010,", "09,", "_", ",", "x", "X",
             "#x", "#X", "#o", "#b", "b", "_b", "#_x", "012_x", "c", "*^9", "0=8", "e", ".2f", "%", "g", "n", "#010x"]
for n in ints:
    for spec in int_specs:
        if spec == "c" and (n < 0 or n > 0x10FFFF):
            continue
        print(repr(spec), repr(format(n, spec)))

floats = [0.0, -0.0, 1.0, 0.5, 1.5, 2.5, 0.125, 0.375, 1e16, 1.5e-5, 123456.789, -2.675, 1e22, 9.995, 0.1, 1/3,
          12345678901234567890.0, 5e-324, 1.7976931348623157e308, float("inf"), float("-inf"), float("nan")]
float_specs = ["", ".0f", ".1f", ".2f", ".3f", "f", "F", ".17f", ".30f", "e", "E", ".0e", ".3e", ".20e", "g", "G", ".1g",
               ".3g", ".10g", "#g", "#.3g", ".3", ".12", "%", ".1%", "10.2f", "<10.2f", "^12.3e", "+.2f", " .2f",
               "010.2f", "012,.2f", ",.3f", "_.1f", "015,", "n", "#.0f", "#.0e", ">+12.4g"]
for x in floats:
    for spec in float_specs:
        print(repr(spec), repr(format(x, spec)))

strings = ["", "a", "abc", "héllo", "日本語", "tab\t"]
for s in strings:
    for spec in ["", "s", "5", "<5", ">5", "^6", "*^7", ".2", "8.3", "é>6", "05"]:
        print(repr(spec), repr(format(s, spec)))

print(format(True), format(False, "d"), format(True, "5"), format(None))
for bad in [(1, "q"), (1, ".2d"), (1.5, "d"), ("a", "+"), ("a", "="), ("a", "#"), (1, ",b"), (1, ",_"), (-1, "c"),
            (1, "+c"), ("x", ","), (1.5, "x"), ([], "5")]:
    try:
        print(format(*bad))
    except (ValueError, TypeError, OverflowError) as e:
        print(type(e).__name__, e)
