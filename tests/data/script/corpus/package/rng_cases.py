# The replayable generator's reference outputs, edge cases and refusals.
from vastrel.rng import Random

# The published PCG32 reference: seed 42 in stream 54.
REFERENCE = [0xA15C02B7, 0x7B47F409, 0xBA1D3330, 0x83D2F293, 0xBFA4784B, 0xCBED606E]
r = Random(42, 54)
print("reference", [r.next32() for _ in REFERENCE] == REFERENCE)
r.seed(42, 54)
print("seed again", [hex(r.next32()) for _ in REFERENCE])
# Seeds and streams are taken modulo 2**64.
print("modulo", Random(-1, -1).getstate() == Random(2**64 - 1, 2**64 - 1).getstate(),
      Random(2**64 + 5, 3).getstate() == Random(5, 3 + 2**64).getstate())
print("default", Random().getstate() == Random(0, 0).getstate())

# getstate of seed 1 is two plain numbers, the increment 1 (stream 0);
# setstate continues the same sequence.
r = Random(1)
state = r.getstate()
print("state", type(state).__name__, len(state), state[1], state)
ahead = [r.next32() for _ in range(5)]
other = Random(99)
other.setstate(state)
print("setstate", [other.next32() for _ in range(5)] == ahead)
other.setstate([2**64 + 3, 2**65 + 4])
print("setstate reduced", other.getstate())
other.setstate((7, 8))
print("setstate tuple", other.getstate())

# randint(5, 5) is 5 and still draws one output.
r = Random(3)
twin = Random(3)
print("randint 5 5", r.randint(5, 5), r.getstate() == (twin.next32(), twin.getstate())[1])
print("randrange 10 0 -3", sorted({Random(s).randrange(10, 0, -3) for s in range(200)}))
r = Random(5)
print("randrange -3", sorted({r.randrange(10, 0, -3) for _ in range(200)}))
print("choices 0 3", sorted(set(r.choices(["a", "b"], [0, 3], k=500))))
print("choices bool weights", sorted(set(r.choices(["a", "b"], [True, 3], k=50))))
print("chance", [r.chance(0) for _ in range(50)].count(True), [r.chance(100) for _ in range(50)].count(True))
print("getrandbits 0", Random(6).getrandbits(0), Random(6).getstate() == (lambda g: (g.getrandbits(0), g.getstate())[1])(Random(6)))
print("getrandbits widths", [Random(6).getrandbits(k).bit_length() <= k for k in (1, 31, 32, 33, 64, 65, 200)])
print("randbelow 1", {Random(s).randbelow(1) for s in range(20)})
print("sample all", sorted(Random(8).sample(range(10), 10)), Random(8).sample([], 0))
x = []
Random(9).shuffle(x)
y = [1]
Random(9).shuffle(y)
print("shuffle tiny", x, y)
print("random range", all(0.0 <= v < 1.0 for v in (Random(10).random() for _ in range(100))))
print("uniform ends", Random(11).uniform(3, 3), Random(11).uniform(2, 1) <= 2)


def refusal(call):
    try:
        value = call()
    except Exception as e:
        return type(e).__name__ + ": " + str(e)
    return "no refusal: " + repr(value)


r = Random(12)
for name, call in [
    ("seed True", lambda: Random(True)),
    ("seed False", lambda: r.seed(False)),
    ("seed float", lambda: Random(1.0)),
    ("seed text", lambda: Random("1")),
    ("seed None", lambda: Random(None)),
    ("stream text", lambda: Random(1, "x")),
    ("setstate short", lambda: r.setstate([1])),
    ("setstate text", lambda: r.setstate("ab")),
    ("setstate float", lambda: r.setstate([1.5, 2])),
    ("getrandbits -1", lambda: r.getrandbits(-1)),
    ("getrandbits float", lambda: r.getrandbits(2.0)),
    ("randbelow 0", lambda: r.randbelow(0)),
    ("randbelow -5", lambda: r.randbelow(-5)),
    ("randbelow float", lambda: r.randbelow(2.5)),
    ("randbelow True", lambda: r.randbelow(True)),
    ("randrange 0", lambda: r.randrange(0)),
    ("randrange empty", lambda: r.randrange(5, 5)),
    ("randrange backwards", lambda: r.randrange(5, 1)),
    ("randrange step 0", lambda: r.randrange(1, 5, 0)),
    ("randrange wrong way", lambda: r.randrange(1, 5, -1)),
    ("randrange float", lambda: r.randrange(0.5, 10)),
    ("randint backwards", lambda: r.randint(3, 2)),
    ("randint float", lambda: r.randint(1, 2.5)),
    ("choice empty", lambda: r.choice([])),
    ("choice empty text", lambda: r.choice("")),
    ("sample too many", lambda: r.sample([1, 2], 3)),
    ("sample negative", lambda: r.sample([1, 2], -1)),
    ("choices empty", lambda: r.choices([], k=2)),
    ("choices weights count", lambda: r.choices("ab", [1], k=2)),
    ("choices zero weights", lambda: r.choices("ab", [0, 0])),
    ("choices negative total", lambda: r.choices("ab", [1, -3])),
    ("choices float zero", lambda: r.choices("ab", [0.0, 0.0])),
]:
    print(name, "->", refusal(call))
# A refused call leaves the generator where it was.
before = r.getstate()
refusal(lambda: r.setstate([1]))
refusal(lambda: r.randrange(1, 5, 0))
print("unchanged", r.getstate() == before)
