import _cyc_a
B = "b done"
print("in b, a has A:", hasattr(_cyc_a, "A"))
