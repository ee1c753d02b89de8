import _part_p
print(_part_p.x)
