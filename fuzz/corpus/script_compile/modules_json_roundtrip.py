# json: writing and reading nested data, the options, and the errors.
import json

data = {"name": "Kestrel", "id": 42, "ratio": 0.1, "big": 12345678901234567890123, "neg": -7, "ok": True,
        "no": False, "none": None, "list": [1, 2.5, "three", [4, [5, {}]], []], "nested": {"a": {"b": {"c": [1e300, -0.0]}}},
        "text": "tab\there \"quoted\" back\\slash \u00e9\u4e2d\U0001F600 \x01\x7f/", 7: "int key", 2.5: "float key",
        None: "none key", True: "bool key"}
text = json.dumps(data)
print(text)
print(json.dumps(data, ensure_ascii=False))
print(json.dumps(data, indent=2, sort_keys=False))
print(json.dumps([1, [2, [3, {}], []], {"x": [], "y": {"z": 1}}], indent=4))
print(json.dumps({"b": 1, "a": [1, 2], "c": {"z": 1, "y": 2}}, sort_keys=True, indent="\t"))
print(json.dumps([1, 2, {"a": 3}], separators=(",", ":")))
print(json.dumps({"a": 1}, indent=0), json.dumps([], indent=2), json.dumps({}, indent=2))
print(json.dumps((1, 2)), json.dumps("x"), json.dumps(3.0), json.dumps(1e16), json.dumps(float("nan")),
      json.dumps([float("inf"), float("-inf")]))
back = json.loads(text)
print(back)
print(back == json.loads(json.dumps(back)), json.loads(json.dumps(back, ensure_ascii=False)) == back)

print(json.loads(' [1, -2, 3.25, 1e3, 1E-2, -0, 0.5e+1, "\\u00e9\\ud83d\\ude00\\n\\/", true, false, null] '))
print(json.loads('{"a": 1, "a": 2, "b": {"c": [NaN, Infinity, -Infinity]}}'))
print(json.loads('123456789012345678901234567890'), json.loads('-9223372036854775809'), json.loads('"\\u0041"'))
print(json.loads(b'{"bytes": [1]}'), json.loads(b'\xef\xbb\xbf[2]'))
print(json.loads('{"a": 1.5, "b": 2}', parse_float=str, parse_int=lambda s: int(s) * 10))
print(json.loads('[NaN, 1]', parse_constant=lambda s: "const " + s))
print(json.loads('{"a": {"b": 1}}', object_hook=lambda d: ("hook", sorted(d.items()) if False else list(d.items()))))
print(json.loads('{"z": 1, "y": [2]}', object_pairs_hook=lambda pairs: pairs))


class Point:
    def __init__(self, x, y):
        self.x = x
        self.y = y


print(json.dumps({"p": Point(1, 2)}, default=lambda o: {"x": o.x, "y": o.y}))
print(json.dumps({1: 2, "k": [3]}, skipkeys=True), json.dumps({(1, 2): 3, "k": 4}, skipkeys=True))


class Io:
    def __init__(self, text=""):
        self.parts = [text]

    def write(self, s):
        self.parts.append(s)

    def read(self):
        return "".join(self.parts)


f = Io()
json.dump({"saved": [1, 2, 3]}, f, indent=1)
print(f.read())
print(json.load(Io('{"loaded": true}')))

bad = ['[1,]', '{"a":1,}', '"ab\\x"', '"\\u12"', '"\\u12zz"', '"abc', '[1 2]', '{"a" 1}', '{1:2}', '1 2', '', '  ',
       '-', '1.', '1e', '"\x01"', 'nul', '[', '{', '{"a"', '{"a":', '[1,\n 2,\n x]', '\n\n  {"\u00e9\u00e9": tru}',
       '\ufeff[]', 'NaNx', '01', '-x', '{"a": 1}}']
for s in bad:
    try:
        json.loads(s)
        print("no error", repr(s))
    except json.JSONDecodeError as e:
        print(type(e).__name__, isinstance(e, ValueError), e, "|", e.msg, e.pos, e.lineno, e.colno)
    except ValueError as e:
        print("ValueError", e)

errors = [lambda: json.dumps({(1, 2): 3}), lambda: json.dumps(Point(1, 2)), lambda: json.dumps(float("nan"), allow_nan=False),
          lambda: json.dumps({1.5: 1, float("inf"): 2}, allow_nan=False), lambda: json.loads(5),
          lambda: json.dumps({"b": 1, 2: 3}, sort_keys=True), lambda: json.dumps(Point(1, 2), default=lambda o: o)]
circular = [1]
circular.append(circular)
errors.append(lambda: json.dumps(circular))
shared = [1]
print(json.dumps([shared, shared, {"s": shared}]))
for call in errors:
    try:
        print(call())
    except Exception as e:
        print(type(e).__name__, e)

for depth in (100, 100000):
    try:
        v = json.loads("[" * depth + "]" * depth)
        print("decoded", depth)
    except RecursionError as e:
        print("RecursionError", depth)
    try:
        json.loads('{"a":' * depth + "1" + "}" * depth)
        print("decoded", depth)
    except RecursionError as e:
        print("RecursionError", depth)
deep = []
for _ in range(5000):
    deep = [deep]
try:
    json.dumps(deep)
except RecursionError:
    print("RecursionError dumps")
