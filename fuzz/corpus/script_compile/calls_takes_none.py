def nothing():
    return None

nothing(1)
