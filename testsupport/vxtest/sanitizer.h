// Whether a test is compiled under the address sanitizer, by either compiler
// (VX_ADDRESS_SANITIZER): its allocator ends the process itself on a request
// it cannot serve, where the tests otherwise expect the project's own
// out-of-memory handling, and its leak check at exit has costs of its own.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define VX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VX_ADDRESS_SANITIZER 1
#endif
#endif
