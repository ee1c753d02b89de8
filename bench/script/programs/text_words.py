# Word counting over a generated 10 MB text. The program heap is 8 MB, so
# the text is generated and counted in blocks of about 100 kB: 10 MB pass
# through split, dict counting, replace, splitlines, strip, count and find,
# never more than one block alive at a time.
words = ["alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta", "iota", "kappa"]
counts = {}
total = 0
size = 0
hits = 0
found = 0
x = 12345
while size < 10 * 1024 * 1024:
    parts = []
    for i in range(16000):
        x = (x * 1103515245 + 12345) % 2147483648
        parts.append(words[x % 10])
    text = " ".join(parts)
    size += len(text) + 1
    for w in text.split():
        counts[w] = counts.get(w, 0) + 1
    for line in text.replace("eta ", "eta\n").splitlines():
        total += len(line.strip())
    hits += text.count("ta g")
    if text.find("kappa kappa kappa") >= 0:
        found += 1
print(size, len(counts), total, counts["alpha"], hits, found)
