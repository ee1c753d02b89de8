# N-queens by backtracking over sets of attacked columns and diagonals, and
# by permutations checked with generator expressions.
def solve(n):
    count = 0
    cols = set()
    diag1 = set()
    diag2 = set()

    def place(row):
        nonlocal count
        if row == n:
            count += 1
            return
        for c in range(n):
            if c in cols or row + c in diag1 or row - c in diag2:
                continue
            cols.add(c)
            diag1.add(row + c)
            diag2.add(row - c)
            place(row + 1)
            cols.remove(c)
            diag1.remove(row + c)
            diag2.remove(row - c)

    place(0)
    return count


def permutations(items):
    if len(items) <= 1:
        yield items
        return
    for i in range(len(items)):
        rest = items[:i] + items[i + 1:]
        for p in permutations(rest):
            yield [items[i]] + p


def solve_by_permutations(n):
    cols = list(range(n))
    return sum(1 for vec in permutations(cols)
               if n == len(set(vec[i] + i for i in cols)) == len(set(vec[i] - i for i in cols)))


print(solve(9))
print(solve_by_permutations(7))
