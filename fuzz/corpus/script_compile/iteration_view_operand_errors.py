try:
    {}.keys() ** 2
except TypeError as e:
    print(e)
try:
    1.5 @ 2
except TypeError as e:
    print(e)
x = 1
try:
    x += "a"
except TypeError as e:
    print(e)
