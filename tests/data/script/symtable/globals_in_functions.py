total = 0
def add(n):
    global total
    total += n
def shadow():
    total = 1
    def see():
        return total
    return see
def reads():
    return total + len([])
