// The confirmation page without a device: the summary by mode and security, its layout, the saved file byte
// for byte and its failures, the printout read back as text; and the pages that no route reaches.
#include "pdftext.h"
#include "wlpagesfixture.h"

#include "controls/ellipsislabel.h"
#include "wizard/logic/profilesummary.h"
#include "wizard/pages/frameadhocmode.h"
#include "wizard/pages/framewlconfig.h"
#include "wizard/pages/framewlprofband.h"
#include "wizard/pages/framewlprofconfirm.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <random>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Adds to the wireless page fixture a way to put the confirmation inner page on show with a chosen
// profile, device mode and wireless method, and to read several label texts in one call.
struct Confirm : Pages {
    using Pages::Pages;
    TFrameWlProfConfirm* Page() const { return Prof()->FrameWlProfConfirm1; }
    // The summary of `p` shown in `mode` after `method`.
    TFrameWlProfConfirm* Fill(const tag_WL_PROFILE& p, int mode, int method) {
        // These three globals are set before Show, because the page builds its summary from them
        // when it is entered; the same Confirm can then be refilled with another case and
        // re-entered.
        g_Var.NewWlProfile = p;
        g_Var.DeviceMode = mode;
        g_Var.WlMethod = method;
        return Show(Page());
    }
    // Keeps the texts in the order the labels are given, so comparing against a vector checks both
    // each text and which label holds it.
    std::vector<std::string> Texts(std::initializer_list<const QLabel*> labels) const {
        std::vector<std::string> out;
        for (const QLabel* l : labels)
            out.push_back(l->text().toStdString());
        return out;
    }
};

// With the values set here the summary reads WlMode 9 as "2.4GHz 802.11 b/g/n mixed mode",
// WepKeyLen 0 as "64 bit", AuthMode 0 as "Open", WpaMode 2 as "WPA or WPA2" and WpaCipher 2 as
// "TKIP and AES"; `security` 0, 1 or 2 picks None, WEP or WPA-PSK and with it which rows follow.
tag_WL_PROFILE Profile(const char* ssid, int security) {
    tag_WL_PROFILE p;
    CopyText(p.SSID, ssid);
    p.WlMode = 9;
    p.SecurityMode = security;
    p.WepKeyLen = 0;
    p.AuthMode = 0;
    CopyText(p.WepKey, "12345");
    p.WpaMode = 2;
    p.WpaCipher = 2;
    // The ampersand checks that label texts are not read as keyboard mnemonics.
    CopyText(p.Passphrase, "a & b passphrase");
    return p;
}

