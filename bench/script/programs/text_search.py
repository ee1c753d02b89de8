# The worst case of the substring search stays linear; indexing a 1 MB
# non-ASCII text at random positions.
hay = "a" * 10**6
print(hay.count("a" * 999 + "b"), hay.find("a" * 500 + "b"), ("a" * 999 + "b") in hay)
s = "é日" * 210000
x = 7
total = 0
n = len(s)
for i in range(100000):
    x = (x * 1103515245 + 12345) % 2147483648
    total += ord(s[x % n])
print(len(s.encode()), total)
