// CGlobalVar g_Var: product identity and texts from the ini file, the chosen device and the wizard's choices.
#pragma once

#include "app/nametext.h"
#include "app/records.h"
#include "app/threadini.h"

#include <memory>
#include <string>

// The password devices leave the factory with.
inline constexpr char FACTORY_PASSWORD[] = "pylon";

class CGlobalVar {
public:
    CGlobalVar();
    virtual ~CGlobalVar();
    CGlobalVar(const CGlobalVar&) = delete;
    CGlobalVar& operator=(const CGlobalVar&) = delete;

    // Fills the product values from the ini file beside the running program; always true.
    bool LoadConfig();
    // The same for a given program file path. The ini is that path with the extension ".ini" (the disc);
    // when there is none, an installed copy's data folder holds it: NAME.ini in <prefix>/share/NAME/ for the
    // program <prefix>/bin/NAME. AppPath is the folder the ini was found in (the program's without any).
    bool LoadConfig(const std::string& programPath);
    // The data folder of an installed program: <prefix>/share/NAME/ for <prefix>/bin/NAME.
    static std::string DataFolderOf(const std::string& programPath);
    // A path from the ini file as the shell should get it: a relative path resolves against AppPath, so it
    // does not depend on the working directory; absolute paths and addresses ("https:...") stay as written.
    std::string ResolvePath(const std::string& value) const;
    // 0 opened, 2 not configured / missing / failed to open, 3 no program associated with its type.
    int OpenUserGuide();
    void ResetIPSetting(tag_IP_SETTING& record);
    void ResetWlProfile(tag_WL_PROFILE& record);

    std::string AppPath;
    // The ini file read (or looked for, when there is none).
    std::string IniPath;
    std::unique_ptr<CThreadIni> IniFile;
    std::string ShortName;
    std::string MutexName;
    std::string AppTitle;
    std::string MsgTitle;
    std::string AcrobatReader;
    std::string AcrobatReaderTitle;
    bool LicenseAccepted = false;
    std::string Password;
    bool NonWorking = false;
    // The code page that shows device and network names that are not UTF-8 ([Setting] NameCodePage).
    std::string NameCodePage = DEFAULT_NAME_CODE_PAGE;
    tag_DEVICE_INFO DevInfo;
    int SetupType = 0;
    int DeviceMode = 0;
    int WlMethod = 0;
    char ClientPIN[12] = {};
    int WpsType = 0;
    tag_AP_ROFIILE SurveyAP;
    tag_IP_SETTING IPSetting;
    tag_IP_SETTING NewIPSetting;
    tag_WL_PROFILE WlProfile;
    tag_WL_PROFILE NewWlProfile;

    // Display strings, one group per profile field; the code of the field is the index.
    std::string SecurityStr[4];
    std::string AuthenStr[3];
    std::string WepLenStr[2];
    std::string WpaModeStr[3];
    std::string CipherStr[3];
    std::string WlModeStr[10];

    // Reads [section] key through the ini object (the default when there is none yet).
    std::string ReadIni(const char* section, const char* key, const std::string& def);
    bool ReadIniBool(const char* section, const char* key, bool def);
};

extern CGlobalVar g_Var;
