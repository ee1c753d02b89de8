# Log-line parsing with a handful of regular expressions over 100,000
# generated lines (ure here, CPython's re when compare_cpython.py times it).
try:
    import ure
except ImportError:
    import re as ure

levels = ["INFO", "INFO", "INFO", "WARN", "ERROR", "DEBUG", "INFO", "FATAL"]
users = ["ann", "bob", "cy", "dora", "eli"]
paths = ["/index", "/api/v1/items", "/login", "/static/app.js", "/api/v1/orders/17"]
line_re = ure.compile(r"(\d+)-(\d+)-(\d+) (\d+):(\d+):(\d+) ([A-Z]+) (\S+) (.*)")
user_re = ure.compile(r"user=(\w+)")
ip_re = ure.compile(r"(\d+)\.(\d+)\.(\d+)\.(\d+)")
took_re = ure.compile(r"took (\d+)ms")
bad_re = ure.compile(r"ERROR|FATAL")
path_re = ure.compile(r"path=(/[\w/.]*)")

x = 2026
per_user = {}
slow = 0
bad = 0
hosts = 0
total_ms = 0
masked = 0
for i in range(100000):
    x = (x * 1103515245 + 12345) % 2147483648
    line = "2026-12-%02d %02d:%02d:%02d %s host%d user=%s ip=10.%d.%d.%d took %dms path=%s" % (
        1 + x % 28, x % 24, x % 60, (x >> 8) % 60, levels[x % 8], x % 40, users[(x >> 4) % 5],
        (x >> 3) % 256, (x >> 5) % 256, (x >> 7) % 256, (x >> 9) % 2000, paths[(x >> 11) % 5])
    m = line_re.match(line)
    if m is None:
        continue
    if m.group(8) == "host7":
        hosts += 1
    rest = m.group(9)
    u = user_re.search(rest)
    if u is not None:
        name = u.group(1)
        per_user[name] = per_user.get(name, 0) + 1
    ip = ip_re.search(rest)
    if ip is not None and ip.group(2) == "0":
        hosts += 1
    t = took_re.search(rest)
    if t is not None:
        ms = int(t.group(1))
        total_ms += ms
        if ms > 1500:
            slow += 1
    if bad_re.search(m.group(7)) is not None:
        bad += 1
    if i % 100 == 0:
        masked += len(ip_re.sub("x.x.x.x", line)) + len(path_re.split(line))
print([(u, per_user.get(u, 0)) for u in users], slow, bad, hosts, total_ms, masked)
