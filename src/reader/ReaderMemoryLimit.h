#pragma once
// Whether a reader's memory limit can apply in this build: AddressSanitizer
// reserves terabytes of address space for its shadow memory, far beyond any
// limit on a reader's address space, so a sanitizer build reads without one.

namespace varnex {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kReaderMemoryLimitApplies = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kReaderMemoryLimitApplies = false;
#else
inline constexpr bool kReaderMemoryLimitApplies = true;
#endif
#else
inline constexpr bool kReaderMemoryLimitApplies = true;
#endif

} // namespace varnex
