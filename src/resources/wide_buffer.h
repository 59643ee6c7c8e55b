// A fixed wide-text buffer passed by pointer and capacity.
//
// The game keeps text in fixed arrays (32, 64, 256, ... units). Functions that write text
// take a WideBuffer so that the capacity travels with the pointer: passing a char16_t array
// binds both, and nothing can be written past the end. A null WideBuffer means "not wanted".
#pragma once

#include <cstddef>

struct WideBuffer {
  char16_t* data = nullptr;
  size_t capacity = 0;

  WideBuffer() = default;
  WideBuffer(std::nullptr_t) {}
  WideBuffer(char16_t* d, size_t c) : data(d), capacity(c) {}
  template <size_t N>
  WideBuffer(char16_t (&array)[N]) : data(array), capacity(N) {}

  explicit operator bool() const { return data != nullptr && capacity > 0; }
};
