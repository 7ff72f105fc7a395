// The one way the runtime's C++ calls into image code.
#pragma once

#include <cstdint>

// Calls image code with up to three arguments (C calling convention) and
// returns its EAX, keeping the caller's EBX, ESI and EDI even when the image
// code catches an exception inside. Every call from the runtime into image
// code goes through here.
extern "C" uint32_t rt_call_image(const void* routine, uint32_t a1 = 0, uint32_t a2 = 0,
                                  uint32_t a3 = 0);
