# CPython's stand-in for the built-in module when the reference writes the
# expected output: its re module offers everything ure does.
from re import compile, match, search, split, sub  # noqa: F401
