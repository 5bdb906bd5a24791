// The exit status a parent sees of a program that ended with -1, as the internal failures end it: the low
// byte on Linux, the whole 32-bit number on Windows.
#pragma once

namespace heartstage::testing {

#ifdef _WIN32
inline constexpr int kStatusOfMinusOne = -1;
#else
inline constexpr int kStatusOfMinusOne = 255;
#endif

}  // namespace heartstage::testing
