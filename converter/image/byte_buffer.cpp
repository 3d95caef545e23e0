#include "converter/image/byte_buffer.h"

#include <cstring>
#include <mutex>
#include <new>
#include <utility>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELMORA_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PELMORA_ASAN 1
#endif
#ifdef PELMORA_ASAN
#include <sanitizer/asan_interface.h>
#define POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define POISON(p, n) ((void)(p), (void)(n))
#define UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace pelmora::image {

namespace {

constexpr size_t kRecycleFrom = size_t{1} << 20;    // smaller blocks: the allocator does fine
constexpr size_t kRecycleUpTo = size_t{512} << 20;  // never keep more than this per block
// A page and its converted copy for each of the converter's page workers (at most six), so that
// every worker reuses blocks instead of touching fresh memory.
constexpr int kSlots = 12;

struct Block {
    uint8_t* data = nullptr;
    size_t capacity = 0;
};

std::mutex g_mutex;
Block g_cache[kSlots];

Block Take(size_t size) {
    if (size >= kRecycleFrom) {
        std::lock_guard<std::mutex> lock(g_mutex);
        int best = -1;
        for (int i = 0; i < kSlots; ++i)
            // Not more than twice the size, as Reset keeps: a small buffer holding a page-sized
            // block would make the next page take fresh memory while that block sits idle.
            if (g_cache[i].data && g_cache[i].capacity >= size && g_cache[i].capacity / 2 <= size &&
                (best < 0 || g_cache[i].capacity < g_cache[best].capacity))
                best = i;
        if (best >= 0) return std::exchange(g_cache[best], Block{});
    }
    uint8_t* data = new (std::nothrow) uint8_t[size];
    return Block{data, data ? size : 0};
}

void Give(Block block) {
    if (!block.data) return;
    if (block.capacity >= kRecycleFrom && block.capacity <= kRecycleUpTo) {
        POISON(block.data, block.capacity);
        std::lock_guard<std::mutex> lock(g_mutex);
        // An empty slot, else the one with the smallest block; keep the larger of that and the new one.
        int slot = 0;
        for (int i = 0; i < kSlots; ++i) {
            if (!g_cache[i].data) {
                slot = i;
                break;
            }
            if (g_cache[i].capacity < g_cache[slot].capacity) slot = i;
        }
        if (!g_cache[slot].data || g_cache[slot].capacity < block.capacity) std::swap(g_cache[slot], block);
    }
    if (block.data) {
        UNPOISON(block.data, block.capacity);
        delete[] block.data;
    }
}

}  // namespace

ByteBuffer::~ByteBuffer() { Release(); }

ByteBuffer::ByteBuffer(const ByteBuffer& other) { *this = other; }

ByteBuffer& ByteBuffer::operator=(const ByteBuffer& other) {
    if (this != &other) {
        Reset(other.size_, false);
        if (size_) std::memcpy(data_, other.data_, size_);
    }
    return *this;
}

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

bool ByteBuffer::Reset(size_t size, bool zero) {
    if (size > capacity_ || (capacity_ >= kRecycleFrom && size < capacity_ / 2)) {
        Release();
        if (size == 0) return true;
        Block block = Take(size);
        if (!block.data) return false;
        data_ = block.data;
        capacity_ = block.capacity;
    }
    size_ = size;
    if (!data_) return true;
    POISON(data_, capacity_);
    UNPOISON(data_, size_);
    if (zero) std::memset(data_, 0, size_);
    return true;
}

void ByteBuffer::Release() {
    Give(Block{data_, capacity_});
    data_ = nullptr;
    size_ = capacity_ = 0;
}

}  // namespace pelmora::image
