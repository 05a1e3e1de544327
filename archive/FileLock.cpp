#include "archive/FileLock.h"

#include <cerrno>
#include <sys/file.h>

FileLock::FileLock(int fd)
{
    int result;
    do {
        result = ::flock(fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result == 0)
        m_fd = fd;
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::flock(m_fd, LOCK_UN);
}
