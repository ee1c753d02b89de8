# Never ends its import.
from vastrel import rules

while True:
    pass
