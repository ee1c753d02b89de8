import _helper
from _helper import square, NAME
import _helper as h

print(_helper.square(3), square(4), NAME, h is _helper)
print(_helper.__name__, __name__)
