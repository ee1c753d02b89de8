import _golden_helper

_golden_helper.explode(3)
