#include "platform/namedmutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

CNamedMutex::~CNamedMutex() {
    Close();
}

namespace {
// Room left for the user id and the extension within a file name's 255 bytes.
constexpr size_t kMaxNameBytes = 200;
} // namespace

std::string CNamedMutex::LockFilePath(const std::string& name) {
    return LockFilePath(name, getuid());
}

std::string CNamedMutex::LockFilePath(const std::string& name, unsigned uid) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string dir = runtime && *runtime ? runtime : "/tmp";
    // A mutex name may hold characters a file name cannot; map them to '_'. /tmp is shared by every user,
    // so the user id is part of the name.
    std::string file;
    for (char c : name.substr(0, kMaxNameBytes))
        file += (c == '/' || c == '\0') ? '_' : c;
    return dir + "/" + file + "." + std::to_string(uid) + ".lock";
}

CNamedMutex::Result CNamedMutex::Create(const std::string& name) {
    Close();
    if (name.empty()) return Result::Failed;
    const int fd = open(LockFilePath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Result::Failed;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        close(fd);
        return err == EWOULDBLOCK ? Result::AlreadyExists : Result::Failed;
    }
    m_fd = fd;
    return Result::Created;
}

void CNamedMutex::Close() {
    if (m_fd >= 0) close(m_fd); // closing releases the flock
    m_fd = -1;
}
