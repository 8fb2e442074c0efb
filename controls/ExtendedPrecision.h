#pragma once
// Runs the x87 unit with a 64-bit significand and rounding to nearest for as long as the guard
// lives, and puts the caller's control word back afterwards. The gradient's colours depend on
// it: a sum that lies a hair below a half in the extended format becomes an exact half, and
// rounds the other way, when the unit rounds to 53 bits. What a thread starts with is not ours
// to rely on: a program's entry point and threads made with CreateThread get 53 bits, main and
// std::thread threads 64.
#include <cstdint>

#if !defined(__i386__) && !defined(__x86_64__)
#error "the gradient's arithmetic is defined on the x87 extended format"
#endif

class ExtendedPrecision {
 public:
  ExtendedPrecision() {
    __asm__ __volatile__("fnstcw %0" : "=m"(saved_));
    // Precision control (bits 8-9) 11b: 64 bits; rounding control (bits 10-11) 00b: nearest.
    const std::uint16_t extended = static_cast<std::uint16_t>((saved_ & ~0x0F00u) | 0x0300u);
    __asm__ __volatile__("fldcw %0" : : "m"(extended) : "memory");
  }
  ~ExtendedPrecision() { __asm__ __volatile__("fldcw %0" : : "m"(saved_) : "memory"); }
  ExtendedPrecision(const ExtendedPrecision&) = delete;
  ExtendedPrecision& operator=(const ExtendedPrecision&) = delete;

  // Passes a value through memory at this point of the program. The compiler keeps volatile
  // asm statements in order, so arithmetic on a value fenced after the guard's constructor
  // cannot be moved ahead of the new control word, and a result fenced before the destructor
  // is complete (and, for a double, rounded to 64 bits) before the old one comes back.
  template <class T>
  static T Fenced(T value) {
    __asm__ __volatile__("" : "+m"(value));
    return value;
  }

  static std::uint16_t ControlWord() {
    std::uint16_t word;
    __asm__ __volatile__("fnstcw %0" : "=m"(word));
    return word;
  }

 private:
  std::uint16_t saved_;
};
