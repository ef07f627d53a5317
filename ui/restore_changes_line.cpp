/*
 * Keeps at most one comparison worker and one pending request. Compare records the request and
 * shows the comparing text, then starts a worker or stops the running one. The worker posts its
 * text to the GUI thread, where Finished joins it and either starts the newest pending request or
 * shows the text. m_alive drops results posted after destruction.
 */
#include "ui/restore_changes_line.h"

#include <wx/stattext.h>

#include "commands/restore_change_summary.h"
#include "engine/versions/restore_preview.h"
#include "ui/gui_thread.h"
#include "ui/wx_text.h"

namespace ostrel {

CRestoreChangesLine::CRestoreChangesLine(wxStaticText* line) : m_line(line) {}

// Cleared first, so a result the worker posts from now on is dropped.
CRestoreChangesLine::~CRestoreChangesLine() {
  *m_alive = false;
  m_pending.reset();
  StopRunning();
  if (m_thread.joinable()) m_thread.join();
}

void CRestoreChangesLine::Compare(const VersionToRestore& version,
                                  bool cleanup) {
  // Replaces any earlier waiting request, so only the latest choice runs.
  m_pending = Request{version, cleanup};
  Show(kChangesComparing);
  // The running comparison ends soon; its end starts this one.
  if (m_thread.joinable()) {
    StopRunning();
    return;
  }
  StartPending();
}

void CRestoreChangesLine::ShowNoSelection() {
  m_pending.reset();
  StopRunning();
  Show(kChangesNoSelection);
}

std::string CRestoreChangesLine::Text() const {
  return Utf8(m_line->GetLabel());
}

void CRestoreChangesLine::Show(const std::string& text) {
  // Plain text: an "&" in a name is no mnemonic.
  m_line->SetLabelText(FromUtf8(text));
  m_line->Wrap(m_line->GetSize().GetWidth());
}

void CRestoreChangesLine::StartPending() {
  const Request request = *m_pending;
  m_pending.reset();
  // A fresh flag for each worker, so stopping an old comparison never stops this one.
  m_stop = std::make_shared<std::atomic<bool>>(false);
  m_thread = std::thread([this, request, stop = m_stop, alive = m_alive] {
    const RestoreChanges changes =
        PreviewVersionRestore(request.version, request.cleanup, stop.get());
    std::string text = DescribeRestoreChanges(changes, request.cleanup);
    PostToGuiThread([this, alive, text = std::move(text)] {
      if (*alive) Finished(text);
    });
  });
}

void CRestoreChangesLine::Finished(const std::string& text) {
  m_thread.join();
  // A newer choice was made meanwhile: this result is not about it.
  if (m_pending) {
    StartPending();
    return;
  }
  // A stopped comparison's text is dropped, e.g. after ShowNoSelection, whose text stays.
  if (!m_stop->load()) Show(text);
}

void CRestoreChangesLine::StopRunning() {
  if (m_stop) *m_stop = true;
}

}  // namespace ostrel
