from . import helper
from .helper import twice
VALUE = twice(21)
