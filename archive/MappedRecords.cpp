#include "archive/MappedRecords.h"

#include "archive/Visita.h"

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <csignal>
#include <cstring>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Moving the window costs little beside the pass; a small one keeps little of the file in memory at a time.
// The size of a large page, so that a window can be mapped with large pages.
constexpr qint64 kWindowSize = qint64(2) << 20;

// A mapped page that cannot be brought in (the file shrank under the mapping, or its disk or network
// failed) raises SIGBUS at the instruction that reads it, which would end the program. While a thread copies
// out of a mapping, a bus error within that mapping ends the copy instead.
struct CopyGuard {
    sigjmp_buf escape;
    const char* begin;
    const char* end;
};
// Volatile: the copy never reads it, but the handler does, in the middle of the copy.
thread_local CopyGuard* volatile t_guard = nullptr;
struct sigaction g_earlierBusHandler {};

void onBusError(int signal, siginfo_t* info, void* context)
{
    CopyGuard* guard = t_guard;
    const auto* at = static_cast<const char*>(info->si_addr);
    if (guard != nullptr && at >= guard->begin && at < guard->end)
        siglongjmp(guard->escape, 1);
    // Not a copy's: whatever handled bus errors before handles this one.
    if (g_earlierBusHandler.sa_flags & SA_SIGINFO) {
        g_earlierBusHandler.sa_sigaction(signal, info, context);
    } else if (g_earlierBusHandler.sa_handler != SIG_DFL && g_earlierBusHandler.sa_handler != SIG_IGN) {
        g_earlierBusHandler.sa_handler(signal);
    } else {
        // The faulting read runs again on return and ends the program, as it would have.
        std::signal(SIGBUS, SIG_DFL);
    }
}

void handleBusErrors()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        struct sigaction action {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO | SA_NODEFER; // see runGuarded
        sigemptyset(&action.sa_mask);
        sigaction(SIGBUS, &action, &g_earlierBusHandler);
    });
}

// Runs work, which reads the mapped bytes [begin, end); false when a page of them could not be read. Nothing
// in work may need destroying: a bus error leaves it by a jump. The jump does not restore the signal mask, which
// saving would cost a system call each time: the handler runs without holding bus errors back instead.
template <typename Work> bool runGuarded(const char* begin, const char* end, const Work& work)
{
    CopyGuard guard;
    guard.begin = begin;
    guard.end = end;
    if (sigsetjmp(guard.escape, 0) != 0) {
        t_guard = nullptr;
        return false;
    }
    t_guard = &guard;
    std::atomic_signal_fence(std::memory_order_seq_cst); // the guard is whole before a read can fault
    work();
    std::atomic_signal_fence(std::memory_order_seq_cst);
    t_guard = nullptr;
    return true;
}

// Maps length bytes of the file from start, both multiples of the window size, at an address that is one too,
// asking for large pages: where the file cache holds a window's bytes in one large piece (as it does for a
// file read from the disk), the system then maps them with one entry of its page tables instead of 512,
// which makes bringing a window in several times cheaper.
char* mapAligned(int fd, qint64 start, qint64 length)
{
    const auto size = static_cast<size_t>(length);
    const auto alignment = static_cast<size_t>(kWindowSize);
    void* room = ::mmap(nullptr, size + alignment, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED)
        return nullptr;
    char* const roomStart = static_cast<char*>(room);
    char* const aligned =
        reinterpret_cast<char*>((reinterpret_cast<quintptr>(roomStart) + alignment - 1) & ~quintptr(alignment - 1));
    if (aligned > roomStart)
        ::munmap(roomStart, static_cast<size_t>(aligned - roomStart));
    ::munmap(aligned + size, static_cast<size_t>(roomStart + size + alignment - (aligned + size)));
    if (::mmap(aligned, size, PROT_READ, MAP_SHARED | MAP_FIXED, fd, start) == MAP_FAILED) {
        ::munmap(aligned, size);
        return nullptr;
    }
#if defined(MADV_HUGEPAGE)
    ::madvise(aligned, size, MADV_HUGEPAGE);
#endif
    return aligned;
}

} // namespace

MappedRecords::MappedRecords(int fd) : m_fd(fd) {}

MappedRecords::~MappedRecords()
{
    if (m_window != nullptr)
        ::munmap(m_window, static_cast<size_t>(m_windowLength));
}

MappedRecords::Copy MappedRecords::copySpans(qint64 first, qint64 count, std::span<const RecordSpan> spans,
                                             char* target)
{
    if (count <= 0)
        return Copy::Done;
    const qint64 begin = first * kRecordSize;
    const qint64 end = begin + count * kRecordSize;
    if (!cover(begin, end))
        return Copy::CannotMap;
    handleBusErrors();
    const char* const records = m_window + (begin - m_windowStart);
    const bool copied = runGuarded(records, records + (end - begin), [&] {
        for (qint64 at = 0; at < end - begin; at += kRecordSize) {
            for (const RecordSpan span : spans)
                std::memcpy(target + at + span.first, records + at + span.first, span.size);
        }
    });
    return copied ? Copy::Done : Copy::Failed;
}

MappedRecords::Copy MappedRecords::lookAt(qint64 first, qint64 count, Look look, void* context)
{
    if (count <= 0)
        return Copy::Done;
    const qint64 begin = first * kRecordSize;
    const qint64 end = begin + count * kRecordSize;
    if (!cover(begin, end + kLookRoom))
        return Copy::CannotMap;
    handleBusErrors();
    const char* const records = m_window + (begin - m_windowStart);
    const bool looked = runGuarded(records, records + (end - begin) + kLookRoom, [&] {
        for (qint64 at = 0; at < end - begin; at += kRecordSize)
            look(records + at, context);
    });
    return looked ? Copy::Done : Copy::Failed;
}

bool MappedRecords::cover(qint64 begin, qint64 end)
{
    if (m_window != nullptr && begin >= m_windowStart && end <= m_windowStart + m_windowLength)
        return true;
    // A pass goes one way: the window reaches from the bytes asked for on in the pass's direction.
    const bool backward = m_window != nullptr && begin < m_windowStart;
    const qint64 from = backward ? std::clamp<qint64>(end - kWindowSize, 0, begin) : begin;
    const qint64 start = from / kWindowSize * kWindowSize;
    const qint64 length = (std::max(end - start, kWindowSize) + kWindowSize - 1) / kWindowSize * kWindowSize;
    if (m_window != nullptr)
        ::munmap(m_window, static_cast<size_t>(m_windowLength));
    m_window = mapAligned(m_fd, start, length);
    m_windowStart = start;
    m_windowLength = length;
    return m_window != nullptr;
}
