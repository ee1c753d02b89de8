import _cyc_b
A = "a done"
print("in a, b says", _cyc_b.B)
