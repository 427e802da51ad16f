#!/usr/bin/env python3
"""Writes app/code-order.txt: the functions of the app that its start and a
pass through the whole book run, in the order the linker lays them out.

The start's functions come first, then those only the pass adds, each group in
the order it has in the given build. lld puts the listed functions at the head
of .text, so the few hundred kB the start runs lie together, and a read fault
there maps its neighbours from the same group, not code that runs later or
never. Functions missing from the list (new code) follow them as before: a
stale list only costs pages, never behaviour.

Run it after large changes to the start or the reader:
    tools/codeorder/write-order.py build/dev
It runs the app to its first frame and the memory benchmark's pass through
the book at 450 x 800 under callgrind (about half a minute)."""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, 'app', 'code-order.txt')


def executed(program, args, env, workdir):
    """The mangled names of the functions of program that ran."""
    out = os.path.join(workdir, 'callgrind.out')
    subprocess.run(['valgrind', '--tool=callgrind', '--demangle=no', '--dump-line=no',
                    '--compress-strings=no', '--compress-pos=no', '--callgrind-out-file=' + out,
                    program] + args, env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    names, ours = set(), False
    name = os.path.realpath(program)
    with open(out) as f:
        for line in f:
            if line.startswith('ob='):
                ours = os.path.realpath(line[3:].strip()) == name
            elif ours and line.startswith('fn='):
                names.add(line[3:].strip())
    return names


def addresses(program):
    """Every function symbol of program with its address."""
    found = {}
    listing = subprocess.run(['nm', program], check=True, capture_output=True, text=True).stdout
    for line in listing.splitlines():
        m = re.match(r'([0-9a-f]+) [tTwW] (\S+)$', line)
        if m:
            found[m[2]] = int(m[1], 16)
    return found


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build', 'dev'))
    app = os.path.join(build, 'tarvelo')
    bench = os.path.join(build, 'bench', 'bench_memory')
    env = dict(os.environ, QT_QPA_PLATFORM='offscreen', QT_QUICK_BACKEND='software')
    with tempfile.TemporaryDirectory() as work:
        script = os.path.join(work, 'script.txt')
        with open(script, 'w') as f:
            f.write('presented screen "play"\n')
        settings = os.path.join(work, 'settings')
        os.mkdir(settings)
        start = executed(app, ['--settings-dir', settings, '--script', script], env, work)
        paging = executed(bench, [], dict(env, TARVELO_MEMORY_BENCH_CHILD='1',
                                          TARVELO_MEMORY_BENCH_SIZE='450x800'), work)
    at = addresses(app)
    at_bench = addresses(bench)
    start = sorted((n for n in start if n in at), key=at.get)
    later = sorted((n for n in paging - set(start) if n in at_bench), key=at_bench.get)
    with open(OUT, 'w') as f:
        f.write('# Written by tools/codeorder/write-order.py: the functions the start runs,\n'
                '# then those a pass through the book adds. The linker lays them out first.\n')
        f.write('\n'.join(start + later) + '\n')
    print(f'{len(start)} functions at start, {len(later)} more while paging -> {OUT}')


if __name__ == '__main__':
    main()
