#pragma once

// An exclusive lock on a whole open file, held from construction until destruction. Every program that
// shares a yearly archive takes it to write the archive, and to copy it: the lock belongs to the open file
// rather than to the process, so two opens of the same archive within one program exclude each other too.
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
