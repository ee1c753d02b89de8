from .. import sibling
from ..helper import twice
from .leaf import LEAF
UP = twice(sibling.ZERO + LEAF)
