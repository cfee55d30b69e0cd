#include "platform/ado/jet/write_queue.h"

#include "platform/ado/wait_bound.h"
#include "platform/ado/wait_tick.h"

#include <QtDebug>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace ado::jet {

namespace {

// Ends a wait in the queue after a while: a real-time signal nothing else uses, caught without
// SA_RESTART, so that it interrupts the blocking lock call.
int wakeSignal()
{
    return SIGRTMIN + 5;
}

void installHandler()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction sa
        {
        };
        sa.sa_handler = [](int) {
        };
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = 0;
        ::sigaction(wakeSignal(), &sa, nullptr);
    });
}

struct flock turn(short type)
{
    struct flock fl
    {
    };
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 1;
    return fl;
}

timespec span(qint64 ms)
{
    return timespec {time_t(ms / 1000), long(ms % 1000) * 1000000L};
}

// Sends the wake signal to this thread after `ms`, then every 20 ms (one that came just before
// the lock call began to wait would be lost otherwise), for as long as it lives; the signals
// still pending at its end are taken back, so that no later call of the thread is interrupted.
class Alarm
{
public:
    explicit Alarm(qint64 ms)
    {
        sigemptyset(&set_);
        sigaddset(&set_, wakeSignal());
        struct sigevent ev
        {
        };
        ev.sigev_notify = SIGEV_THREAD_ID;
        ev.sigev_signo = wakeSignal();
        ev._sigev_un._tid = static_cast<pid_t>(::syscall(SYS_gettid));
        armed_ = ::timer_create(CLOCK_MONOTONIC, &ev, &timer_) == 0;
        if (!armed_)
            return;
        pthread_sigmask(SIG_UNBLOCK, &set_, &before_);
        itimerspec when {};
        when.it_value = span(std::max<qint64>(ms, 1));
        when.it_interval = span(20);
        ::timer_settime(timer_, 0, &when, nullptr);
    }
    ~Alarm()
    {
        if (!armed_)
            return;
        pthread_sigmask(SIG_BLOCK, &set_, nullptr);
        ::timer_delete(timer_);
        const timespec now {};
        while (::sigtimedwait(&set_, nullptr, &now) > 0) { }
        pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    }
    Alarm(const Alarm &) = delete;
    Alarm &operator=(const Alarm &) = delete;
    bool armed() const { return armed_; }

private:
    timer_t timer_ {};
    sigset_t set_ {};
    sigset_t before_ {};
    bool armed_ = false;
};

// Waits in the queue of `fd` for at most `waitMs`, on the calling thread.
bool waitInLine(int fd, qint64 waitMs)
{
    const qint64 end = WaitBound::nowMs() + waitMs;
    const Alarm alarm(waitMs);
    if (!alarm.armed())
        return false;
    for (;;) {
        struct flock fl = turn(F_WRLCK);
        if (::fcntl(fd, F_OFD_SETLKW, &fl) == 0)
            return true;
        if (errno != EINTR || WaitBound::nowMs() >= end)
            return false;
    }
}

} // namespace

QByteArray WriteQueue::queuePath(const QByteArray &databasePath)
{
    return QByteArray(databasePath).append(".lwq");
}

WriteQueue::WriteQueue(const QByteArray &databasePath)
    : path_(queuePath(databasePath))
{ }

WriteQueue::~WriteQueue()
{
    if (fd_ >= 0)
        ::close(fd_); // gives up the turn with it
}

bool WriteQueue::enter(qint64 waitMs)
{
    if (entered_)
        return true;
    if (fd_ < 0) {
        fd_ = ::open(path_.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            withoutQueue("nicht anlegbar");
            return false;
        }
    }
    struct flock fl = turn(F_WRLCK);
    if (::fcntl(fd_, F_OFD_SETLK, &fl) == 0)
        return entered_ = true;
    if (errno != EAGAIN && errno != EACCES) {
        withoutQueue("ohne Sperre");
        return false;
    }
    installHandler();
    if (!hasWaitTick())
        return entered_ = waitInLine(fd_, waitMs);
    // The program paints its windows while it waits, on this thread: the wait goes on in a
    // thread of its own meanwhile, so that it keeps its place in the queue.
    std::mutex m;
    std::condition_variable answered;
    std::optional<bool> got;
    std::thread waiter([&] {
        const bool ok = waitInLine(fd_, waitMs);
        const std::lock_guard lock(m);
        got = ok;
        answered.notify_one();
    });
    try {
        std::unique_lock lock(m);
        while (!answered.wait_for(lock, std::chrono::milliseconds(waitTickMs),
                                  [&] { return got.has_value(); })) {
            lock.unlock();
            waitTick();
            lock.lock();
        }
    } catch (...) {
        // A turn the caller no longer waits for is given on at once.
        waiter.join();
        entered_ = *got;
        leave();
        throw;
    }
    waiter.join();
    return entered_ = *got;
}

void WriteQueue::withoutQueue(const char *why)
{
    const int error = errno;
    if (std::exchange(warned_, true))
        return;
    qWarning().noquote() << QStringLiteral("Warteschlange der Schreibenden %1, es wird ohne sie "
                                           "geschrieben:")
                                .arg(QLatin1String(why))
                         << path_ << strerror(error);
}

void WriteQueue::leave()
{
    if (!entered_)
        return;
    struct flock fl = turn(F_UNLCK);
    ::fcntl(fd_, F_OFD_SETLK, &fl);
    entered_ = false;
}

} // namespace ado::jet
