import os.path as p, sys
from collections import deque as dq
x = 1
y: int = x + undefined
del x
for i, (j, k) in enumerate(sys.argv):
    pass
try:
    pass
except ValueError as error:
    pass
with open(p) as handle:
    pass
global g
g = 2
print(g, [n for n in range(3)])
