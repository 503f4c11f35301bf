#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace drawlet {

// A parameterised test's name from its case's Name, letters and digits only, as gtest wants.
template <typename Case>
std::string ParamName(const testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* c = info.param.Name; *c != 0; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  }
  return name;
}

}  // namespace drawlet
