# Nested loops over ranges with small-integer arithmetic and comparisons.
total = 0
for i in range(300):
    j = 0
    while j < 300:
        if (i + j) % 3 == 0:
            total = total + i * j
        else:
            total = total - 1
        j = j + 1
print(total)