TEST(ConfirmationPage, SummaryByModeAndSecurity) {
    // Network says whether the IP address block is on show; Wireless holds thirteen texts, and the
    // rows a mode has no use for are expected empty.
    struct Case {
        const char* Name;
        int Mode, Method, Security;
        bool Network;
        std::vector<std::string> Wireless; // heading, then the six rows' labels and values
        const char* NextCaption;
    } cases[] = {
        {"access point, WEP",
         DEVICE_AP,
         1,
         1,
         true,
         {"Wireless Settings", "SSID", "Home", "Wireless Mode:", "2.4GHz 802.11 b/g/n mixed mode",
          "Security Mode:", "WEP", "WEP Key Length:", "64 bit", "Authentication:", "Open", "Key:", "12345"},
         "Configure"},
        {"access point, WPA-PSK",
         DEVICE_AP,
         1,
         2,
         true,
         {"Wireless Settings", "SSID", "Home", "Wireless Mode:", "2.4GHz 802.11 b/g/n mixed mode",
          "Security Mode:", "WPA-PSK", "WPA Mode:", "WPA or WPA2", "Cipher Type:", "TKIP and AES",
          "Key:", "a & b passphrase"},
         "Configure"},
        {"bridge after picking an access point, none",
         DEVICE_WBRIDGE,
         1,
         0,
         false,
         {"Wireless Profile", "SSID", "Home", "Wireless Mode:", "2.4GHz 802.11 b/g/n mixed mode",
          "Security Mode:", "None", "", "", "", "", "", ""},
         "Connect"},
        {"bridge after Manual, none",
         DEVICE_WBRIDGE,
         2,
         0,
         true,
         {"Wireless Profile", "SSID", "Home", "Wireless Mode:", "2.4GHz 802.11 b/g/n mixed mode",
          "Security Mode:", "None", "", "", "", "", "", ""},
         "Connect"},
    };
    // One fixture serves every case, so each Fill re-enters the same page and must redo the texts,
    // the hidden labels and the layout left by the case before.
    Confirm w;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The network block shows for an access point and for a bridge only after Manual (method
        // 2), as the Network column states.
        auto* page = w.Fill(Profile("Home", c.Security), c.Mode, c.Method);
        EXPECT_EQ(page->NetworkBlockShown(), c.Network);
        EXPECT_EQ(w.Texts({page->LbWirelessInfo, page->LbSSID, page->LblSSID, page->LbWirelessMode,
                           page->LblWirelessMode, page->LbSecurity, page->LblSecurity, page->LbInfo1,
                           page->LblInfo1, page->LbInfo2, page->LblInfo2, page->LbInfo3, page->LblInfo3}),
                  c.Wireless);
        // "Configure" for an access point and "Connect" for a bridge.
        EXPECT_EQ(page->BtnNext->text().toStdString(), c.NextCaption);
        // DHCP is on, yet the numbers held for sending are shown, most significant byte first.
        EXPECT_EQ(w.Texts({page->LblIP, page->LblMask, page->LblGateway}),
                  (std::vector<std::string>{"192.168.10.100", "255.255.255.0", "192.168.10.1"}));
        // isHidden tests the label's own flag, so the check holds even while its parent window is
        // not on screen.
        for (const QLabel* l : {page->LbNetworkInfo, page->LbIP, page->LblIP, page->LbMask, page->LblMask,
                                page->LbGateway, page->LblGateway})
            EXPECT_EQ(!l->isHidden(), c.Network) << l->objectName().toStdString();
        // Rows 18 pixels apart; without the network block the wireless block takes its place.
        const int b = page->LbNetworkInfo->y();
        // For example, with LbNetworkInfo at y 10 the wireless heading stands at 83 under the
        // network block and at 10 without it; the six rows then follow at top+19 up to top+109.
        const int top = c.Network ? b + 73 : b;
        EXPECT_EQ(page->LbWirelessInfo->y(), top);
        // Each row pairs a caption with its value, and both must share the same y.
        const QLabel* rows[][2] = {
            {page->LbSSID, page->LblSSID},         {page->LbWirelessMode, page->LblWirelessMode},
            {page->LbSecurity, page->LblSecurity}, {page->LbInfo1, page->LblInfo1},
            {page->LbInfo2, page->LblInfo2},       {page->LbInfo3, page->LblInfo3}};
        for (int n = 0; n < 6; ++n) {
            EXPECT_EQ(rows[n][0]->y(), top + 19 + 18 * n) << n;
            EXPECT_EQ(rows[n][1]->y(), top + 19 + 18 * n) << n;
        }
    }
}

// Keys ending in _AP apply in access point mode; with security 1 (WEP) the key sits in the third
// info row, so the LbKey text lands in LbInfo3.
TEST(ConfirmationPage, CaptionsFromTheIni) {
    Confirm w(
        "[TFrameWlProfConfirm]\nBtnNext_AP=Apply\nLbWirelessInfo_AP=Radio\nLbKey=Secret:\nLbSSID=Name:\n");
    auto* page = w.Fill(Profile("Home", 1), DEVICE_AP, 1);
    EXPECT_EQ(page->BtnNext->text(), "Apply");
    EXPECT_EQ(page->LbWirelessInfo->text(), "Radio");
    EXPECT_EQ(page->LbInfo3->text(), "Secret:");
    EXPECT_EQ(page->LbSSID->text(), "Name:");
}

// A name too long for its label is cut with an ellipsis on screen and written whole; an ampersand stays an
// ampersand.
TEST(ConfirmationPage, LongNamesAreCutOnScreenOnlyAmpersandsStay) {
    Confirm w;
    // Wider than the label in the wizard's font and in the fallback (32 capital Ws fit in the former).
    const std::string name = Repeat('%', 32);
    auto* page = w.Fill(Profile(name.c_str(), 0), DEVICE_AP, 1);
    // Guards the premise: if the name fitted in this font, the ellipsis checks below would fail
    // for the wrong reason.
    ASSERT_GT(page->LblSSID->fontMetrics().horizontalAdvance(QString::fromStdString(name)),
              page->LblSSID->contentsRect().width());
    // text() keeps the whole name while ShownText() holds the cut one, ending in U+2026, the
    // horizontal ellipsis.
    EXPECT_EQ(page->LblSSID->text().toStdString(), name);
    EXPECT_TRUE(page->LblSSID->ShownText().endsWith(QChar(0x2026)));
    EXPECT_LT(page->LblSSID->ShownText().size(), 32);
    // The summary written to file takes the name from the profile, not from the cut label.
    const std::string text = SummaryText(page->Summary());
    EXPECT_NE(text.find("\tSSID " + name + "\r\n"), std::string::npos);
    // Security 2 puts the passphrase in the third value label, so both ampersand texts are checked
    // on the same page.
    w.Fill(Profile("Tom & Jerry", 2), DEVICE_AP, 1);
    EXPECT_EQ(page->LblSSID->ShownText(), "Tom & Jerry");
    EXPECT_EQ(page->LblInfo3->text(), "a & b passphrase");
}

