// The observer is read under the lock and called after it is released, so
// it may read the model back at once.
#include "commands/main_model.h"

#include <utility>

namespace ostrel {

CMainModel::CMainModel(std::string iniPath, Ui& ui, Progress& progress,
                       WindowRef owner)
    : m_ui(ui),
      m_progress(progress),
      m_pOwner(owner),
      m_strIniPath(std::move(iniPath)),
      m_pRegistry(std::make_unique<CProfileFile>()) {
  m_pRegistry->Create(m_strIniPath, /*hidden=*/true, /*recreate=*/false);
}

void CMainModel::SetObserver(MainModelObserver* observer) {
  {
    std::lock_guard lock(m_mutex);
    m_pObserver = observer;
  }
  m_active.SetObserver(observer);
}

void CMainModel::RequestClose(bool asCloseBox) {
  MainModelObserver* observer;
  {
    std::lock_guard lock(m_mutex);
    observer = m_pObserver;
  }
  if (observer != nullptr) observer->OnCloseRequested(asCloseBox);
}

}  // namespace ostrel
