#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

// Memory in pieces of 2 MiB at 2 MiB boundaries, which the system is asked to back with large pages: one entry
// of its page tables then stands for 512 pages, so arrays of many megabytes fill with few faults and are read
// out of order with few missed lookups. Where the system has no large page at hand it uses small ones.
inline constexpr size_t kLargePageSize = size_t(2) << 20;

// Address space of size bytes (rounded up to whole pages) starting at a multiple of alignment (a power of two),
// mapped with the given protection and no file; nullptr when the system has none.
char* mapAlignedRoom(size_t size, size_t alignment, int protection);
// Asks for [start, start + size) to be backed with large pages, where the system allows it.
void adviseLargePages(char* start, size_t size);

// size bytes from a large page boundary, on large pages up to the last whole one; throws std::bad_alloc when
// there is no room.
char* allocateLargePages(size_t size);
void freeLargePages(char* memory, size_t size);

// A block of kLargePageSize bytes on a large page.
struct FreeLargeBlock {
    void operator()(char* block) const { freeLargePages(block, kLargePageSize); }
};
using LargeBlock = std::unique_ptr<char[], FreeLargeBlock>;
inline LargeBlock allocateLargeBlock()
{
    return LargeBlock(allocateLargePages(kLargePageSize));
}

// For arrays that may hold millions of items: from a large page up, they are kept on large pages.
template <typename T> class LargePageAllocator {
public:
    using value_type = T;

    LargePageAllocator() = default;
    template <typename U> LargePageAllocator(const LargePageAllocator<U>&) noexcept {}

    T* allocate(size_t count)
    {
        if (count > std::allocator_traits<std::allocator<T>>::max_size(std::allocator<T>()))
            throw std::bad_array_new_length();
        if (count * sizeof(T) < kLargePageSize)
            return std::allocator<T>().allocate(count);
        return reinterpret_cast<T*>(allocateLargePages(count * sizeof(T)));
    }

    void deallocate(T* items, size_t count) noexcept
    {
        if (count * sizeof(T) < kLargePageSize)
            std::allocator<T>().deallocate(items, count);
        else
            freeLargePages(reinterpret_cast<char*>(items), count * sizeof(T));
    }

    template <typename U> bool operator==(const LargePageAllocator<U>&) const noexcept { return true; }
};

template <typename T> using LargeVector = std::vector<T, LargePageAllocator<T>>;
