# CPython's stand-in for the interpreter's built-in ucollections module.
from collections import OrderedDict, namedtuple
