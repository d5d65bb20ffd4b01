// The shared input checks: static address rules and the change they compose, WEP keys, WPA passphrases, WPS
// PINs and digits-only text.
#include "link/inputcheck.h"

#include "app/messages.h"
#include "app/records.h"
#include "link/iphelp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Turns a null message key into "pass" and any other key into its text, so EXPECT_EQ compares
// strings rather than pointers and a passing check prints readably in a failure message.
std::string Key(const char* key) {
    return key ? key : "pass";
}

// Each case expects the key of the first rule it breaks, so a case that breaks several rules
// reports the earliest. The trailing numbers in the comments name the rule each case aims at.
TEST(InputCheck, StaticAddressRulesInOrder) {
    struct Case {
        const char* IP;
        const char* Mask;
        const char* Gateway;
        // A null Expected means every rule passes and the check returns no key.
        const char* Expected;
    };
    const Case cases[] = {
        {"192.168.1.10", "255.255.255.0", "192.168.1.1", nullptr},
        {"192.168.1.10", "255.255.255.0", "", nullptr},             // 7: a gateway is optional
        {"192.168.1.10", "255.255.255.0", "192.168.1.10", nullptr}, // the gateway may equal the address
        {"192.168.1", "255.255.255.0", "", "ErIPAddr"},             // 1
        {"192.168..10", "255.255.255.0", "", "ErIPAddr"},
        {"127.0.0.1", "255.0.0.0", "", "ErIPAddr"}, // 2
        {"0.0.0.0", "255.0.0.0", "", "ErIPAddr"},
        {"224.0.0.1", "255.255.255.0", "", "ErIPAddr"},
        {"192.168.1.10", "255.255", "", "ErSubnetMask"},         // 3
        {"192.168.1.10", "255.255.0.255", "", "ErSubnetMask"},   // 4
        {"192.168.1.10", "255.255.255.255", "", "ErSubnetMask"}, // 4
        {"192.168.1.10", "0.0.0.0", "", "ErSubnetMask"},
        {"192.168.1.10", "255.255.255.254", "", "ErIPAddr"}, // the mask passes 4; the host part (0) fails 5
        {"10.0.0.0", "255.0.0.0", "", "ErIPAddr"},           // 5: host part zero
        {"10.255.255.254", "255.0.0.0", "", nullptr},
        {"192.168.1.20", "255.255.255.0", "",
         "ErIPSameAsLocahost"}, // 6: the adapter that talks to the device
        {"192.168.1.10", "255.255.255.0", "192.168.1", "ErDefaultGateway"},   // 8
        {"192.168.1.10", "255.255.255.0", "192.168.2.1", "ErDefaultGateway"}, // 9
        {"192.168.1.10", "255.255.255.0", "192.168.1.0", "ErDefaultGateway"}, // 10
        {"192.168.1.10", "255.255.255.0", "192.168.1.255", "ErDefaultGateway"},
        {"192.168.1.10", "255.255.255.0", "192.168.1.300", "ErDefaultGateway"},
        {" 192.168.1.10", "255.255.255.0", "", nullptr}, // blanks around a field are trimmed
    };
    for (const Case& c : cases)
        EXPECT_EQ(Key(CheckStaticIP(SplitDotted(c.IP), SplitDotted(c.Mask), SplitDotted(c.Gateway),
                                    "192.168.1.20")),
                  Key(c.Expected))
            << c.IP << " / " << c.Mask << " / " << c.Gateway;
}

