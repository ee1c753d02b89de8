"""Printing and formatting exceptions and their tracebacks (Vastrel script runtime)"""
