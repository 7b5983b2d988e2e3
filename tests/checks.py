"""The tally of a test program's checks: each check passes or fails, a failure is printed as
it is found ("FAILED: <what>"), and the program ends with the line "<name>: N passed, N
failed" and status 1 on any failure."""


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def expect(self, ok, what):
        """Counts one check; prints `what` when it fails. Returns `ok`, so that a check can
        guard the ones that depend on it."""
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print("FAILED: " + what, flush=True)
        return ok

    def summary(self):
        return "%d passed, %d failed" % (self.passed, self.failed)

    def finish(self, name):
        """Prints the closing line; the program's status."""
        print("%s: %s" % (name, self.summary()), flush=True)
        return 0 if self.failed == 0 else 1
