#pragma once
// The records of a dataset, kept compact: each record is a row of 16-byte
// cells, and the bytes of its texts and blobs live in large shared chunks.
// A record is known by its id (the order it was made in), which stays while
// the dataset's order changes around it; nothing is freed before Clear.
// Chunks come from a pool that outlives the stores, so that a list opened
// again, or the next query, finds its memory ready.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/db/SqlValue.h"

namespace db {

class RecordStore {
public:
    using Id = std::uint32_t;

    RecordStore() = default;
    ~RecordStore() { Clear(); }
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // The number of cells of each record; set while the store is empty.
    void SetWidth(std::size_t width);
    std::size_t Width() const { return width_; }

    // A new record holding copies of the cells (and of their bytes).
    Id Add(const Cell* cells);
    // A new record whose cells fill writes in place; the bytes they look at
    // are copied afterwards.
    template <class Fill>
    Id AddWith(Fill&& fill) {
        Cell* row = NewRow();
        fill(row);
        for (std::size_t c = 0; c < width_; ++c) KeepBytes(row[c]);
        return static_cast<Id>(count_++);
    }
    const Cell* Cells(Id id) const { return chunks_[id >> shift_].cells + (id & mask_) * width_; }
    // Replaces one cell with a copy of value (and of its bytes).
    void Set(Id id, std::size_t column, const Cell& value) {
        Cell& cell = chunks_[id >> shift_].cells[(id & mask_) * width_ + column];
        cell = value;
        KeepBytes(cell);
    }
    std::size_t Count() const { return count_; }
    void Clear();

private:
    Cell* NewRow();
    void KeepBytes(Cell& cell);

    struct Chunk {
        std::unique_ptr<std::byte[]> storage;
        Cell* cells;  // the storage seen as cells
        bool pooled;  // back to the pool on Clear, else freed
    };
    std::size_t width_ = 0;
    unsigned shift_ = 0;  // records per chunk: 1 << shift_
    Id mask_ = 0;
    std::size_t count_ = 0;
    std::vector<Chunk> chunks_;
    std::vector<std::unique_ptr<std::byte[]>> large_;  // bytes of values too big for a shared chunk
    std::vector<std::unique_ptr<std::byte[]>> byteChunks_;
    char* bytesNext_ = nullptr;
    std::size_t bytesLeft_ = 0;
};

}  // namespace db
