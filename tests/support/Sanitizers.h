#pragma once
// Whether this test program runs under AddressSanitizer, whose shadow memory takes terabytes
// of address space: a test that limits the address space cannot run there.

namespace zd::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

}  // namespace zd::test
