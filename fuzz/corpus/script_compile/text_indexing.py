# Indexing non-ASCII text at every position and across the sparse index.
s = "é日a" * 1000
t = 0
for i in range(len(s)):
    t += ord(s[i])
print(t, s[2999], s[-1], s[31], s[32], s[33], s[64], s[-33], s[-32])
for u in ["ab" + "é" * 40, "é" * 31, "é" * 32, "é" * 33 + "x", "日本" * 50 + "z"]:
    print(len(u), [u[i] for i in range(len(u))] == list(u), u[len(u) - 1], u[-len(u)], u[len(u) // 2])
try:
    print(s[3000])
except IndexError as e:
    print("IndexError", e)
