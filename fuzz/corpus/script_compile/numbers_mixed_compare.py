# Comparisons and hashing across bool, int, big int and float.
vals = [True, False, 0, 1, 2, -1, 2.5, 1.0, 0.0, -0.5, 10**30, -10**30, 10**30*1.0, float('inf'), float('nan')]
for a in vals:
    row = []
    for b in vals:
        r = []
        for op in ('==','!=','<','<=','>','>='):
            try:
                r.append(str(eval('a %s b' % op))[0])
            except Exception as e:
                r.append(type(e).__name__)
        row.append(''.join(r))
    print(repr(a), ' '.join(row))
print({1: 'a'}[True], {1.0: 'x'}[1], {True: 'y'}[1.0], {2**70: 'b'}[float(2**70)])
d = {}
d[1] = 'int'; d[True] = 'bool'; d[1.0] = 'float'
print(d)
s = {0, False, 0.0, -0.0}
print(s, len(s))
print(hash(True) == hash(1) == hash(1.0), hash(2**70) == hash(float(2**70)))
print(max(True, 0.5), min(False, -0.5), sorted([True, 0.5, 2, False, -1.5]))
print(True + 0.5, True * 2.5, 2.5 - True, True / 2.0, True ** 0.5, 3.5 // True, 3.5 % True)
