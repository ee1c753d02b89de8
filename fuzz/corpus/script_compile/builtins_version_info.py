# sys.version_info is a tuple whose fields are also named.
import sys
v = sys.version_info
print(v.major, v.minor, v.releaselevel, v.serial, v[:2], v >= (3, 8), v < (4,), len(v), v[0] == v.major)
print(isinstance(v, tuple), type(v).__name__, "%d.%d" % v[:2], "{}.{}".format(*v[:2]), v.major * 100 + v.minor)
