#include "platform/db/RecordStore.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>

namespace db {

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;
// Memory kept for reuse once the stores have let go of it.
constexpr std::size_t kPoolChunks = 256;

using Storage = std::unique_ptr<std::byte[]>;

// Chunks of kChunkBytes, kept after use up to kPoolChunks.
class ChunkPool {
public:
    ~ChunkPool() { gone_ = true; }
    Storage Take() {
        {
            std::lock_guard lock(mutex_);
            if (!free_.empty()) {
                Storage p = std::move(free_.back());
                free_.pop_back();
                return p;
            }
        }
        return std::make_unique_for_overwrite<std::byte[]>(kChunkBytes);
    }
    // Keeps the chunk for reuse, or frees it when the pool is full or gone.
    static void Give(Storage p);

private:
    std::mutex mutex_;
    std::vector<Storage> free_;
    static inline bool gone_ = false;  // a store that outlives the pool frees its own chunks
    friend ChunkPool& Pool();
};

ChunkPool& Pool() {
    static ChunkPool pool;
    return pool;
}

void ChunkPool::Give(Storage p) {
    if (gone_) return;
    ChunkPool& pool = Pool();
    std::lock_guard lock(pool.mutex_);
    if (pool.free_.size() < kPoolChunks) pool.free_.push_back(std::move(p));
}

}  // namespace

void RecordStore::SetWidth(std::size_t width) {
    width_ = width;
    // As many records as fit in one chunk, a power of two so that an id
    // finds its chunk by a shift; at least one record.
    const std::size_t fit = kChunkBytes / (sizeof(Cell) * std::max<std::size_t>(width, 1));
    shift_ = fit == 0 ? 0 : static_cast<unsigned>(std::bit_width(fit) - 1);
    mask_ = (Id{1} << shift_) - 1;
}

Cell* RecordStore::NewRow() {
    const auto id = static_cast<Id>(count_);
    if ((id & mask_) == 0) {
        const std::size_t bytes = (std::size_t{1} << shift_) * width_ * sizeof(Cell);
        const bool pooled = bytes <= kChunkBytes;  // else one record wider than a chunk
        Chunk chunk{pooled ? Pool().Take() : std::make_unique_for_overwrite<std::byte[]>(bytes), nullptr, pooled};
        chunk.cells = reinterpret_cast<Cell*>(chunk.storage.get());
        chunks_.push_back(std::move(chunk));
    }
    return chunks_[id >> shift_].cells + (id & mask_) * width_;
}

RecordStore::Id RecordStore::Add(const Cell* cells) {
    return AddWith([&](Cell* row) { std::copy(cells, cells + width_, row); });
}

void RecordStore::KeepBytes(Cell& value) {
    if (!value.IsBytes() || value.size == 0) return;
    const std::size_t n = value.size;
    char* at;
    if (n > kChunkBytes / 4) {
        // A large value gets storage of its own and leaves the current chunk be.
        large_.push_back(std::make_unique_for_overwrite<std::byte[]>(n));
        at = reinterpret_cast<char*>(large_.back().get());
    } else {
        if (n > bytesLeft_) {
            byteChunks_.push_back(Pool().Take());
            bytesNext_ = reinterpret_cast<char*>(byteChunks_.back().get());
            bytesLeft_ = kChunkBytes;
        }
        at = bytesNext_;
        bytesNext_ += n;
        bytesLeft_ -= n;
    }
    std::memcpy(at, value.p, n);
    value.p = at;
}

void RecordStore::Clear() {
    // Cells are trivially destructible: only the storage goes.
    for (Chunk& c : chunks_)
        if (c.pooled) ChunkPool::Give(std::move(c.storage));
    chunks_.clear();
    for (auto& p : byteChunks_) ChunkPool::Give(std::move(p));
    byteChunks_.clear();
    large_.clear();
    bytesNext_ = nullptr;
    bytesLeft_ = 0;
    count_ = 0;
}

}  // namespace db
