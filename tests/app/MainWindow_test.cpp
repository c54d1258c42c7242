/*
 * Checks the main window's behaviour on copies of the "suite" installation: what start-up puts in
 * the search boxes, how the boxes affect one another, and what keys and menus do. Each test builds
 * an AppHarness, calls start() and then acts on widgets found by object name. Settings that are
 * read at start-up are changed through the harness's edit callback, which works on the copy before
 * the program exists. Message boxes are recorded in app.ui and file choices are scripted there;
 * the help and About windows are real modal dialogs and need a DialogAnswerer set up before they
 * open.
 */
#include "AppHarness.h"
#include "DialogAnswerer.h"
#include "app/DirectoryViews.h"
#include "app/FormStatus.h"
#include "support/SuiteDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <sstream>

namespace varnex::test {

namespace {

// A table file without its column `drop` (from 0): fields are separated by
// blanks, a quoted field may hold blanks.
std::string withoutColumn(const std::string& table, int drop) {
    // With drop = 1 the line `1 "a b" 3` becomes ` 1 3`: the quoted field counts as a single
    // column, and each kept field is written after one blank, so the original alignment is lost.
    std::string result;
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        int column = 0;
        for (std::size_t at = 0; at < line.size();) {
            // Blanks are skipped one at a time, so a run of them does not count as an empty
            // column.
            if (line[at] == ' ') {
                ++at;
                continue;
            }
            // A quoted field ends just after its closing quote. The last unquoted field has no
            // blank behind it, so find returns npos, which the next line cuts back to the line's
            // length.
            std::size_t end = line[at] == '"' ? line.find('"', at + 1) + 1 : line.find(' ', at);
            end = std::min(end, line.size());
            // The counter advances for the dropped column too; otherwise every later column would
            // match drop in its turn.
            if (column++ != drop)
                result += " " + line.substr(at, end - at);
            at = end;
        }
        result += "\n";
    }
    return result;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Fixes the state the other tests start from: silicon ka on spectrometer 1 with TAP, and no
    // message shown on the way.
    void startUpFillsTheSearchBoxes() {
        AppHarness<> app("suite");
        QVERIFY(app.start());
        QCOMPARE(app.comboText("ComboElement"), QStringLiteral("Si"));
        QCOMPARE(app.comboText("ComboXRay"), QStringLiteral("ka"));
        QCOMPARE(app.comboText("ComboMotor"), QStringLiteral("1"));
        QCOMPARE(app.comboText("ComboCrystal"), QStringLiteral("TAP"));
        // The numbers filled in at start-up carry a leading blank, and the comparisons include it.
        QCOMPARE(app.lineText("TextKeV"), QStringLiteral(" 15"));
        QCOMPARE(app.lineText("TextStandard"), QStringLiteral(" 14"));
        QVERIFY(app.find<QCheckBox>("CheckUseDeadtimeCorrection")->isChecked());
        QVERIFY(!app.find<QCheckBox>("CheckRecurse")->isChecked());
        QCOMPARE(app.find<QComboBox>("ComboElement")->count(), 100);
        QCOMPARE(app.find<QComboBox>("ComboXRay")->count(), 6);
        // The item's UserRole data holds the full path of the directory, which is compared instead
        // of the text shown.
        const QListWidget* dirs = app.find<QListWidget>("Dir1");
        QCOMPARE(dirs->currentItem()->data(Qt::UserRole).toString(),
                 QString::fromStdString(app.dir.path().string() + "/UserData"));
        QVERIFY(app.ui.messages.empty());
    }

    void choosingATunableSpectrometerProposesTheElementsCrystal() {
        AppHarness<> app("suite");
        QVERIFY(app.start());
        QComboBox* motor = app.find<QComboBox>("ComboMotor");
        // Calling activated emits the signal a user's choice would send, without moving the combo
        // box's own index. Its argument counts from 0, so 2 means spectrometer 3.
        motor->activated(2); // spectrometer 3: PET, LIF, TAP
        QCOMPARE(app.comboText("ComboCrystal"), QStringLiteral("TAP"));
        QCOMPARE(app.find<QComboBox>("ComboCrystal")->count(), 3);
        motor->activated(1); // spectrometer 2 carries no TAP
        // Silicon's proposed crystal is TAP; where the spectrometer does not offer it, the box is
        // left empty and no other crystal is put in its place.
        QCOMPARE(app.comboText("ComboCrystal"), QString());
        // Typing an element proposes its line at the keystroke that completes it.
        QLineEdit* element = app.find<QComboBox>("ComboElement")->lineEdit();
        element->selectAll();
        // "f" is already a symbol, fluorine, so the line is proposed for it first and has to be
        // worked out again when "e" makes it iron.
        QTest::keyClicks(element, QStringLiteral("f"));
        QTest::keyClicks(element, QStringLiteral("e"));
        QCOMPARE(app.comboText("ComboXRay"), QStringLiteral("ka"));
        // The text stays in the case it was typed in.
        QCOMPARE(app.comboText("ComboElement"), QStringLiteral("fe"));
    }

