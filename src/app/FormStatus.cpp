/*
 * Builds a small modeless dialog with a label, a progress bar and a Cancel button, and lets the
 * signals of a StatusWindowFeed drive them once follow has connected them. It stops nothing
 * itself: the button, Escape and the close box each end in cancelRequested, and whoever listens
 * decides. The window then stays up until the feed emits hidden, because reject is overridden to
 * do nothing.
 */
#include "app/FormStatus.h"

#include "app/StatusWindowFeed.h"
#include "app/Twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace varnex::app {

FormStatus::FormStatus(QWidget* mainWindow, bool alwaysOnTop) : QDialog(mainWindow) {
    setObjectName(QStringLiteral("FormSTATUS"));
    setWindowTitle(QStringLiteral("Status"));
    setModal(false);
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
    if (alwaysOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    useBoldDesktopFont(*this);

    const Twips twips(*this);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("Label1"));
    label_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label_->setWordWrap(true);
    label_->setTextFormat(Qt::PlainText);
    label_->setMargin(twips(30));
    twips.place(*label_, 120, 120, 7815, 615);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressSearch"));
    progress_->setFormat(QStringLiteral("%v of %m files searched"));
    progress_->setRange(0, 1);
    progress_->setValue(0);
    twips.place(*progress_, 120, 840, 7815, 300);

    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("Command1"));
    // In a QDialog a push button is an auto-default one, so without this Enter could press Cancel
    // and stop the search.
    cancel_->setAutoDefault(false);
    // Centred by its numbers: 3345 plus half of 1335 is 4012.5, half of the window's width of
    // 8025.
    twips.place(*cancel_, 3345, 1260, 1335, 375);
    connect(cancel_, &QPushButton::clicked, this, &FormStatus::cancelRequested);

    setFixedSize(twips(8025), twips(1755));
    centerOnScreen(*this);
}

// Each call adds connections and removes none, so call it once per feed. A signal emitted on
// another thread is queued to this window's thread.
void FormStatus::follow(const StatusWindowFeed& feed) {
    connect(&feed, &StatusWindowFeed::shown, this, &FormStatus::showEmpty);
    connect(&feed, &StatusWindowFeed::labelChanged, label_, &QLabel::setText);
    connect(&feed, &StatusWindowFeed::hidden, this, &QWidget::hide);
    connect(&feed, &StatusWindowFeed::fileCountKnown, this, &FormStatus::setFileCount);
    connect(&feed, &StatusWindowFeed::filesDone, progress_, &QProgressBar::setValue);
}

void FormStatus::showEmpty() {
    label_->clear();
    // An empty bar until the count is known. QProgressBar ignores values outside its range, so
    // fileCountKnown has to come before filesDone.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    show();
    raise();
    activateWindow();
}

void FormStatus::setFileCount(int count) {
    // A range of 0 to 0 would turn the bar into a moving busy indicator, so a count of 0 gives 0
    // to 1.
    progress_->setRange(0, std::max(1, count));
    progress_->setValue(0);
}

void FormStatus::keyPressEvent(QKeyEvent* event) {
    // Seen before any control: Escape asks to stop, and the key goes on.
    if (event->key() == Qt::Key_Escape)
        Q_EMIT cancelRequested();
    QDialog::keyPressEvent(event);
}

void FormStatus::reject() {
    // Escape reaches here through the dialog: the window stays while the search runs.
}

void FormStatus::closeEvent(QCloseEvent* event) {
    Q_EMIT cancelRequested();
    // The base class calls reject and, finding the window still visible, ignores the event, so the
    // close box only asks.
    QDialog::closeEvent(event);
}

} // namespace varnex::app
