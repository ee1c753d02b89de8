# Word counting over a generated text of about 250 kB (the benchmark heap is 8 MB).
words = ["alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta", "iota", "kappa"]
parts = []
x = 12345
for i in range(40000):
    x = (x * 1103515245 + 12345) % 2147483648
    parts.append(words[x % 10])
text = " ".join(parts)
counts = {}
for w in text.split():
    counts[w] = counts.get(w, 0) + 1
total = 0
for line in text.replace("eta ", "eta\n").splitlines():
    total += len(line.strip())
print(len(text), len(counts), total, counts["alpha"], text.count("ta g"), text.find("kappa kappa kappa"))
