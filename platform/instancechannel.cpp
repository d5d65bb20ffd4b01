#include "platform/instancechannel.h"

#include "platform/namedmutex.h"

#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
constexpr char kRaise[] = "raise\n";
constexpr char kRaised[] = "shown\n";
// Asking copies waiting at once; more are refused by the system and end without an answer.
constexpr int kBacklog = 4;
// How long the running copy keeps an asking copy's connection open for its request.
constexpr int kRequestWaitMs = 500;

// FNV-1a: a short fixed-length name for a socket whose full name would not fit.
std::string shortHash(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

bool fillAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

// Waits until `fd` is ready for `events` or the time is over; false on time-out or error.
bool waitFor(int fd, short events, int timeoutMs) {
    pollfd p{fd, events, 0};
    int r;
    do {
        r = poll(&p, 1, timeoutMs);
    } while (r < 0 && errno == EINTR);
    return r > 0 && (p.revents & events);
}
} // namespace

CInstanceChannel::CInstanceChannel(QObject* parent) : QObject(parent) {}

CInstanceChannel::~CInstanceChannel() {
    Close();
}

std::string CInstanceChannel::SocketPath(const std::string& name) {
    std::string lock = CNamedMutex::LockFilePath(name);
    const std::string path = lock.substr(0, lock.size() - 5) + ".sock"; // ".lock" -> ".sock"
    sockaddr_un probe{};
    if (path.size() < sizeof probe.sun_path) return path;
    // A long product name: the same folder, a hashed name with the user id.
    const std::size_t slash = lock.rfind('/');
    const std::string folder = lock.substr(0, slash + 1);
    const std::string file = lock.substr(slash + 1);
    const std::size_t uidAt = file.rfind('.', file.size() - 6);
    return folder + "i" + shortHash(file) + file.substr(uidAt, file.size() - uidAt - 5) + ".sock";
}

bool CInstanceChannel::Listen(const std::string& name) {
    Close();
    const std::string path = SocketPath(name);
    sockaddr_un address;
    if (!fillAddress(path, address)) return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    unlink(path.c_str()); // left behind by a copy that crashed: the marker says no copy runs now
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        chmod(path.c_str(), 0600) != 0 || listen(fd, kBacklog) != 0) {
        close(fd);
        unlink(path.c_str());
        return false;
    }
    m_fd = fd;
    m_path = path;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { Accept(); });
    return true;
}

void CInstanceChannel::Accept() {
    const int client = accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (client < 0) return;
    if (m_pending >= kBacklog) {
        close(client); // more askers at once than any user makes: no answer
        return;
    }
    // The asking copy writes its request right after connecting; it is read when it arrives, and a
    // connection that says nothing in time is dropped.
    ++m_pending;
    auto* reader = new QSocketNotifier(client, QSocketNotifier::Read, this);
    auto* expiry = new QTimer(reader);
    auto finish = [this, reader, client] {
        if (!reader->isEnabled()) return; // done already
        reader->setEnabled(false);
        close(client);
        reader->deleteLater();
        --m_pending;
    };
    connect(expiry, &QTimer::timeout, reader, finish);
    connect(reader, &QSocketNotifier::activated, reader, [this, client, finish] {
        char request[sizeof kRaise] = {};
        const ssize_t n = recv(client, request, sizeof request - 1, 0);
        const bool asked =
            n == static_cast<ssize_t>(sizeof kRaise - 1) && std::memcmp(request, kRaise, n) == 0;
        if (asked) {
            [[maybe_unused]] const ssize_t sent = send(client, kRaised, sizeof kRaised - 1, MSG_NOSIGNAL);
        }
        finish();
        // Last: the handler may run a nested event loop.
        if (asked && OnRaise) OnRaise();
    });
    expiry->setSingleShot(true);
    expiry->start(kRequestWaitMs);
}

void CInstanceChannel::Close() {
    delete m_notifier;
    m_notifier = nullptr;
    if (m_fd >= 0) {
        close(m_fd);
        unlink(m_path.c_str());
    }
    m_fd = -1;
    m_path.clear();
}

bool CInstanceChannel::AskToRaise(const std::string& name, int timeoutMs) {
    sockaddr_un address;
    if (!fillAddress(SocketPath(name), address)) return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool shown = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        send(fd, kRaise, sizeof kRaise - 1, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof kRaise - 1) &&
        waitFor(fd, POLLIN, timeoutMs)) {
        char answer[sizeof kRaised] = {};
        const ssize_t n = recv(fd, answer, sizeof answer - 1, 0);
        shown = n == static_cast<ssize_t>(sizeof kRaised - 1) && std::memcmp(answer, kRaised, n) == 0;
    }
    close(fd);
    return shown;
}
