# Cannot be compiled.
from vastrel import rules

def broken(:
    pass
