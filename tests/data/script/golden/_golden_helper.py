def explode(n):
    if n == 0:
        raise RuntimeError("boom")
    explode(n - 1)
