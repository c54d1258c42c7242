/*
 * Drives the desktop program through its real modal dialogs: the disk log's file and overwrite
 * questions, the external viewer, the single-instance lock and the log's font. A menu action that
 * opens a modal dialog does not return until the dialog closes, so each test sets up its
 * DialogAnswerer first and triggers the menu afterwards; the answerer's timer then fires inside
 * the dialog's own event loop. The lock tests need no window and talk to SingleInstance directly,
 * with a RecordingUserInterface to collect its messages. Every test works in temporary directories
 * of its own.
 */
#include "AppHarness.h"
#include "DialogAnswerer.h"
#include "app/QtUserInterface.h"
#include "app/SingleInstance.h"

#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace varnex::test {

namespace {

using DesktopApp = AppHarness<app::QtUserInterface>;

// Chooses path in the next file dialog.
DialogAnswerer choosing(const std::string& path) {
    // Returned without a named local: the answerer holds a QTimer, which cannot be copied, and its
    // timer's lambda keeps this, so it has to be built directly in the caller's variable.
    return DialogAnswerer(
        [path](QDialog& dialog) {
            auto& files = static_cast<QFileDialog&>(dialog);
            // The dialog reads its directory in the background and selects its
            // initial name when it has: let it settle, then type the name.
            QTest::qWait(50);
            files.selectFile(QString::fromStdString(path));
            if (auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(QString::fromStdString(path));
            dialog.accept(); // QFileDialog::accept, through its public base
        },
        QStringLiteral("FileDialog"));
}

void triggerMenu(DesktopApp& app, const char* item) {
    app.window->findChild<QAction*>(QString::fromLatin1(item))->trigger();
}

// Binary mode keeps "\r\n" as it is on disk, which the comparisons below depend on.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // One row for each button of the overwrite question: whether the log is open afterwards, and
    // what the file, which held "old\r\n", contains by then.
    void anExistingDiskLogIsReplacedAppendedOrLeftAlone_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("content");
        QTest::newRow("Yes replaces") << int(QMessageBox::Yes) << true << QStringLiteral("");
        QTest::newRow("No appends") << int(QMessageBox::No) << true << QStringLiteral("old\r\n");
        QTest::newRow("Cancel opens nothing")
            << int(QMessageBox::Cancel) << false << QStringLiteral("old\r\n");
    }

    void anExistingDiskLogIsReplacedAppendedOrLeftAlone() {
        QFETCH(int, button);
        QFETCH(bool, opened);
        QFETCH(QString, content);
        DesktopApp app("suite");
        QVERIFY(app.start());
        const std::filesystem::path file = app.dir.path() / "UserData" / "run.out";
        // The file has to exist before the menu is triggered, or there would be nothing to ask
        // about.
        app.dir.write("UserData/run.out", "old\r\n");
        DialogAnswerer chooseFile = choosing(file.string());
        QString question;
        // Both answerers poll at the same time; the object names FileDialog and MessageBox keep
        // each from taking the other's dialog.
        DialogAnswerer answer(
            [&](QDialog& dialog) {
                auto& box = static_cast<QMessageBox&>(dialog);
                question = box.text();
                box.button(QMessageBox::StandardButton(button))->click();
            },
            QStringLiteral("MessageBox"));
        triggerMenu(app, "menuOutputSaveToDiskLog");
        // These checks need no waiting, because the trigger returns only after both dialogs have
        // closed.
        QVERIFY(chooseFile.answered() && answer.answered());
        QCOMPARE(answer.seenTitle(), QStringLiteral("IOOpenOUTFile"));
        QVERIFY(question.endsWith(QStringLiteral(
            "\n already exists, are you sure you want to overwrite it (click No to append)?")));
        QAction* mark = app.window->findChild<QAction*>(QStringLiteral("menuOutputSaveToDiskLog"));
        QCOMPARE(mark->isChecked(), opened);
        QCOMPARE(app.core->diskLogOpen(), opened);
        // Read while the log may still be open, so the empty content after Yes shows that the old
        // text goes when the log is opened, not when it is closed.
        QCOMPARE(QString::fromStdString(readFile(file)), content);
        if (opened) {
            triggerMenu(app, "menuOutputSaveToDiskLog"); // closes it
            QVERIFY(!mark->isChecked());
        }
    }

