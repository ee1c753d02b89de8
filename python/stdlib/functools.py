"""Tools for functions: partial, reduce, wraps, lru_cache, cmp_to_key (Vastrel script runtime)"""
