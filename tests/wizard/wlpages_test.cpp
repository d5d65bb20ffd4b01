// The wireless pages without a device: the profile sub-wizard's moves, what each page shows on entry and
// stores on Next, and the key and passphrase checks with their messages.
#include "app/messages.h"
#include "wlpagesfixture.h"

#include "controls/trifacebtn.h"
#include "wizard/pages/framesetwlmethod.h"
#include "wizard/pages/framesuccess.h"
#include "wizard/pages/framewlmodesel.h"
#include "wizard/pages/framewlprofile.h"
#include "wizard/pages/framewlprofpsk.h"
#include "wizard/pages/framewlprofsecurity.h"
#include "wizard/pages/framewlprofssid.h"
#include "wizard/pages/framewlprofwep.h"
#include "wizard/pages/framewlprofwlmode.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// ---- The sub-wizard ------------------------------------------------------------------------------------

// Forward through the pages the security mode demands, then Back retraces exactly that path and leaves the
// sub-wizard for the wireless method page.
TEST(ProfileSubWizard, BackRetracesThePathTakenForward) {
    struct Case {
        int Security;
        std::vector<InnerId> Path;
    } cases[] = {
        {0, {InnerId::SSID, InnerId::WlMode, InnerId::Security, InnerId::Confirm}},
        {1, {InnerId::SSID, InnerId::WlMode, InnerId::Security, InnerId::WEP, InnerId::Confirm}},
        {2, {InnerId::SSID, InnerId::WlMode, InnerId::Security, InnerId::PSK, InnerId::Confirm}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("security " + std::to_string(c.Security));
        Pages w;
        w.EnterProfile(DEVICE_AP);
        std::vector<InnerId> seen{w.Shown()};
        for (std::size_t step = 1; step < c.Path.size(); ++step) {
            if (w.Shown() == InnerId::Security)
                Pages::Pick(w.Form->FrameWlProfile1->FrameWlProfSecurity1->CmbSecurity, c.Security);
            if (w.Shown() == InnerId::WEP) Pages::Type(w.Prof()->FrameWlProfWEP1->EdtKey1, "12345");
            if (w.Shown() == InnerId::PSK)
                Pages::Type(w.Prof()->FrameWlProfPSK1->EdtPassphrase, "long enough");
            w.Next();
            seen.push_back(w.Shown());
        }
        EXPECT_EQ(seen, c.Path);
        EXPECT_TRUE(w.Prompt->Shown.empty());
        for (std::size_t step = c.Path.size() - 1; step > 0; --step) {
            w.Back();
            EXPECT_EQ(w.Shown(), c.Path[step - 1]);
        }
        w.Back();
        EXPECT_EQ(w.Form->IdOf(w.Form->CurFrame()), PageId::SetWlMethod);
        // Exactly one inner page is on show inside the container at any time; the band page never is.
        int shown = 0;
        for (InnerId id : {InnerId::SSID, InnerId::WlMode, InnerId::Security, InnerId::WEP, InnerId::PSK,
                           InnerId::Confirm, InnerId::Band})
            shown += w.Inner(id)->isHidden() ? 0 : 1;
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(w.Inner(InnerId::Band)->isHidden());
    }
}

// A second pass starts again at the network name page with its field refilled, and Back there leaves at
// once although that page was entered from the confirmation page.
TEST(ProfileSubWizard, ASecondPassStartsAtTheNetworkNamePage) {
    Pages w("[Setting]\nNonWorking=1\n"); // the send fails without a device, and the wizard moves on
    w.EnterProfile(DEVICE_AP);
    Pages::Type(w.Prof()->FrameWlProfSSID1->EdtSSID, "First");
    for (int n = 0; n < 3; ++n)
        w.Next();
    ASSERT_EQ(w.Shown(), InnerId::Confirm);
    w.Next();
    EXPECT_EQ(w.LastMessage(), "Unable to connect to the device.");
    EXPECT_EQ(w.Form->IdOf(w.Form->CurFrame()), PageId::Success);
    CopyText(g_Var.NewWlProfile.SSID, "Refilled");
    w.Form->SwitchFrame(w.Form->FrameSetWlMethod1, DIR_FORWARD, 0);
    w.Form->FrameSetWlMethod1->BtnNext->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(w.Form->IdOf(w.Form->CurFrame()), PageId::WlProfile);
    EXPECT_EQ(w.Shown(), InnerId::SSID);
    EXPECT_EQ(w.Prof()->FrameWlProfSSID1->EdtSSID->text(), "Refilled");
    EXPECT_EQ(w.Prof()->FrameWlProfSSID1->PrevFrame(), w.Inner(InnerId::Confirm));
    w.Back();
    EXPECT_EQ(w.Form->IdOf(w.Form->CurFrame()), PageId::SetWlMethod);
}

// Back to a page shows it as the user left it; forward again reloads it from the profile.
TEST(ProfileSubWizard, PagesSetTheirControlsOnlyWhenEnteredForward) {
    Pages w;
    g_Var.NewWlProfile.SecurityMode = 2;
    CopyText(g_Var.NewWlProfile.Passphrase, "from the profile");
    auto* psk = w.Show(w.Prof()->FrameWlProfPSK1);
    EXPECT_EQ(psk->EdtPassphrase->text(), "from the profile");
    Pages::Type(psk->EdtPassphrase, "typed by the user");
    Pages::Pick(psk->CmbWPAMode, 0);
    w.Next();
    ASSERT_EQ(w.Shown(), InnerId::Confirm);
    w.Back();
    ASSERT_EQ(w.Shown(), InnerId::PSK);
    EXPECT_EQ(psk->EdtPassphrase->text(), "typed by the user");
    EXPECT_EQ(psk->CmbWPAMode->currentData().toInt(), 0);
    CopyText(g_Var.NewWlProfile.Passphrase, "reloaded passphrase");
    w.Prof()->SwitchInner(psk, DIR_FORWARD);
    EXPECT_EQ(psk->EdtPassphrase->text(), "reloaded passphrase");
}

// ---- Network name, mode and security pages
// -----------------------------------------------------------------

TEST(NetworkNamePage, ShowsTheConfiguredTheDevicesOrThePickedName) {
    struct Case {
        const char* Name;
        std::string Ini;
        int Mode;
        const char* Survey;
        const char* Shown;
        const char* Device = "Device";
    } cases[] = {
        {"access point, device's name", "", DEVICE_AP, "Neighbour", "Device"},
        {"access point, configured name", "[Setting]\nSSID=Configured\n", DEVICE_AP, "Neighbour",
         "Configured"},
        {"bridge, picked access point", "[Setting]\nSSID=Configured\n", DEVICE_WBRIDGE, "Neighbour",
         "Neighbour"},
        {"bridge after Manual", "", DEVICE_WBRIDGE, "", ""},
        // Names that are not UTF-8: in windows-1252 unless the disc names another code page.
        {"access point, latin-1 name", "", DEVICE_AP, "", "Caf\xC3\xA9", "Caf\xE9"},
        {"bridge, big5 pick on a big5 disc", "[Setting]\nNameCodePage=big5\n", DEVICE_WBRIDGE,
         "\xB5\x4C\xBD\x75", "\xE7\x84\xA1\xE7\xB7\x9A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Pages w(c.Ini);
        CopyText(g_Var.NewWlProfile.SSID, c.Device);
        g_Var.SurveyAP.SSID = c.Survey;
        w.EnterProfile(c.Mode);
        EXPECT_EQ(w.Prof()->FrameWlProfSSID1->EdtSSID->text().toStdString(), c.Shown);
        EXPECT_EQ(QApplication::focusWidget(), w.Prof()->FrameWlProfSSID1->EdtSSID);
    }
}

TEST(NetworkNamePage, AnEmptyNameIsRefusedBlanksAndSymbolsAreTakenAsTyped) {
    Pages w;
    g_Var.NewWlProfile.StdChannel = 6;
    g_Var.NewWlProfile.ExtChannel = 2;
    w.EnterProfile(DEVICE_AP);
    auto* edit = w.Prof()->FrameWlProfSSID1->EdtSSID;
    edit->clear();
    w.Next();
    EXPECT_EQ(w.LastMessage(), "No SSID");
    EXPECT_EQ(w.Shown(), InnerId::SSID);
    Pages::Type(edit, "   ");
    w.Next();
    EXPECT_EQ(w.Shown(), InnerId::WlMode);
    EXPECT_STREQ(g_Var.NewWlProfile.SSID, "   ");
    EXPECT_EQ(g_Var.NewWlProfile.StdChannel, 0);
    EXPECT_EQ(g_Var.NewWlProfile.ExtChannel, 0);
    // At most 32 characters can be typed; a name of several-byte characters is cut whole, inside its field.
    w.Back();
    Pages::Type(edit, QString::fromStdString(Repeat('x', 40)));
    EXPECT_EQ(edit->text().size(), 32);
    Pages::Type(edit, QString(32, QChar(0x00E9)));
    w.Next();
    EXPECT_EQ(std::string(g_Var.NewWlProfile.SSID), QString(16, QChar(0x00E9)).toStdString());
}

// A name left as shown goes back byte for byte; an edited one as UTF-8; one shortened by hand that is still
// too long as UTF-8 is refused with the limit shown, never cut behind the user's back.
TEST(NetworkNamePage, ANameLeftAsShownGoesBackByteForByte) {
    struct Case {
        const char* Name;
        std::string Device;
        std::function<void(QLineEdit*)> Edit;
        const char* Sent; // nullptr: refused
    } cases[] = {
        {"left as shown", "Caf\xE9", [](QLineEdit*) {}, "Caf\xE9"},
        {"edited", "Caf\xE9", [](QLineEdit* edit) { QTest::keyClick(edit, Qt::Key_S); }, "Caf\xC3\xA9s"},
        {"edited back to the name shown", "Caf\xE9",
         [](QLineEdit* edit) {
             QTest::keyClick(edit, Qt::Key_S);
             QTest::keyClick(edit, Qt::Key_Backspace);
         },
         "Caf\xE9"},
        {"32 latin-1 bytes shortened by one", std::string(32, '\xE9'),
         [](QLineEdit* edit) { QTest::keyClick(edit, Qt::Key_Backspace); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Pages w;
        CopyText(g_Var.NewWlProfile.SSID, c.Device);
        w.EnterProfile(DEVICE_AP);
        auto* edit = w.Prof()->FrameWlProfSSID1->EdtSSID;
        edit->end(false);
        c.Edit(edit);
        CopyText(g_Var.NewWlProfile.SSID, "");
        w.Next();
        auto* hint = w.Prof()->FrameWlProfSSID1->findChild<QLabel*>(QStringLiteral("EdtSSIDLimit"));
        ASSERT_NE(hint, nullptr);
        if (c.Sent) {
            EXPECT_EQ(w.Shown(), InnerId::WlMode);
            EXPECT_EQ(std::string(g_Var.NewWlProfile.SSID), c.Sent);
        } else {
            EXPECT_EQ(w.Shown(), InnerId::SSID);
            EXPECT_TRUE(hint->isVisible());
            EXPECT_EQ(std::string(g_Var.NewWlProfile.SSID), "");
        }
    }
}

// Every box whose text is sent as bytes counts its limit in those bytes while typing: a character that
// would pass it is not taken and the hint below says why; what fits again is taken and the hint goes.
TEST(ByteLimitedEdits, TakeNoCharacterBeyondTheirBytes) {
    const QString e(QChar(0x00E9)); // two bytes as UTF-8
    struct Case {
        const char* Name;
        std::function<QLineEdit*(Pages&)> Show;
        int Limit;
    } cases[] = {
        {"network name",
         [](Pages& w) {
             w.EnterProfile(DEVICE_AP);
             return w.Prof()->FrameWlProfSSID1->EdtSSID;
         },
         32},
        {"64-bit WEP key", [](Pages& w) { return w.Show(w.Prof()->FrameWlProfWEP1)->EdtKey1; }, 10},
        {"128-bit WEP key",
         [](Pages& w) {
             auto* page = w.Show(w.Prof()->FrameWlProfWEP1);
             Pages::Pick(page->CmbWEP, 1);
             return page->EdtKey1;
         },
         26},
        {"passphrase", [](Pages& w) { return w.Show(w.Prof()->FrameWlProfPSK1)->EdtPassphrase; }, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Pages w;
        QLineEdit* edit = c.Show(w);
        ASSERT_NE(edit, nullptr);
        auto* hint = edit->parentWidget()->findChild<QLabel*>(edit->objectName() + "Limit");
        ASSERT_NE(hint, nullptr);
        const int fits = c.Limit / 2;
        Pages::Type(edit, QString(fits + 1, e[0]));
        EXPECT_EQ(edit->text(), QString(fits, e[0]));
        EXPECT_TRUE(hint->isVisible());
        EXPECT_TRUE(hint->text().contains(QString::number(c.Limit))) << hint->text().toStdString();
        // One character out: two bytes free, so two ASCII letters fit and a third does not.
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_FALSE(hint->isVisible());
        QTest::keyClicks(edit, "abc");
        EXPECT_EQ(edit->text(), QString(fits - 1, e[0]) + "ab");
        EXPECT_TRUE(hint->isVisible());
        // Text put in at once keeps what fits of it, where it was put.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Backspace);
        edit->home(false);
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QStringLiteral("xyz"), Qt::NoModifier);
        EXPECT_EQ(edit->text(), "xy" + QString(fits - 1, e[0]));
        EXPECT_EQ(edit->cursorPosition(), 2);
    }
}

TEST(WirelessModePage, OffersThreeModesAndStartsAtMixedBgn) {
    Pages w;
    g_Var.NewWlProfile.WlMode = 0;
    auto* page = w.Show(w.Prof()->FrameWlProfWlMode1);
    EXPECT_EQ(Pages::Tags(page->CmbMode), (std::vector<int>{9, 0, 6}));
    EXPECT_EQ(page->CmbMode->currentText(), "2.4GHz 802.11 b/g/n mixed mode");
    Pages::Pick(page->CmbMode, 6);
    w.Next();
    EXPECT_EQ(g_Var.NewWlProfile.WlMode, 6);
}

TEST(SecurityPage, PreselectsByModeAndByThePickedAccessPoint) {
    struct Case {
        int Mode;
        int Cipher, AuthType;
        int Selected;
    } cases[] = {
        {DEVICE_AP, 3, 3, 0},      {DEVICE_WBRIDGE, 0, 3, 0}, {DEVICE_WBRIDGE, 1, 0, 1},
        {DEVICE_WBRIDGE, 3, 3, 2}, {DEVICE_WBRIDGE, 2, 2, 2}, {DEVICE_WBRIDGE, 4, 4, 2},
        {DEVICE_WBRIDGE, 3, 6, 0}, {DEVICE_WBRIDGE, 3, 1, 0}, {DEVICE_WBRIDGE, 9, 99, 0},
    };
    Pages w;
    auto* page = w.Prof()->FrameWlProfSecurity1;
    EXPECT_EQ(Pages::Tags(page->CmbSecurity), (std::vector<int>{0, 1, 2}));
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.Mode) + " cipher " + std::to_string(c.Cipher) + " auth " +
                     std::to_string(c.AuthType));
        g_Var.DeviceMode = c.Mode;
        g_Var.SurveyAP.Cipher = static_cast<std::uint8_t>(c.Cipher);
        g_Var.SurveyAP.AuthType = static_cast<std::uint8_t>(c.AuthType);
        w.Show(page);
        EXPECT_EQ(page->CmbSecurity->currentData().toInt(), c.Selected);
    }
}

TEST(SecurityPage, NoneClearsWhatTheOtherModesWouldSend) {
    Pages w;
    tag_WL_PROFILE& p = g_Var.NewWlProfile;
    p.AuthMode = 1;
    p.WepKeyLen = 1;
    p.WepKeyIndex = 3;
    CopyText(p.WepKey, "abcdefghijklm");
    p.WpaMode = 0;
    p.WpaCipher = 0;
    CopyText(p.Passphrase, "old passphrase");
    auto* page = w.Show(w.Prof()->FrameWlProfSecurity1);
    Pages::Pick(page->CmbSecurity, 0);
    w.Next();
    EXPECT_EQ(w.Shown(), InnerId::Confirm);
    EXPECT_EQ(p.SecurityMode, 0);
    EXPECT_EQ(p.AuthMode, 0);
    EXPECT_EQ(p.WepKeyLen, 0);
    EXPECT_EQ(p.WepKeyIndex, 1);
    EXPECT_EQ(std::string(p.WepKey, sizeof p.WepKey), std::string(sizeof p.WepKey, '\0'));
    EXPECT_EQ(p.WpaMode, 2);
    EXPECT_EQ(p.WpaCipher, 2);
    EXPECT_EQ(std::string(p.Passphrase, sizeof p.Passphrase), std::string(sizeof p.Passphrase, '\0'));
}

// ---- WEP key page
// ------------------------------------------------------------------------------------------

// Each refusal names its own [Message] key: the ini gives each one a text of its own here.
TEST(WepKeyPage, KeysAreJudgedByTheChosenLength) {
    const std::string ini = "[Message]\nER_WEPKey=general\nER_WEP64=short 64\nER_WEP64Hex=hex 64\n"
                            "ER_WEP128=short 128\nER_WEP128Hex=hex 128\n";
    struct Case {
        int Length;
        std::string Key;
        const char* Message; // nullptr: accepted and stored as typed
    } cases[] = {
        {0, "12345", nullptr},                      // five decimal digits: an ASCII key, not a short hex key
        {0, "a b!?", nullptr},                      // five characters of any kind
        {0, "0123456789", nullptr},                 // ten hexadecimal digits
        {0, "01234g6789", "hex 64"},                // ten characters, one not a hexadecimal digit
        {0, "abc", "short 64"},                     //
        {0, "", "short 64"},                        // an empty key fits neither length
        {1, "abcdefghijklm", nullptr},              // thirteen characters
        {1, "0123456789abcdefABCDEF0123", nullptr}, // twenty-six digits, case kept
        {1, Repeat('z', 20), "short 128"},          //
        {1, Repeat('a', 25) + "x", "hex 128"},      //
    };
    Pages w(ini);
    auto* page = w.Prof()->FrameWlProfWEP1;
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.Length) + " key '" + c.Key + "'");
        g_Var.NewWlProfile.SecurityMode = 1;
        w.Prompt->Shown.clear();
        w.Show(page);
        Pages::Pick(page->CmbWEP, c.Length);
        QWidget* focusAtMessage = nullptr;
        w.Prompt->OnShow = [&](const CScriptedPrompt::Record&) {
            focusAtMessage = QApplication::focusWidget();
        };
        Pages::Type(page->EdtKey1, QString::fromStdString(c.Key));
        w.Next();
        if (c.Message) {
            // The key's own text, then the lengths of the length chosen.
            EXPECT_EQ(w.LastMessage(),
                      std::string(c.Message) + "\n\n" +
                          MessageText(c.Length == 1 ? "ER_WEP128_Lengths" : "ER_WEP64_Lengths"));
            EXPECT_EQ(w.Shown(), InnerId::WEP);
            EXPECT_EQ(focusAtMessage, page->EdtKey1); // the key box has the focus when the box shows
        } else {
            EXPECT_TRUE(w.Prompt->Shown.empty()) << w.LastMessage();
            EXPECT_EQ(w.Shown(), InnerId::Confirm);
            EXPECT_EQ(g_Var.NewWlProfile.WepKeyLen, c.Length);
            EXPECT_EQ(std::string(g_Var.NewWlProfile.WepKey), c.Key);
        }
    }
}