    void theViewerGetsTheCopysPathAsOneArgumentAndNoShell() {
        TempDir tools;
        const std::filesystem::path seen = tools.path() / "seen.txt";
        const std::filesystem::path viewer = tools.path() / "viewer.sh";
        tools.write("viewer.sh", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + seen.string() +
                                     ".part'\n"
                                     "mv '" +
                                     seen.string() + ".part' '" + seen.string() + "'\n");
        std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
        // A program directory whose name a shell would run.
        TempDir parent;
        // The name holds a command substitution, both kinds of quote and backquotes; a shell that
        // evaluated it would create a file called pwned.
        const std::filesystem::path odd = parent.path() / "suite $(touch pwned) 'q\" `x`";
        std::filesystem::create_directory(odd);
        std::filesystem::copy(testData("suite"), odd, std::filesystem::copy_options::recursive);
        {
            std::string ini = readFile(odd / "KESTRUM.INI");
            // 22 is the length of "FileViewer=NOTEPAD.EXE". The setting is changed before the
            // harness is constructed, because the harness copies this directory and starts the
            // program on the copy.
            ini.replace(ini.find("FileViewer=NOTEPAD.EXE"), 22, "FileViewer=" + viewer.string());
            std::ofstream(odd / "KESTRUM.INI", std::ios::binary) << ini;
        }
        DesktopApp app(odd.string());
        QVERIFY(app.start());
        const std::filesystem::path userData = app.dir.path() / "UserData";
        DialogAnswerer chooseFile = choosing((userData / "view.out").string());
        triggerMenu(app, "menuOutputSaveToDiskLog");
        QVERIFY(chooseFile.answered());
        QVERIFY(app.core->diskLogOpen());
        triggerMenu(app, "menuOutputViewDiskLog");
        // The viewer is a separate process, so its output can come after the trigger has returned;
        // the test allows it five seconds.
        QVERIFY(QTest::qWaitFor([&] { return std::filesystem::exists(seen); }, 5000));
        // The count 1 proves that the path arrived unsplit. The viewer is given temp.out, not
        // view.out, the log being written.
        QCOMPARE(QString::fromStdString(readFile(seen)),
                 QStringLiteral("1\n") + QString::fromStdString((userData / "temp.out").string()) +
                     QStringLiteral("\n"));
        QVERIFY(app.core->diskLogOpen());
        // A relative touch writes to the working directory of whatever shell ran it, so that
        // directory is searched as well as the two program directories' surroundings.
        for (const auto& place : {std::filesystem::current_path(), parent.path(), app.dir.path()})
            QVERIFY(!std::filesystem::exists(place / "pwned"));
    }

    void aSecondCopyIsRefused() {
        TempDir runtime;
        const QString lockPath = QString::fromStdString((runtime.path() / "varnex.lock").string());
        RecordingUserInterface ui;
        {
            // The inner block sets the lifetime of the first holder: it must live through the
            // second claim and be destroyed before the third.
            app::SingleInstance first(lockPath);
            QVERIFY(first.claim(ui));
            app::SingleInstance second(lockPath);
            QVERIFY(!second.claim(ui));
            // Still one message after two claims: the successful one said nothing.
            QCOMPARE(ui.messages.size(), std::size_t{1});
            QCOMPARE(ui.messages[0].title, std::string("VARNEX"));
            QVERIFY(ui.messages[0].text.starts_with("VARNEX is already running, click OK"));
        }
        // Released when the first copy ends.
        app::SingleInstance third(lockPath);
        QVERIFY(third.claim(ui));
    }

