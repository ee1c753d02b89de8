# Raises while it is imported.
from vastrel import rules

raise ValueError("it fails at import")
