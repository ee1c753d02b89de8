print("shapes.flat runs")


def square_area(side):
    return side * side


def describe():
    return __name__
