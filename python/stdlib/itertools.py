"""Iterator building blocks (Vastrel script runtime)"""