TEST(WepKeyPage, WithoutIniTextsEveryKeyErrorReadsTheGeneralTextAndTheLengths) {
    Pages w;
    auto* page = w.Show(w.Prof()->FrameWlProfWEP1);
    const std::string general = "You have entered an incorrect WEP key. Please try again.\n\n";
    struct Case {
        int Length;
        const char* Key;
        const char* Lengths;
    };
    const char* const lengths64 = "A 64 bit key is 5 characters, or 10 hexadecimal digits (0-9, A-F).";
    const char* const lengths128 = "A 128 bit key is 13 characters, or 26 hexadecimal digits (0-9, A-F).";
    for (const Case& c : {Case{0, "abc", lengths64}, Case{0, "01234g6789", lengths64}, // length, then format
                          Case{1, "abc", lengths128}, Case{1, "abcde", lengths128}}) {
        Pages::Pick(page->CmbWEP, c.Length);
        Pages::Type(page->EdtKey1, c.Key);
        w.Next();
        EXPECT_EQ(w.LastMessage(), general + c.Lengths) << c.Length << " " << c.Key;
    }
}

TEST(WepKeyPage, TheKeyLengthSetsHowMuchCanBeTypedAndEmptiesTheKey) {
    Pages w;
    CopyText(g_Var.NewWlProfile.WepKey, "12345");
    auto* page = w.Show(w.Prof()->FrameWlProfWEP1);
    EXPECT_EQ(page->EdtKey1->text(), "12345");
    EXPECT_EQ(page->EdtKey1->maxLength(), 10);
    Pages::Pick(page->CmbWEP, 1);
    EXPECT_EQ(page->EdtKey1->text(), "");
    EXPECT_EQ(page->EdtKey1->maxLength(), 26);
    Pages::Type(page->EdtKey1, QString::fromStdString(Repeat('a', 30)));
    EXPECT_EQ(page->EdtKey1->text().size(), 26);
    // A length the list does not hold shows 64 bit.
    g_Var.NewWlProfile.WepKeyLen = 7;
    w.Show(page);
    EXPECT_EQ(page->CmbWEP->currentData().toInt(), 0);
}

