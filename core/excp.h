// The one failure type: an error number from the table, and the input field
// it concerns. Operations throw it by value; the handler or worker that began
// the operation catches it by reference and shows it with ShowError.
#pragma once

#include <string>

#include "core/error_table.h"
#include "core/ui.h"

namespace ostrel {

class CExcp {
 public:
  explicit CExcp(Error error, WindowRef control = nullptr)
      : m_nError(error), m_pControl(control) {}
  virtual ~CExcp() = default;

  // A catch site's own caption ("Activate Project..."); it wins over the
  // caption that ShowError is given.
  void SetCaption(const std::string& caption) { m_strCaption = caption; }
  // What the table's text cannot know (the file at fault); shown on a line
  // of its own after it.
  void SetDetail(const std::string& detail) { m_strDetail = detail; }

  // A row of the table; ErrorNumber(m_nError) is the number it shows.
  Error m_nError;
  BalloonRef m_hBalloon = nullptr;  // set by ShowError when it shows a balloon
  WindowRef m_pControl;
  std::string m_strCaption;
  std::string m_strDetail;
};

}  // namespace ostrel
