#!/usr/bin/env python3
"""scripts/check-layers on small trees: each case plants one file with one
include and expects the check to pass or to name the file, the line and the
fault."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "scripts", "check-layers")

# Headers every case's tree holds, so that includes resolve.
HEADERS = [
    "platform/platform.h", "platform/backend.h", "platform/core/core_start.h",
    "platform/controls/controls.h", "platform/controls/message_dialog.h",
    "runtime/objects/objects.h", "runtime/objects/string_internal.h",
    "runtime/image/image.h", "runtime/image/entries.inc", "runtime/core/core.h",
    "runtime/sound/sound.h", "runtime/ui/entries.inc", "runtime/ui/ui_private.h",
    "tools/imagebuild/manifest.h",
]

# (including file, included name, None when allowed / words of the fault)
CASES = [
    ("runtime/core/a.cpp", "runtime/objects/objects.h", None),
    ("runtime/objects/a.cpp", "runtime/core/core.h", "a layer above runtime/objects"),
    ("runtime/image/a.cpp", "runtime/core/core.h", "a layer above runtime/image"),
    ("runtime/core/a.cpp", "runtime/objects/string_internal.h", "a private header of runtime/objects"),
    ("runtime/ui/a.cpp", "runtime/sound/sound.h", "a module beside runtime/ui"),
    ("runtime/ui/a.cpp", "ui_private.h", None),
    ("runtime/modules.cpp", "runtime/ui/entries.inc", None),
    ("runtime/modules.cpp", "runtime/ui/ui_private.h", "a private header of runtime/ui"),
    ("runtime/core/a.cpp", "runtime/image/entries.inc", "a private header of runtime/image"),
    ("runtime/core/a.cpp", "platform/platform.h", None),
    ("runtime/core/a.cpp", "platform/backend.h", "a private header of platform"),
    ("runtime/objects/a.cpp", "tools/imagebuild/manifest.h", "outside the layers"),
    ("runtime/newmodule/a.cpp", "runtime/core/core.h", "not in the layer table"),
    ("platform/core/a.cpp", "platform/backend.h", None),
    ("platform/draw/a.cpp", "platform/core/core_start.h", "a layer above platform/draw"),
    ("platform/sound/a.cpp", "platform/core/core_start.h", "a module beside platform/sound"),
    ("platform/sdl/a.cpp", "platform/controls/message_dialog.h", "a layer above platform/sdl"),
    ("platform/startup/a.cpp", "platform/controls/message_dialog.h", None),
    ("examples/demo/a.cpp", "platform/controls/controls.h", None),
    ("examples/demo/a.cpp", "platform/controls/message_dialog.h", "a private header of platform/controls"),
    ("examples/demo/a.cpp", "generated_by_the_build.h", None),
]


def run_check(root):
    return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        for source, included, fault in CASES:
            with self.subTest(source=source, included=included), \
                    tempfile.TemporaryDirectory() as root:
                for header in HEADERS:
                    os.makedirs(os.path.join(root, os.path.dirname(header)), exist_ok=True)
                    open(os.path.join(root, header), "w").close()
                path = os.path.join(root, source)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w") as f:
                    f.write(f'// one include\n#include <vector>\n#include "{included}"\n')
                result = run_check(root)
                if fault is None:
                    self.assertEqual(result.returncode, 0, result.stderr)
                else:
                    self.assertEqual(result.returncode, 1)
                    self.assertIn(f"{source}:{1 if 'table' in fault else 3}: ", result.stderr)
                    self.assertIn(fault, result.stderr)

    def test_the_repository_keeps_to_its_layers(self):
        root = os.path.join(os.path.dirname(os.path.abspath(CHECK)), "..")
        result = run_check(root)
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
