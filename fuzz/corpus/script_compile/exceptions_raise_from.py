def lookup():
    raise KeyError("missing")


def wrap():
    raise RuntimeError("lookup failed") from ValueError("inner")

print("go")
wrap()
