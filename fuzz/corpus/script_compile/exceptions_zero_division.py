def ratio(a, b):
    return a // b

print(ratio(7, 2), ratio(-7, 2), 7 % -3)
ratio(1, 0)
