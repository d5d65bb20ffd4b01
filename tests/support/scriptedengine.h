// An engine as the request pattern sees it, scripted by the test: each request is recorded with its wait and
// becomes the pending one; the test answers for the device by handing messages to the pattern's owner.
#pragma once

#include "link/messages_udp.h"
#include "link/requestengine.h"

#include <cstdint>
#include <utility>
#include <vector>

class CScriptedEngine final : public IRequestEngine {
public:
    struct TRequest {
        int Code;
        std::uint32_t Wait;
        bool operator==(const TRequest&) const = default;
    };

    bool LoggedIn() const override { return LoggedInNow; }
    int PendingCode() const override { return Pending; }
    bool SendLogin(std::uint32_t wait) override { return Send(UDP_REQ_LOGIN, wait); }
    bool SendLogout(std::uint32_t wait) override {
        if (wait == 0) LoggedInNow = false;
        return Send(UDP_REQ_LOGOUT, wait);
    }
    bool SendGetConfig(std::uint32_t wait) override { return Send(UDP_REQ_GET_CONFIG, wait); }
    // The page's own request.
    bool Send(int code, std::uint32_t wait) {
        Requests.push_back({code, wait});
        Pending = wait > 0 ? code : 0;
        return true;
    }
    std::vector<TRequest> Take() { return std::exchange(Requests, {}); }

    bool LoggedInNow = false;
    int Pending = 0;
    std::vector<TRequest> Requests;
};
