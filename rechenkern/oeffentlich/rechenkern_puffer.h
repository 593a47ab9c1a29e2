/* The byte buffer, the borrowed bytes and the call status that every entry of
 * the compute kernel speaks, with the kernel's buffer and version entries.
 * Plain C so that any foreign caller can use it. */
#ifndef RECHENKERN_PUFFER_H
#define RECHENKERN_PUFFER_H

#include <stdint.h>

#define RECHENKERN_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/* Memory owned by the kernel's allocator; only the kernel's buffer entries
 * create and release it. */
typedef struct KernelBuffer {
    uint64_t capacity;
    uint64_t len;
    uint8_t* data;
} KernelBuffer;

/* Bytes owned by the caller, valid for one call; the kernel copies them. */
typedef struct ForeignBytes {
    int32_t len;
    const uint8_t* data;
} ForeignBytes;

/* code: 0 success, 1 declared error, 2 unexpected error, 3 cancelled. */
typedef struct KernelCallStatus {
    int8_t code;
    KernelBuffer errorBuf;
} KernelCallStatus;

/* The panic message (status code 2) of a kernel function that is not built
 * yet is exactly RECHENKERN_NICHT_GEBAUT_VOR, the function's name as the
 * interface description spells it ("Object.constructor" for a constructor),
 * and RECHENKERN_NICHT_GEBAUT_NACH. A caller tells it from any other panic by
 * comparing the whole message with the one of the function it called. */
#define RECHENKERN_NICHT_GEBAUT_VOR "kernel function "
#define RECHENKERN_NICHT_GEBAUT_NACH " is not built yet"

RECHENKERN_EXPORT KernelBuffer rechenkern_buffer_alloc(uint64_t size, KernelCallStatus* status);
RECHENKERN_EXPORT KernelBuffer rechenkern_buffer_from_bytes(ForeignBytes bytes, KernelCallStatus* status);
RECHENKERN_EXPORT void rechenkern_buffer_free(KernelBuffer buffer, KernelCallStatus* status);
RECHENKERN_EXPORT KernelBuffer rechenkern_buffer_reserve(KernelBuffer buffer, uint64_t additional,
                                                         KernelCallStatus* status);
RECHENKERN_EXPORT uint32_t rechenkern_contract_version(void);

#ifdef __cplusplus
}
#endif

#endif
