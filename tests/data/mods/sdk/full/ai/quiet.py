class Quiet:
    pass
