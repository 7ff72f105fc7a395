#!/usr/bin/env python3
"""Damage sweep: runs the runtime on many damaged copies of an image's records.

Reads the four block files of an image (code1.dat, data1.dat, code2.dat,
data2.dat), finds the words the runtime reads as records in the data block
(the project record, every class record, the String records they name, the
project items and the String records the code refers to), and makes N copies
of the data block with one such word changed: to an extreme value, a small
number, a random number or one bit flipped. Each copy runs as the block files
of the plain runtime on the headless backend. Counts how the runs end: exit
codes, signals and hangs (runs that outlive the time-out). A code reference
changed to another place inside the code block is counted apart: the image
marks no function starts, so the runtime cannot tell it from damaged code,
which may always crash. Exit status 1 when any other run ended by a signal
or hung.

    scripts/damage_sweep.py [--runtime build/bin/quillmoor-runtime]
                            [--dat-dir build/demo-app-dat] [--count 1000]
                            [--seed 1] [--timeout 10] [--jobs 2]
"""
import argparse
import collections
import concurrent.futures
import os
import random
import shutil
import signal
import struct
import subprocess
import sys
import tempfile

EXTREMES = [0, 1, 0x7FFFFFFF, 0xFFFFFFFF, 0x80000000, 0xFFFF, 0x10000]
BLOCK_FILES = ["code1.dat", "data1.dat", "code2.dat", "data2.dat"]


def word(data, offset):
    if offset < 0 or offset + 4 > len(data):
        return None
    return struct.unpack_from("<I", data, offset)[0]


