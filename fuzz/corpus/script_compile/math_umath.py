# CPython's stand-in for the interpreter's built-in umath module.
from math import *
