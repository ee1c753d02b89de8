# Text building: formatting, joining and replacing over about 280 kB (the benchmark heap is 8 MB).
rows = []
for i in range(10000):
    rows.append(f"{i:>6} {i * 0.5:8.2f} {hex(i)} %s|" % ("x" * (i % 7)))
text = "\n".join(rows)
text = text.replace("|", ";").upper()
print(len(text), text[:40], text.count("X"))
