/*
 * A timer polls the active modal window and closes it with a test failure, unless a waiting ticket
 * matches it or a test has taken it. Await files a ticket with the current guard, Taken trades it
 * for a tracked window until that window hides, and Dropped only removes it.
 */
#include "support/ExpectedWindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>

#include <algorithm>

namespace testsupport {

ExpectedWindows* ExpectedWindows::current_ = nullptr;

ExpectedWindows::ExpectedWindows() {
    current_ = this;
    // The timer runs inside whichever modal loop waits.
    QObject::connect(&timer_, &QTimer::timeout, [this] { Check(); });
    timer_.start(20);
}

ExpectedWindows::~ExpectedWindows() {
    // A guard that a later one has replaced must not clear the later one's pointer.
    if (current_ == this) current_ = nullptr;
}

int ExpectedWindows::Await(std::function<bool(QWidget*)> matches) {
    if (!current_) return 0;
    const int ticket = current_->nextTicket_++;
    current_->awaited_.emplace(ticket, std::move(matches));
    return ticket;
}

void ExpectedWindows::Taken(int ticket, QWidget* window) {
    // An unknown or used ticket erases nothing, and the window is not tracked. A null window still
    // uses up its ticket.
    if (!current_ || !current_->awaited_.erase(ticket) || !window) return;
    current_->taken_.emplace_back(window);
    window->installEventFilter(&current_->hideWatch_);
}

bool ExpectedWindows::HideWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide) {
        watched->removeEventFilter(this);
        std::erase_if(owner_.taken_, [watched](const QPointer<QWidget>& w) { return !w || w == watched; });
    }
    return false;
}

void ExpectedWindows::Dropped(int ticket) {
    if (current_) current_->awaited_.erase(ticket);
}

void ExpectedWindows::Check() {
    // A QPointer turns null when its window is destroyed without this list being told.
    std::erase_if(taken_, [](const QPointer<QWidget>& w) { return !w; });
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    if (std::any_of(taken_.begin(), taken_.end(), [w](const QPointer<QWidget>& t) { return t == w; })) return;
    for (const auto& [ticket, matches] : awaited_)
        if (matches(w)) return;
    // Already reported on an earlier tick, so no second failure is added.
    if (w == closed_) {  // it would not close: hidden, which ends its loop too
        w->hide();
        return;
    }
    closed_ = w;
    const std::string name =
        (w->objectName().isEmpty() ? std::string(w->metaObject()->className()) : w->objectName().toStdString()) +
        " \"" + w->windowTitle().toStdString() + "\"";
    unexpected_.push_back(name);
    ADD_FAILURE() << "a window the test did not wait for came up, and was closed: " << name;
    if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->done(QDialog::Rejected);
    else w->close();
}

}  // namespace testsupport
