"""Interpreter-specific decorators and helpers (Vastrel script runtime)"""


def const(value):
    return value


def native(function):
    return function


def viper(function):
    return function


def bytecode(function):
    return function
