#pragma once

#include <QString>

#include <optional>

namespace tarvelo {

// What stands where the one-run lock belongs, read without trusting it: a
// power cut leaves an empty lock, a shared home one written on another
// computer, and anything at all can be put in its place.
namespace LockPlace {

// The run a lock names, as the lock file says.
struct Holder
{
    qint64 pid = 0;
    QString app;
    QString host;
    QString machineId;
    QString bootId;
};

// Reads the lock at path: only a regular file, only its first few hundred
// bytes; nothing when it is no lock a run of the app could have written.
std::optional<Holder> read(const QString &path);

// Whether the holder is this computer (the host and machine the lock names,
// where it names them).
bool onThisComputer(const Holder &holder);

struct Cleared
{
    bool blocked = false; // something stays that no lock can be made over
    QString what;         // what was found and done, for the developer log; empty if nothing
};

// Makes the place ready for QLockFile: anything but a regular file (a FIFO,
// a link, a device node, an empty folder) and a regular file that names no
// run (empty, random bytes, a run of this computer's earlier boot) is
// removed. A folder with something in it is left alone and blocks the lock.
Cleared clear(const QString &path);

} // namespace LockPlace

} // namespace tarvelo
