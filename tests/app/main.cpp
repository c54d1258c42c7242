// Runs one Qt test class of the desktop program, named by the first argument.
#include <QApplication>
#include <QStandardPaths>
#include <QTest>

#include <cstring>
#include <memory>

namespace varnex::test {
std::unique_ptr<QObject> makeMainWindowTest();
std::unique_ptr<QObject> makeSearchTest();
std::unique_ptr<QObject> makeDialogsTest();
std::unique_ptr<QObject> makeSurveyTest();
} // namespace varnex::test

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true); // remembered settings stay out of the user's files
    if (argc < 2)
        return 2;
    std::unique_ptr<QObject> test;
    if (std::strcmp(argv[1], "MainWindow") == 0)
        test = varnex::test::makeMainWindowTest();
    else if (std::strcmp(argv[1], "Search") == 0)
        test = varnex::test::makeSearchTest();
    else if (std::strcmp(argv[1], "Dialogs") == 0)
        test = varnex::test::makeDialogsTest();
    else if (std::strcmp(argv[1], "Survey") == 0)
        test = varnex::test::makeSurveyTest();
    if (!test)
        return 2;
    argv[1] = argv[0];
    return QTest::qExec(test.get(), argc - 1, argv + 1);
}
