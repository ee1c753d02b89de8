# Text building over 10 MB: formatting, joining and replacing. The program
# heap is 8 MB, so the text is built in blocks of about 110 kB, each one
# joined, rewritten and measured before the next is made.
size = 0
xs = 0
head = ""
i = 0
while size < 10 * 1024 * 1024:
    rows = []
    for k in range(4000):
        rows.append(f"{i:>6} {i * 0.5:8.2f} {hex(i)} %s|" % ("x" * (i % 7)))
        i += 1
    text = "\n".join(rows)
    text = text.replace("|", ";").upper()
    size += len(text) + 1
    xs += text.count("X")
    if not head:
        head = text[:40]
print(size, i, head, xs)
