// glibc's converter, independent of the code under test, for the checker's tests to make texts in other
// encodings with.
#pragma once

#include <iconv.h>

#include <string>

namespace heartstage::checker::testing {

struct Converted {
  std::string text;
  bool whole = false;  // false when the converter cannot be had or a byte of `text` does not convert
};

inline Converted ConvertWithIconv(const std::string& text, const char* from, const char* to) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return {};
  std::string input = text;
  std::string output(text.size() * 4 + 16, '\0');
  char* in = input.data();
  std::size_t in_left = input.size();
  char* out = output.data();
  std::size_t out_left = output.size();
  const std::size_t result = iconv(converter, &in, &in_left, &out, &out_left);
  iconv_close(converter);
  output.resize(output.size() - out_left);
  return {output, result != static_cast<std::size_t>(-1)};
}

}  // namespace heartstage::checker::testing
