#pragma once

// The bytes the process holds allocated right now, from the allocator in use (AddressSanitizer's
// in the sanitized builds, glibc's otherwise): for checks that memory stays bounded.

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own (GCC ships no header declaring it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace velquin::testing {

inline std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

} // namespace velquin::testing
