#pragma once
// Answers the next modal dialog the program opens: waits for it to appear,
// then runs the test's action on it (click a button, choose a file, read a text).

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

namespace varnex::test {

class DialogAnswerer {
  public:
    using Action = std::function<void(QDialog&)>;

    // Answers the next modal dialog whose object name is objectName (any when empty).
    explicit DialogAnswerer(Action action, QString objectName = {})
        : action_(std::move(action)), objectName_(std::move(objectName)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(10);
    }
    bool answered() const { return answered_; }
    QString seenTitle() const { return title_; }

  private:
    void poll() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() ||
            (!objectName_.isEmpty() && dialog->objectName() != objectName_))
            return;
        timer_.stop();
        answered_ = true;
        title_ = dialog->windowTitle();
        action_(*dialog);
    }

    Action action_;
    QString objectName_;
    QTimer timer_;
    bool answered_ = false;
    QString title_;
};

} // namespace varnex::test
