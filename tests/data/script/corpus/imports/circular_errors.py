# A circular import that reads a name before it is bound names the module
# as partially initialized, both through "from" and through an attribute.
try:
    import _part_m
except ImportError as e:
    text = str(e)
    # The file's path ends the message; it differs from place to place.
    print(type(e).__name__, text[:text.rindex(" (")])
try:
    import _part_p
except AttributeError as e:
    print(type(e).__name__, e)
import sys
print("_part_m" in sys.modules, "_part_p" in sys.modules)
