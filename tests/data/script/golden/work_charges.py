# Library work charged in proportion: long integers, conversions, searches,
# strips and regular expressions. The program's budget figure holds them.
import ure

a = 3 ** 2000
b = 7 ** 900
print(len(str(a)), len(str(b)), (a * b) % 1000003, (a // b) % 1000003, divmod(a, b)[1] % 97)
print(pow(3, 10 ** 40, 10 ** 50 + 151), int('9' * 300) % 123457)
text = 'ab' * 5000 + 'needle' + 'cd' * 5000
print(text.find('needle'), text.rfind('ab'), 'needle' in text, text.count('abab'), text.index('cd'))
print(text.replace('needle', 'pin').find('pin'), text.partition('needle')[2][:4])
print(len(('xy' * 100 + 'core' + 'yx' * 100).strip('xy' * 40)))
print(b'ab' * 200 + b'z' in b'ab' * 400, bytearray(b'q' * 300).find(b'qqr'))
words = ure.compile('([a-z]+)-([0-9]+)')
found = []
rest = 'alpha-1 beta-22 gamma-333 ' * 20
while True:
    m = words.search(rest)
    if m is None:
        break
    found.append(m.group(2))
    rest = rest[m.end():]
print(len(found), found[:3])
print(ure.sub('a+', '-', 'caaandy aardvark'), ure.split(',\\s*', 'a, b,c,   d'))
print(ure.match('(a|b)*c', 'abababababc').group(0), ure.search('x+', 'axxxxb').group(0))
