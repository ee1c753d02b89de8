# repr of control, non-printable and non-ASCII characters, and isprintable.
samples = ["\x00\x07\x1b\x7f", "\x85\xa0\xad", "é日本😀", "\u200b\u2028\u2029\ufeff", "\U000e0001\u0378\ue000",
           "\ud7ff\U0010ffff", "it's", '"x"', "'\"", "tab\there", "back\\slash", "\u3000 \u00a0"]
for s in samples:
    print(repr(s), s.isprintable(), [c.isprintable() for c in s])
print(repr(["é", "\x85"]), str(("\u200b",)), ascii("\u200b"))