class RecordWords:
    """Offsets of the data words the runtime reads as records."""

    def __init__(self, data):
        self.data = data
        self.offsets = set()
        self.strings = set()

    def take(self, offset, count=1):
        for i in range(count):
            if word(self.data, offset + 4 * i) is not None:
                self.offsets.add(offset + 4 * i)
        return word(self.data, offset + 4 * (count - 1)) is not None

    def string(self, offset):
        if offset and offset not in self.strings and self.take(offset, 4):
            self.strings.add(offset)

    def class_record(self, at):
        if not self.take(at, 2):
            return
        if word(self.data, at) == 1:  # a built-in class by name
            self.string(word(self.data, at + 4))
            return
        at += 4
        self.take(at, 3)  # instance size, name, superclass
        self.string(word(self.data, at + 4))
        at += 12
        self.take(at)
        if word(self.data, at):
            self.take(at + 4, 2)  # constructor, destructor
            at += 8
        at += 4
        self.take(at)
        is_interface = (word(self.data, at) or 0) & 0xFF
        at += 4
        n = word(self.data, at) or 0
        self.take(at, 1 + n)  # interface indices
        at += 4 + 4 * n
        for entry_words, names in ((1 if is_interface else 2, 1), (3, 1), (2, 1), (1, 0)):
            n = word(self.data, at)
            if n is None or n > len(self.data) // 4:
                return
            self.take(at)
            at += 4
            for _ in range(n):
                self.take(at, entry_words)
                if names:
                    self.string(word(self.data, at))
                at += 4 * entry_words

    def item(self, at):
        kind = word(self.data, at)
        if kind is None:
            return
        if kind == 4:  # settings: word, length, stream
            self.take(at, 3)
            length = word(self.data, at + 8) or 0
            self.take(at + 12, min(length, len(self.data)) // 4)
        elif kind in (5, 10):
            self.take(at, 3 if kind == 5 else 5)
        else:
            self.take(at, 2)

    def project_record(self, at):
        classes = word(self.data, at)
        self.take(at)
        for i in range(classes or 0):
            self.take(at + 4 + 4 * i)
            self.class_record(word(self.data, at + 4 + 4 * i))
        items_at = at + 4 + 4 * (classes or 0)
        self.take(items_at)
        for i in range(word(self.data, items_at) or 0):
            self.take(items_at + 4 + 4 * i)
            ref = word(self.data, items_at + 4 + 4 * i)
            if ref:
                self.item(ref)

    def code_strings(self, code, code_fixups):
        """String records that the code refers to (its data references)."""
        pos = 0
        while pos + 5 <= len(code_fixups):
            kind = code_fixups[pos]
            if kind not in (1, 2):
                pos += 1
                continue
            site = struct.unpack_from("<I", code_fixups, pos + 1)[0]
            pos += 5
            if kind == 1:
                pos += 1 + code_fixups[pos] if pos < len(code_fixups) else 0
                continue
            target = word(code, site)
            if target is None:
                continue
            w = [word(self.data, target + 4 * i) for i in range(4)]
            if None not in w and w[0] == 1 and w[2] == w[3] and w[1] < len(self.data):
                self.string(target)


def code_reference_words(data_fixups):
    """Data offsets of the words the data fix-up list makes code addresses."""
    words, cursor = set(), 0
    for i in range(len(data_fixups) // 2):
        w = struct.unpack_from("<H", data_fixups, 2 * i)[0]
        if w & 0xF000 == 0x8000:
            cursor += (w & 0x0FFF) + 1
        elif w & 0xFE00 in (0x4000, 0x4200, 0x4600):
            n = (w & 0x01FF) + 1
            if w & 0xFE00 != 0x4200:
                words.update(cursor + 4 * k for k in range(n))
            cursor += 4 * n
    return words


def damaged_value(rng, original):
    roll = rng.random()
    if roll < 0.5:
        return rng.choice(EXTREMES)
    if roll < 0.7:
        return rng.getrandbits(32)
    if roll < 0.85:
        return original ^ (1 << rng.randrange(32))
    return (original + rng.choice([-8, -4, -1, 1, 4, 8, 256, 4096])) & 0xFFFFFFFF


def run_one(runtime, blocks, data, timeout):
    folder = tempfile.mkdtemp(prefix="quillmoor-sweep-")
    try:
        for name, content in blocks.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data if name == "data1.dat" else content)
        env = {"QUILLMOOR_PLATFORM": "headless", "HOME": folder, "PATH": os.environ["PATH"]}
        try:
            result = subprocess.run([runtime], cwd=folder, env=env, timeout=timeout,
                                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.PIPE)
        except subprocess.TimeoutExpired:
            return "hang", ""
        errors = result.stderr.decode("latin-1").strip().splitlines()
        last = errors[-1] if errors else ""
        if result.returncode < 0:
            return "signal " + signal.Signals(-result.returncode).name, last
        return "exit %d" % result.returncode, last
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    build = os.path.join(os.path.dirname(here), "build")
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runtime", default=os.path.join(build, "bin", "quillmoor-runtime"))
    parser.add_argument("--dat-dir", default=os.path.join(build, "demo-app-dat"))
    parser.add_argument("--count", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--timeout", type=float, default=10)
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()
    runtime = os.path.abspath(args.runtime)

    blocks = {}
    for name in BLOCK_FILES:
        with open(os.path.join(args.dat_dir, name), "rb") as f:
            blocks[name] = f.read()
    data = blocks["data1.dat"]
    records = RecordWords(data)
    records.project_record(word(data, 4))
    records.code_strings(blocks["code1.dat"], blocks["code2.dat"])
    offsets = sorted(records.offsets)
    code_words = code_reference_words(blocks["data2.dat"])
    code_size = len(blocks["code1.dat"])
    print("%d record words (%d String records) in a data block of %d bytes"
          % (len(offsets), len(records.strings), len(data)))

    rng = random.Random(args.seed)
    copies = []
    for _ in range(args.count):
        at = rng.choice(offsets)
        value = damaged_value(rng, word(data, at))
        damaged = bytearray(data)
        struct.pack_into("<I", damaged, at, value)
        copies.append((at, value, bytes(damaged)))

    outcomes = collections.Counter()
    faults = []
    moved_code = " (code reference moved inside the code block)"
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        runs = [pool.submit(run_one, runtime, blocks, d, args.timeout) for _, _, d in copies]
        for (at, value, _), run in zip(copies, runs):
            outcome, last = run.result()
            if at in code_words and value < code_size:
                outcome += moved_code
            outcomes[outcome] += 1
            if outcome.startswith("signal") or outcome == "hang":
                faults.append("  data offset 0x%x = 0x%08x: %s %s" % (at, value, outcome, last))
    for outcome, n in sorted(outcomes.items()):
        print("%6d  %s" % (n, outcome))
    signals = sum(n for o, n in outcomes.items() if o.startswith("signal") and moved_code not in o)
    hangs = sum(n for o, n in outcomes.items() if o.startswith("hang") and moved_code not in o)
    print("%d runs: %d signals, %d hangs (not counting code references moved inside the code "
          "block)" % (args.count, signals, hangs))
    for line in faults[:40]:
        print(line)
    return 1 if signals or hangs else 0


if __name__ == "__main__":
    sys.exit(main())
