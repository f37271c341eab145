#!/usr/bin/env python3
"""Runs art generators in an empty scratch tree and checks that every file each one writes is the file
checked in under the repository, byte for byte. A generator that fails, writes nothing, or writes a file
that differs from (or is missing in) the repository fails the check.

A file that does not start with '#!' is a module the generators import (a palette, the drawing code), not a
generator, and is passed over.

usage: check_generated.py REPO GENERATOR...   (generators as paths relative to REPO)"""
import filecmp
import os
import subprocess
import sys
import tempfile


def first_difference(a, b):
    with open(a, 'rb') as fa, open(b, 'rb') as fb:
        la, lb = fa.read().split(b'\n'), fb.read().split(b'\n')
    for i, (x, y) in enumerate(zip(la, lb)):
        if x != y:
            return 'line %d: generated %r, checked in %r' % (i + 1, x[:80], y[:80])
    return 'generated %d lines, checked in %d' % (len(la), len(lb))


def check(repo, generator):
    """The problems with one generator's output, as lines of text (none when it matches)."""
    with open(os.path.join(repo, generator), 'rb') as f:
        if f.read(2) != b'#!':
            print('%s: a module, not a generator' % generator)
            return []
    with tempfile.TemporaryDirectory() as tmp:
        # The generators write into folders that exist in the repository; give them the same folders.
        for root, dirs, _ in os.walk(os.path.join(repo, 'assets')):
            for d in dirs:
                os.makedirs(os.path.join(tmp, os.path.relpath(os.path.join(root, d), repo)), exist_ok=True)
        run = subprocess.run([sys.executable, os.path.join(repo, generator)], cwd=tmp, capture_output=True, text=True)
        if run.returncode != 0:
            return ['%s: exit code %d\n%s' % (generator, run.returncode, run.stderr.strip())]
        written = sorted(os.path.relpath(os.path.join(root, f), tmp) for root, _, files in os.walk(tmp) for f in files)
        if not written:
            return ['%s: wrote no file' % generator]
        problems = []
        for path in written:
            ours = os.path.join(repo, path)
            if not os.path.exists(ours):
                problems.append('%s: writes %s, which is not in the repository' % (generator, path))
            elif not filecmp.cmp(os.path.join(tmp, path), ours, shallow=False):
                problems.append('%s: %s differs from the checked-in file (%s); run the generator from the '
                                'repository root and commit what it writes' % (generator, path,
                                                                              first_difference(os.path.join(tmp, path), ours)))
        print('%s: %d files match' % (generator, len(written) - len(problems)))
        return problems


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    repo, generators = os.path.abspath(argv[1]), argv[2:]
    problems = [p for g in generators for p in check(repo, g)]
    for p in problems:
        print('FAIL ' + p)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
