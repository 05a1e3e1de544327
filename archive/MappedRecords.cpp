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
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        sigaction(SIGBUS, &action, &g_earlierBusHandler);
    });
}

// Copies the spans out of the mapped records; false when a page could not be read. Nothing here needs
// destroying, so leaving it by the bus error's jump leaves nothing behind.
bool copyGuarded(const char* records, qint64 count, std::span<const RecordSpan> spans, char* target)
{
    CopyGuard guard;
    guard.begin = records;
    guard.end = records + count * kRecordSize;
    if (sigsetjmp(guard.escape, 1) != 0) {
        t_guard = nullptr;
        return false;
    }
    t_guard = &guard;
    std::atomic_signal_fence(std::memory_order_seq_cst); // the guard is whole before a read can fault
    for (qint64 at = 0; at < count * kRecordSize; at += kRecordSize) {
        for (const RecordSpan span : spans)
            std::memcpy(target + at + span.first, records + at + span.first, span.size);
    }
    std::atomic_signal_fence(std::memory_order_seq_cst);
    t_guard = nullptr;
    return true;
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
    return copyGuarded(m_window + (begin - m_windowStart), count, spans, target) ? Copy::Done : Copy::Failed;
}

bool MappedRecords::cover(qint64 begin, qint64 end)
{
    if (m_window != nullptr && begin >= m_windowStart && end <= m_windowStart + m_windowLength)
        return true;
    // A pass goes one way: the window reaches from the bytes asked for on in the pass's direction.
    const bool backward = m_window != nullptr && begin < m_windowStart;
    const qint64 page = ::sysconf(_SC_PAGESIZE);
    const qint64 from = backward ? std::clamp<qint64>(end - kWindowSize, 0, begin) : begin;
    const qint64 start = from / page * page;
    const qint64 length = std::max(kWindowSize, end - start);
    if (m_window != nullptr)
        ::munmap(m_window, static_cast<size_t>(m_windowLength));
    void* window = ::mmap(nullptr, static_cast<size_t>(length), PROT_READ, MAP_SHARED, m_fd, start);
    if (window == MAP_FAILED) {
        m_window = nullptr;
        return false;
    }
    m_window = static_cast<char*>(window);
    m_windowStart = start;
    m_windowLength = length;
    return true;
}
