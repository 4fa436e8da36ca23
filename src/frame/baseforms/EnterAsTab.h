#pragma once
// Helpers of the forms' Enter-as-Tab handlers.
#include <QWidget>

namespace frame {

// The control of type T that holds w (w itself, or one of its parents within
// its window), or nullptr. A grid's in-place editor counts as the grid.
template <class T>
T* Enclosing(QWidget* w) {
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (auto* t = dynamic_cast<T*>(w)) return t;
    return nullptr;
}

}  // namespace frame
