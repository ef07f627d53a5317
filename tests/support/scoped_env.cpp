/*
 * The constructor saves the variable's current value, if it has one, before overwriting or
 * unsetting it. The destructor hands that saved value back to the same helper, so a variable that
 * was absent is unset again rather than set to empty.
 */
#include "tests/support/scoped_env.h"

#include <stdlib.h>

namespace ostrel::testing {
namespace {

void SetOrUnset(const std::string& name, const char* value) {
  if (value)
    setenv(name.c_str(), value, 1);
  else
    unsetenv(name.c_str());
}

}  // namespace

// A variable that is set but empty still counts as present, so the destructor restores it as
// empty.
ScopedEnv::ScopedEnv(std::string name, const char* value)
    : m_strName(std::move(name)) {
  if (const char* old = getenv(m_strName.c_str())) m_oldValue = old;
  SetOrUnset(m_strName, value);
}

ScopedEnv::ScopedEnv(std::string name, const std::string& value)
    : ScopedEnv(std::move(name), value.c_str()) {}

ScopedEnv::~ScopedEnv() {
  SetOrUnset(m_strName, m_oldValue ? m_oldValue->c_str() : nullptr);
}

}  // namespace ostrel::testing
