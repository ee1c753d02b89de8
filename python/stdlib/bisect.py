"""Bisection search and insertion in sorted lists (Vastrel script runtime)"""
