# Prints what ure answers for one pattern over one text, in a form both
# runtimes print alike.
import ure


def spans(m):
    if m is None:
        return "None"
    parts = [repr(m.group(0)) + str(m.span())]
    for i in range(1, len(m.groups()) + 1):
        parts.append(repr(m.group(i)) + str(m.span(i)))
    return " ".join(parts)


def show(pattern, text):
    p = ure.compile(pattern)
    print(repr(pattern), repr(text))
    print("  search", spans(p.search(text)))
    print("  match ", spans(p.match(text)))
    if len(text) > 2:
        print("  window", spans(p.search(text, 1, len(text) - 1)))
    marker = "<\\g<0>>" if isinstance(text, str) else b"<\\g<0>>"
    print("  sub   ", repr(p.sub(marker, text)))
    print("  split ", repr(p.split(text)))
