// CCliLog: swpctl's log - the debug log in the file of --log, and with -v the protocol steps on standard
// error (requests, answers and the fields read; never the packet dumps, which hold keys in clear).
#pragma once

#include "app/debug.h"

#include <string>

class CCliLog final : public CDebug {
public:
    // `file` empty: no file; `echoSteps`: -v.
    CCliLog(const std::string& file, bool echoSteps);

    bool FileOpen() const { return CDebug::Enabled(); }
    bool Enabled() const override { return FileOpen() || m_echo; }
    void WriteLine(const std::string& text) override;

    // The lines -v shows: the engine's requests and answer handlers, the fields they read and the adapters
    // opened; not the dumps.
    static bool IsStepLine(const std::string& text);

private:
    bool m_echo;
};