// ---- Save -------------------------------------------------------------------------------------------------

TEST(ConfirmationSave, WritesTheSummaryWithCrLfAndReplacesAnEarlierFile) {
    Confirm w;
    const std::string path = w.Dir.Path("settings.txt");
    w.Fill(Profile("Home", 1), DEVICE_AP, 1);
    // The scripted save dialog answers with this path.
    w.Prompt->SavePaths = {path};
    w.Press("BtnSave");
    EXPECT_EQ(w.Dir.Read("settings.txt"), "Network Settings\r\n"
                                          "\tIP Address: 192.168.10.100\r\n"
                                          "\tSubnet: 255.255.255.0\r\n"
                                          "\tGateway: 192.168.10.1\r\n"
                                          "Wireless Settings\r\n"
                                          "\tSSID Home\r\n"
                                          "\tWireless Mode: 2.4GHz 802.11 b/g/n mixed mode\r\n"
                                          "\tSecurity Mode: WEP\r\n"
                                          "\tWEP Key Length: 64 bit\r\n"
                                          "\tAuthentication: Open\r\n"
                                          "\tKey: 12345\r\n");
    // The same name again, a bridge's profile without security: only the second summary is left.
    w.Fill(Profile("Upstairs", 0), DEVICE_WBRIDGE, 1);
    w.Prompt->SavePaths = {path};
    w.Press("BtnSave");
    EXPECT_EQ(w.Dir.Read("settings.txt"), "Wireless Profile\r\n"
                                          "\tSSID Upstairs\r\n"
                                          "\tWireless Mode: 2.4GHz 802.11 b/g/n mixed mode\r\n"
                                          "\tSecurity Mode: None\r\n");
    // Each save says where the file went.
    const std::string saved = "The settings were saved to " + path + ". ";
    // A zero from rfind(prefix, 0) means the message starts with the prefix; whatever follows the
    // path is left unchecked.
    ASSERT_EQ(w.Prompt->Shown.size(), 2u);
    for (const auto& shown : w.Prompt->Shown)
        EXPECT_EQ(shown.Text.rfind(saved, 0), 0u) << shown.Text;
    // Cleared so the cancel check below sees only what the third press shows.
    w.Prompt->Shown.clear();
    // Cancelled: nothing written, nothing said.
    w.Press("BtnSave");
    // Sorted because the directory listing order is not fixed; beyond the fixture's two files only
    // the one summary may exist.
    QStringList files = w.Dir.Files();
    files.sort();
    EXPECT_EQ(files, (QStringList{"License.txt", "Setup.ini", "settings.txt"}));
    EXPECT_TRUE(w.Prompt->Shown.empty());
}

