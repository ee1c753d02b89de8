"""Never imported: it follows a module that fails."""

raise AssertionError("imported after a failing module")
