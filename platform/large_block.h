#pragma once
// Memory for the program's largest arrays (pictures, the score's grids), fresh from the system:
// every byte zero and no page touched until it is written, so that an array costs only the
// pages its pixels or cells reach. A large block is asked for in huge pages where the system
// offers them: every fresh page costs a fault at its first write, and a window's or a
// document's worth of small pages costs milliseconds.
#include <cstddef>

class LargeBlock {
public:
    // Blocks from this size on are mapped whole and advised into huge pages; smaller ones come
    // from the heap, still zero.
    static constexpr std::size_t MappedFrom = std::size_t(1) << 20;

    LargeBlock() = default;
    // At least `bytes` zero bytes; none at all (Data() null) when the system has no memory.
    explicit LargeBlock(std::size_t bytes);
    LargeBlock(LargeBlock&& other) noexcept;
    LargeBlock& operator=(LargeBlock&& other) noexcept;
    LargeBlock(const LargeBlock&) = delete;
    LargeBlock& operator=(const LargeBlock&) = delete;
    ~LargeBlock();

    void* Data() const { return data_; }
    // The bytes that may be used: the request rounded up to what was mapped.
    std::size_t Size() const { return size_; }

private:
    void Free();
    void* data_ = nullptr;
    std::size_t size_ = 0;
};