// The page and swpctl show the same text: the rule's first line, then the reason with the subnet's numbers.
TEST(InputCheck, StaticAddressRefusalsSayTheRuleBroken) {
    struct Case {
        const char* Name;
        const char* IP;
        const char* Mask;
        const char* Gateway;
        // Text is the whole expected message when set. When it is null, only the prefix check
        // below is made.
        const char* Reason; // nullptr: the first line alone
        const char* Text;
    };
    const Case cases[] = {
        {"part beyond 255", "192.168.1.300", "255.255.255.0", "", "ErIPPartRange",
         "The IP Address entered is invalid.\n\nEach of its four parts must be a number from 0 to 255."},
        {"part empty", "192.168..10", "255.255.255.0", "", "ErIPPartRange", nullptr},
        {"mask part beyond 255", "192.168.1.10", "255.255.256.0", "", "ErIPPartRange",
         "The Subnet Mask entered is invalid.\n\nEach of its four parts must be a number from 0 to 255."},
        {"gateway part beyond 255", "192.168.1.10", "255.255.255.0", "192.168.1.999", "ErIPPartRange",
         nullptr},
        {"loopback", "127.0.0.1", "255.0.0.0", "", "ErIPNotHost", nullptr},
        {"multicast", "224.0.0.1", "255.255.255.0", "", "ErIPNotHost", nullptr},
        {"mask with a gap", "192.168.1.10", "255.255.0.255", "", "ErMaskRun", nullptr},
        {"network address", "10.0.0.0", "255.0.0.0", "", "ErIPNetworkAddr",
         "The IP Address entered is invalid.\n\n10.0.0.0 is the network address of its subnet (the host part "
         "is all zeros). Use an address from 10.0.0.1 to 10.255.255.254."},
        {"broadcast address", "172.16.255.255", "255.255.0.0", "", "ErIPBroadcastAddr",
         "The IP Address entered is invalid.\n\n172.16.255.255 is the broadcast address of its subnet (the "
         "host part is all ones). Use an address from 172.16.0.1 to 172.16.255.254."},
        {"mask without hosts", "192.168.1.10", "255.255.255.254", "", "ErMaskNoHosts",
         "The IP Address entered is invalid.\n\nThe subnet mask 255.255.255.254 leaves no addresses for "
         "hosts."},
        {"gateway outside the subnet", "192.168.1.10", "255.255.255.0", "192.168.2.1", "ErGatewaySubnet",
         "The Default Gateway entered is invalid.\n\nThe gateway must be in the same subnet as the IP "
         "Address: from 192.168.1.1 to 192.168.1.254."},
        {"gateway is the network address", "192.168.1.10", "255.255.255.0", "192.168.1.0", "ErIPNetworkAddr",
         "The Default Gateway entered is invalid.\n\n192.168.1.0 is the network address of its subnet (the "
         "host part is all zeros). Use an address from 192.168.1.1 to 192.168.1.254."},
        {"gateway is the broadcast address", "192.168.1.10", "255.255.255.0", "192.168.1.255",
         "ErIPBroadcastAddr", nullptr},
        {"the local adapter's address", "192.168.1.20", "255.255.255.0", "", nullptr,
         "The IP Address is the same as local host IP."},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE labels every failure inside this iteration with the case name, since the
        // expectations do not stream it themselves.
        SCOPED_TRACE(c.Name);
        const TIPCheckFailure f = CheckStaticIPRules(SplitDotted(c.IP), SplitDotted(c.Mask),
                                                     SplitDotted(c.Gateway), "192.168.1.20");
        // Every case here must be refused. ASSERT returns from the whole test, so a passing case
        // ends the loop before its Reason and text are read.
        ASSERT_NE(f.Key, nullptr);
        EXPECT_EQ(Key(f.Reason), Key(c.Reason));
        // The composed text is the rule's message, a blank line, then the reason with the subnet's
        // numbers, as the Text cases show.
        const std::string text = IPCheckFailureText(f);
        if (c.Text) {
            EXPECT_EQ(text, c.Text);
        }
        // The first line is the rule's own message, whatever follows.
        EXPECT_EQ(text.rfind(MessageText(f.Key), 0), 0u) << text;
    }
    // An empty gateway and an empty local address give no failure, so an absent gateway and an
    // unknown local address both leave their rules unchecked.
    EXPECT_EQ(CheckStaticIPRules(SplitDotted("192.168.1.10"), SplitDotted("255.255.255.0"), {}, "").Key,
              nullptr);
}

// ApplyLastNumberRule turns a final field of 255 into 254 and leaves every other text unchanged,
// including empty text and text without a dot.
TEST(InputCheck, LastNumberRuleAndControlText) {
    EXPECT_EQ(ApplyLastNumberRule("192.168.1.255"), "192.168.1.254");
    EXPECT_EQ(ApplyLastNumberRule("10.255.255.255"), "10.255.255.254");
    EXPECT_EQ(ApplyLastNumberRule("192.168.1.25"), "192.168.1.25");
    EXPECT_EQ(ApplyLastNumberRule(""), "");
    EXPECT_EQ(ApplyLastNumberRule("255"), "255"); // no "." in the text
    // After the rule, 192.168.1.255/24 passes.
    EXPECT_EQ(CheckStaticIP(SplitDotted(ApplyLastNumberRule("192.168.1.255")), SplitDotted("255.255.255.0"),
                            {}, ""),
              nullptr);

    // IPFieldsText always yields four fields. "10.1" is padded with zeros, and in
    // "192.168.1.300.7" the fifth field is dropped and 300 is clamped to 255.
    EXPECT_EQ(IPFieldsText(SplitDotted("")), "");
    EXPECT_EQ(IPFieldsText(SplitDotted("10.1")), "10.1.0.0");
    EXPECT_EQ(IPFieldsText(SplitDotted("192.168.1.300.7")), "192.168.1.255");
    // IPFieldValue reads only the leading digits, so "12a4" gives 12. Values above 255, even 14
    // digits long, clamp to 255.
    EXPECT_EQ(IPFieldValue("12a4"), 12);
    EXPECT_EQ(IPFieldValue("999"), 255);
    EXPECT_EQ(IPFieldValue("99999999999999"), 255);
    // ClassfulMask chooses the mask from the first octet alone. 127 gets the 8-bit mask, 172 the
    // 16-bit one, and 230 the 24-bit one.
    EXPECT_STREQ(ClassfulMask(127), "255.0.0.0");
    EXPECT_STREQ(ClassfulMask(172), "255.255.0.0");
    EXPECT_STREQ(ClassfulMask(230), "255.255.255.0");
}

