from _part_m import x
