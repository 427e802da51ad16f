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

Run it after large changes to the start or the reader:
    tools/codeorder/write-order.py build/dev
It runs the app to its first frame and the memory benchmark's pass through
the book at 450 x 800 under callgrind, then under gdb, which notes the QML
documents as the app's cache lookups hand them out (about a minute)."""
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
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build', 'dev'))
    app = os.path.join(build, 'tarvelo')
    bench = os.path.join(build, 'bench', 'bench_memory')
    env = dict(os.environ, QT_QPA_PLATFORM='offscreen', QT_QUICK_BACKEND='software')
    paging_env = dict(env, TARVELO_MEMORY_BENCH_CHILD='1', TARVELO_MEMORY_BENCH_SIZE='450x800')
    with tempfile.TemporaryDirectory() as work:
        script = os.path.join(work, 'script.txt')
        with open(script, 'w') as f:
            f.write('presented screen "play"\n')

        def first_start():
            # Every run a first launch, as in the start-up benchmark.
            return ['--settings-dir', tempfile.mkdtemp(dir=work), '--script', script]

        start = executed(app, first_start(), env, work)
        paging = executed(bench, [], paging_env, work)
        start_qml = qml_documents(app, first_start(), env)
        paging_qml = qml_documents(bench, [], paging_env)
    at = dict(symbols(app, 'tTwW'))
    at_bench = dict(symbols(bench, 'tTwW'))
    start = sorted((n for n in start if n in at), key=at.get)
    later = sorted((n for n in paging - set(start) if n in at_bench), key=at_bench.get)
    later_qml = [n for n in paging_qml if n not in start_qml]
    # The documents neither loads go right after them, away from the constants
    # that registering the QML types reads at start (moc's tables, type names).
    unused_qml = sorted(n for n, _ in symbols(app, 'rR')
                        if n.endswith('7qmlDataE') and n not in start_qml and n not in later_qml)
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
