"""Operators as functions (Vastrel script runtime)"""
