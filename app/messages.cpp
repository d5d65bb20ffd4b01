#include "app/messages.h"

#include "app/globalvar.h"
#include "platform/prompt.h"

#include <cstring>

namespace {
struct MessageEntry {
    const char* Key;
    const char* Default; // nullptr: the text read for ER_WEPKey
};
constexpr MessageEntry kMessages[] = {
    {"MSG_Exit", "Do you want to exit the Setup Wizard?"},
    {"MSG_InstAcrobat", "Acrobat Reader is not installed. Would you like to install it now?"},
    {"ER_FILE_UG", "Unable to open the user guide."},
    {"ER_FILE_Acrobat", "Unable to find Acrobat Reader setup file."},
    {"ER_Ethr_Interface", "Unable to initialize adapter interface."},
    {"ER_CONNECT", "Unable to connect to the device."},
    {"ER_LOGIN", "Unable to login the deivce."},
    {"ErIPAddr", "The IP Address entered is invalid."},
    {"ErSubnetMask", "The Subnet Mask entered is invalid."},
    {"ErIPSameAsLocahost", "The IP Address is the same as local host IP."},
    {"ErDefaultGateway", "The Default Gateway entered is invalid."},
    {"ER_Empty_SSID", "No SSID"},
    {"ER_WEPKey", "You have entered an incorrect WEP key. Please try again."},
    {"ER_WEP64", nullptr},
    {"ER_WEP64Hex", nullptr},
    {"ER_WEP128", nullptr},
    {"ER_WEP128Hex", nullptr},
    {"ER_PSKKeyHex", "Passphrase should be 64 hex digits."},
    {"ER_PSKKey", "Passphrase should be between 8 to 63 charachers in ASCII format."},
    {"ER_PIN_Code", "Invaild PIN Code"},
    // The summary file of the confirmation page could not be written: the file, then the reason.
    {"ER_FILE_Save", "Unable to save the settings to %s: %s."},
    // The summary file was written: where. It holds the wireless key in clear.
    {"MSG_FILE_Saved", "The settings were saved to %s. The file holds the wireless key: keep it private."},
    // The printout could not be started: the printer or the PDF file.
    {"ER_PRINT", "Unable to print the settings on %s."},
    // The desktop could not open a document, folder or address handed to it: the item.
    {"ER_SHELL_OPEN", "Unable to open %s."},
    // Beneath ER_LOGIN: why a login fails without a word from the device.
    {"ER_LOGIN_NoAnswer",
     "The device did not answer the login: the password is wrong, or the device is busy. "
     "Check the password and try again."},
    {"ER_LOGIN_Refused", "The device refused the login: the password is wrong. Check the password and try "
                         "again."},
    // Beneath ErIPAddr, ErSubnetMask and ErDefaultGateway: the rule the typed address breaks.
    {"ErIPPartRange", "Each of its four parts must be a number from 0 to 255."},
    {"ErIPNotHost", "It must be the address of a single host: not 0.0.0.0, not a loopback address "
                    "(127.x.x.x), and below 224.0.0.0 (multicast and reserved addresses)."},
    {"ErMaskRun", "A subnet mask is an unbroken run of 1 bits from the left, such as 255.255.255.0; "
                  "0.0.0.0 and 255.255.255.255 cannot be used."},
    // Under the IP page's fields: the number typed beyond 255 that the field took as 255.
    {"ErIPPartClamped", "Each part of an address is a number from 0 to 255: %s was taken as 255."},
    // The address, then the first and the last usable address of its subnet.
    {"ErIPNetworkAddr", "%s is the network address of its subnet (the host part is all zeros). "
                        "Use an address from %s to %s."},
    {"ErIPBroadcastAddr", "%s is the broadcast address of its subnet (the host part is all ones). "
                          "Use an address from %s to %s."},
    // The mask.
    {"ErMaskNoHosts", "The subnet mask %s leaves no addresses for hosts."},
    // The first and the last usable address of the IP Address's subnet.
    {"ErGatewaySubnet", "The gateway must be in the same subnet as the IP Address: from %s to %s."},
    // Beneath the WEP key errors: the key lengths of the chosen key length.
    {"ER_WEP64_Lengths", "A 64 bit key is 5 characters, or 10 hexadecimal digits (0-9, A-F)."},
    {"ER_WEP128_Lengths", "A 128 bit key is 13 characters, or 26 hexadecimal digits (0-9, A-F)."},
    // Beside the WPS PIN field while a complete PIN fails its check digit.
    {"ER_PIN_CheckDigit",
     "Not a valid PIN: the last of its 8 digits is a check digit, and it does not match."},
    // The WPS waiting window: what the user does now, then the device's WPS status as it reports it.
    {"MSG_WPS_AP_PBC", "Press the WPS button on your wireless adapter now (or start WPS in its software)."},
    {"MSG_WPS_AP_PIN", "Start WPS by PIN on your wireless adapter now."},
    {"MSG_WPS_BRIDGE_PBC", "Press the WPS button on the access point now."},
    {"MSG_WPS_BRIDGE_PIN", "Enter this device's PIN in the WPS settings of the access point now."},
    {"MSG_WPS_Status", "Device status: %s"},
    // Beside an edit box whose text is sent as bytes, after a character that would not fit: the limit.
    {"MSG_ByteLimit", "At most %s bytes fit here; letters beyond plain English take 2 to 4 bytes each."},
    // Another client holds the client port: the port, the interfaces, then who holds it.
    {"ER_Port_InUse", "UDP port %s on %s is in use by %s. Only one program at a time can talk to the devices "
                      "through an interface: close the other one, then search again."},
};
} // namespace

std::string MessageText(const char* key) {
    for (const auto& m : kMessages) {
        if (std::strcmp(m.Key, key) != 0) continue;
        const std::string def = m.Default ? std::string(m.Default) : MessageText("ER_WEPKey");
        return g_Var.ReadIni("Message", key, def);
    }
    return g_Var.ReadIni("Message", key, "");
}

std::string MessageTextWith(const char* key, const std::vector<std::string>& args) {
    const std::string text = MessageText(key);
    std::string out;
    auto arg = args.begin();
    std::size_t at = 0;
    for (std::size_t mark; arg != args.end() && (mark = text.find("%s", at)) != std::string::npos; ++arg) {
        out.append(text, at, mark - at);
        out += *arg;
        at = mark + 2;
    }
    out.append(text, at, std::string::npos);
    return out;
}

std::string WithReason(const std::string& text, const std::string& reason) {
    return reason.empty() ? text : text + "\n\n" + reason;
}

void ShowMessageText(const std::string& text) {
    Prompt::Service().MessageBox(PromptKind::Information, text, g_Var.MsgTitle);
}

void ShowMessage(const char* key) {
    ShowMessageText(MessageText(key));
}

bool AskQuestion(const char* key) {
    return Prompt::Service().MessageBox(PromptKind::Question, MessageText(key), g_Var.MsgTitle) == IDYES;
}
