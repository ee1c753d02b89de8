import rel_pkg
print(rel_pkg.VALUE, rel_pkg.helper.twice(1), rel_pkg.twice(2))

import rel_pkg.inner
print(rel_pkg.inner.UP, rel_pkg.inner.leaf.LEAF)

try:
    import rel_pkg.too_far
except ImportError as e:
    print(type(e).__name__, e)

try:
    exec("from . import nothing")
except ImportError as e:
    print(type(e).__name__, e)

from rel_pkg import sibling as s
print(s.ZERO, s is rel_pkg.sibling)
