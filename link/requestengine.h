// What the request pattern needs of the protocol engine: its login state, the request it waits for, and the
// three requests the pattern sends itself. TFormUDP is the program's; the pattern's tests script their own.
#pragma once

#include <cstdint>

class IRequestEngine {
public:
    virtual bool LoggedIn() const = 0;
    // The request code waited for; 0 when idle (also right after a request sent with a wait of 0).
    virtual int PendingCode() const = 0;
    // Each sends its request and waits `wait` ms for the answer (0: waits for nothing).
    virtual bool SendLogin(std::uint32_t wait) = 0;
    virtual bool SendLogout(std::uint32_t wait) = 0;
    virtual bool SendGetConfig(std::uint32_t wait) = 0;

protected:
    ~IRequestEngine() = default;
};
