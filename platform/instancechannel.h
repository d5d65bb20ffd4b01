// The running copy's door: a second copy of the program, which may not start, asks the copy that holds the
// single-instance marker to show its window. The holder listens on a local socket named after the marker and
// the user, beside the marker's lock file (so another user can neither reach nor take it).
#pragma once

#include <QObject>
#include <functional>
#include <string>

class QSocketNotifier;

class CInstanceChannel : public QObject {
    Q_OBJECT
public:
    explicit CInstanceChannel(QObject* parent = nullptr);
    ~CInstanceChannel() override;

    // Starts listening for `name` (the single-instance marker's name; call it while holding the marker, which
    // makes a socket left behind by a crashed copy safe to replace). False when the socket cannot be made.
    bool Listen(const std::string& name);
    // Called on the event loop for each copy that asks to be shown.
    std::function<void()> OnRaise;

    // Asks the copy listening for `name` to show its window, waiting at most `timeoutMs` for it to say so;
    // true when it did. Used before any event loop exists.
    static bool AskToRaise(const std::string& name, int timeoutMs = 2000);
    // The socket that stands for `name` for the running user.
    static std::string SocketPath(const std::string& name);

private:
    void Accept();
    void Close();

    int m_fd = -1;
    std::string m_path;
    QSocketNotifier* m_notifier = nullptr;
    int m_pending = 0; // connections waiting for their request
};
