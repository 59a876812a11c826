#pragma once

#include <cstdint>
#include <string>

namespace platform::testing {

// A PNG of side × side pixels of one colour, written a row at a time: a picture as large as a
// hostile server may send costs a few tens of KB on the wire and nothing more to make. Empty
// when libpng fails.
std::string plainPng(int side, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);

}  // namespace platform::testing
