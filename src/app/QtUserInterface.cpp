#include "app/QtUserInterface.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QMessageBox>
#include <QUrl>

namespace varnex::app {

namespace {

// The suite writes CR LF inside messages; a Qt label breaks at LF alone.
QString messageText(const std::string& text) {
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::Warning;
}

QMessageBox::StandardButton boxButton(Answer answer) {
    switch (answer) {
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    }
    return QMessageBox::Cancel;
}

// A filter as Qt reads it: the description with its pattern in both cases,
// since names on this system are case-sensitive and the suite's are not.
QString nameFilter(const std::pair<std::string, std::string>& filter) {
    QString description = QString::fromStdString(filter.first);
    const QString pattern = QString::fromStdString(filter.second);
    if (pattern == QStringLiteral("*.*"))
        return description.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
    return description.replace(QStringLiteral("(") + pattern + QStringLiteral(")"),
                               QStringLiteral("(") + pattern + QStringLiteral(" ") +
                                   pattern.toLower() + QStringLiteral(")"));
}

} // namespace

void QtUserInterface::showMessage(MessageIcon icon, const std::string& text,
                                  const std::string& title) {
    QMessageBox box(boxIcon(icon), QString::fromStdString(title), messageText(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}

Answer QtUserInterface::ask(MessageIcon icon, const std::string& text, const std::string& title,
                            QuestionButtons buttons, Answer defaultButton) {
    QMessageBox::StandardButtons shown = QMessageBox::Yes | QMessageBox::No;
    if (buttons == QuestionButtons::YesNoCancel)
        shown |= QMessageBox::Cancel;
    QMessageBox box(boxIcon(icon), QString::fromStdString(title), messageText(text), shown,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setDefaultButton(boxButton(defaultButton));
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return buttons == QuestionButtons::YesNoCancel ? Answer::Cancel : Answer::No;
    }
}

void QtUserInterface::setBusyPointer(bool busy) {
    if (busy == busy_)
        return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtUserInterface::processEvents() {
    // The search runs on a worker thread and this one's event loop never
    // stands still: there is nothing to let through.
}

std::optional<std::string> QtUserInterface::chooseFile(const FileDialogRequest& request) {
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title),
                       QString::fromStdString(request.initialDirectory));
    dialog.setObjectName(QStringLiteral("FileDialog"));
    // Qt's own dialog: the same on every desktop, and tests can answer it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    QStringList filters;
    for (const auto& filter : request.filters)
        filters << nameFilter(filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension).toLower());
    if (!request.fileName.empty())
        dialog.selectFile(QString::fromStdString(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

std::optional<FontChoice> QtUserInterface::chooseFont(const FontChoice& initial) {
    QFont font(QString::fromStdString(initial.name));
    if (initial.size > 0)
        font.setPointSizeF(initial.size);
    font.setBold(initial.bold);
    font.setItalic(initial.italic);
    font.setUnderline(initial.underline);
    font.setStrikeOut(initial.strikethru);
    // The family drawn: a name that is not installed (the suite's Courier New)
    // is shown in the font put in its place, and the dialog opens on that one.
    font.setFamily(QFontInfo(font).family());
    QFontDialog dialog(font, QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("FontDialog"));
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QFont chosen = dialog.selectedFont();
    return FontChoice{chosen.family().toStdString(),
                      chosen.pointSizeF(),
                      chosen.bold(),
                      chosen.italic(),
                      chosen.underline(),
                      chosen.strikeOut()};
}

bool QtUserInterface::openDocument(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

} // namespace varnex::app
