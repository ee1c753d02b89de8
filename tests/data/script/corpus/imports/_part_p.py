import _part_q
x = 1
