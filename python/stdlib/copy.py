"""Shallow and deep copies (Vastrel script runtime)"""