    // A lock file that names no holder is stale; something other than a
    // regular file in its place is refused with a message, without waiting.
    void theLogFontDialogStartsFromTheFontTheLogShows() {
        DesktopApp app("suite"); // its KESTRUM.INI names Courier New, 10 points, bold
        QVERIFY(app.start());
        auto* log = app.find<QTextEdit>("TextLog");
        QVERIFY(QTest::qWaitFor([log] { return !log->toPlainText().isEmpty(); }));
        // A cursor's charFormat describes the character before it. Stepping back from the end
        // keeps an empty last paragraph, if the log has one, from supplying the format.
        QTextCursor end(log->document());
        end.movePosition(QTextCursor::End);
        end.movePosition(QTextCursor::PreviousCharacter);
        const QFontInfo shown(end.charFormat().font()); // the family drawn, wherever it came from
        QFont started;
        // Opens the font dialog once, notes the font it starts with and only then lets answer
        // change or close it. The answerer is local to the call, so each opening gets a fresh one.
        const auto openWith = [&](const std::function<void(QFontDialog&)>& answer) {
            DialogAnswerer dialog(
                [&](QDialog& box) {
                    auto& fonts = static_cast<QFontDialog&>(box);
                    started = fonts.currentFont();
                    answer(fonts);
                },
                QStringLiteral("FontDialog"));
            triggerMenu(app, "menuOutputLogWindow");
            QVERIFY(dialog.answered());
        };
        openWith([](QFontDialog& fonts) { fonts.reject(); });
        // The family is compared with the one actually drawn, since Courier New may not be
        // installed; size and weight do not depend on that and are compared with the setting.
        QCOMPARE(started.family(), shown.family());
        QCOMPARE(started.pointSize(), 10);
        QVERIFY(started.bold());
        QVERIFY(!started.italic());

        // A font chosen there is where the next one starts.
        QFont chosen(shown.family() == QStringLiteral("DejaVu Serif")
                         ? QStringLiteral("DejaVu Sans")
                         : QStringLiteral("DejaVu Serif"),
                     14);
        // The chosen font differs from the first in family, size and slant, so a dialog that
        // started from the old font again would fail each of the checks below.
        chosen.setItalic(true);
        // Resolved through QFontInfo because the requested family may be replaced by another on
        // this machine.
        const QString chosenFamily = QFontInfo(chosen).family();
        openWith([&](QFontDialog& fonts) {
            fonts.setCurrentFont(chosen);
            fonts.accept();
        });
        // This opening only reads the starting font; rejecting it changes nothing.
        openWith([](QFontDialog& fonts) { fonts.reject(); });
        QCOMPARE(started.family(), chosenFamily);
        QCOMPARE(started.pointSize(), 14);
        QVERIFY(started.italic());
    }

    // Contents that do not name a holder must not block the program: each such file is taken over
    // without a message. A FIFO at the same path is refused with one.
    void aBrokenLockFileIsTakenOverAndASpecialOneRefused() {
        const std::vector<std::pair<const char*, std::string>> stale{
            {"empty", ""}, {"garbage", "not a lock\x01\xff"}, {"cut short", "12"}};
        for (const auto& [name, contents] : stale) {
            TempDir runtime;
            const auto path = runtime.path() / "varnex.lock";
            // The stream is a temporary, so the file is written and closed before the claim looks
            // at it.
            std::ofstream(path, std::ios::binary) << contents;
            RecordingUserInterface ui;
            app::SingleInstance instance(QString::fromStdString(path.string()));
            QVERIFY2(instance.claim(ui), name);
            QVERIFY(ui.messages.empty());
        }
        TempDir runtime;
        const auto path = runtime.path() / "varnex.lock";
        // Opening a FIFO for reading normally blocks until a writer appears, so a claim that did
        // so would hang here instead of failing.
        QCOMPARE(mkfifo(path.c_str(), 0600), 0);
        RecordingUserInterface ui;
        app::SingleInstance instance(QString::fromStdString(path.string()));
        QVERIFY(!instance.claim(ui));
        QCOMPARE(ui.messages.size(), std::size_t{1});
        QVERIFY(ui.messages[0].text.find("is not a regular file") != std::string::npos);
    }
};

// The test class is defined in this source file alone; this function lets other code create it as
// a plain QObject.
std::unique_ptr<QObject> makeDialogsTest() {
    return std::make_unique<DialogsTest>();
}

} // namespace varnex::test

#include "Dialogs_test.moc"
