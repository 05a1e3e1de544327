#pragma once

// The lock that every program sharing a yearly archive holds while it writes to it, and while it copies it:
// exclusive, on the whole file, held by the open file rather than by the process, so that two opens of the
// same archive within one program exclude each other as well. It is released when it goes or when the file
// is closed.
class ArchiveWriteLock {
public:
    // Waits until the lock is free and takes it; held() tells whether it was taken (errno says why not).
    explicit ArchiveWriteLock(int fd);
    ~ArchiveWriteLock();
    ArchiveWriteLock(const ArchiveWriteLock&) = delete;
    ArchiveWriteLock& operator=(const ArchiveWriteLock&) = delete;

    bool held() const { return m_held; }

private:
    int m_fd;
    bool m_held = false;
};
