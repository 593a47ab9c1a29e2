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
