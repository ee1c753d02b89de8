# Slicing str (ASCII and not), lists and tuples, with steps.
texts = ["", "abcdefgh", "héllo wörld", "日本語テキスト"]
bounds = [None, 0, 1, 3, -1, -3, 100, -100]
for t in texts:
    for step in [None, 1, 2, 3, -1, -2]:
        row = []
        for a in bounds:
            for b in bounds:
                row.append(t[a:b:step])
        print(repr(t), step, row)
l = list(range(10))
print(l[::2], l[::-1], l[3:], l[:-7], l[-3:-1], l[8:2:-2], tuple(l)[1::3], (1, 2)[5:])
print("abc"[True:], "abc"[:2**70], "abc"[-2**70:])
try:
    print("abc"[::0])
except ValueError as e:
    print("ValueError", e)
try:
    print("abc"["a":])
except TypeError as e:
    print("TypeError", e)
