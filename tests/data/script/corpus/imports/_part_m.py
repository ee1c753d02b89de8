import _part_n
x = 1
