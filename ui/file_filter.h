// The stored "description|pattern||" filter texts and default extensions,
// brought to the file dialog's forms.
#pragma once

#include <string>

namespace ostrel {

// "Informations files (*.ini)|*.ini||" -> "Informations files (*.ini)|*.ini":
// the closing bars go; empty gives empty.
std::string WildcardFromFilter(const std::string& filter);

// A saved name without an extension gets `extension` ("ini" or ".ini");
// a name with one, or an empty extension, stays as it is.
std::string WithDefaultExtension(const std::string& path,
                                 const std::string& extension);

}  // namespace ostrel