TEST(WepKeyPage, AuthenticationByMode) {
    struct Case {
        int Mode;
        int ProfileAuth;
        std::vector<int> Offered;
        int Selected;
    } cases[] = {
        {DEVICE_AP, 1, {0, 1, 2}, 1},
        {DEVICE_AP, 9, {0, 1, 2}, 2},   // an unknown value shows Auto
        {DEVICE_WBRIDGE, 1, {0, 1}, 0}, // a bridge starts from Open even when the profile holds Shared
        {DEVICE_WBRIDGE, 2, {0, 1}, 0},
    };
    Pages w;
    auto* page = w.Prof()->FrameWlProfWEP1;
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.Mode) + " auth " + std::to_string(c.ProfileAuth));
        g_Var.DeviceMode = c.Mode;
        g_Var.NewWlProfile.AuthMode = c.ProfileAuth;
        g_Var.NewWlProfile.SecurityMode = 1;
        w.Show(page);
        EXPECT_EQ(Pages::Tags(page->CmbAuthen), c.Offered);
        EXPECT_EQ(page->CmbAuthen->currentData().toInt(), c.Selected);
        Pages::Type(page->EdtKey1, "12345");
        w.Next();
        EXPECT_EQ(g_Var.NewWlProfile.AuthMode, c.Selected);
    }
}

