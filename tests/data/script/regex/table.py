# Hand-picked patterns over texts for each piece of the syntax ure offers.
from _show import show

CASES = [
    # literals, escapes and the dot
    ("abc", "xxabcxx"), ("abc", "ab"), ("a.c", "abc a\nc"), (".", "\n"), ("", "abc"),
    (r"\.", "a.b"), (r"\*\+\?", "*+?"), (r"\\", "a\\b"), (r"\t\n", "x\t\ny"), (r"\x41\u00e9", "Aé"),
    (r"\0", "a\0b"), ("é+", "aééb"), ("日.本", "日x本 日本"), (r"\$", "cost $5"), ("-", "a-b"),
    # classes
    ("[abc]+", "xxcabz"), ("[^abc]+", "abcxyzabc"), ("[a-z0-9]+", "AB12cdEF"), ("[]a]+", "x]a]y"),
    ("[a-]+", "x-a-y"), ("[-a]+", "x-a-y"), (r"[\]\\]+", "a]\\b"), (r"[\d.]+", "v1.25x"), (r"[^\s]+", " ab c "),
    (r"[\w-]+", "a_b-c d"), ("[.*+?]+", "a.*b"), ("[^\n]+", "ab\ncd"), ("[é-ü]+", "aéüb"),
    # class escapes
    (r"\d+", "abc 123 45"), (r"\D+", "12abc34"), (r"\w+", "  hello_world9 !"), (r"\W+", "ab, cd"),
    (r"\s+", "a \t\n\r\f\vb"), (r"\S+", "  ab  "), (r"\d\w\s", "1a b"),
    # repetition, greedy and lazy
    ("a*", "aaab"), ("a*", "baaa"), ("a+", "baaa"), ("a?", "aa"), ("a*?", "aaa"), ("a+?", "aaa"), ("a??b", "ab"),
    ("<.*>", "<a><b>"), ("<.*?>", "<a><b>"), ("<.+?>", "<><ab>"), ("(ab)+", "ababab"), ("(ab)*?c", "ababc"),
    ("x*y*z*", "zzz"), ("(a|b)*c", "abbac"), ("(a*)*b", "aab"), ("(a*)+b", "aab"), ("(a|)*b", "aab"),
    ("(a*)*", "b"), ("(a?)+?c", "aac"), ("((a)|b)+", "ab"), ("(a|ab)(c|bcd)(d*)", "abcd"),
    # an owed first iteration that matched empty text does not end the
    # repetition, and the groups it set stay
    ("(()|a)+?b", "ab"), ("(()|a)+?$", "aa"), ("((()|a)+?)+?c", "aac"), ("(?:()|a)+?", "a"), ("(()|a)+b", "ab"),
    # alternation and groups
    ("cat|dog", "hotdog cat"), ("a|ab", "ab"), ("ab|a", "ab"), ("(a)|(b)", "b"), ("(?:ab|cd)+", "abcdab"),
    ("(a(b(c)))", "abc"), ("()", "x"), ("(|a)", "a"), ("(a)(b)?", "ac"), ("x(a|b|c|d|e)y", "xey xay"),
    # anchors
    ("^a", "aa"), ("^a", "ba"), ("a$", "aa"), ("a$", "a\n"), ("a$", "a\n\n"), ("$", "ab\n"), ("^$", ""),
    ("^", "abc"), (r"\Aab", "abab"), (r"b\Z", "ab\n"), (r"b\Z", "ab"), (r"\bfoo\b", "a foo bar foobar"),
    (r"\Boo\B", "foo noon"), (r"\b", "ab cd"), ("(^a|b$)", "bab"),
    # log-like lines
    (r"(\d+)-(\d+)-(\d+) (\w+): (.*)", "2026-12-18 ERROR: disk full"), (r"user=(\w+)", "id=3 user=ann x=1"),
    (r"(\d+\.)+\d+", "from 10.0.12.255 port"), (r"\[(\w+)\]", "[warn] [info]"), (r'"([^"]*)"', 'say "hi" "there"'),
    # braces are literal in ure, so only texts where CPython agrees
    ("{", "a{b"), ("}", "a}"), ("a{", "a{"),
]

BYTES_CASES = [
    (b"a+", b"baab"), (b"[^a]+", b"aabca"), (b"\\d+", b"ab12"), (b"(a)(b)?", b"ac"), (b".", b"\xff"),
    (b"[\x80-\xff]+", b"a\x80\xfeb"), (b"\\w+", b"x\xe9y_1"), (b"a$", b"a\n"),
]

for pattern, text in CASES + BYTES_CASES:
    show(pattern, text)
