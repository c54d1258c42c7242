#include "driftview/WholeDateEdit.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace varnex::driftview {

void WholeDateEdit::keyPressEvent(QKeyEvent* event) {
    const QLineEdit* text = lineEdit();
    const QString typed = event->text();
    // Typing over the whole text starts at its first part.
    if (!typed.isEmpty() && text->hasSelectedText() && text->selectedText() == text->text())
        setSelectedSection(sectionAt(0));
    // A full part moves on by itself: the separator typed after it is
    // already passed and must not skip the next part as well.
    const int at = text->hasSelectedText() ? text->selectionStart() : text->cursorPosition();
    if (typed == QStringLiteral("-") && at > 0 && text->text().at(at - 1) == QLatin1Char('-')) {
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

} // namespace varnex::driftview
