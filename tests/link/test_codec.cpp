// The request packets, TLV walk, received-datagram checks, cipher rules and dump against the golden vectors.
#include "link/golden_vectors.h"
#include "link/logcapture.h"
#include "link/packet.h"
#include "link/requests.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the packet's payload view into a vector so EXPECT_EQ can compare it with a decoded golden
// vector and print both on failure.
Bytes PacketPayload(const CPacket& p) {
    return {p.Payload().begin(), p.Payload().end()};
}
// The whole datagram, header included, as the Data() and Size() pair spans it.
Bytes PacketDatagram(const CPacket& p) {
    return {p.Data(), p.Data() + p.Size()};
}

std::uint32_t Ip(const char* dotted) {
    return ntohl(inet_addr(dotted));
}

// Sets only the fields every case shares; callers then fill in the security-specific ones (key,
// passphrase, cipher, PIN) themselves.
tag_WL_PROFILE Profile(const char* ssid, std::uint8_t channel, std::uint8_t ext, int wlMode, int security) {
    tag_WL_PROFILE p;
    CopyText(p.SSID, ssid);
    p.StdChannel = channel;
    p.ExtChannel = ext;
    p.WlMode = wlMode;
    p.SecurityMode = security;
    return p;
}

// Each request builder must produce its golden payload byte for byte, with a header that names the
// right operation code and length and carries the client address.
TEST(Codec, RequestsMatchGoldenVectors) {
    tag_IP_SETTING dhcp{1, Ip("192.168.10.100"), Ip("255.255.255.0"), Ip("192.168.10.1"), 0, 0};
    tag_IP_SETTING fixed{0, Ip("192.168.10.100"), Ip("255.255.255.0"), Ip("192.168.10.1"), Ip("8.8.8.8"), 0};

    auto wep = Profile("home", 0, 0, 9, 1);
    wep.AuthMode = 1;
    CopyText(wep.WepKey, "12345");
    wep.WepKeyIndex = 3;
    auto wpa = Profile("home", 11, 0, 7, 2);
    wpa.WpaMode = 1;
    wpa.WpaCipher = 1;
    CopyText(wpa.Passphrase, "secret12");
    auto staWpa = Profile("home", 6, 3, 9, 2);
    staWpa.WpaMode = 2;
    staWpa.WpaCipher = 2;
    CopyText(staWpa.Passphrase, "secret12");
    auto staWep = Profile("home", 0, 0, 9, 1);
    staWep.AuthMode = 2;
    CopyText(staWep.WepKey, "ABCDEF0123");
    staWep.WepKeyIndex = 1;
    auto pinAp = Profile("ignored", 0, 0, 9, 0);
    pinAp.EnrolleePin = 1234567;
    auto pinBridge = Profile("neighbour", 0, 0, 9, 0);
    pinBridge.EnrolleePin = 1234567;

    const std::uint8_t* mac = golden::ClientMac;
    // std::function lets each builder lambda capture the profiles and IP settings above by
    // reference, so one loop can run every case.
    struct Case {
        const golden::TVector& Vector;
        std::function<void(CPacket&)> Build;
    };
    const Case cases[] = {
        {golden::LoginRequest, [&](CPacket& p) { BuildLogin(p, mac, golden::DeviceMac); }},
        {golden::LogoutRequest, [&](CPacket& p) { BuildLogout(p, mac); }},
        {golden::GetConfigRequest, [&](CPacket& p) { BuildGetConfig(p, mac); }},
        {golden::GetModeRequest, [&](CPacket& p) { BuildGetMode(p, mac); }},
        {golden::SiteSurveyRequest, [&](CPacket& p) { BuildSiteSurvey(p, mac); }},
        {golden::StationGetConfigRequest, [&](CPacket& p) { BuildStationGetConfig(p, mac); }},
        {golden::IPSettingDhcp, [&](CPacket& p) { BuildIPSetting(p, mac, dhcp); }},
        {golden::IPSettingFixed, [&](CPacket& p) { BuildIPSetting(p, mac, fixed); }},
        {golden::WlSettingOpenChannel0,
         [&](CPacket& p) { BuildWlSetting(p, mac, Profile("wireless", 0, 5, 9, 0)); }},
        {golden::WlSettingWpaChannel6,
         [&](CPacket& p) { BuildWlSetting(p, mac, Profile("home", 6, 2, 0, 3)); }},
        {golden::WlSettingWep, [&](CPacket& p) { BuildWlSetting(p, mac, wep); }},
        {golden::WlSettingWpaPsk, [&](CPacket& p) { BuildWlSetting(p, mac, wpa); }},
        {golden::StationSettingWpaPsk, [&](CPacket& p) { BuildWlStationSetting(p, mac, staWpa); }},
        {golden::StationSettingWep, [&](CPacket& p) { BuildWlStationSetting(p, mac, staWep); }},
        {golden::WpsPbcRequest, [&](CPacket& p) { BuildWPSPBC(p, mac); }},
        {golden::WpsPinApRequest, [&](CPacket& p) { BuildWPSPIN(p, mac, DEVICE_AP, pinAp); }},
        {golden::WpsPinBridgeRequest, [&](CPacket& p) { BuildWPSPIN(p, mac, DEVICE_WBRIDGE, pinBridge); }},
        {golden::SetModeBridgeRequest, [&](CPacket& p) { BuildSetMode(p, mac, DEVICE_WBRIDGE); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Vector.Name);
        CPacket packet;
        packet.Bytes.fill(0xEE); // the header build must start from a zeroed buffer
        c.Build(packet);
        const Bytes expected = golden::Bytes(c.Vector.Hex);
        // The header is 18 bytes in front of the payload, so the login's 101-byte payload makes a
        // 119-byte datagram.
        EXPECT_EQ(PacketPayload(packet), expected);
        EXPECT_EQ(HeaderOpCode(packet.Data()), c.Vector.OpCode);
        EXPECT_EQ(HeaderLength(packet.Data()), expected.size());
        EXPECT_EQ(packet.Size(), 18 + expected.size());
        // The first nine header bytes are the same fixed prefix for every request, whatever its
        // operation code.
        EXPECT_EQ(Bytes(packet.Data(), packet.Data() + 9), golden::Bytes("53 57 50 31 32 33 34 35 02"));
        // Bytes 9 to 14 carry the client address that the builder was given.
        EXPECT_EQ(Bytes(packet.Data() + 9, packet.Data() + 15), Bytes(mac, mac + 6));
        EXPECT_FALSE(packet.Overflowed());
    }
    CPacket login;
    BuildLogin(login, mac, golden::DeviceMac);
    EXPECT_EQ(login.PayloadLength(), 101u);
}

// The discovery datagram is compared whole, and enciphering it must change nothing, because it has
// no payload to encipher.
TEST(Codec, DiscoveryDatagramAndEncipheredRequests) {
    CPacket discover;
    BuildDiscover(discover, golden::ClientMac);
    EXPECT_EQ(PacketDatagram(discover), golden::Bytes(golden::DiscoverDatagram.Hex));
    EncipherPayload(discover.Data(), discover.Size(), "pylon"); // empty payload: unchanged
    EXPECT_EQ(PacketDatagram(discover), golden::Bytes(golden::DiscoverDatagram.Hex));

    struct Case {
        const char* Password;
        const golden::TVector& Vector;
    };
    // The same request enciphered with a password and with the empty password must give two
    // different datagrams, each matching its own vector.
    for (const Case& c :
         {Case{"pylon", golden::GetConfigPylonDatagram}, Case{"", golden::GetConfigFixedKeyDatagram}}) {
        CPacket p;
        BuildGetConfig(p, golden::ClientMac);
        EncipherPayload(p.Data(), p.Size(), c.Password);
        EXPECT_EQ(PacketDatagram(p), golden::Bytes(c.Vector.Hex)) << c.Vector.Name;
    }
}

// Deciphering must leave a discovery answer as it arrived, while login and set answers get their
// payload turned back into the plain vector.
TEST(Codec, DecipherLeavesDiscoveryAnswersPlain) {
    auto discovery = golden::Bytes(golden::DiscoverAnswerDatagram.Hex);
    const auto plain = discovery;
    DecipherPayload(discovery.data(), discovery.size(), "pylon");
    EXPECT_EQ(discovery, plain);

    auto login = golden::Bytes(golden::LoginAcceptedPylonDatagram.Hex);
    DecipherPayload(login.data(), login.size(), "pylon");
    // Only the bytes from 18 on are compared, since the plain vector holds just the payload.
    EXPECT_EQ(Bytes(login.begin() + 18, login.end()), golden::Bytes(golden::LoginAccepted.Hex));

    auto set = golden::Bytes(golden::SetAcceptedFixedKeyDatagram.Hex);
    DecipherPayload(set.data(), set.size(), "");
    EXPECT_EQ(Bytes(set.begin() + 18, set.end()), golden::Bytes(golden::SetAccepted.Hex));
}

TEST(Codec, AppendFormsAndBounds) {
    CPacket p;
    p.BuildHeader(golden::ClientMac);
    // Each append returns the new payload length: a type byte, a length byte, then the value, with
    // words and double words in big-endian order. So 3, then 3+4=7, 7+6=13, 13+4=17, and 17+2=19
    // for the empty item.
    EXPECT_EQ(p.AppendByte(0x10, 0xAB), 3u);
    EXPECT_EQ(p.AppendWord(0x11, 0x1770), 7u);
    EXPECT_EQ(p.AppendDWord(0x12, 0xC0A80A64), 13u);
    EXPECT_EQ(p.AppendText(0x13, "ab"), 17u);
    EXPECT_EQ(p.AppendEmpty(0x14), 19u);
    // HeaderLength reads 19 only after SetLength has written the payload length into the header.
    p.SetLength();
    EXPECT_EQ(PacketPayload(p), golden::Bytes("10 01 AB 11 02 17 70 12 04 C0 A8 0A 64 13 02 61 62 14 00"));
    EXPECT_EQ(HeaderLength(p.Data()), 19);

    // A text longer than one length byte can say is cut to 255 characters.
    p.BuildHeader(golden::ClientMac);
    // BuildHeader starts a fresh payload, so the cut text item takes 2+255=257 bytes.
    EXPECT_EQ(p.AppendText(0x50, std::string(300, 'x')), 257u);
    // Byte 18 is the item's type, so byte 19, the first payload byte after it, is its length.
    EXPECT_EQ(p.Bytes[19], 255);

    // The payload never grows past 1006 bytes; an item that does not fit is refused whole.
    p.BuildHeader(golden::ClientMac);
    // With the 1006-byte limit, three 257-byte items fit (771 bytes); a fourth would need 1028.
    while (p.PayloadLength() + 257 <= UDP_MAX_PAYLOAD)
        p.AppendText(0x50, std::string(255, 'y'));
    const std::size_t before = p.PayloadLength();
    // A refused item leaves the length as it was and sets the overflow flag rather than writing
    // part of itself.
    EXPECT_EQ(p.AppendText(0x50, std::string(255, 'z')), before);
    EXPECT_TRUE(p.Overflowed());
    EXPECT_LE(p.Size(), UDP_SEND_BUFFER);
}

// WalkTLV must hand over each complete item, stop at an item whose length runs past the payload,
// and say so in exactly one log line.
TEST(Codec, TlvWalkOverrunAndTrailingByte) {
    struct Case {
        const char* Name;
        const char* Hex;
        std::vector<std::uint8_t> Types; // items handed over, in order
        bool LogsOverrun;
    };
    // An overrun keeps the items read before it. A lone type byte with no length byte after it
    // ends the walk without any log line. A length of 0 is still a complete item.
    const Case cases[] = {
        {"one item overrunning a 3-byte payload", golden::OverrunningItem.Hex, {}, true},
        {"complete item then a stray byte", golden::StrayTrailingByte.Hex, {0x91}, false},
        {"items before an overrun stand", "91 01 01 92 02 17 70 50 09 41", {0x91, 0x92}, true},
        {"empty item at the end", "91 01 01 6B 00", {0x91, 0x6B}, false},
        {"empty payload", "", {}, false},
        {"a single byte", "91", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CLogCapture log;
        const auto payload = golden::Bytes(c.Hex);
        std::vector<std::uint8_t> seen;
        // The returned count must equal the number of callback calls.
        const int items =
            WalkTLV(payload, [&](std::uint8_t type, std::uint8_t length, const std::uint8_t* value) {
                seen.push_back(type);
                // The value view lies inside the payload.
                EXPECT_LE(value + length, payload.data() + payload.size());
            });
        EXPECT_EQ(seen, c.Types);
        EXPECT_EQ(items, static_cast<int>(c.Types.size()));
        EXPECT_EQ(log.Has("  not enough bytes in buffer"), c.LogsOverrun);
        EXPECT_EQ(log.Lines.size(), c.LogsOverrun ? 1u : 0u);
    }
}

// CheckDatagram reports only the first check that fails, so a datagram that breaks several rules
// names the earliest one.
TEST(Codec, ReceivedDatagramChecksInOrder) {
    const TMacAddr client{0x02, 0, 0, 0, 0, 0x01};
    const TMacAddr adapterA{0x02, 0, 0, 0, 0, 0x0A}, adapterB{0x02, 0, 0, 0, 0, 0x0B};
    const TMacAddr broadcast{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const TMacAddr device{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}, other{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5F};
    const std::vector<TMacAddr> adapters{adapterA, adapterB};

    // Overwrites the header's address field (bytes 9 to 14) so one golden answer can pose as
    // coming from any address.
    auto withMac = [](const char* hex, const TMacAddr& mac) {
        auto b = golden::Bytes(hex);
        std::copy(mac.begin(), mac.end(), b.begin() + 9);
        return b;
    };
    struct Case {
        const char* Name;
        Bytes Datagram;
        TMacAddr Peer;
        TRecvFault Expected;
    };
    // 17 bytes is one short of a header, while a bare 18-byte header passes. With the broadcast
    // peer any device is accepted; once the peer is the logged-in device, another address fails.
    // An address matching any adapter, or the client, is taken for the program's own request.
    const Case cases[] = {
        {"17 bytes", golden::Bytes(golden::ShortDatagram.Hex), broadcast, TRecvFault::Length},
        {"header only", golden::Bytes(golden::HeaderOnlyDatagram.Hex), broadcast, TRecvFault::None},
        {"bad magic", golden::Bytes(golden::BadMagicDatagram.Hex), broadcast, TRecvFault::Magic},
        {"bad version", golden::Bytes(golden::BadVersionDatagram.Hex), broadcast, TRecvFault::Version},
        {"own adapter, well-formed discovery answer", withMac(golden::DiscoverAnswerDatagram.Hex, adapterB),
         broadcast, TRecvFault::OwnRequest},
        {"client address", withMac(golden::DiscoverAnswerDatagram.Hex, client), broadcast,
         TRecvFault::OwnRequest},
        {"other device after login", withMac(golden::DiscoverAnswerDatagram.Hex, other), device,
         TRecvFault::Destination},
        {"logged-in device", golden::Bytes(golden::DiscoverAnswerDatagram.Hex), device, TRecvFault::None},
        {"any device before login", withMac(golden::DiscoverAnswerDatagram.Hex, other), broadcast,
         TRecvFault::None},
        {"Length 10 with 12 payload bytes", golden::Bytes(golden::WrongTotalLengthDatagram.Hex), broadcast,
         TRecvFault::TotalLength},
        // An own request that is also too long still reports the earlier check.
        {"own request with wrong length", withMac(golden::WrongTotalLengthDatagram.Hex, client), broadcast,
         TRecvFault::OwnRequest},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckDatagram(c.Datagram, adapters, client, c.Peer), c.Expected) << c.Name;
    }
    // These texts are the exact log lines that the engine tests look for, so changing one breaks
    // those matches.
    EXPECT_STREQ(RecvFaultText(TRecvFault::Length), "TFormUDP::ProcRecvData() FAIL length");
    EXPECT_STREQ(RecvFaultText(TRecvFault::Magic), "TFormUDP::ProcRecvData() FAIL magic word");
    EXPECT_STREQ(RecvFaultText(TRecvFault::Version), "TFormUDP::ProcRecvData() FAIL version");
    EXPECT_STREQ(RecvFaultText(TRecvFault::OwnRequest), "TFormUDP::ProcRecvData() FAIL received a request");
    EXPECT_STREQ(RecvFaultText(TRecvFault::Destination),
                 "TFormUDP::ProcRecvData() FAIL destination address doesn't match");
    EXPECT_STREQ(RecvFaultText(TRecvFault::TotalLength), "TFormUDP::ProcRecvData() FAIL total length");
}

// Each survey entry is 49 bytes: 980 bytes read as 20 entries, and the first entry's last byte, at
// offset 48, is its WPS flag.
TEST(Codec, SurveyEntries) {
    const auto two = ReadSurveyEntries(golden::Bytes(golden::SurveyTwoEntries.Hex));
    ASSERT_EQ(two.size(), 2u);
    const tag_AP_ROFIILE& a = two[0];
    EXPECT_EQ(a.HeadFlag, 1);
    EXPECT_EQ(a.SSID, "HomeAP");
    EXPECT_EQ(Bytes(a.BSSID, a.BSSID + 6), golden::Bytes("00 11 22 33 44 55"));
    EXPECT_EQ(a.Signal, 8);
    EXPECT_EQ(a.Channel, 11);
    EXPECT_EQ(a.Cipher, 3);
    EXPECT_EQ(a.AuthType, 3);
    EXPECT_EQ(a.IconFlag, 1);
    EXPECT_EQ(a.WpsFlag, 1);
    const tag_AP_ROFIILE& b = two[1];
    EXPECT_EQ(b.HeadFlag, 0);
    EXPECT_EQ(b.SSID, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"); // 32 characters, no terminator on the wire
    EXPECT_EQ(b.Signal, 0);
    EXPECT_EQ(b.Channel, 6);
    EXPECT_EQ(b.Cipher, 2);
    EXPECT_EQ(b.AuthType, 4);
    EXPECT_EQ(b.WpsFlag, 0);

    // Bytes after the one whole entry are not enough for a second, so they yield nothing, and an
    // empty payload yields an empty list.
    EXPECT_EQ(ReadSurveyEntries(golden::Bytes(golden::SurveyOneEntryAndTail.Hex)).size(), 1u);
    EXPECT_TRUE(ReadSurveyEntries({}).empty());
    Bytes twenty;
    // Ten copies of the two-entry vector show that at least twenty entries are read with no lower
    // cap.
    for (int n = 0; n < 10; ++n) {
        const auto pair = golden::Bytes(golden::SurveyTwoEntries.Hex);
        twenty.insert(twenty.end(), pair.begin(), pair.end());
    }
    ASSERT_EQ(twenty.size(), 980u);
    EXPECT_EQ(ReadSurveyEntries(twenty).size(), 20u);

    // Flag bytes: any nonzero value reads as 1.
    auto flags = golden::Bytes(golden::SurveyTwoEntries.Hex);
    flags[0] = 0x80;
    flags[48] = 0x07;
    // ReadSurveyEntry reads one entry at the given pointer; the bytes patched at offsets 0 and 48
    // are its head flag and its WPS flag.
    const auto e = ReadSurveyEntry(flags.data());
    EXPECT_EQ(e.HeadFlag, 1);
    EXPECT_EQ(e.WpsFlag, 1);
}

// SurveyNumber skips leading blanks, then reads digits until the first non-digit. So "7x9" gives
// 7, "4 2" gives 4 because a blank after a digit ends the number, and a sign, tab or NUL in front
// gives 0.
TEST(Codec, SurveyNumberFields) {
    struct Case {
        // Three characters with no room for a terminator, as many cases fill all three.
        const char Field[3];
        int Value;
    };
    // Left-padded blanks are the device's format; a sign or other white space is no part of a number.
    const Case cases[] = {{{'0', '8', 0}, 8},    {{' ', ' ', ' '}, 0},   {{'1', '0', '0'}, 100},
                          {{' ', '4', '2'}, 42}, {{' ', ' ', '6'}, 6},   {{'7', 'x', '9'}, 7},
                          {{'a', 'b', 'c'}, 0},  {{'9', '9', '9'}, 999}, {{'-', '5', 0}, 0},
                          {{' ', '-', '5'}, 0},  {{'+', '5', 0}, 0},     {{'\t', '5', 0}, 0},
                          {{'4', ' ', '2'}, 4},  {{0, '5', '5'}, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(SurveyNumber(reinterpret_cast<const std::uint8_t*>(c.Field)), c.Value) << c.Value;
}

// DumpLines writes 16 bytes per line, each as two upper-case hex digits and a space, so 17 bytes
// make a full line plus "00 ", 16 make one line and 0 make none.
TEST(Codec, DumpLines) {
    const auto seventeen = golden::Bytes(golden::ShortDatagram.Hex);
    const auto lines = DumpLines(seventeen.data(), seventeen.size());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "53 57 50 31 32 33 34 35 02 00 1A 2B 3C 4D 5E 00 ");
    EXPECT_EQ(lines[1], "00 ");
    EXPECT_TRUE(DumpLines(seventeen.data(), 0).empty());
    EXPECT_EQ(DumpLines(seventeen.data(), 16).size(), 1u);

    // LogPacket logs its title line first, then the same lines that DumpLines returns.
    CLogCapture log;
    LogPacket("[Tx] size=17", seventeen.data(), seventeen.size());
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"[Tx] size=17", lines[0], lines[1]}));
}

} // namespace
