#!/usr/bin/env python3
"""Changes a share of a tree's files as a day's work would: new content of
the same size and a newer modification time, so a backup that keeps unchanged
files by size and time must copy exactly these.

The files are every n-th of the tree's files in sorted path order, the same
ones every time for the same tree and share.
"""
import argparse
import os
import random


def sorted_files(root):
    files = []
    for folder, subfolders, names in os.walk(root):
        subfolders.sort()
        files.extend(os.path.join(folder, name) for name in sorted(names))
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("root", help="the tree to change in place")
    parser.add_argument("--percent", type=float, default=1.0)
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()

    rnd = random.Random(args.seed)
    files = sorted_files(args.root)
    step = max(1, round(100 / args.percent))
    changed = files[::step]
    for path in changed:
        size = os.path.getsize(path)
        before = os.stat(path).st_mtime_ns
        with open(path, "r+b") as out:
            out.write(rnd.randbytes(size))
        # At least a second newer, whatever the clock's resolution.
        later = max(os.stat(path).st_mtime_ns, before + 1_000_000_000)
        os.utime(path, ns=(later, later))
    print("changed %d of %d files" % (len(changed), len(files)))


if __name__ == "__main__":
    main()
