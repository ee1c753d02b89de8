"""Interpreter-specific decorators and helpers (Vastrel script runtime)"""
