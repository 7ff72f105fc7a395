#!/usr/bin/env python3
"""Start-up cost of installing and loading bevelkit when the installed file
already exists: CPU time (user + system) of whole headless runs of the game,
against the same image linked without the plug-in. Interleaved runs.

    bench/plugin_startup.py [build-dir] [runs]
"""
import os, statistics, subprocess, sys, tempfile

build = sys.argv[1] if len(sys.argv) > 1 else "build"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 300
work = tempfile.mkdtemp(prefix="quillmoor-bench-")
# Beside the built manifest, whose pictures and sounds are named relative to it.
manifest = os.path.join(build, "game", "noplugin.toml")
with open(os.path.join(build, "game/quillmoor.toml")) as src, open(manifest, "w") as out:
    skip = False
    for line in src:
        if line.startswith("[[plugin]]"):
            skip = True
            continue
        if skip and line.startswith("name ="):
            skip = False
            continue
        out.write(line)
objects_dir = os.path.join(build, "game/CMakeFiles/quillmoor_code.dir")
objects = []
for name in sorted(os.listdir(objects_dir)):
    if name.endswith(".o"):
        objects += ["--object", os.path.join(objects_dir, name)]
without = os.path.join(work, "quillmoor-noplugin")
subprocess.run([os.path.join(build, "bin/imagebuild"), "link", "--manifest", manifest, *objects,
                "--runtime", os.path.join(build, "bin/quillmoor-runtime"), "--output", without],
               check=True)
env = dict(os.environ, QUILLMOOR_PLATFORM="headless", XDG_DATA_HOME=os.path.join(work, "data"))
programs = {"with bevelkit": os.path.join(build, "bin/quillmoor"), "without plug-ins": without}


def cpu_time(program):
    pid = os.fork()
    if pid == 0:
        null = os.open(os.devnull, os.O_WRONLY)
        os.dup2(null, 1)
        os.dup2(null, 2)
        os.execve(program, [program], env)
    _, _, usage = os.wait4(pid, 0)
    return usage.ru_utime + usage.ru_stime


times = {name: [] for name in programs}
for program in programs.values():
    cpu_time(program)  # installs the plug-in file
for _ in range(runs):
    for name, program in programs.items():
        times[name].append(cpu_time(program))
for name, values in times.items():
    print(f"{name}: CPU median {statistics.median(values) * 1000:.2f} ms, "
          f"mean {statistics.mean(values) * 1000:.2f} ms over {runs} runs")
