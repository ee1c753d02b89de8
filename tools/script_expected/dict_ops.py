"""Item order of dicts after random insertions, overwrites, deletions, re-insertions, pops, popitems and clears."""
import random

DESCRIPTION = __doc__

SEED = 9501
SEQUENCES = 40
STEPS = 150


def key_text(key):
    return f"i:{key}" if isinstance(key, int) else f"s:{key}"


def random_key(rng):
    if rng.random() < 0.5:
        return rng.randrange(-20, 40)
    return "".join(rng.choice("abcxyz") for _ in range(rng.randrange(0, 4)))


def run(rng, out):
    d = {}
    for _ in range(STEPS):
        roll = rng.random()
        if roll < 0.45:
            key = random_key(rng)
            value = rng.randrange(0, 1000)
            d[key] = value
            out.append(f"set {key_text(key)} {value}")
        elif roll < 0.55 and d:
            key = rng.choice(list(d))
            value = rng.randrange(0, 1000)
            d[key] = value
            out.append(f"set {key_text(key)} {value}")
        elif roll < 0.75:
            key = rng.choice(list(d)) if d and rng.random() < 0.8 else random_key(rng)
            if key in d:
                del d[key]
                out.append(f"del {key_text(key)} ok")
            else:
                out.append(f"del {key_text(key)} missing")
        elif roll < 0.9:
            key = rng.choice(list(d)) if d and rng.random() < 0.8 else random_key(rng)
            got = d.pop(key, None)
            out.append(f"pop {key_text(key)} {'missing' if got is None else got}")
        elif roll < 0.97:
            if d:
                key, value = d.popitem()
                out.append(f"popitem {key_text(key)} {value}")
            else:
                out.append("popitem missing")
        else:
            d.clear()
            out.append("clear")
        out.append("= " + " ".join(f"{key_text(k)}={v}" for k, v in d.items()))


def generate(out_dir):
    rng = random.Random(SEED)
    lines = [
        "# Dict operations and the item order after each, as CPython 3.11 gives them.",
        "# Keys: i:<integer> or s:<text>. Each operation line is followed by '= ' and the items in order.",
    ]
    for n in range(SEQUENCES):
        lines.append(f"sequence {n}")
        run(rng, lines)
    (out_dir / "sequences.txt").write_text("\n".join(lines) + "\n", encoding="utf-8")