// ---- WPA passphrase page
// -----------------------------------------------------------------------------------

TEST(PassphrasePage, PassphrasesAreCheckedByLengthAndDigits) {
    const std::string hex64 = "0123456789abcdefABCDEF0123456789"
                              "0123456789abcdefABCDEF0123456789";
    struct Case {
        std::string Text;
        const char* Message; // nullptr: accepted
    } cases[] = {
        {"seven c", "Passphrase should be between 8 to 63 charachers in ASCII format."},
        {"8 chars ", nullptr},
        {Repeat('~', 63), nullptr},
        {hex64, nullptr},
        {hex64.substr(0, 40) + "g" + hex64.substr(41), "Passphrase should be 64 hex digits."},
        {"", "Passphrase should be between 8 to 63 charachers in ASCII format."},
    };
    Pages w;
    auto* page = w.Prof()->FrameWlProfPSK1;
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.Text + "'");
        w.Prompt->Shown.clear();
        g_Var.NewWlProfile.SecurityMode = 2;
        w.Show(page);
        QWidget* focusAtMessage = nullptr;
        w.Prompt->OnShow = [&](const CScriptedPrompt::Record&) {
            focusAtMessage = QApplication::focusWidget();
        };
        Pages::Type(page->EdtPassphrase, QString::fromStdString(c.Text));
        w.Next();
        if (c.Message) {
            EXPECT_EQ(w.LastMessage(), c.Message);
            EXPECT_EQ(w.Shown(), InnerId::PSK);
            EXPECT_EQ(focusAtMessage, page->EdtPassphrase);
        } else {
            EXPECT_TRUE(w.Prompt->Shown.empty()) << w.LastMessage();
            EXPECT_EQ(std::string(g_Var.NewWlProfile.Passphrase), c.Text);
        }
    }
    // A longer text cannot be typed.
    w.Show(page);
    Pages::Type(page->EdtPassphrase, QString::fromStdString(Repeat('a', 70)));
    EXPECT_EQ(page->EdtPassphrase->text().size(), 64);
}

