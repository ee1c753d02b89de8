# int/str conversions refuse more than 4,300 decimal digits, and
# sys.set_int_max_str_digits moves the limit.
import json
import sys

print(sys.get_int_max_str_digits())
big = 10 ** 4300
for action in [lambda: str(big), lambda: repr(big), lambda: "%d" % big, lambda: "{}".format(big),
               lambda: format(big, ","), lambda: f"{big:_}", lambda: json.dumps(big), lambda: print(big)]:
    try:
        action()
        print("ok")
    except ValueError as e:
        print(type(e).__name__, e)
print(len(str(big - 1)), len(str(-(big - 1))), len(hex(big)), len(format(big, "b")), len("%x" % big))
for text in ["1" * 4300, "-" + "1" * 4300, "1" * 4301, "0" * 4301, "+" + "1" * 4300, " 1" + "0" * 4299,
             "1_" * 2150 + "1", "1" * 5000 + "x", "1__" + "1" * 5000]:
    try:
        print(len(str(int(text))))
    except ValueError as e:
        print(type(e).__name__, str(e)[:120])
print(int("1" * 5000, 16) > 0, int("1" * 5000, 2) > 0, int("1" * 5000, 8) > 0)
try:
    int("1" * 5000, 36)
except ValueError as e:
    print(type(e).__name__, e)
try:
    json.loads("1" * 5000)
except ValueError as e:
    print(type(e).__name__, e)
try:
    eval("1" * 5000)
except SyntaxError as e:
    print(type(e).__name__, str(e).rsplit(" (", 1)[0])
print(eval("0x" + "f" * 5000) > 0, eval("0b" + "1" * 5000) > 0, eval("1" * 4300) > 0)
for bad in [-1, 1, 640, "x"]:
    try:
        sys.set_int_max_str_digits(bad)
    except (ValueError, TypeError) as e:
        print(type(e).__name__, e)
sys.set_int_max_str_digits(700)
print(sys.get_int_max_str_digits())
for action in [lambda: str(10 ** 700), lambda: int("1" * 701), lambda: len(str(10 ** 699))]:
    try:
        print(action())
    except ValueError as e:
        print(type(e).__name__, e)
sys.set_int_max_str_digits(maxdigits=0)
print(len(str(10 ** 6000)), len(str(int("7" * 6000))))
sys.set_int_max_str_digits(4300)
