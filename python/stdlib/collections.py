"""Container types: deque, defaultdict, OrderedDict, Counter, namedtuple (Vastrel script runtime)"""