TEST(PassphrasePage, TheCipherFollowsTheVersionShown) {
    struct Case {
        const char* Ini;
        int Version;
        const char* CipherShown;
        int Cipher;
    } cases[] = {
        {"", 0, "TKIP", 0},
        {"", 1, "AES", 1},
        {"", 2, "TKIP and AES", 2},
        // Two ciphers with one text: the first match wins.
        {"[String]\nCipherAES=TKIP\n", 1, "TKIP", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Ini) + " version " + std::to_string(c.Version));
        Pages w(c.Ini);
        auto* page = w.Show(w.Prof()->FrameWlProfPSK1);
        Pages::Pick(page->CmbWPAMode, c.Version);
        EXPECT_EQ(page->LbCipherValue->text().toStdString(), c.CipherShown);
        Pages::Type(page->EdtPassphrase, "long enough");
        w.Next();
        EXPECT_EQ(g_Var.NewWlProfile.WpaMode, c.Version);
        EXPECT_EQ(g_Var.NewWlProfile.WpaCipher, c.Cipher);
    }
}

TEST(PassphrasePage, PreselectsTheVersionByModeAndByThePickedAccessPoint) {
    struct Case {
        int Mode;
        int ProfileVersion;
        int AuthType;
        int Selected;
        const char* Cipher;
    } cases[] = {
        {DEVICE_AP, 1, 4, 1, "AES"},
        {DEVICE_AP, 7, 4, 2, "TKIP and AES"},
        {DEVICE_WBRIDGE, 1, 2, 0, "TKIP"},
        {DEVICE_WBRIDGE, 0, 3, 1, "AES"},
        {DEVICE_WBRIDGE, 0, 4, 2, "TKIP and AES"},
    };
    Pages w;
    auto* page = w.Prof()->FrameWlProfPSK1;
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.Mode) + " auth type " + std::to_string(c.AuthType));
        g_Var.DeviceMode = c.Mode;
        g_Var.NewWlProfile.WpaMode = c.ProfileVersion;
        g_Var.SurveyAP.AuthType = static_cast<std::uint8_t>(c.AuthType);
        w.Show(page);
        EXPECT_EQ(page->CmbWPAMode->currentData().toInt(), c.Selected);
        EXPECT_EQ(page->LbCipherValue->text().toStdString(), c.Cipher);
    }
}

