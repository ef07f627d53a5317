/*
 * Applies the Backup Timer dialog's clicks to the stored timer options and cleans up its hours and
 * minutes fields as they are typed. Each toggle builds a wanted copy of the options and passes it
 * to Store, which writes it first and adopts it only if the write landed.
 */
#include "commands/backup_timer_options.h"

#include <utility>

#include "core/excp.h"
#include "core/show_error.h"

namespace ostrel {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool SameOptions(const TimerOptions& a, const TimerOptions& b) {
  return a.noInterruption == b.noInterruption && a.infinity == b.infinity &&
         a.shutdown == b.shutdown;
}

}  // namespace

// Non-digits are skipped, not ended on: "6x00" at 595 reads 6, then 60, then 600, which returns
// 595.
int TimerFieldValue(const std::string& text, int limit) {
  int value = 0;
  for (char c : text) {
    if (!IsDigit(c)) continue;
    // Stops growing at the limit, so no length of digits can overflow.
    value = value * 10 + (c - '0');
    if (value > limit) return limit;
  }
  return value;
}

std::string CorrectedTimerField(const std::string& text, int limit) {
  std::string digits;
  for (char c : text)
    if (IsDigit(c)) digits += c;
  // With limit + 1, any larger value is cut back to just above the limit, so "075" at 59 reads 60
  // and shows "59", while "05" reads 5 and stays.
  if (digits.empty()) return digits;
  // A number within the limit keeps its typed form ("05" stays "05").
  if (TimerFieldValue(digits, limit + 1) > limit) return std::to_string(limit);
  return digits;
}

CBackupTimerOptions::CBackupTimerOptions(const CommandContext& context,
                                         CProjectSettings settings)
    : m_context(context),
      m_settings(std::move(settings)),
      m_options(m_settings.Load().Timer()) {}

void CBackupTimerOptions::Open() {
  if (!m_options.shutdown) return;
  // Writes only when Infinity or No Interruption differ from what Shutdown requires, so matching
  // options write nothing.
  TimerOptions forced = m_options;
  forced.infinity = false;
  forced.noInterruption = true;
  if (!SameOptions(forced, m_options)) Store(forced);
}

bool CBackupTimerOptions::NoInterruptionEnabled() const {
  return !m_options.shutdown && m_bNoInterruptionFree;
}

void CBackupTimerOptions::ToggleNoInterruption() {
  TimerOptions wanted = m_options;
  wanted.noInterruption = !wanted.noInterruption;
  Store(wanted);
}

void CBackupTimerOptions::ToggleInfinity() {
  TimerOptions wanted = m_options;
  wanted.infinity = !wanted.infinity;
  // Turning Infinity off clears No Interruption too and locks its box.
  wanted.noInterruption = wanted.infinity;
  if (Store(wanted)) m_bNoInterruptionFree = wanted.infinity;
}

void CBackupTimerOptions::ToggleShutdown() {
  TimerOptions wanted = m_options;
  wanted.shutdown = !wanted.shutdown;
  // Either way Infinity ends off and No Interruption on; turning Shutdown off keeps those values
  // but frees the box.
  wanted.infinity = false;
  wanted.noInterruption = true;
  if (Store(wanted)) m_bNoInterruptionFree = true;
}

bool CBackupTimerOptions::Store(const TimerOptions& wanted) {
  if (m_settings.WriteTimer(wanted)) {
    m_options = wanted;
    return true;
  }
  // A failed write leaves the model with what the file now holds, not the options from before the
  // click.
  m_options = m_settings.Load().Timer();
  CExcp notWritten(Error::SettingsNotWritten);
  ShowError(m_context.ui, m_context.owner, notWritten, "");
  return false;
}

}  // namespace ostrel
