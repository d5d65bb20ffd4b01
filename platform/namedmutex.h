// Named single-instance marker: an flock on a lock file named after the mutex. The file lies in
// $XDG_RUNTIME_DIR, which is the user's own; without it in /tmp, with the user id in its name, so a lock
// file that another user left there never stops this user's copy.
#pragma once

#include <string>

class CNamedMutex {
public:
    enum class Result { Created, AlreadyExists, Failed };

    CNamedMutex() = default;
    ~CNamedMutex();
    CNamedMutex(const CNamedMutex&) = delete;
    CNamedMutex& operator=(const CNamedMutex&) = delete;

    // Takes the marker for `name`; AlreadyExists when another process of this user holds it.
    Result Create(const std::string& name);
    void Close();
    bool Held() const { return m_fd >= 0; }
    // The lock file that stands for `name` for the running user.
    static std::string LockFilePath(const std::string& name);
    // The same for the user `uid` (the folder is the running process's $XDG_RUNTIME_DIR when set).
    static std::string LockFilePath(const std::string& name, unsigned uid);

private:
    int m_fd = -1;
};
