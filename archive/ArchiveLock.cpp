/*
 * Takes an exclusive flock on the descriptor, retrying whenever a signal interrupts the wait, and
 * releases it on destruction only if it was taken.
 */
#include "archive/ArchiveLock.h"

#include <cerrno>
#include <sys/file.h>

ArchiveWriteLock::ArchiveWriteLock(int fd) : m_fd(fd)
{
    int result;
    do {
        result = ::flock(m_fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    m_held = result == 0;
}

ArchiveWriteLock::~ArchiveWriteLock()
{
    if (m_held)
        ::flock(m_fd, LOCK_UN);
}
