// Request handling of the simulated devices: login checks, faults, state changes, answers and events.
#include "simcore.h"

#include "simanswer.h"
#include "simapply.h"
#include "simcipher.h"
#include "simrequest.h"

#include <algorithm>

namespace swpsim {

namespace {

// Discovery payloads go out in the clear. Every other payload is passed through CryptPayload with
// the device password before the header is built around it.
Bytes Sealed(const SimDevice& d, std::uint8_t opCode, Bytes plain) {
    if (opCode != op::Discover) CryptPayload(d.password, plain);
    return BuildDatagram(d.mac, opCode, plain);
}

// " 50 04 48 6F 6D 65": each byte as a blank and two upper-case hexadecimal digits, on one line.
std::string PayloadHex(const Bytes& bytes) {
    // Example: byte 0x50 gives " 50", because 0x50 >> 4 is 5 and 0x50 & 15 is 0.
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (std::uint8_t b : bytes) {
        out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// True when any step of the sequence lists status 34 among its statuses.
bool EndsConfigured(const std::vector<WpsStep>& steps) {
    return std::any_of(steps.begin(), steps.end(), [](const WpsStep& s) {
        return std::find(s.statuses.begin(), s.statuses.end(), 34) != s.statuses.end();
    });
}

} // namespace

CSimCore::CSimCore(std::vector<SimDevice> devices) : m_devices(std::move(devices)) {}

// Linear search over the devices. It returns -1 when no device has the address.
int CSimCore::FindDevice(const Mac& mac) const {
    for (std::size_t i = 0; i < m_devices.size(); ++i)
        if (m_devices[i].mac == mac) return static_cast<int>(i);
    return -1;
}

// The device name and address prefix every line, so lines from several devices can be told apart.
// Nothing is built without a log callback.
void CSimCore::Log(const SimDevice& d, const std::string& line) const {
    if (m_log) m_log(d.name + " " + MacText(d.mac) + ": " + line);
}

Outgoing CSimCore::Make(int index, int via, const Endpoint& to, std::uint32_t delayMs, Bytes bytes,
                        std::string what) const {
    Outgoing o;
    o.device = index;
    o.via = via;
    o.to = to;
    // The broadcast flag comes from the sending device's answer mode, never from the request.
    o.broadcast = m_devices[static_cast<std::size_t>(index)].behaviour.answer == AnswerMode::Broadcast;
    o.delayMs = delayMs;
    o.bytes = std::move(bytes);
    o.what = std::move(what);
    return o;
}

// A provider, when one is set, decides alone. Otherwise the configured port is used, or, if that
// is 0, 6000 plus the index modulo 50000; device 3 gets 6003.
std::uint16_t CSimCore::CommandPort(int index) {
    if (m_portProvider) return m_portProvider(index);
    const std::uint16_t port = m_devices[static_cast<std::size_t>(index)].behaviour.commandPort;
    return port != 0 ? port : static_cast<std::uint16_t>(6000 + index % 50000);
}

// `listener` is kDiscoveryListener for the discovery port or a device index for that device's
// command port. The result lists the datagrams to send and may be empty.
std::vector<Outgoing> CSimCore::Handle(std::span<const std::uint8_t> datagram, const Endpoint& from,
                                       int listener, std::uint64_t nowMs) {
    std::vector<Outgoing> out;
    Header header;
    const HeaderError err = ParseHeader(datagram, header);
    if (err != HeaderError::None) {
        if (m_log) m_log(std::string("dropped a datagram: ") + HeaderErrorText(err));
        return out;
    }
    // A header carrying any simulated device's address is dropped before any device sees it, so
    // answers that loop back are not answered.
    if (FindDevice(header.mac) >= 0) return out; // one of our own answers, heard again
    const auto payload = datagram.subspan(kHeaderSize);
    // On the discovery port every device handles the request, so one discover can draw an answer
    // from each device. On a command port only the owning device handles it, and an index out of
    // range is ignored.
    if (listener == kDiscoveryListener) {
        for (std::size_t i = 0; i < m_devices.size(); ++i)
            HandleForDevice(static_cast<int>(i), header, payload, from, listener, nowMs, out);
    } else if (listener >= 0 && static_cast<std::size_t>(listener) < m_devices.size()) {
        HandleForDevice(listener, header, payload, from, listener, nowMs, out);
    }
    return out;
}

void CSimCore::HandleForDevice(int index, const Header& header, std::span<const std::uint8_t> payload,
                               const Endpoint& from, int listener, std::uint64_t nowMs,
                               std::vector<Outgoing>& out) {
    SimDevice& d = m_devices[static_cast<std::size_t>(index)];
    const SimBehaviour& b = d.behaviour;
    // Each device deciphers its own copy with its own password, because on the discovery port the
    // same bytes reach every device.
    Bytes plain(payload.begin(), payload.end());
    if (header.opCode != op::Discover) CryptPayload(d.password, plain);
    const SimRequest req = DecodeRequest(header.opCode, plain);
    const std::string kind(ReqName(req.kind));

    // Unknown requests are dropped, except those with the SetConfig op code. Those reach the
    // default branch below and are answered with a result.
    if (req.kind == Req::Unknown && header.opCode != op::SetConfig) {
        Log(d, "ignored: " + req.problem);
        return;
    }
    if (b.strictPorts) {
        const bool onDiscoveryPort = listener == kDiscoveryListener;
        const bool portRequest = req.kind == Req::Discover || req.kind == Req::Login;
        // With strict ports, Discover and Login belong on the discovery port and every other kind
        // on the command port. A Login arriving on the command port is still let through.
        if (onDiscoveryPort != portRequest && !(req.kind == Req::Login && !onDiscoveryPort)) {
            Log(d, "ignored " + kind + " on the " + (onDiscoveryPort ? "discovery" : "command") + " port");
            return;
        }
    }
    if (req.kind == Req::Login) {
        // An unreadable login gets a result 0 answer below, unless wrong-key is Silent. A readable
        // login naming another address is left silently to the device it names.
        if (!req.readable) {
            if (b.wrongKey == WrongKey::Silent) {
                Log(d, "login not readable with this password (" + req.problem + "), no answer");
                return;
            }
        } else if (req.loginMac != d.mac) {
            return; // a login for another device
        }
    } else if (req.kind != Req::Discover && b.requireLogin && !d.loggedIn) {
        Log(d, "ignored " + kind + ": not logged in");
        return;
    }

    // The count grows only for requests that passed the checks above, and it grows before faults
    // apply, so a request dropped by a fault is still counted.
    ++d.handled[static_cast<std::size_t>(req.kind)];
    // What arrived, deciphered, so a test can hold the client's bytes against the ones it should send.
    if (m_log) Log(d, "received " + kind + " payload:" + PayloadHex(plain));
    Fault fault;
    // Example with after:2,times:1: the first two requests decrement `after` and are served
    // soundly, and the third takes the fault. Its `times` then falls to 0, so Active() turns
    // false. A fault with times -1 never runs out. Unknown requests have no fault slot.
    if (req.kind != Req::Unknown) {
        Fault& f = d.behaviour.faults[static_cast<std::size_t>(req.kind)];
        if (f.Active() && f.after > 0) {
            --f.after; // served soundly: the fault begins with a later request
        } else if (f.Active()) {
            fault = f;
            if (f.times > 0) --f.times;
        }
    }
    // A dropped request changes no state, leaves the session deadline as it was, and sends
    // nothing.
    if (fault.drop) {
        Log(d, kind + " dropped (fault)");
        return;
    }

    // The sound answer, with the state change it stands for.
    bool answer = true;
    Bytes plainAnswer;
    bool wpsStarted = false;
    switch (req.kind) {
    case Req::Discover:
        // A discover with a problem still builds the payload but is not answered, because of the
        // check after the switch.
        if (!req.problem.empty()) answer = false;
        plainAnswer = DiscoveryPayload(d);
        break;
    case Req::Login:
        if (!req.readable) {
            plainAnswer = LoginPayload(0, 0);
            Log(d, "login not readable with this password, refused");
        } else if (req.phrase != kAuthPhrase) {
            plainAnswer = LoginPayload(0, 0);
            Log(d, "login refused: wrong phrase");
        } else if (fault.result0) {
            plainAnswer = LoginPayload(0, 0);
            Log(d, "login refused (fault)");
        } else if (const std::uint16_t port = CommandPort(index); port == 0) {
            plainAnswer = LoginPayload(0, 0);
            Log(d, "login refused: no command port");
        } else {
            d.loggedIn = true;
            // The endpoint is kept so that Expire can send its time-out event to this client
            // later.
            d.client = from;
            plainAnswer = LoginPayload(1, port);
            Log(d, "logged in, command port " + std::to_string(port));
        }
        break;
    case Req::Logout:
        if (!req.problem.empty()) {
            answer = false;
        } else if (fault.result0) {
            plainAnswer = ResultPayload(0);
        } else {
            d.loggedIn = false;
            d.sessionDeadline = 0;
            plainAnswer = ResultPayload(1);
            Log(d, "logged out");
        }
        break;
    case Req::GetConfig:
    case Req::GetMode:
        answer = req.problem.empty();
        plainAnswer = req.kind == Req::GetMode ? ModePayload(d) : ConfigPayload(d);
        break;
    case Req::Survey:
        answer = req.problem.empty();
        plainAnswer = SurveyPayload(d);
        break;
    case Req::StationGet:
        answer = req.problem.empty();
        plainAnswer = StationPayload(d);
        break;
    default: {
        // result0 refuses without calling ApplySetRequest, so the state stays unchanged. An empty
        // string from ApplySetRequest means the request was applied.
        std::string problem = fault.result0 ? "refused (fault)" : ApplySetRequest(d, req);
        if (problem.empty()) {
            Log(d, kind + " applied");
            wpsStarted = req.kind == Req::WpsPbc || req.kind == Req::WpsPin;
            // A device not in kModeAp, with a target SSID and a WPS sequence that lists status 34,
            // takes the target SSID at once, before any event is sent.
            if (wpsStarted && d.mode != kModeAp && !d.wpsTarget.empty() && EndsConfigured(b.wpsSequence))
                d.ssid = d.wpsTarget;
        } else {
            Log(d, kind + " refused: " + problem);
        }
        plainAnswer = ResultPayload(problem.empty() ? 1 : 0);
        break;
    }
    }
    if (!answer) {
        Log(d, "ignored " + kind + ": " + req.problem);
        return;
    }
    // Only an answered request moves the deadline to nowMs plus the timeout. Dropped or ignored
    // requests return earlier and leave it as it was.
    if (d.loggedIn && b.sessionTimeoutMs > 0) d.sessionDeadline = nowMs + b.sessionTimeoutMs;

    const std::uint32_t delay = fault.delayMs;
    // The time-out event is queued ahead of the answers with the same delay. The login ends here,
    // although the answer still follows.
    if (fault.timeoutEvent) {
        out.push_back(Make(index, listener, from, delay, Sealed(d, op::Event, ConnectTimeoutPayload()),
                           "connect time-out event"));
        d.loggedIn = false;
        d.sessionDeadline = 0;
    }
    // With duplicate, the whole group (the spoiled answer, then the sound one if then-valid is
    // set) goes out twice. Without then-valid, the spoiled answer replaces the sound one.
    const int copies = fault.duplicate ? 2 : 1;
    for (int c = 0; c < copies; ++c) {
        if (fault.malform != Malform::None) {
            out.push_back(Make(index, listener, from, delay,
                               MalformedAnswer(fault.malform, d.mac, header.opCode, plainAnswer, d.password,
                                               header.mac, header.opCode != op::Discover),
                               kind + " answer (" + std::string(MalformName(fault.malform)) + ")"));
            if (!fault.thenValid) continue;
        }
        out.push_back(
            Make(index, listener, from, delay, Sealed(d, header.opCode, plainAnswer), kind + " answer"));
    }
    // Events follow the answer at fixed steps. With a delay of 100 and an interval of 500, three
    // steps leave at 600, 1100 and 1600 ms.
    if (wpsStarted) {
        std::uint32_t at = delay;
        for (const WpsStep& step : b.wpsSequence) {
            at += b.wpsIntervalMs;
            std::string what = "WPS event";
            for (std::int32_t s : step.statuses) {
                what += ' ';
                what += std::to_string(s);
            }
            if (step.connectTimeout) what += " connect-timeout";
            out.push_back(Make(index, listener, from, at, Sealed(d, op::Event, EventPayload(step)), what));
        }
    }
}

// Each logged-in device whose deadline is at or before nowMs loses its login. It sends one
// time-out event, without delay, through its own command listener to the client recorded at login.
std::vector<Outgoing> CSimCore::Expire(std::uint64_t nowMs) {
    std::vector<Outgoing> out;
    for (std::size_t i = 0; i < m_devices.size(); ++i) {
        SimDevice& d = m_devices[i];
        if (!d.loggedIn || d.sessionDeadline == 0 || d.sessionDeadline > nowMs) continue;
        d.loggedIn = false;
        d.sessionDeadline = 0;
        Log(d, "login timed out");
        out.push_back(Make(static_cast<int>(i), static_cast<int>(i), d.client, 0,
                           Sealed(d, op::Event, ConnectTimeoutPayload()), "connect time-out event"));
    }
    return out;
}

// Returns the earliest deadline among logged-in devices, or empty when no device has one pending.
std::optional<std::uint64_t> CSimCore::NextDeadline() const {
    std::optional<std::uint64_t> next;
    for (const SimDevice& d : m_devices)
        if (d.loggedIn && d.sessionDeadline != 0 && (!next || d.sessionDeadline < *next))
            next = d.sessionDeadline;
    return next;
}

} // namespace swpsim