    void choosingAFixedSpectrometerSetsElementLineAndCrystal() {
        // Turns the installation's five tunable spectrometers into one fixed and four tunable. The
        // settings and both data files have to change together, since all of them describe the
        // same five.
        AppHarness<> app("suite", {}, [](TempDir& dir) {
            std::string ini = dir.read("KESTRUM.INI");
            ini.replace(ini.find("NumberOfFixedSpecs=0"), 20, "NumberOfFixedSpecs=1");
            ini.replace(ini.find("NumberOfTunableSpecs=5"), 22, "NumberOfTunableSpecs=4");
            dir.write("KESTRUM.INI", ini);
            std::string scalers = dir.read("SCALERS.DAT");
            // The first row that begins with an empty quoted field receives the fixed element and
            // the next such row its line. The second search starts one character further on, so it
            // cannot return the first row's position.
            const auto fixedElements = scalers.find("\n       \"\"");
            scalers.replace(fixedElements, 11, "\n     \"Fe\"");
            const auto fixedLines = scalers.find("\n       \"\"", fixedElements + 1);
            scalers.replace(fixedLines, 11, "\n     \"kb\"");
            dir.write("SCALERS.DAT", scalers);
            // Column 4 counted from 0, the fifth, is removed to match the tunable count going from
            // 5 to 4.
            dir.write("MOTORS.DAT", withoutColumn(dir.read("MOTORS.DAT"), 4));
        });
        QVERIFY(app.start());
        QComboBox* motor = app.find<QComboBox>("ComboMotor");
        // Another spectrometer is chosen first, so that choosing the fixed one is a real change.
        motor->activated(1);
        motor->activated(0); // the fixed one: Fe kb on its first crystal
        QCOMPARE(app.comboText("ComboElement"), QStringLiteral("Fe"));
        QCOMPARE(app.comboText("ComboXRay"), QStringLiteral("kb"));
        QCOMPARE(app.comboText("ComboCrystal"), QStringLiteral("TAP"));
    }

    void theCommandLineOptionsPresetTheBoxes() {
        cli::CliOptions options;
        options.element = "Fe";
        options.spectrometer = "2";
        options.kev = "20";
        options.recurse = true;
        AppHarness<> app("suite", options);
        QVERIFY(app.start());
        QCOMPARE(app.comboText("ComboElement"), QStringLiteral("Fe"));
        QCOMPARE(app.comboText("ComboMotor"), QStringLiteral("2"));
        // No crystal is given among the options; LIF follows from iron on spectrometer 2.
        QCOMPARE(app.comboText("ComboCrystal"), QStringLiteral("LIF"));
        // A value from the options is shown as given, without the leading blank of the start-up
        // numbers.
        QCOMPARE(app.lineText("TextKeV"), QStringLiteral("20"));
        QVERIFY(app.find<QCheckBox>("CheckRecurse")->isChecked());
    }

    void aVolumeThatCannotBeReadIsToldAndTheListStays() {
        AppHarness<> app("suite");
        QVERIFY(app.start());
        app::DriveListView& drives = app.window->driveList();
        const QString userData = QString::fromStdString(app.dir.path().string() + "/UserData");
        // Replaces the machine's own volumes, so the result does not depend on what is mounted;
        // index 1 is the one that does not exist.
        drives.setVolumes({QStringLiteral("/"), QStringLiteral("/no-such-volume")});
        drives.activated(1);
        QCOMPARE(app.ui.messages.size(), std::size_t{1});
        QCOMPARE(app.ui.messages[0].text,
                 std::string("Drive /no-such-volume cannot be read: Path not found"));
        // After the failure the list shows the previous volume again and the directory list has
        // not moved.
        QCOMPARE(drives.currentText(), QStringLiteral("/"));
        QCOMPARE(QString::fromStdString(app.core->controls().Dir1.path()), userData);
    }

    void f1ShowsTheLookedUpHelpTopic() {
        AppHarness<> app("suite");
        QVERIFY(app.start());
        int topic = 0;
        DialogAnswerer answer(
            [&topic](QDialog& help) {
                // The topic number is kept as a property of the text label. It is copied out here
                // because the dialog may be gone once it is closed.
                topic = help.findChild<QLabel*>(QStringLiteral("HelpText"))
                            ->property("helpContext")
                            .toInt();
                // Without this the key click below would not return, as the help window is modal.
                help.reject();
            },
            QStringLiteral("HelpWindow"));
        QTest::keyClick(app.window.get(), Qt::Key_F1);
        QVERIFY(answer.answered());
        QCOMPARE(topic, 400);
    }

