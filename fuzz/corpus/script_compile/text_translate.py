# str.maketrans and translate.
t = str.maketrans("abc", "xyz", "d")
print(t == {97: 120, 98: 121, 99: 122, 100: None}, len(t))
print("aabbccdd-é".translate(t))
print("héllo".translate({ord("é"): "e", ord("l"): None, ord("o"): 0x263A}))
print("abc".maketrans({"a": "1", 98: None}) == {97: "1", 98: None})
print("abc".translate(str.maketrans({"a": "AA"})))
for bad in [lambda: str.maketrans("ab", "c"), lambda: str.maketrans({"ab": 1}), lambda: str.maketrans(1)]:
    try:
        print(bad())
    except (ValueError, TypeError) as e:
        print(type(e).__name__, e)
