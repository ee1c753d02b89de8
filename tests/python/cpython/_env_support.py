"""What the training environment's CPython tests share."""


def raised(function):
    """(type name, text) of what the function raises."""
    try:
        function()
    except Exception as e:
        return type(e).__name__, str(e)
    raise AssertionError("no exception")
