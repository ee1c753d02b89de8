from vastrel import ui

calls = [0]


@ui.value("double")
def double(view, thing):
    return thing.id * 2


@ui.value("count")
def count(view, thing):
    calls[0] += 1
    return calls[0]


@ui.value("fails")
def fails(view, thing):
    raise ValueError("no gauge here")
