#pragma once

// An exclusive lock on a whole open file, held from construction until destruction. Every program that
// shares a yearly archive takes it to write the archive, and to copy it; changes of the password store take
// it too. It is a POSIX record lock owned by the open file description (F_OFD_SETLKW): unlike flock, record
// locks hold between machines on file-server mounts (NFS, SMB with byte-range locks), and unlike classic
// record locks they belong to the open file rather than to the process, so two opens of the same file
// within one program exclude each other too, and closing one does not drop the other's lock.
class FileLock {
public:
    // Waits until the lock is granted; held() tells whether it was, and errno why not.
    explicit FileLock(int fd);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