    void theAboutBoxClosesOnEnterButNotOnEscape() {
        AppHarness<> app("suite");
        QVERIFY(app.start());
        QString firstLine;
        bool stayedOpenAfterEscape = false;
        DialogAnswerer answer(
            [&](QDialog& about) {
                firstLine = about.findChild<QLabel*>(QStringLiteral("LabelAbout"))
                                ->text()
                                .section(QLatin1Char('\n'), 0, 0);
                // The visibility is noted between the two keys: after Return the box is closed
                // either way and could no longer show what Escape did.
                QTest::keyClick(&about, Qt::Key_Escape);
                stayedOpenAfterEscape = about.isVisible();
                QTest::keyClick(&about, Qt::Key_Return);
            },
            QStringLiteral("FormABOUT"));
        app.window->findChild<QAction*>(QStringLiteral("menuHelpAbout"))->trigger();
        QVERIFY(answer.answered());
        QCOMPARE(firstLine, QStringLiteral("Program VARNEX v.  6.09"));
        QVERIFY(stayedOpenAfterEscape);
        // The closed box is also gone from the window's children, not merely hidden.
        QVERIFY(!app.window->findChild<QDialog*>(QStringLiteral("FormABOUT")));
    }

    void theVoltageBoxSelectsItsTextOnFocus() {
        AppHarness<> app("suite");
        QVERIFY(app.start());
        QLineEdit* kev = app.find<QLineEdit>("TextKeV");
        kev->deselect();
        // The focus is moved away first, so that setFocus on the voltage box brings a real focus
        // change; the selection is then waited for.
        app.find<QLineEdit>("TextStandard")->setFocus();
        kev->setFocus();
        QVERIFY(QTest::qWaitFor([kev] { return kev->selectedText() == QStringLiteral(" 15"); }));
    }

    void keysTypedIntoTheLogReachTheDiskLogAndTheLogFollowsTheWindow() {
        AppHarness<> app("suite");
        QVERIFY(app.start());
        const std::string path = app.dir.path().string() + "/UserData/typed.out";
        // The recording interface opens no file dialog; it takes its answer from this list, which
        // must be filled before the trigger.
        app.ui.scriptedFiles.push_back(path);
        app.window->findChild<QAction*>(QStringLiteral("menuOutputSaveToDiskLog"))->trigger();
        QVERIFY(app.core->diskLogOpen());
        QWidget* log = app.find<QWidget>("TextLog");
        QTest::keyClicks(log, QStringLiteral("ok"));
        QTest::keyClick(log, Qt::Key_Return);
        // Return is stored as "\r\n". The file is read with the log still open, so typed text must
        // have reached the disk by then.
        QCOMPARE(app.dir.read("UserData/typed.out"), std::string("ok\r\n"));

        app.window->resize(app.window->width() + 100, app.window->height() + 50);
        QVERIFY(QTest::qWaitFor([&] {
            // QRect's bottom() is top + height - 1, so a log that reaches the lower edge of the
            // central widget has its bottom at height - 1.
            return log->width() == app.window->centralWidget()->width() &&
                   log->geometry().bottom() == app.window->centralWidget()->height() - 1;
        }));
    }

