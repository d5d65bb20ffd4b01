// The start menu in front of the wizard, as the program opens: the shared wizard fixture with the skin, a
// fake shell and scripted prompts, on a fresh disc folder holding `ini` and `files` or on a disc of its own.
#pragma once

#include "launcher/formautorun.h"
#include "support/wizardfixture.h"

#include <string>

inline WizardOptions StartMenu(const std::string& ini = std::string(), const WizardFixture::Files& files = {},
                               const std::string& program = std::string()) {
    WizardOptions options;
    options.Ini = ini;
    options.Disc = files;
    options.Program = program;
    options.Skin = options.FakeShell = true;
    options.StartMenu = [] { return FormAutorun = new TFormAutorun(); };
    options.Accepted = false;
    return options;
}

// The disc of the given program path.
inline WizardOptions StartMenuOnDisc(const std::string& program) {
    return StartMenu(std::string(), {}, program);
}
