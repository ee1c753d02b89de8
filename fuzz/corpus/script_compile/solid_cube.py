from shapes.flat import square_area

print("shapes.solid.cube runs")


def volume(side):
    return square_area(side) * side
