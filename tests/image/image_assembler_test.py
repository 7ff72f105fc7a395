#!/usr/bin/env python3
"""The image assembler pass (tools/imagebuild/assembler): code it rewrites
computes what GCC's own code computes, at every optimisation level, and what
it cannot rewrite safely stops the build with the function named."""

import os
import subprocess
import sys
import tempfile
import unittest

kRoot = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(kRoot, "tools", "imagebuild", "assembler"))
import image_tables  # noqa: E402

# Shapes GCC gives only at some levels: structures returned through a hidden
# pointer (ret $4 at -O0), leaf functions without a frame, deep frames with
# saved registers and locals addressed below EBP, calls through pointers.
kImageCode = r"""
struct Pair { int a, b, c; };
__attribute__((noinline)) Pair make_pair(int x) { return {x, x * 2, x * 3}; }
__attribute__((noinline)) int twice(int x) { return x * 2; }
__attribute__((noinline)) int sum_locals(int n) {
    volatile int local[12];
    for (int i = 0; i < 12; ++i) local[i] = i * n;
    int s = 0;
    for (int i = 0; i < 12; ++i) s += local[i] + twice(i);
    return s;
}
int (*volatile g_through)(int) = twice;
extern "C" int image_work(int n) {
    Pair p = make_pair(n);
    int r = 0;
    for (int k = 0; k < n; ++k) r = r * 7 + sum_locals(k) + g_through(k) + p.a + p.b * p.c;
    return r;
}
"""
kMain = r"""
#include <cstdio>
extern "C" int image_work(int n);
int main() { std::printf("%d\n", image_work(9)); }
"""


def image_flags():
    flags = os.environ.get("IMAGE_CODE_FLAGS")
    if flags:
        return flags.split()
    return ["-m32", "-fno-pic", "-fno-pie", "-fno-exceptions", "-fno-rtti",
            "-fno-asynchronous-unwind-tables", "-fno-omit-frame-pointer",
            "-fno-optimize-sibling-calls", "-fno-stack-protector", "-fcf-protection=none",
            "-fno-shrink-wrap", "-fno-reorder-blocks-and-partition",
            "-B" + os.path.join(kRoot, "tools", "imagebuild", "assembler") + "/"]


def run_program(folder, level, with_pass):
    flags = [f for f in image_flags() if with_pass or not f.startswith("-B")]
    image = os.path.join(folder, "image.cpp")
    main = os.path.join(folder, "main.cpp")
    program = os.path.join(folder, "program")
    subprocess.run(["g++"] + flags + [level, "-c", image, "-o", image + ".o"], check=True)
    subprocess.run(["g++", "-m32", "-no-pie", main, image + ".o", "-o", program], check=True)
    with open(image + ".o", "rb") as f:
        assert (b"\xeb\x03\x90\xeb\x00" in f.read()) == with_pass
    return subprocess.run([program], capture_output=True, text=True, timeout=30).stdout


class RewrittenCodeComputesTheSame(unittest.TestCase):
    def test_every_level(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "image.cpp"), "w") as f:
                f.write(kImageCode)
            with open(os.path.join(folder, "main.cpp"), "w") as f:
                f.write(kMain)
            for level in ["-O0", "-O1", "-O2", "-O3", "-Os"]:
                with self.subTest(level=level):
                    self.assertEqual(run_program(folder, level, True),
                                     run_program(folder, level, False))


def function(body):
    return ("\t.text\n\t.type\tf, @function\nf:\n" + body +
            "\t.size\tf, .-f\n\t.ident\t\"GCC: test\"\n")


class RefusedShapes(unittest.TestCase):
    cases = [
        ("ret $8", "\tpushl\t%ebp\n\tmovl\t%esp, %ebp\n\tleave\n\tret\t$8\n"),
        ("frame pointer as data", "\tpushl\t%ebp\n\tmovl\t%esp, %ebp\n"
                                  "\tmovl\t%ebp, %eax\n\tleave\n\tret\n"),
        ("call without a frame", "\tcall\tg\n\tret\n"),
        ("push without a frame", "\tpushl\t%ebx\n\tpopl\t%ebx\n\tret\n"),
        ("ret without leave", "\tpushl\t%ebp\n\tmovl\t%esp, %ebp\n\tjmp\t.L2\n.L2:\n\tret\n"),
    ]

    def test_cases(self):
        for what, body in self.cases:
            with self.subTest(what=what):
                with self.assertRaisesRegex(image_tables.TableError, "^f: "):
                    image_tables.add_tables(function(body))

    def test_hand_written_assembly_is_not_gcc_output(self):
        self.assertFalse(image_tables.is_gcc_output("\t.text\nf:\n\tret\n"))


if __name__ == "__main__":
    unittest.main()
