// Sets or unsets one environment variable for the life of the object, then
// puts back what was there (or its absence), so a test leaves the process's
// environment as it found it.
#pragma once

#include <optional>
#include <string>

namespace ostrel::testing {

class ScopedEnv {
 public:
  // `value` null: the variable is unset for the scope.
  ScopedEnv(std::string name, const char* value);
  ScopedEnv(std::string name, const std::string& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string m_strName;
  std::optional<std::string> m_oldValue;
};

}  // namespace ostrel::testing
