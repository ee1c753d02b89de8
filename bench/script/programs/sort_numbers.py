# heap MiB: 64
# Sorting a million integers (random, then already sorted, then reversed).
x = 7
data = []
for i in range(1000000):
    x = (x * 1103515245 + 12345) % 2147483648
    data.append(x)
data.sort()
print(data[0], data[500000], data[-1])
data.sort()
data.sort(reverse=True)
print(data[0], data[-1])
