/*
 * Opens the gate file and blocks on its shared lock after saying "ready"; closing the file
 * releases the lock.
 */
#include "Gate.h"

#include <fcntl.h>
#include <iostream>
#include <sys/file.h>
#include <unistd.h>

bool waitAtGate(const char* gate)
{
    const int fd = ::open(gate, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::cout << "ready" << std::endl;
    const bool passed = ::flock(fd, LOCK_SH) == 0;
    ::close(fd);
    return passed;
}
