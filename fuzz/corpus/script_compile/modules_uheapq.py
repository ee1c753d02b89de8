# CPython's stand-in for the interpreter's built-in uheapq module.
from heapq import *
