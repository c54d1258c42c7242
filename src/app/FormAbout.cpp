/*
 * Builds a fixed-size modal dialog from twip coordinates and fills its two text labels. The
 * constructor makes the labels empty and ends with fillTexts(), which finds them by object name;
 * changeEvent() calls it again at each activation. Since reject() does nothing, the OK button's
 * accept() is the way the dialog closes.
 */
#include "app/FormAbout.h"

#include "app/AboutText.h"
#include "app/CoreBridge.h"
#include "app/HelpWindow.h"
#include "app/ProgramIcons.h"
#include "app/Twips.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace varnex::app {

namespace {

// The texts may hold CR LF line ends, which are reduced to the plain line feed before they reach a
// label.
QString labelText(const std::string& text) {
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

FormAbout::FormAbout(CoreBridge& core, QWidget* parent) : QDialog(parent), core_(core) {
    setObjectName(QStringLiteral("FormABOUT"));
    setWindowTitle(QStringLiteral("About Varnex"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    useBoldDesktopFont(*this);
    const QIcon icon = iconNumber(programIconNumber(core_.programName()));
    setWindowIcon(icon);

    const Twips twips(*this);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    twips.place(*frame, 120, 120, 7695, 6975);

    auto* about = new QLabel(frame);
    about->setObjectName(QStringLiteral("LabelAbout"));
    about->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Plain text keeps a label from reading angle brackets in the text as markup.
    about->setTextFormat(Qt::PlainText);
    twips.place(*about, 120, 240, 7455, 4095);

    // Both icons lie over the corners of the text label, so they are made after it to be stacked
    // above it. The suite icon ends at 7095 + 480 = 7575, the label's right edge at 120 + 7455.
    auto* image = new QLabel(frame);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(icon.pixmap(twips(480), twips(480)));
    twips.place(*image, 120, 240, 480, 480);

    auto* suite = new QLabel(frame);
    suite->setObjectName(QStringLiteral("ImageSuite"));
    suite->setToolTip(QStringLiteral("The Kestrum suite"));
    suite->setPixmap(suiteIcon().pixmap(twips(480), twips(480)));
    twips.place(*suite, 7095, 240, 480, 480);

    auto* disclaimer = new QLabel(frame);
    disclaimer->setObjectName(QStringLiteral("LabelDisclaimer"));
    disclaimer->setWordWrap(true);
    disclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    disclaimer->setTextFormat(Qt::PlainText);
    // The font is copied and only its weight changed, so the disclaimer keeps the dialog's family
    // and size.
    QFont small = disclaimer->font();
    small.setBold(false);
    disclaimer->setFont(small);
    twips.place(*disclaimer, 120, 4440, 7455, 2415);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    twips.place(*ok, 3345, 7200, 1215, 495);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // The frame ends at 120 + 6975 = 7095, above the button at 7200, which ends at 7695 within the
    // height of 7800.
    setFixedSize(twips(7905), twips(7800));
    centerOnScreen(*this);
    installHelpKey(*this, QStringLiteral("FormABOUT"),
                   [this] { return core_.helpContext("FormABOUT"); });
    fillTexts();
}

// QDialog brings both Escape and a close request here. As the dialog stays visible, it then
// ignores the close event.
void FormAbout::reject() {}

void FormAbout::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        fillTexts(); // rebuilt at each activation, with the version of that moment
    QDialog::changeEvent(event);
}

void FormAbout::fillTexts() {
    // The result of findChild() is used unchecked, so these names must match the ones set in the
    // constructor.
    findChild<QLabel*>(QStringLiteral("LabelAbout"))
        ->setText(labelText(aboutText(core_.executableName(), core_.programVersion())));
    findChild<QLabel*>(QStringLiteral("LabelDisclaimer"))->setText(labelText(disclaimerText()));
}

} // namespace varnex::app
