/*
 * Draws a status line with the current stage and its elapsed seconds on standard error, redrawn by
 * a timer while a stage runs. When the line is disabled no timer exists, so each method returns at
 * once.
 */
#include "cli/progress.h"

#include "platform/tickclock.h"
#include "platform/timer.h"

#include <unistd.h>

#include <cstdio>

CProgress::CProgress(bool wanted) : m_enabled(wanted && isatty(STDERR_FILENO) == 1) {
    if (!m_enabled) return;
    m_timer = std::make_unique<TTimer>(nullptr, 1000, false);
    m_timer->OnTimer = [this](TTimer*) { Draw(); };
}

CProgress::~CProgress() {
    Clear();
}

void CProgress::Stage(const std::string& text) {
    if (!m_enabled) return;
    m_stage = text;
    m_start = TickClock::GetTickCount();
    m_timer->SetEnabled(true);
    Draw();
}

void CProgress::Clear() {
    if (!m_enabled) return;
    m_timer->SetEnabled(false);
    // A carriage return and an erase-line wipe the drawn text; nothing is written if nothing was
    // drawn.
    if (m_shown) std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    m_shown = false;
}

void CProgress::Resume() {
    if (!m_enabled || m_stage.empty()) return;
    m_timer->SetEnabled(true);
    Draw();
}

void CProgress::Draw() {
    // Unsigned subtraction stays correct across a tick-count wrap; 2500 ms elapsed shows as "2 s".
    const std::uint32_t seconds = (TickClock::GetTickCount() - m_start) / 1000;
    std::fprintf(stderr, "\r\033[K%s... %u s", m_stage.c_str(), static_cast<unsigned>(seconds));
    std::fflush(stderr);
    m_shown = true;
}
