import _cyc_a
print(_cyc_a.A)
import _cyc_b
print(_cyc_b.B, _cyc_b._cyc_a is _cyc_a)
