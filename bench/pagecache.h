#pragma once

#include <fcntl.h>
#include <unistd.h>

// Drops a program's file from the page cache, so that the builds a benchmark
// compares are read from the disk alike. A file just written by the linker
// sits in the cache in other pieces than a read leaves it, and a fault maps
// a whole piece: the same program then maps a few hundred kB more or less
// depending on how its file came into the cache. Pages mapped now stay.
inline void dropFromPageCache(const char *path)
{
    const int fd = open(path, O_RDONLY);
    if (fd < 0)
        return;
    fdatasync(fd);
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
}
