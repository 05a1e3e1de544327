/*
 * Gets anonymous memory at large-page boundaries and asks the system to back it with large pages.
 * mapAlignedRoom maps alignment extra bytes and unmaps what lies outside the aligned part.
 * allocateLargePages uses it with kLargePageSize alignment and throws std::bad_alloc when it
 * fails. freeLargePages unmaps with the size given.
 */
#include "archive/LargePages.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

// Maps alignment bytes more than asked for, then gives back what lies before and after the aligned room.
char* mapAlignedRoom(size_t size, size_t alignment, int protection)
{
    static const auto pageSize = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    // Rounds size up to whole pages: with 4096-byte pages, 5000 becomes 8192.
    size = (size + pageSize - 1) / pageSize * pageSize;
    void* room = ::mmap(nullptr, size + alignment, protection, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED)
        return nullptr;
    char* const roomStart = static_cast<char*>(room);
    char* const aligned =
        reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(roomStart) + alignment - 1) & ~(alignment - 1));
    if (aligned > roomStart)
        ::munmap(roomStart, static_cast<size_t>(aligned - roomStart));
    ::munmap(aligned + size, static_cast<size_t>(roomStart + size + alignment - (aligned + size)));
    return aligned;
}

void adviseLargePages([[maybe_unused]] char* start, [[maybe_unused]] size_t size)
{
#if defined(MADV_HUGEPAGE)
    ::madvise(start, size, MADV_HUGEPAGE);
#endif
}

char* allocateLargePages(size_t size)
{
    char* const memory = mapAlignedRoom(size, kLargePageSize, PROT_READ | PROT_WRITE);
    if (memory == nullptr)
        throw std::bad_alloc();
    adviseLargePages(memory, size);
    return memory;
}

void freeLargePages(char* memory, size_t size)
{
    ::munmap(memory, size);
}