// ---- Wireless method and device mode pages
// -----------------------------------------------------------------

TEST(WirelessMethodPage, ManualAtEveryForwardEntryWithTheTextOfTheMode) {
    Pages w("[String]\nSetWlMethod_AP_MODE_MSG=Set up your access point.\n");
    auto* page = w.Form->FrameSetWlMethod1.get();
    w.Form->SwitchFrame(page, DIR_FORWARD, 0);
    EXPECT_TRUE(page->RBtnManual->isChecked());
    EXPECT_EQ(page->LbSetWlMsg->text(), "Set up your access point.");
    page->RBtnWPS->click();
    page->BtnNext->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(g_Var.WlMethod, 0);
    EXPECT_EQ(w.Form->IdOf(w.Form->CurFrame()), PageId::WPSMethod);
    w.Nav(NAV_BACK); // the WPS page re-enters this one forward
    EXPECT_TRUE(page->RBtnManual->isChecked());
    page->BtnNext->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(g_Var.WlMethod, 1);
    EXPECT_EQ(w.Form->IdOf(w.Form->CurFrame()), PageId::WlProfile);
    // Back from the sub-wizard keeps the page as it was; bridge mode has no text in this ini.
    g_Var.DeviceMode = DEVICE_WBRIDGE;
    w.Form->SwitchFrame(page, DIR_BACKWARD, 0);
    EXPECT_EQ(page->LbSetWlMsg->text(), "Set up your access point.");
    w.Form->SwitchFrame(w.Form->FrameSuccess1, DIR_FORWARD, 0);
    w.Form->SwitchFrame(page, DIR_FORWARD, 0);
    EXPECT_EQ(page->LbSetWlMsg->text(), "");
}

// Without an engine the page can only move on when the mode is unchanged, and Back returns at once.
TEST(DeviceModePage, AnUnchangedModeMovesOnAtOnce) {
    Pages w;
    auto* page = w.Form->FrameWlModeSel1.get();
    w.Form->SwitchFrame(page, DIR_FORWARD, 0);
    EXPECT_TRUE(page->RBtnAPMode->isChecked());
    page->BtnNext->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Form->IdOf(w.Form->CurFrame()), PageId::SetupMethod);
    EXPECT_TRUE(w.Prompt->Shown.empty());
    g_Var.DeviceMode = 5; // neither mode: the buttons stay as they are
    w.Form->SwitchFrame(page, DIR_BACKWARD, 0);
    EXPECT_TRUE(page->RBtnAPMode->isChecked());
    page->BtnBack->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Form->IdOf(w.Form->CurFrame()), PageId::DevList);
}

} // namespace