// The dialog opens in the user's documents folder, or the home folder without one, on a name of the product
// and the day; the file holds the key in clear, so only its owner may read it, also where it replaces a
// file others could read.
TEST(ConfirmationSave, OffersADatedNameAtHomeAndKeepsTheFilePrivate) {
    // A home without a documents folder, for this test only.
    struct Variable {
        // Sets a variable for the test's lifetime; a null Old marks one that was unset, which the
        // destructor unsets again rather than leaving it empty.
        Variable(const char* name, const std::string& value) : Name(name), Old(qgetenv(name)) {
            qputenv(name, QByteArray::fromStdString(value));
        }
        ~Variable() {
            if (Old.isNull())
                qunsetenv(Name);
            else
                qputenv(Name, Old);
        }
        const char* Name;
        QByteArray Old;
    };
    Confirm w;
    // XDG_CONFIG_HOME is where the XDG user-dirs file naming a documents folder is looked for, so
    // pointing both into the test folder leaves the user without one.
    const Variable home("HOME", w.Dir.Path("home")), config("XDG_CONFIG_HOME", w.Dir.Path("home/.config"));
    QDir().mkpath(QString::fromStdString(w.Dir.Path("home")));
    w.Fill(Profile("Home", 2), DEVICE_AP, 1);
    // The earlier file is made readable by others (0604), to show that replacing it still ends at
    // owner-only access.
    w.Dir.Write("settings.txt", "the earlier summary");
    QFile::setPermissions(QString::fromStdString(w.Dir.Path("settings.txt")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    // The first pass replaces an existing file, the second creates a new one.
    for (const char* name : {"settings.txt", "new.txt"}) {
        SCOPED_TRACE(name);
        w.Prompt->SavePaths = {w.Dir.Path(name)};
        w.Press("BtnSave");
        struct stat st {};
        ASSERT_EQ(stat(w.Dir.Path(name).c_str(), &st), 0);
        // 07777 keeps the permission, set-id and sticky bits, so only read and write for the owner
        // pass.
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
    ASSERT_EQ(w.Prompt->SaveOffered.size(), 2u);
    const QDate today = QDate::currentDate();
    // The expected name is computed from today's date, and the prefix is checked separately so a
    // broken date format cannot match both sides by accident.
    const std::string name = SummaryFileName("QVN-514WBR", today.year(), today.month(), today.day());
    EXPECT_EQ(name.rfind("QVN-514WBR settings ", 0), 0u) << name;
    const std::string offered = w.Prompt->SaveOffered[0];
    EXPECT_EQ(offered.substr(offered.size() - name.size()), name);
    EXPECT_EQ(offered.rfind(w.Dir.Path("home") + "/", 0), 0u) << offered;

    // The slash and the tab become underscores, month and day get two digits, and an empty product
    // name leaves neither a prefix nor a leading space.
    EXPECT_EQ(SummaryFileName("A/B\tC", 2026, 1, 2), "A_B_C settings 2026-01-02.txt");
    EXPECT_EQ(SummaryFileName("", 2026, 12, 31), "settings 2026-12-31.txt");
}

// A summary that cannot be written says so, naming the file and the reason, and never leaves a part of a
// file or spoils the one that was there.
TEST(ConfirmationSave, AFailedWriteIsReportedAndKeepsTheEarlierFile) {
    Confirm w;
    w.Fill(Profile("Home", 2), DEVICE_AP, 1);
    // Exactly one Information message must be shown, holding the prefix, at least one character of
    // reason and a final period; it is cleared for the next case.
    auto expectReported = [&](const std::string& path) {
        ASSERT_EQ(w.Prompt->Shown.size(), 1u);
        const std::string& text = w.Prompt->Shown[0].Text;
        const std::string start = "Unable to save the settings to " + path + ": ";
        EXPECT_EQ(text.substr(0, start.size()), start) << text;
        EXPECT_GT(text.size(), start.size() + 1) << "no reason given: " << text; // the reason, then "."
        EXPECT_EQ(text.back(), '.');
        EXPECT_EQ(w.Prompt->Shown[0].Kind, PromptKind::Information);
        w.Prompt->Shown.clear();
    };

    // A folder that does not exist.
    const std::string missing = w.Dir.Path("no such folder/settings.txt");
    w.Prompt->SavePaths = {missing};
    w.Press("BtnSave");
    expectReported(missing);

    // The disk fills up part way (a file size limit stands in for it): the earlier file stays whole.
    QDir().mkpath(QString::fromStdString(w.Dir.Path("full")));
    const std::string kept = w.Dir.Path("full/settings.txt");
    w.Dir.Write("full/settings.txt", "the earlier summary");
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    // Sixty-four bytes is less than the WPA-PSK summary, so the write stops part way; with SIGXFSZ
    // ignored the process is not killed and the write fails with EFBIG instead.
    small.rlim_cur = 64;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    w.Prompt->SavePaths = {kept};
    w.Press("BtnSave");
    // The limit and the handler are restored right after the press and before any assertion, since
    // a failing ASSERT returns at once and would leave both in force.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    expectReported(kept);
    EXPECT_EQ(w.Dir.Read("full/settings.txt"), "the earlier summary");
    // Listing hidden files as well proves no temporary or partial file was left beside the kept
    // one.
    EXPECT_EQ(QDir(QString::fromStdString(w.Dir.Path("full"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{"settings.txt"});

    // A folder the user may not write to (a user with every right, such as root, writes there anyway).
    QDir().mkpath(QString::fromStdString(w.Dir.Path("locked")));
    w.Dir.Write("locked/settings.txt", "the earlier summary");
    // Read and search only: nothing can be created in the folder.
    QFile::setPermissions(QString::fromStdString(w.Dir.Path("locked")),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // The case is skipped for a process whose rights let it write anyway.
    if (access(w.Dir.Path("locked").c_str(), W_OK) != 0) {
        w.Prompt->SavePaths = {w.Dir.Path("locked/settings.txt")};
        w.Press("BtnSave");
        expectReported(w.Dir.Path("locked/settings.txt"));
        EXPECT_EQ(w.Dir.Read("locked/settings.txt"), "the earlier summary");
    }
    // Write access comes back because a folder without it keeps its entries from being deleted.
    QFile::setPermissions(QString::fromStdString(w.Dir.Path("locked")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(ConfirmationSave, TheFileNameIsNeverTakenForAFormat) {
    Confirm w;
    w.Fill(Profile("Home", 0), DEVICE_AP, 1);
    // The folder does not exist, so the save must fail; if the path were used as a printf-style
    // format the conversions would be expanded and the prefix below would not match.
    const std::string path = w.Dir.Path("%s %n %x/settings.txt");
    w.Prompt->SavePaths = {path};
    w.Press("BtnSave");
    ASSERT_EQ(w.Prompt->Shown.size(), 1u);
    EXPECT_EQ(w.Prompt->Shown[0].Text.rfind("Unable to save the settings to " + path + ": ", 0), 0u);
}

// ---- Print ------------------------------------------------------------------------------------------------

TEST(ConfirmationPrint, PrintsTheSummaryLinesInOrderOnOnePage) {
    struct Case {
        const char* Name;
        int Mode, Method, Security;
        QStringList Lines;
    } cases[] = {
        {"access point, WEP",
         DEVICE_AP,
         1,
         1,
         {"Network Settings", "IP Address: 192.168.10.100", "Subnet: 255.255.255.0", "Gateway: 192.168.10.1",
          "Wireless Settings", "SSID Home", "Wireless Mode: 2.4GHz 802.11 b/g/n mixed mode",
          "Security Mode: WEP", "WEP Key Length: 64 bit", "Authentication: Open", "Key: 12345"}},
        {"bridge, none",
         DEVICE_WBRIDGE,
         1,
         0,
         {"Wireless Profile", "SSID Home", "Wireless Mode: 2.4GHz 802.11 b/g/n mixed mode",
          "Security Mode: None"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Confirm w;
        w.Fill(Profile("Home", c.Security), c.Mode, c.Method);
        const QString pdf = QString::fromStdString(w.Dir.Path("summary.pdf"));
        int resolution = 0;
        w.Prompt->PrintAnswers = {true};
        // The scripted print dialog is accepted, and this hook sends the printout to a PDF file
        // and records the printer's resolution for the position check.
        w.Prompt->OnPrint = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            resolution = printer.resolution();
        };
        w.Press("BtnPrint");
        const TPdfText printed = ReadPdfText(pdf);
        ASSERT_TRUE(printed.Ok);
        EXPECT_EQ(printed.Pages, 1);
        EXPECT_EQ(printed.Lines, c.Lines);

        // The rows stand 100 device units right of their heading.
        QProcess bbox;
        // pdftotext -bbox gives each word an xMin in PDF points, 72 to the inch.
        bbox.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(bbox.waitForFinished(30000));
        const QString html = QString::fromUtf8(bbox.readAllStandardOutput());
        // Finds the first word with this text and reads the xMin just before it; the first
        // "Wireless" is the heading in both cases, the first "SSID" the start of its row.
        auto xOf = [&](const QString& word) {
            const int at = html.indexOf(QStringLiteral("\">") + word + QStringLiteral("</word>"));
            const int x = html.lastIndexOf(QStringLiteral("xMin=\""), at);
            return html.mid(x + 6, html.indexOf(QLatin1Char('"'), x + 6) - x - 6).toDouble();
        };
        // A zero resolution would mean the hook never ran, and the division below would be
        // meaningless.
        ASSERT_GT(resolution, 0);
        // 100 device units in points: at 1200 dpi, for example, 100 × 72 / 1200 = 6, with half a
        // point of tolerance.
        EXPECT_NEAR(xOf(QStringLiteral("SSID")) - xOf(QStringLiteral("Wireless")), 100.0 * 72 / resolution,
                    0.5);
    }
}

// A PDF file that cannot be created is reported as Save reports its failures.
TEST(ConfirmationPrint, APrintoutThatCannotStartIsReported) {
    Confirm w;
    w.Fill(Profile("Home", 0), DEVICE_AP, 1);
    // The folder does not exist, so the PDF cannot be created.
    const QString pdf = QString::fromStdString(w.Dir.Path("no such folder/summary.pdf"));
    w.Prompt->PrintAnswers = {true};
    w.Prompt->OnPrint = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    };
    w.Press("BtnPrint");
    ASSERT_EQ(w.Prompt->Shown.size(), 1u);
    EXPECT_EQ(w.Prompt->Shown[0].Text, "Unable to print the settings on " + pdf.toStdString() + ".");
    EXPECT_EQ(w.Prompt->Shown[0].Kind, PromptKind::Information);
}

TEST(ConfirmationPrint, ACancelledDialogPrintsNothing) {
    Confirm w;
    w.Fill(Profile("Home", 0), DEVICE_AP, 1);
    bool asked = false;
    // The hook must not run when the dialog is declined, and no file may appear.
    w.Prompt->OnPrint = [&](QPrinter&) { asked = true; };
    w.Prompt->PrintAnswers = {false};
    w.Press("BtnPrint");
    EXPECT_FALSE(asked);
    QStringList files = w.Dir.Files();
    files.sort();
    EXPECT_EQ(files, (QStringList{"License.txt", "Setup.ini"}));
}

// ---- Pages no route reaches
// ---------------------------------------------------------------------------------

TEST(NeverShownPages, AreBuiltWithTheirTextsAndStayHidden) {
    // These three pages are built and take their captions from the ini even though no route leads
    // to them.
    Pages w("[TFrameWlConfig]\nRBtnAdhoc=Ad hoc network\n[TFrameAdhocMode]\nLbChannel=Radio channel:\n"
            "[TFrameWlProfBand]\nLbBand=Band:\n");
    EXPECT_EQ(w.Form->FrameWlConfig1->RBtnAdhoc->text(), "Ad hoc network");
    EXPECT_EQ(w.Form->FrameAdhocMode1->LbChannel->text(), "Radio channel:");
    EXPECT_EQ(w.Form->FrameWlProfile1->FrameWlProfBand1->LbBand->text(), "Band:");
    // With no ini text the group box shows its object name padded with spaces.
    EXPECT_EQ(w.Form->FrameWlProfile1->FrameWlProfBand1->GBoxWirelessBand->title(), " GBoxWirelessBand ");
    // The network type and ad-hoc pages' buttons do nothing.
    for (TFrameNavPage* page : {static_cast<TFrameNavPage*>(w.Form->FrameWlConfig1),
                                static_cast<TFrameNavPage*>(w.Form->FrameAdhocMode1)}) {
        // Every button of both pages is pressed, then the event loop runs so any move they posted
        // would arrive; the wizard must still be on the licence page with no message.
        for (TTrifaceBtn* b : {page->BtnExit, page->BtnBack, page->BtnNext})
            b->click();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Form->IdOf(w.Form->CurFrame()), PageId::License);
    EXPECT_TRUE(w.Prompt->Shown.empty());

    // A long walk of Next, Back and Exit (answered No) in both modes never shows any of the three.
    std::mt19937 random(20261211);
    // More No answers than steps, so every Exit prompt finds one.
    w.Prompt->Answers.assign(2000, IDNO);
    for (int step = 0; step < 600; ++step) {
        // The mode changes every 150 steps: access point at 0 and 300, bridge at 150 and 450.
        if (step % 150 == 0) g_Var.DeviceMode = step % 300 == 0 ? DEVICE_AP : DEVICE_WBRIDGE;
        // Values 0 to 9: 0 is Exit, 1 to 5 Next, 6 to 9 Back, so the walk leans forward and
        // reaches the later pages.
        const int nav = std::uniform_int_distribution<int>(0, 9)(random);
        w.Nav(nav == 0 ? NAV_EXIT : nav < 6 ? NAV_NEXT : NAV_BACK);
        // ASSERT stops at the first step on which a page shows and reports that step.
        ASSERT_TRUE(w.Form->FrameWlConfig1->isHidden()) << step;
        ASSERT_TRUE(w.Form->FrameAdhocMode1->isHidden()) << step;
        ASSERT_TRUE(w.Form->FrameWlProfile1->FrameWlProfBand1->isHidden()) << step;
    }
}

} // namespace
