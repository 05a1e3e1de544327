#include "archive/FileLock.h"

#include <cerrno>
#include <fcntl.h>

namespace {

bool setLock(int fd, short type, int command)
{
    struct flock whole {};
    whole.l_type = type;
    whole.l_whence = SEEK_SET; // start 0 and length 0: the whole file, however long it grows
    int result;
    do {
        result = ::fcntl(fd, command, &whole);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

} // namespace

FileLock::FileLock(int fd)
{
    if (setLock(fd, F_WRLCK, F_OFD_SETLKW))
        m_fd = fd;
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        setLock(m_fd, F_UNLCK, F_OFD_SETLK);
}
