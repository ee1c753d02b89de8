# dir() of built-in objects lists their public methods and attributes, sorted; class methods work through instances.
def public(o):
    return [n for n in dir(o) if not n.startswith('_')]
for o in ([], "", {}, (), set(), frozenset(), b"", bytearray(), 1, 1.0, range(3)):
    print(type(o).__name__, public(o))
print(public(str) == public(""), public(list) == public([]))
class Name(str):
    def shout(self): return self.upper()
names = dir(Name("x"))
print('shout' in names, 'upper' in names, names == sorted(names), len(names) == len(set(names)))
print(dir([]) == sorted(dir([])), 'append' in dir(list))
print({}.fromkeys([1]), (1).from_bytes(b'\x02','big'), (1.0).fromhex('0x1p1'), b''.fromhex('ab'), bytearray().fromhex('ab'))
