print("shapes init runs")
KIND = "package"
from shapes.flat import square_area
