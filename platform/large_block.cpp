#include "platform/large_block.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {
constexpr std::size_t HugePage = std::size_t(2) << 20;
} // namespace

LargeBlock::LargeBlock(std::size_t bytes) {
    if (bytes == 0)
        return;
    if (bytes < MappedFrom) {
        // calloc knows when its memory is fresh and then writes nothing.
        data_ = std::calloc(bytes, 1);
        size_ = data_ ? bytes : 0;
        return;
    }
    // Whole huge pages at a huge page's boundary, so that every part of the block can be one:
    // map a page more than needed and give back the ends.
    const std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
    void* mapped = ::mmap(nullptr, rounded + HugePage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + HugePage - 1) / HugePage * HugePage;
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    if (const std::size_t after = HugePage - (aligned - start))
        ::munmap(reinterpret_cast<void*>(aligned + rounded), after);
    data_ = reinterpret_cast<void*>(aligned);
    size_ = rounded;
    ::madvise(data_, size_, MADV_HUGEPAGE); // only advice: without it, small pages
}

LargeBlock::LargeBlock(LargeBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

LargeBlock& LargeBlock::operator=(LargeBlock&& other) noexcept {
    if (this != &other) {
        Free();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

LargeBlock::~LargeBlock() {
    Free();
}

void LargeBlock::Free() {
    if (!data_)
        return;
    if (size_ < MappedFrom)
        std::free(data_);
    else
        ::munmap(data_, size_);
    data_ = nullptr;
    size_ = 0;
}
