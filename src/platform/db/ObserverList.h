#pragma once
// A list of listeners that may change while it is being walked. A listener
// removed (or destroyed) during a walk is not called afterwards; one added
// during a walk is first called by the next walk. The owner of the list may
// itself be destroyed by a listener: the walk then stops at once.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace db {

template <class T>
class ObserverList {
public:
    ObserverList() = default;
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;
    ~ObserverList() {
        if (gone_) *gone_ = true;
    }

    void Add(T* item) {
        if (item && std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }

    void Remove(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return;
        // While walking, leave a hole so positions stay put; the outermost walk
        // closes the holes when it ends.
        if (walking_ > 0) *it = nullptr;
        else items_.erase(it);
    }

    void Clear() {
        if (walking_ > 0) std::fill(items_.begin(), items_.end(), nullptr);
        else items_.clear();
    }

    bool Empty() const {
        return std::all_of(items_.begin(), items_.end(), [](T* i) { return i == nullptr; });
    }

    // Calls f for every listener present when the walk starts and still
    // present when its turn comes. Returns false when the list was destroyed
    // during the walk: the caller must not touch its owner then.
    template <class F>
    bool ForEach(F&& f) {
        bool gone = false;
        Walk walk{this, &gone, gone_};
        gone_ = &gone;
        ++walking_;
        const std::size_t count = items_.size();
        for (std::size_t i = 0; i < count && !gone; ++i)
            if (T* item = items_[i]) f(item);
        return !gone;
    }

private:
    // Ends a walk, also when a listener throws.
    struct Walk {
        ObserverList* list;
        bool* gone;
        bool* outer;
        ~Walk() {
            if (*gone) {
                // Tell the enclosing walks too: their list is gone as well.
                if (outer) *outer = true;
                return;
            }
            list->gone_ = outer;
            if (--list->walking_ == 0)
                list->items_.erase(std::remove(list->items_.begin(), list->items_.end(), nullptr), list->items_.end());
        }
    };

    std::vector<T*> items_;
    int walking_ = 0;
    bool* gone_ = nullptr;  // the innermost walk's flag
};

}  // namespace db
