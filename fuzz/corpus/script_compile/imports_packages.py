import shapes
print(shapes.KIND, shapes.square_area(3), shapes.__name__)

import shapes.flat
print(shapes.flat.describe(), shapes.flat is shapes.flat)

import shapes.solid.cube
print(shapes.solid.cube.volume(2), shapes.solid.__name__)

from shapes.solid import cube
from shapes.solid.cube import volume as vol
print(cube is shapes.solid.cube, vol(3))

import shapes.solid.cube as c
print(c.volume(4), c.__name__)

import plain_ns.tool
from plain_ns.tool import tool
print(plain_ns.tool.tool(), tool())

from shapes import flat
print(flat.square_area(5))

import shapes
import shapes.flat
print("imported again without running")
