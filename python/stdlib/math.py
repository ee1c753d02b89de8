"""Mathematical functions on the runtime's software math (Vastrel script runtime)"""