// Code 1 selects 128 bit, and any other code is judged as 64 bit. Format 0 is an ASCII key, 1 is
// hexadecimal and -1 is refused. A key of the hexadecimal length with a non-hex character gets the
// Hex error; other wrong lengths get the plain error for the key length, or ER_WEPKey for an
// unknown code.
TEST(InputCheck, WepKeyFormats) {
    struct Case {
        int Code;
        std::string Key;
        int Format;
        const char* Error;
    };
    const Case cases[] = {
        {0, "ab c!", 0, nullptr},
        {0, "12345", 0, nullptr}, // five digits are an ASCII key, not a short hexadecimal one
        {0, "0123456789", 1, nullptr},
        {0, "abcdefABCD", 1, nullptr},
        {0, "012345678g", -1, "ER_WEP64Hex"},
        {0, "abc", -1, "ER_WEP64"},
        {0, "", -1, "ER_WEP64"},
        {1, "thirteen char", 0, nullptr},
        {1, std::string(26, 'F'), 1, nullptr},
        {1, std::string(25, 'F') + "x", -1, "ER_WEP128Hex"},
        {1, std::string(20, 'a'), -1, "ER_WEP128"},
        {7, "12345", 0, nullptr}, // unknown code is judged as 64 bit
        {7, "1234", -1, "ER_WEPKey"},
    };
    for (const Case& c : cases) {
        const TWepKeyCheck r = CheckWepKey(c.Code, c.Key);
        EXPECT_EQ(r.Format, c.Format) << c.Code << " " << c.Key;
        EXPECT_EQ(Key(r.Key), Key(c.Error)) << c.Code << " " << c.Key;
    }
    // The maximum length is the hexadecimal length of the key length, longer than its ASCII
    // length.
    EXPECT_EQ(WepKeyMaxLength(1), 26);
    EXPECT_EQ(WepKeyMaxLength(0), 10);
}

// Beneath the refusal the lengths the chosen key length takes, whichever way the key was wrong.
TEST(InputCheck, WepKeyRefusalsNameTheLengthsOfTheKeyLength) {
    // The refusal's general line is the same for every failure; only the lengths line differs with
    // the key length.
    const std::string general = "You have entered an incorrect WEP key. Please try again.";
    const std::string lengths64 = "A 64 bit key is 5 characters, or 10 hexadecimal digits (0-9, A-F).";
    const std::string lengths128 = "A 128 bit key is 13 characters, or 26 hexadecimal digits (0-9, A-F).";
    struct Case {
        int Code;
        std::string Key;
        const std::string& Lengths;
    };
    const Case cases[] = {
        {0, "abc", lengths64},                       // wrong length
        {0, "012345678g", lengths64},                // hexadecimal length, not hexadecimal
        {1, std::string(20, 'a'), lengths128},       // wrong length
        {1, std::string(25, 'F') + "x", lengths128}, // hexadecimal length, not hexadecimal
        {1, "abcde", lengths128},                    // a 64 bit key under 128 bit
        {7, "1234", lengths64},                      // judged as 64 bit
    };
    // Every refusal, whatever its cause, is the general line, a blank line, then the lengths of
    // the requested key length. For example, "abcde" is valid at 64 bit but still names the 128
    // bit lengths under code 1.
    for (const Case& c : cases)
        EXPECT_EQ(WepKeyFailureText(CheckWepKey(c.Code, c.Key)), general + "\n\n" + c.Lengths)
            << c.Code << " " << c.Key;
    // An accepted key has no failure text, so callers can test the text for emptiness.
    EXPECT_EQ(WepKeyFailureText(CheckWepKey(0, "12345")), ""); // accepted
}

