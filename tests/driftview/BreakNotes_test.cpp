// Breaks with a note in the Drift window, driven by object name offscreen:
// the break list, the chart's label, the statistics table and CSV, the
// break memory; and the saved SVG's texts, whole for other renderers.

#include "driftview/BreakMemory.h"
#include "driftview/DriftCharts.h"
#include "driftview/DriftPlot.h"
#include "driftview/DriftWindow.h"
#include "driftview/StandardWindowSetup.h"
#include "driftview/SvgTextRuns.h"
#include "support/DriftDemoRows.h"

#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace varnex;
using namespace varnex::driftview;

namespace {

// The texts of a drawing's <text> elements, in order.
QStringList svgTexts(const QByteArray& svg) {
    QStringList texts;
    QXmlStreamReader xml(svg);
    // The loop also ends on malformed XML, since the reader counts an error as its end; the texts
    // read so far are then returned. Text in nested elements is taken as part of the enclosing
    // text.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    return texts;
}

} // namespace

// The tests share one settings file in a temporary directory, which goes away with the test
// object. Widgets are looked up by object name, so renaming one in the window breaks the lookups
// here.
class BreakNotesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString settingsFile() const { return dir_.filePath(QStringLiteral("drift.ini")); }

    DriftWindowSetup setup() const {
        DriftWindowSetup s = standardWindowSetup(settingsFile());
        return s;
    }

    // The table has a row for each statistic and a column for each segment, counted from 0; the
    // segment asked for must be a column of the table. A missing heading gives a text naming it,
    // so that the failed comparison tells which row was not found.
    static QString tableCell(const DriftWindow& w, const QString& heading, int segment) {
        const auto* t = w.findChild<QTableWidget*>(QStringLiteral("driftStatisticsTable"));
        for (int row = 0; row < t->rowCount(); ++row)
            if (t->verticalHeaderItem(row)->text() == heading)
                return t->item(row, segment)->text();
        return QStringLiteral("(no row %1)").arg(heading);
    }

    static QStringList listed(const DriftWindow& w) {
        QStringList items;
        const auto* list = w.findChild<QListWidget*>(QStringLiteral("driftBreakList"));
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }

    // The date and the note must be in their fields before the click, which adds the break from
    // what they hold then.
    static void addBreak(DriftWindow& w, const QDate& date, const QString& note) {
        w.findChild<QDateEdit*>(QStringLiteral("driftBreakDate"))->setDate(date);
        w.findChild<QLineEdit*>(QStringLiteral("driftBreakNote"))->setText(note);
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("driftAddBreak")),
                          Qt::LeftButton);
    }

  private Q_SLOTS:
    // Runs before each test function. Without it the breaks remembered by one test would show up
    // in the windows of the next; that the file may not exist yet does not matter.
    void init() { QFile::remove(settingsFile()); }

    void aBreakAddedWithANoteIsListedLabelledTabledAndRemembered() {
        DriftWindow w(test::driftDemoRows(), setup());
        w.show();
        // The note is typed with outer spaces and a tab: the spaces at its ends are dropped and
        // the tab becomes one space. The comma and the quotes stay, to try the quoting in the CSV
        // further down.
        addBreak(w, QDate(2025, 9, 15), QStringLiteral("  detector\treplaced, \"B\" "));
        const QString label = QStringLiteral("2025-09-15  detector replaced, \"B\"");
        QCOMPARE(listed(w), QStringList{label});
        QVERIFY(w.findChild<QLineEdit*>(QStringLiteral("driftBreakNote"))->text().isEmpty());
        QCOMPARE(w.findChild<DriftCharts*>(QStringLiteral("driftCharts"))->breakLabels(),
                 QStringList{label});
        // The first segment starts with the series, not at a break, so its cell is empty; the
        // segment in column 1 is the one the break starts.
        QCOMPARE(tableCell(w, QStringLiteral("Break"), 0), QString());
        QCOMPARE(tableCell(w, QStringLiteral("Break"), 1), QStringLiteral("2025-09-15"));
        QCOMPARE(tableCell(w, QStringLiteral("Break note"), 1),
                 QStringLiteral("detector replaced, \"B\""));

        const QString csvPath = dir_.filePath(QStringLiteral("statistics.csv"));
        QCOMPARE(w.saveStatistics(csvPath), QString());
        QFile csv(csvPath);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray lines = csv.readAll();
        // The leading line break ties the match to the start of a line. The breaks field reads
        // 2025-09-15="detector replaced, "B"" once unquoted: the entry puts quotes round the note,
        // and the CSV then doubles each quote in the field. The note's own column has only the
        // CSV's quoting.
        QVERIFY2(lines.contains(
                     "\n,,\"2025-09-15=\"\"detector replaced, \"\"B\"\"\"\"\",row,2,2025-09-15,"
                     "\"detector replaced, \"\"B\"\"\","),
                 lines.constData());

        // The same day again with another note: the note changes, the break stays one.
        addBreak(w, QDate(2025, 9, 15), QStringLiteral("crystal changed"));
        QCOMPARE(listed(w), QStringList{QStringLiteral("2025-09-15  crystal changed")});
        // The first window is still open here, so the second can find the new note only if breaks
        // are remembered when they are added, not when a window closes.
        DriftWindow again(test::driftDemoRows(), setup());
        QCOMPARE(listed(again), QStringList{QStringLiteral("2025-09-15  crystal changed")});
        QCOMPARE(again.findChild<DriftCharts*>(QStringLiteral("driftCharts"))->breakLabels(),
                 QStringList{QStringLiteral("2025-09-15  crystal changed")});
    }

    // The file as it was before breaks had notes: a list of dates.
    void breakMemoryReadsNotesAndTheListOfDatesBefore() {
        const QString key = setup().criteriaKey;
        {
            // The block ends the life of this QSettings, which writes the file, before BreakMemory
            // reads it.
            QSettings old(settingsFile(), QSettings::IniFormat);
            // The later date is stored first, while the breaks are expected in ascending order and
            // with empty notes.
            old.setValue(QStringLiteral("breaks/") + key,
                         QStringList{QStringLiteral("2026-02-16"), QStringLiteral("2025-09-15")});
        }
        const BreakMemory memory(settingsFile());
        const double sep15 = 45915, feb16 = 46069;
        QCOMPARE(memory.breaks(key), (std::vector<drift::GivenBreak>{{sep15, ""}, {feb16, ""}}));

        // The comma, the quotes and the equals sign also serve as separators in the stored form,
        // and the second note goes beyond ASCII; each has to come back unchanged, as does a break
        // without a note.
        const std::vector<drift::GivenBreak> noted{
            {sep15, "crystal, \"B\" = new"}, {feb16, "détecteur σ"}, {feb16 + 1, ""}};
        memory.remember(key, noted);
        // A new BreakMemory does the reading, so the result cannot come from anything the
        // remembering object holds itself.
        QCOMPARE(BreakMemory(settingsFile()).breaks(key), noted);
        // Remembering an empty list clears the key's breaks rather than leaving the earlier ones
        // in place.
        memory.remember(key, {});
        QVERIFY(BreakMemory(settingsFile()).breaks(key).empty());
    }

    // Other renderers lay each <text> out with their own metrics: the legend's
    // "Beyond 2σ" is one text, not "Beyond 2" and "σ" placed by Qt's.
    void theSavedSvgHoldsEachTextWhole() {
        drift::DriftSettings settings;
        settings.breaks = {{45915, "detector replaced"}};
        const drift::DriftAnalysis analysis = drift::analyseDrift(test::driftDemoRows(), settings);
        const QString path = dir_.filePath(QStringLiteral("drift.svg"));
        QCOMPARE(writeDriftPlot(analysis, "Standard 14", QFile::encodeName(path).toStdString()),
                 std::string());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList texts = svgTexts(file.readAll());
        // The match is against whole elements: a text split into "Beyond 2" and "σ" does not count
        // as found.
        for (const QString& whole : {QStringLiteral("Beyond 2σ"), QStringLiteral("Beyond 3σ"),
                                     QStringLiteral("±3σ control"), QStringLiteral("±2σ warning"),
                                     QStringLiteral("2025-09-15  detector replaced")})
            QVERIFY2(texts.contains(whole), qPrintable(texts.join(QLatin1Char('|'))));
        // A σ on its own would be the remainder of a split, and this catches it even where the
        // joined text is present as well.
        QVERIFY2(!texts.contains(QStringLiteral("σ")), qPrintable(texts.join(QLatin1Char('|'))));
    }

    // Only "Beyond 2" and "σ" are joined: same group, same y, same attributes, and the second
    // further right. Each of the others breaks one condition: another y, another fill, another
    // group, or an x that goes back from 200 to 100.
    void textRunsAreJoinedOnlyWhereOneLineWasSplit() {
        const QByteArray svg =
            "<svg xmlns=\"http://www.w3.org/2000/svg\">\n"
            "<g font-size=\"12\">\n"
            "<text x=\"1\" y=\"12\" xml:space=\"preserve\">Beyond 2</text>\n"
            "<text x=\"57.6\" y=\"12\" xml:space=\"preserve\">σ</text>\n"
            "<text x=\"90\" y=\"30\" xml:space=\"preserve\">next line</text>\n"
            "<text x=\"95\" y=\"30\" fill=\"#ff0000\">other colour</text>\n"
            "</g>\n"
            "<g><text x=\"2\" y=\"30\">another group</text></g>\n"
            "<g><text x=\"200\" y=\"5\">a</text><text x=\"100\" y=\"5\">leftwards</text></g>\n"
            "</svg>\n";
        QCOMPARE(svgTexts(joinedTextRuns(svg)),
                 (QStringList{QStringLiteral("Beyond 2σ"), QStringLiteral("next line"),
                              QStringLiteral("other colour"), QStringLiteral("another group"),
                              QStringLiteral("a"), QStringLiteral("leftwards")}));
        // Input that does not parse as XML comes back byte for byte, so a drawing is never cut
        // short by the joining.
        QCOMPARE(joinedTextRuns("<svg><text>unclosed"), QByteArray("<svg><text>unclosed"));
    }
};

// Supplies main with the application object that widgets need, then runs the private slots as
// tests, with init before each. The moc file is included below because the Q_OBJECT class is
// defined in this source file, not in a header.
QTEST_MAIN(BreakNotesTest)
#include "BreakNotes_test.moc"
