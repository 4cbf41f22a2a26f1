#include "ProcessMemory.h"

#include <cstdio>
#include <stdexcept>
#include <unistd.h>

long residentKib() {
    // The second field of /proc/self/statm is the resident size in pages.
    std::FILE *file = std::fopen("/proc/self/statm", "r");
    if (!file)
        throw std::runtime_error("cannot read /proc/self/statm");
    long size = 0, resident = 0;
    const int read = std::fscanf(file, "%ld %ld", &size, &resident);
    std::fclose(file);
    if (read != 2)
        throw std::runtime_error("unexpected /proc/self/statm");
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