// From 8 to 63 characters, no character is checked; 63 spaces pass. Exactly 64 characters must all
// be hexadecimal, or the result is ER_PSKKeyHex. 65 or more characters fail on length with
// ER_PSKKey.
TEST(InputCheck, PassphraseFormats) {
    struct Case {
        std::string Text;
        const char* Error;
    };
    const Case cases[] = {
        {"1234567", "ER_PSKKey"},
        {"", "ER_PSKKey"},
        {"8 chars!", nullptr},
        {std::string(63, ' '), nullptr},
        {std::string(64, 'a'), nullptr},
        {std::string(63, 'a') + "g", "ER_PSKKeyHex"},
        {std::string(65, 'a'), "ER_PSKKey"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Key(CheckPassphrase(c.Text)), Key(c.Error)) << c.Text.size();
}

TEST(InputCheck, WpsPin) {
    // In AP mode the eighth digit is a check digit. For 1234567, the weights 3,1,3,1,3,1,3 give
    // 3+2+9+4+15+6+21 = 60, so the check digit is 0 and 12345670 passes while 12345671 does not.
    EXPECT_EQ(CheckWpsPin("12345670", DEVICE_AP), nullptr);
    EXPECT_EQ(Key(CheckWpsPin("12345671", DEVICE_AP)), "ER_PIN_Code"); // checksum
    EXPECT_EQ(Key(CheckWpsPin("1234567", DEVICE_AP)), "ER_PIN_Code");
    EXPECT_EQ(Key(CheckWpsPin("", DEVICE_AP)), "ER_PIN_Code");
    EXPECT_EQ(Key(CheckWpsPin("1234567a", DEVICE_AP)), "ER_PIN_Code");
    // Bridge mode checks only the length, so the same wrong check digit passes, while "123" is
    // refused.
    EXPECT_EQ(CheckWpsPin("12345671", DEVICE_WBRIDGE), nullptr); // bridge mode: 8 characters suffice
    EXPECT_EQ(Key(CheckWpsPin("123", DEVICE_WBRIDGE)), "ER_PIN_Code");
}

// The check-digit reason is for a complete PIN only: while it is typed, or where no check applies, nothing.
TEST(InputCheck, WpsPinCheckDigitFaultOnlyForACompleteWrongPin) {
    // Fault means the check-digit reason is expected. It applies only to eight digits in AP mode
    // whose last digit is wrong. Short, empty or non-digit text and bridge mode give null.
    struct Case {
        const char* Pin;
        int Mode;
        bool Fault;
    };
    for (const Case& c :
         {Case{"12345671", DEVICE_AP, true}, Case{"12345678", DEVICE_AP, true},
          Case{"12345670", DEVICE_AP, false}, Case{"1234567", DEVICE_AP, false}, Case{"", DEVICE_AP, false},
          Case{"1234567a", DEVICE_AP, false}, Case{"12345671", DEVICE_WBRIDGE, false}})
        EXPECT_EQ(Key(WpsPinCheckDigitFault(c.Pin, c.Mode)), Key(c.Fault ? "ER_PIN_CheckDigit" : nullptr))
            << c.Pin << " " << c.Mode;
}

// A PIN the WPS request may send: digits only, then the PIN rule of the mode; the reason only for a complete
// PIN with a wrong check digit.
TEST(InputCheck, AcceptWpsPin) {
    // Value is the PIN's decimal value when accepted and 0 when refused. Key is the refusal, and
    // Reason is the added check-digit explanation.
    struct Case {
        const char* Pin;
        int Mode;
        const char* Key;
        const char* Reason;
        std::uint32_t Value;
    };
    // Leading zeros are kept in the text but not in the value: "01234567" gives 1234567. A leading
    // blank makes eight characters that are not all digits, and a 24-digit string is refused
    // rather than parsed into the 32-bit value.
    const Case cases[] = {
        {"12345670", DEVICE_AP, nullptr, nullptr, 12345670},
        {"00000000", DEVICE_AP, nullptr, nullptr, 0},
        {"12345671", DEVICE_AP, "ER_PIN_Code", "ER_PIN_CheckDigit", 0},
        {"12345671", DEVICE_WBRIDGE, nullptr, nullptr, 12345671}, // no check digit in bridge mode
        {"01234567", DEVICE_WBRIDGE, nullptr, nullptr, 1234567},
        {"1234567", DEVICE_AP, "ER_PIN_Code", nullptr, 0},
        {"", DEVICE_WBRIDGE, "ER_PIN_Code", nullptr, 0},
        {"1234567a", DEVICE_WBRIDGE, "ER_PIN_Code", nullptr, 0}, // 8 characters, not all digits
        {" 1234567", DEVICE_WBRIDGE, "ER_PIN_Code", nullptr, 0},
        {"123456789012345678901234", DEVICE_WBRIDGE, "ER_PIN_Code", nullptr, 0}, // no overflow
    };
    for (const Case& c : cases) {
        const TWpsPinCheck check = AcceptWpsPin(c.Pin, c.Mode);
        EXPECT_EQ(Key(check.Key), Key(c.Key)) << c.Pin << " " << c.Mode;
        EXPECT_EQ(Key(check.Reason), Key(c.Reason)) << c.Pin << " " << c.Mode;
        EXPECT_EQ(check.Value, c.Value) << c.Pin << " " << c.Mode;
    }
}

// Only ASCII 0-9 count, with no length limit: "4294967296123" exceeds 32 bits yet is digit text.
// Empty text, blanks, signs, a decimal point and non-ASCII digits are refused.
TEST(InputCheck, DigitText) {
    for (const char* text : {"0", "12345670", "4294967296123"})
        EXPECT_TRUE(IsDigitText(text)) << text;
    for (const char* text :
         {"", " 1", "1 ", "12a", "-1", "+1", "1.5", "\xd9\xa1"}) // the last: an Arabic-Indic one
        EXPECT_FALSE(IsDigitText(text)) << text;
}

// The change composed from typed fields: only the three addresses change, and only when the rules pass.
TEST(InputCheck, ComposeStaticIP) {
    // The fields are DHCP, address, mask, gateway, DNS1 and DNS2, in that order, as the checks
    // below read them back.
    const tag_IP_SETTING before{1,
                                DottedToHost("10.0.0.9"),
                                DottedToHost("255.0.0.0"),
                                DottedToHost("10.0.0.1"),
                                DottedToHost("10.0.0.53"),
                                DottedToHost("10.0.0.54")};
    struct Case {
        const char* IP;
        const char* Mask;
        const char* Gateway;
        const char* LocalIP;
        const char* Key;
        const char* ExpectIP; // the setting's address, mask and gateway afterwards
        const char* ExpectMask;
        const char* ExpectGateway;
    };
    // An empty gateway composes as 0.0.0.0. On any refusal the setting keeps the old address, mask
    // and gateway. An empty LocalIP leaves the same-as-local rule unchecked.
    const Case cases[] = {
        {"192.168.1.10", "255.255.255.0", "192.168.1.1", "", nullptr, "192.168.1.10", "255.255.255.0",
         "192.168.1.1"},
        {"192.168.1.10", "255.255.255.0", "", "", nullptr, "192.168.1.10", "255.255.255.0", "0.0.0.0"},
        {"192.168.1", "255.255.255.0", "", "", "ErIPAddr", "10.0.0.9", "255.0.0.0", "10.0.0.1"},
        {"192.168.1.10", "255.255.255.0", "10.1.1.1", "", "ErDefaultGateway", "10.0.0.9", "255.0.0.0",
         "10.0.0.1"},
        {"192.168.1.10", "255.255.255.0", "", "192.168.1.10", "ErIPSameAsLocahost", "10.0.0.9", "255.0.0.0",
         "10.0.0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.IP + std::string(" ") + c.Gateway + " " + c.LocalIP);
        // Each case starts from a fresh copy, so a change composed by one case cannot leak into
        // the next.
        tag_IP_SETTING setting = before;
        const TIPCheckFailure failure = ComposeStaticIP(setting, SplitDotted(c.IP), SplitDotted(c.Mask),
                                                        SplitDotted(c.Gateway), c.LocalIP);
        // Both the key and the resulting fields are checked, so a refusal that still wrote the
        // addresses would be caught.
        EXPECT_EQ(Key(failure.Key), Key(c.Key));
        EXPECT_EQ(setting.IPAddr, DottedToHost(c.ExpectIP));
        EXPECT_EQ(setting.NetMask, DottedToHost(c.ExpectMask));
        EXPECT_EQ(setting.Gateway, DottedToHost(c.ExpectGateway));
        // DHCP and the DNS servers are the caller's.
        EXPECT_EQ(setting.DHCP, before.DHCP);
        EXPECT_EQ(setting.DNS1, before.DNS1);
        EXPECT_EQ(setting.DNS2, before.DNS2);
    }
}

} // namespace
