#!/usr/bin/env python3
"""Makes the project tree of the copy benchmark, the same one every time.

A software project as a backup meets it: sources and headers, build output
in Debug/, Release/ and obj/ folders (object files, program databases),
a .git folder full of small objects, documents, and a few large files.
Most files are small (a few hundred bytes to tens of kilobytes); the
defaults give about 20,000 files in 2,000 folders, some 250 MB.
"""
import argparse
import math
import os
import random

SOURCE_EXTENSIONS = [".cpp", ".h", ".c", ".hpp", ".txt", ".md", ".py",
                     ".json", ".rc", ".vcxproj", ".cmake", ".ini"]
BUILD_EXTENSIONS = [".obj", ".obj", ".obj", ".pdb", ".ilk", ".tlog", ".idb",
                    ".exe", ".dll", ".lib"]
MODULE_WORDS = ["core", "net", "ui", "io", "render", "audio", "util", "db",
                "parser", "model", "view", "test", "tools", "plugin", "math",
                "text", "image", "codec", "shell", "config"]
BUILD_FOLDERS = ["Debug", "Release", "obj", "x64"]


def folder_kind(path):
    parts = path.split("/")
    if ".git" in parts:
        return "git"
    if any(part in BUILD_FOLDERS for part in parts):
        return "build"
    return "source"


def make_folders(rnd, count):
    """Folder paths relative to the root, parents before children."""
    folders = ["src", "include", "tests", "docs", "tools", "third_party",
               ".git", ".git/objects", "Debug", "Release", "obj"]
    modules = ["src", "include", "tests", "tools", "third_party"]
    # A set beside the list: 30,000 folders checked against a list alone
    # would take minutes.
    known = set(folders)
    serial = 0
    while len(folders) < count:
        kind = rnd.random()
        if kind < 0.12:
            parent = rnd.choice(modules)
            name = rnd.choice(BUILD_FOLDERS)
        elif kind < 0.25:
            parent = ".git/objects"
            name = "%02x" % (serial % 256) + ("" if serial < 256 else str(serial))
        else:
            parent = rnd.choice(modules)
            name = "%s%d" % (rnd.choice(MODULE_WORDS), serial)
        serial += 1
        path = parent + "/" + name
        if path in known:
            continue
        known.add(path)
        folders.append(path)
        if folder_kind(path) == "source" and path.count("/") < 5:
            modules.append(path)
    return folders


def file_name(rnd, kind, serial):
    if kind == "git":
        return "%038x" % rnd.getrandbits(152)
    extensions = BUILD_EXTENSIONS if kind == "build" else SOURCE_EXTENSIONS
    return "%s%d%s" % (rnd.choice(MODULE_WORDS), serial, rnd.choice(extensions))


def small_size(rnd, largest):
    return int(math.exp(rnd.uniform(math.log(200), math.log(largest))))


def write(path, rnd, size):
    with open(path, "wb") as out:
        out.write(rnd.randbytes(size))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("root", help="folder to create (must not exist)")
    parser.add_argument("--files", type=int, default=20000)
    parser.add_argument("--folders", type=int, default=2000)
    parser.add_argument("--large", type=int, default=16,
                        help="files of several MB among the files")
    parser.add_argument("--largest-small", type=int, default=40000,
                        help="upper end of the small files' sizes, bytes")
    parser.add_argument("--seed", type=int, default=2024)
    args = parser.parse_args()

    rnd = random.Random(args.seed)
    os.makedirs(args.root)
    folders = make_folders(rnd, args.folders)
    for folder in folders:
        os.makedirs(os.path.join(args.root, folder), exist_ok=True)

    total = 0
    for serial in range(args.files):
        folder = rnd.choice(folders)
        kind = folder_kind(folder)
        name = file_name(rnd, kind, serial)
        if serial < args.large:
            # Large: program databases and libraries, or a packed archive.
            name = "big%d%s" % (serial, rnd.choice([".pdb", ".lib", ".zip"]))
            size = rnd.randint(3 << 20, 9 << 20)
        else:
            size = small_size(rnd, args.largest_small)
        write(os.path.join(args.root, folder, name), rnd, size)
        total += size
    print("%d files in %d folders, %.1f MB" %
          (args.files, len(folders), total / 1e6))


if __name__ == "__main__":
    main()
