// Makes a failed comparison of two errors print their numbers ("error 24")
// instead of the bytes of an enumeration. Include it in every test that
// compares Error values, so all of them print alike.
#pragma once

#include <ostream>

#include "core/error_table.h"

namespace ostrel {

inline void PrintTo(Error error, std::ostream* os) {
  *os << "error " << ErrorNumber(error);
}

}  // namespace ostrel
