# Run inside gdb by write-order.py: notes the address of every compiled QML
# document the program's cache lookups hand the engine, in the order asked
# for, into the file named in QMLUNITS_TO (one hexadecimal offset into the
# program's file mapping per line).
import os
import re

import gdb

program = os.path.realpath(gdb.current_progspace().filename)
found = []


def load_base():
    for line in gdb.execute('info proc mappings', to_string=True).splitlines():
        fields = line.split()
        if len(fields) >= 5 and os.path.realpath(fields[-1]) == program and int(fields[3], 16) == 0:
            return int(fields[0], 16)
    raise gdb.GdbError('no mapping of ' + program)


class Returned(gdb.FinishBreakpoint):
    def stop(self):
        unit = int(self.return_value) if self.return_value is not None else 0
        if unit:
            # A cached unit begins with the pointer to its compiled document.
            found.append(int(gdb.parse_and_eval('*(unsigned long *)%d' % unit)))
        return False


class Lookup(gdb.Breakpoint):
    def stop(self):
        Returned(gdb.newest_frame(), internal=True)
        return False


gdb.execute('set pagination off')
gdb.execute('starti')
base = load_base()
for offset in os.environ['QMLUNITS_LOOKUPS'].split():
    Lookup('*%d' % (base + int(offset, 16)), internal=True)
gdb.execute('continue')
with open(os.environ['QMLUNITS_TO'], 'w') as out:
    out.write(''.join('%x\n' % (address - base) for address in found))
