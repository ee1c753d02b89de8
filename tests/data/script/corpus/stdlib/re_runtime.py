# expected output written by hand: the runtime differs from CPython here on purpose.
# The small matcher: no counted repetition or flags, ASCII classes, fullmatch
# over the first match only, escape of the matcher's own special characters.
import re

print(re.match(r"a{2}", "a{2}").group(), re.match(r"a{2}", "aa"))
for flags in (re.IGNORECASE, re.MULTILINE, 1):
    try:
        re.compile(r"a", flags)
    except ValueError as e:
        print("ValueError", e)
for call in (lambda: re.match("a", "a", re.I), lambda: re.findall("a", "a", 2), lambda: re.fullmatch("a", "a", 2)):
    try:
        call()
    except ValueError as e:
        print("ValueError", e)
print(re.fullmatch(r"a|ab", "ab"), re.fullmatch(r"ab|a", "ab").group(), re.fullmatch(r"a|ab", "a").group())
print(re.findall(r"\w+", "héllo wörld"), re.findall(r"\d", "٣3"), re.findall(r"\s", "a\u00a0b c"))
print(re.escape("a b-c#d~e&f"), re.escape("a.b"), re.DEBUG, re.compile("x").flags)
print(re.subn(r"x*", "-", "abc"), re.sub(r"x*", "-", "abc"))
