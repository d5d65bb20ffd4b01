// The link of `swpctl apply` to one device: its requests, what it reported, and its messages. The one place
// that ties a device run to the engine: each link is a session of its own on the shared port, so many links
// run at once through the same interface.
#pragma once

#include "cli/applyplan.h"
#include "link/requestengine.h"
#include "platform/message.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class CCliMainForm;
class TFormUDP;

class IApplyLink {
public:
    virtual ~IApplyLink() = default;
    // Login, logout and the configuration read, for the request pattern.
    virtual IRequestEngine& Requests() = 0;
    virtual bool SendSetMode(std::uint32_t wait, int mode) = 0;
    virtual bool SendIPSetting(std::uint32_t wait, const tag_IP_SETTING& ip) = 0;
    // A wireless setting (access point) or a station setting (bridge).
    virtual bool SendWireless(std::uint32_t wait, bool station, const tag_WL_PROFILE& profile) = 0;
    // What the last configuration read reported.
    virtual TDeviceState Reported() const = 0;
    // The local address that reached the device.
    virtual std::string LocalIP() const = 0;
    // The device's answers, time-outs and events go to `handler` (null: nowhere).
    virtual void OnMessage(std::function<void(TMessage&)> handler) = 0;
};

// How many links the engine serves at once.
std::size_t ApplyLinkLimit();
// Opens the link to `device`, logging in with `password`.
std::unique_ptr<IApplyLink> OpenApplyLink(TFormUDP& engine, CCliMainForm& mainForm,
                                          const tag_DEVICE_INFO& device, const std::string& password);
