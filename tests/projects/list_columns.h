// One column of the project list, top to bottom, for whole-list asserts.
#pragma once

#include <string>
#include <vector>

#include "projects/project_list.h"

namespace ostrel::testing {

inline std::vector<std::string> Numbers(const CProjectList& list) {
  std::vector<std::string> numbers;
  for (const ProjectRow& row : list.Rows()) numbers.push_back(row.number);
  return numbers;
}

inline std::vector<std::string> Titles(const CProjectList& list) {
  std::vector<std::string> titles;
  for (const ProjectRow& row : list.Rows()) titles.push_back(row.title);
  return titles;
}

}  // namespace ostrel::testing