    void theStatusWindowStaysOnTopWhenTheSettingSaysSo() {
        for (const bool onTop : {false, true}) {
            // A new program is started for each value because the setting is put in place before
            // start-up. The false case runs the same replacement with the unchanged text.
            AppHarness<> app("suite", {}, [onTop](TempDir& dir) {
                std::string ini = dir.read("KESTRUM.INI");
                ini.replace(ini.find("StatusAlwaysOnTop=0"), 19,
                            onTop ? "StatusAlwaysOnTop=1" : "StatusAlwaysOnTop=0");
                dir.write("KESTRUM.INI", ini);
            });
            QVERIFY(app.start());
            const app::FormStatus& status = app.window->statusWindow();
            // The flag must follow the setting in both directions, while the window stays modeless
            // in both.
            QCOMPARE(status.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
            QVERIFY(!status.isModal());
        }
    }

    void standardKeysCopyAndSelectTheLogAndQuitWithTheCaptionsKept() {
        AppHarness<> app("suite");
        QVERIFY(app.start());
        const struct {
            const char* name;
            const char* caption;
            QKeySequence key;
        } items[] = {{"menuExit", "E&xit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
                     {"menuEditCopy", "&Copy", QKeySequence::Copy},
                     {"menuEditSelectAll", "&Select All", QKeySequence::SelectAll}};
        for (const auto& item : items) {
            const QAction* action = app.window->findChild<QAction*>(QString::fromLatin1(item.name));
            // Captions are compared with their ampersands, so a changed access key fails as well.
            QCOMPARE(action->text(), QString::fromLatin1(item.caption));
            QCOMPARE(action->shortcut(), item.key);
        }
        auto* log = app.find<QTextEdit>("TextLog");
        log->setPlainText(QStringLiteral("alpha\nbeta"));
        // Selects "beta" alone: from the end of the document back to the start of its last
        // paragraph, with the anchor left at the end.
        QTextCursor beta(log->document());
        beta.movePosition(QTextCursor::End);
        beta.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        log->setTextCursor(beta);
        // Keys go to whichever widget has the focus, as they would from a keyboard, so the focus
        // must have settled before each press.
        const auto press = [](const QKeySequence& keys) {
            QTest::keySequence(QApplication::focusWidget(), keys);
        };
        // From a control that has no use for them, the keys act on the log.
        auto* recurse = app.find<QCheckBox>("CheckRecurse");
        recurse->setFocus();
        QVERIFY(QTest::qWaitFor([recurse] { return recurse->hasFocus(); }));
        // Emptied first, so that text left from earlier cannot pass for a successful copy.
        QApplication::clipboard()->clear();
        press(QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("beta"));
        press(QKeySequence::SelectAll);
        QVERIFY(log->hasFocus());
        // selectedText separates paragraphs with U+2029 where the plain text has a newline.
        QCOMPARE(log->textCursor().selectedText(), QStringLiteral("alpha\u2029beta"));
        // A search box keeps its own.
        auto* standard = app.find<QLineEdit>("TextStandard");
        standard->setFocus();
        // Start without a selection, so that the selected text checked below can only come from
        // the key.
        standard->deselect();
        press(QKeySequence::SelectAll);
        QCOMPARE(standard->selectedText(), QStringLiteral(" 14"));
        press(QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral(" 14"));

        press(QKeySequence(Qt::CTRL | Qt::Key_Q));
        QVERIFY(QTest::qWaitFor([&] { return !app.window->isVisible(); }));
    }

    void enterInASearchBoxPressesSearch_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("key");
        // Each box gets a row with the main Return key. The keypad's Enter is a different key code
        // in Qt and is tried on one box.
        for (const char* box :
             {"ComboElement", "ComboXRay", "ComboMotor", "ComboCrystal", "TextKeV", "TextStandard"})
            QTest::newRow(box) << QString::fromLatin1(box) << int(Qt::Key_Return);
        QTest::newRow("TextStandard, keypad Enter")
            << QStringLiteral("TextStandard") << int(Qt::Key_Enter);
    }

    void enterInASearchBoxPressesSearch() {
        QFETCH(QString, box);
        QFETCH(int, key);
        AppHarness<> app("suite");
        QVERIFY(app.start());
        int searches = 0;
        // Counts the searches started, so both a missing one and a double one fail.
        QObject::connect(app.core.get(), &app::CoreBridge::searchStarted, [&] { ++searches; });
        // Elsewhere Enter does what it did: a new line in the log.
        QTest::keyClick(app.find<QWidget>("TextLog"), Qt::Key_Return);
        QCOMPARE(searches, 0);
        auto* widget = app.window->findChild<QWidget*>(box);
        // An editable combo box takes typing in its inner line edit, so the key is sent there; a
        // plain text box receives it directly.
        QWidget* field = box.startsWith(QLatin1String("Combo"))
                             ? static_cast<QComboBox*>(widget)->lineEdit()
                             : widget;
        QTest::keyClick(field, Qt::Key(key));
        QCOMPARE(searches, 1);
        // Lets the search finish before the harness is destroyed, since it runs on a worker
        // thread.
        QVERIFY(QTest::qWaitFor([&] { return !app.core->searching(); }, 30000));
    }

    void toggleMarksFollowTheirState() {
        AppHarness<> app("suite");
        QVERIFY(app.start());
        QAction* debug = app.window->findChild<QAction*>(QStringLiteral("menuOutputDebugMode"));
        QVERIFY(!debug->isChecked());
        // Triggered twice to return to the starting state; each time the menu's mark and the
        // core's own flag must agree.
        debug->trigger();
        QVERIFY(debug->isChecked() && app.core->debugMode());
        debug->trigger();
        QVERIFY(!debug->isChecked() && !app.core->debugMode());
        QVERIFY(!app.window->findChild<QPushButton*>(QStringLiteral("CommandDrift"))->isEnabled());
    }
};

// Gives other code the test object as a QObject, the class itself being defined only here.
std::unique_ptr<QObject> makeMainWindowTest() {
    return std::make_unique<MainWindowTest>();
}

} // namespace varnex::test

#include "MainWindow_test.moc"
