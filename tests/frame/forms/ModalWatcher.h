#pragma once
// Answers every modal window that opens while it lives, in order, from
// inside the window's own event loop.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class ModalWatcher {
public:
    explicit ModalWatcher(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w == last_) return;
            last_ = w;
            seen.push_back(w->objectName().toStdString());
            answer_(w);
        });
        timer_.start(5);
    }
    std::vector<std::string> seen;

private:
    std::function<void(QWidget*)> answer_;
    QTimer timer_;
    QWidget* last_ = nullptr;
};
