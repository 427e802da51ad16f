#!/usr/bin/env python3
"""Writes app/code-order.txt: the functions of the app that its start and a
pass through the whole book run, and the compiled QML documents they load,
in the order the linker lays them out.

The start's functions come first, then those only the pass adds, each group in
the order it has in the given build. lld puts the listed functions at the head
of .text, so the few hundred kB the start runs lie together, and a read fault
there maps its neighbours from the same group, not code that runs later or
never. The same goes for .rodata: every resource file's tree, which each
lookup of a resource searches, then the QML documents loaded at start, then
the panels made later, then the documents neither loads, which would
otherwise lie among the type tables that the start reads. Whatever the list
lacks (new code) follows as before: a stale list only costs pages, never
behaviour.

Run it after large changes to the start or the reader, with the builds
whose names it should hold (the optimised build inlines other functions):
    tools/codeorder/write-order.py build/dev build/release
It runs each app to its first frame, and the memory benchmark's pass through
the book at 450 x 800 where the build has it, under callgrind, then under gdb,
which notes the QML documents as the app's cache lookups hand them out (about
a minute a build)."""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, 'app', 'code-order.txt')
HERE = os.path.dirname(os.path.abspath(__file__))
# Every resource file's tree and names (each file's own, under one local name):
# a lookup of any resource path searches them all, so they lie together
# before the data, whose blobs are read only in part.
RESOURCE_TREES = ['_ZL18qt_resource_struct', '_ZL16qt_resource_name']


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


def symbols(program, kinds):
    """The symbols of program of the given nm kinds as (name, address); a
    file's local name can stand for several."""
    listing = subprocess.run(['nm', program], check=True, capture_output=True, text=True).stdout
    return [(m[3], int(m[1], 16)) for m in (re.match(r'([0-9a-f]+) ([%s]) (\S+)$' % kinds, line)
                                            for line in listing.splitlines()) if m]


def qml_documents(program, args, env):
    """The compiled QML documents program loads, in the order it loads them:
    the names of their data, as gdb sees the cache lookups return them."""
    known = symbols(program, 'tTrR')
    lookups = [a for n, a in known if 'lookupCachedUnit' in n]
    named = {a: n for n, a in known if n.endswith('7qmlDataE')}
    with tempfile.NamedTemporaryFile('r') as out:
        subprocess.run(['gdb', '-q', '-batch', '-x', os.path.join(HERE, 'qmlunits-gdb.py'), '--args', program] + args,
                       env=dict(env, QMLUNITS_TO=out.name, QMLUNITS_LOOKUPS=' '.join('%x' % a for a in lookups)),
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        loaded = [int(line, 16) for line in out]
    return list(dict.fromkeys(named[a] for a in loaded if a in named))


def main():
    builds = [os.path.abspath(b) for b in sys.argv[1:]] or [os.path.join(ROOT, 'build', 'dev')]
    env = dict(os.environ, QT_QPA_PLATFORM='offscreen', QT_QUICK_BACKEND='software')
    paging_env = dict(env, TARVELO_MEMORY_BENCH_CHILD='1', TARVELO_MEMORY_BENCH_SIZE='450x800')
    start, later, start_qml, later_qml, all_qml = [], [], [], [], set()
    with tempfile.TemporaryDirectory() as work:
        script = os.path.join(work, 'script.txt')
        with open(script, 'w') as f:
            f.write('presented screen "play"\n')

        def first_start():
            # Every run a first launch, as in the start-up benchmark.
            return ['--settings-dir', tempfile.mkdtemp(dir=work), '--script', script]

        for build in builds:
            # Each build type inlines and clones differently, so each adds the
            # names of its own functions; a name the other lacks costs nothing.
            app = os.path.join(build, 'tarvelo')
            at = dict(symbols(app, 'tTwW'))
            ran = executed(app, first_start(), env, work)
            start += sorted((n for n in ran if n in at and n not in start), key=at.get)
            start_qml += [n for n in qml_documents(app, first_start(), env) if n not in start_qml]
            all_qml |= {n for n, _ in symbols(app, 'rR') if n.endswith('7qmlDataE')}
            # A build without the benchmarks (the release preset) gives its start only.
            bench = os.path.join(build, 'bench', 'bench_memory_child')
            if os.path.exists(bench):
                at_bench = dict(symbols(bench, 'tTwW'))
                paged = executed(bench, [], paging_env, work)
                later += sorted((n for n in paged if n in at_bench and n not in start and n not in later),
                                key=at_bench.get)
                later_qml += [n for n in qml_documents(bench, [], paging_env)
                              if n not in start_qml and n not in later_qml]
    later = [n for n in later if n not in set(start)]
    later_qml = [n for n in later_qml if n not in start_qml]
    # The documents neither loads go right after them, away from the constants
    # that registering the QML types reads at start (moc's tables, type names).
    unused_qml = sorted(all_qml - set(start_qml) - set(later_qml))
    with open(OUT, 'w') as f:
        f.write('# Written by tools/codeorder/write-order.py: the functions the start runs,\n'
                '# then those a pass through the book adds; then the resources\' trees, the\n'
                '# compiled QML documents the start loads, those the pass adds and the rest.\n'
                '# The linker lays them out first.\n')
        f.write('\n'.join(start + later + RESOURCE_TREES + start_qml + later_qml + unused_qml) + '\n')
    print(f'{len(start)} functions and {len(start_qml)} QML documents at start, '
          f'{len(later)} and {len(later_qml)} more while paging -> {OUT}')


if __name__ == '__main__':
    main()
