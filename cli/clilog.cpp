#include "cli/clilog.h"

#include "cli/clioutput.h"

CCliLog::CCliLog(const std::string& file, bool echoSteps) : CDebug(CDebug::TFile{file}), m_echo(echoSteps) {}

bool CCliLog::IsStepLine(const std::string& text) {
    return text.rfind("TFormUDP::", 0) == 0 || text.rfind("CWpsFollower::", 0) == 0 ||
           text.rfind("Addr=", 0) == 0 || (text.rfind("  ", 0) == 0 && text.size() > 2 && text[2] != ' ');
}

void CCliLog::WriteLine(const std::string& text) {
    if (FileOpen()) CDebug::WriteLine(text);
    // Device texts (names, network names) pass through: control characters must not reach the terminal.
    if (m_echo && IsStepLine(text)) COutput::Error("swpctl: " + Printable(text));
}
