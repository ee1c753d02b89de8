NAME = "helper"
print("helper runs once")


def square(x):
    return x * x
