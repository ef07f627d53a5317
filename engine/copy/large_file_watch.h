// Follows one file's copy on a copy thread and tells the progress about it
// only when the file is large: a small file costs one size check. The
// amount ends with the watch, so a view never shows a copy that failed or
// finished as still running.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/file_amount.h"
#include "core/progress.h"
#include "platform/open_folder.h"

namespace ostrel {

class CLargeFileWatch final : public platform::CopyWatch {
 public:
  // Below this a copy is over before anyone could read a count.
  static constexpr std::uint64_t kLargeFile = std::uint64_t(16) << 20;

  CLargeFileWatch(Progress& progress, const std::string& name)
      : m_progress(progress), m_name(name) {}
  ~CLargeFileWatch() {
    if (m_amount) m_amount->End();
  }
  CLargeFileWatch(const CLargeFileWatch&) = delete;
  CLargeFileWatch& operator=(const CLargeFileWatch&) = delete;

  // A copy that starts over (replacing what was at the target) begins a
  // fresh amount.
  void Began(std::uint64_t size) override {
    if (m_amount) m_amount->End();
    m_amount.reset();
    if (size < kLargeFile) return;
    m_amount = std::make_shared<CFileAmount>(m_name, size);
    m_progress.SetLargeFile(m_amount);
  }
  void Moved(std::uint64_t bytes) override {
    if (m_amount) m_amount->Add(bytes);
  }

 private:
  Progress& m_progress;
  const std::string& m_name;
  std::shared_ptr<CFileAmount> m_amount;
};

}  // namespace ostrel
