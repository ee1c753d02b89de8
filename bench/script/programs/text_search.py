# The worst case of the substring search stays linear; indexing non-ASCII.
hay = "a" * 10**6
print(hay.count("a" * 999 + "b"), hay.find("a" * 500 + "b"), ("a" * 999 + "b") in hay)
s = "é日" * 50000
x = 7
total = 0
for i in range(200):
    x = (x * 1103515245 + 12345) % 2147483648
    total += ord(s[x % len(s)])
print(total)
