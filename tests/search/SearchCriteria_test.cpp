/*
 * Checks how the search window's condition controls behave, from their bare event rules up to the
 * criteria a search starts with. VarnexLoad fills the controls from the configuration, the
 * controls' events then propose lines and crystals, and VarnexSave turns the texts into
 * p.session.criteria or refuses them with a message. The fixture's tests share p for
 * configuration, session and failure state, c for the controls and ui for the recorded messages. A
 * test that alters the configuration for the controls must do so before it calls VarnexLoad again,
 * and reads the criteria after VarnexSave.
 */
#include "search/SearchControlEvents.h"
#include "search/SearchControls.h"
#include "search/VarnexSave.h"

#include "StartedSearch.h"
#include "failure/FailureReporter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnex {
namespace {

using test::RecordedMessage;

// The toolkit's event rules that the search routines rely on.
TEST(SearchControlsTest, ComboBoxRaisesClickOnANewSelectionAndChangeOnANewText) {
    // The handlers are attached before the entries are added, so the exact event list below also
    // proves that addItem raises nothing.
    ComboBox box;
    std::vector<std::string> events;
    box.onClick = [&] { events.push_back("click " + box.text()); };
    box.onChange = [&] { events.push_back("change " + box.text()); };
    for (const char* item : {"ka", "kb", "la"})
        box.addItem(item);

    box.setListIndex(1);
    box.setListIndex(1); // the same entry again: nothing new
    // "la" is an entry of the list, yet setting it as text raises a change, not a click; the
    // repeat raises nothing.
    box.setText("la");
    box.setText("la");
    box.setText("xx");
    EXPECT_EQ(events, (std::vector<std::string>{"click kb", "change la", "change xx"}));
    // "xx" matches no entry, so no selection is left.
    EXPECT_EQ(box.listIndex(), -1);

    events.clear();
    box.clear(); // emptying the list empties the text
    EXPECT_EQ(box.text(), "");
    EXPECT_TRUE(box.list().empty());
    // The handler reads the box while it runs, so "change " with nothing after it shows that the
    // text was already empty when the event came.
    EXPECT_EQ(events, (std::vector<std::string>{"change "}));
    // The text is empty already, so a second clear raises no further event.
    box.clear();
    EXPECT_EQ(events.size(), 1u);

    // After the clear there is no entry 0; selecting it fails instead of being ignored.
    EXPECT_THROW(box.setListIndex(0), RuntimeFailure);
}

TEST(SearchControlsTest, DirectoryListHoldsOnlyExistingDirectoriesAsAbsolutePaths) {
    test::TempDir dir;
    dir.write("sub/file.txt", "x");
    DirectoryList list;
    int changes = 0;
    list.onChange = [&] { ++changes; };

    // The detour and the trailing slash are normalised away, so the plain path set next counts as
    // the same directory and the change count stays at 1.
    list.setPath(dir.dirWithSlash() + "sub/../sub/");
    EXPECT_EQ(list.path(), (dir.path() / "sub").string());
    list.setPath((dir.path() / "sub").string());
    EXPECT_EQ(changes, 1);

    // A missing directory, a plain file and an empty text each throw, and the path set before must
    // survive the failure.
    for (const std::string& bad :
         {dir.dirWithSlash() + "missing", dir.dirWithSlash() + "sub/file.txt", std::string()}) {
        EXPECT_THROW(list.setPath(bad), RuntimeFailure) << bad;
        EXPECT_EQ(list.path(), (dir.path() / "sub").string());
    }
}

using SearchCriteriaTest = test::StartedSearch;

TEST_F(SearchCriteriaTest, StartUpFillsTheControlsWithListsAndDefaults) {
    ASSERT_EQ(c.ComboElement.list().size(), 100u);
    EXPECT_EQ(c.ComboElement.list().front(), "H");
    EXPECT_EQ(c.ComboElement.list().back(), "Fm");
    EXPECT_EQ(c.ComboElement.text(), "Si");
    // List positions count from 0: silicon is element 14 and stands at 13.
    EXPECT_EQ(c.ComboElement.listIndex(), 13);
    EXPECT_EQ(c.ComboXRay.list(), (std::vector<std::string>{"ka", "kb", "la", "lb", "ma", "mb"}));
    EXPECT_EQ(c.ComboXRay.text(), "ka");
    EXPECT_EQ(c.ComboMotor.list(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(c.ComboMotor.text(), "1");
    EXPECT_EQ(c.ComboCrystal.list(), (std::vector<std::string>{"TAP", "LDE1", "LDE2", "LDEB"}));
    EXPECT_EQ(c.ComboCrystal.text(), "TAP"); // silicon's default crystal is on spectrometer 1
    // Numbers are written with a leading blank; VarnexSave must accept its own default texts in
    // this form.
    EXPECT_EQ(c.TextKeV.text(), " 15");
    EXPECT_EQ(c.TextStandard.text(), " 14");
    EXPECT_EQ(c.Dir1.path(), userData());
    EXPECT_TRUE(c.CheckUseDeadtimeCorrection.checked());
    EXPECT_FALSE(c.CheckRecurse.checked());
}

TEST_F(SearchCriteriaTest, TheDefaultVoltageIsWrittenAsANumberInAText) {
    p.config.settings.general.KiloVolts = 12.5f;
    // The fixture has already loaded the controls, so a changed default shows up after a new load.
    VarnexLoad(p.failure, p.config, p.session);
    EXPECT_EQ(c.TextKeV.text(), " 12.5");
}

TEST_F(SearchCriteriaTest, TypingAnElementProposesItsDefaultLineAtTheCompletingKeystroke) {
    for (const std::string typed : {"si", " SI ", "Si"}) {
        // "mb" is not silicon's default line, so the "ka" expected below can come only from a
        // proposal made while typing.
        c.ComboXRay.setText("mb");
        c.ComboElement.setText("");
        for (std::size_t n = 1; n <= typed.size(); ++n)
            c.ComboElement.setText(typed.substr(0, n)); // one keystroke each
        // Checked after the last keystroke, because the first letter alone is already a symbol,
        // sulphur's.
        EXPECT_EQ(c.ComboXRay.text(), "ka") << typed;

        VarnexSave(p.failure, p.config, p.session);
        EXPECT_FALSE(p.failure.ErrorFlag) << typed;
        EXPECT_EQ(p.session.criteria.ElementSymbol, typed); // kept exactly as typed
    }
    // A text that is no symbol (yet) leaves the line alone, without a message.
    c.ComboXRay.setText("lb");
    c.ComboElement.setText("Xq");
    EXPECT_EQ(c.ComboXRay.text(), "lb");
    EXPECT_FALSE(p.failure.ErrorFlag);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SearchCriteriaTest, ChoosingAnotherElementKeepsSpectrometerAndCrystal) {
    c.ComboElement.setText("Mg");
    EXPECT_EQ(c.ComboMotor.text(), "1");
    EXPECT_EQ(c.ComboCrystal.text(), "TAP");
}

TEST_F(SearchCriteriaTest, PickingATunableSpectrometerShowsTheElementsDefaultCrystalIfItCarriesIt) {
    // The element has to be set first: the crystal is chosen when the spectrometer is picked, from
    // the element shown at that moment.
    c.ComboElement.setText("Fe");
    c.ComboMotor.setListIndex(1); // spectrometer 2: LIF, PET
    EXPECT_EQ(c.ComboCrystal.list(), (std::vector<std::string>{"LIF", "PET"}));
    EXPECT_EQ(c.ComboCrystal.text(), "LIF");

    c.ComboElement.setText("Si"); // default crystal TAP is not on spectrometer 2
    // Setting "2" over "2" would raise no event, so the test goes by way of spectrometer 1 to have
    // the crystal chosen anew.
    c.ComboMotor.setText("1");
    c.ComboMotor.setText("2");
    // The crystal is left blank rather than set to another one the spectrometer carries, and
    // saving then refuses the blank.
    EXPECT_EQ(c.ComboCrystal.text(), "");
    VarnexSave(p.failure, p.config, p.session);
    EXPECT_TRUE(p.failure.ErrorFlag);
    EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{
                               {MessageIcon::Warning,
                                "Crystal name is not valid for this spectrometer, try a different "
                                "motor number or crystal name",
                                "VarnexSave"}}));
}

TEST_F(SearchCriteriaTest, PickingAFixedSpectrometerSetsElementThenLineThenCrystal) {
    // Make scaler 1 a fixed spectrometer measuring Fe kb with LIF.
    p.config.settings.hardware.NumberOfFixedSpecs = 1;
    // The two counts still add up to the five spectrometers, with the fixed one first, at index 0
    // of the scaler tables.
    p.config.settings.hardware.NumberOfTunableSpecs = 4;
    p.config.tables.scalers.FixedElement[0] = "Fe";
    p.config.tables.scalers.FixedXray[0] = "kb";
    p.config.tables.scalers.CrystalNames[0][0] = "LIF";
    std::vector<std::string> lines;
    // Attached before the load, since the load itself picks the first spectrometer and so sets the
    // element and the line.
    c.ComboXRay.onUpdate = [&] { lines.push_back(c.ComboXRay.text()); };

    VarnexLoad(p.failure, p.config, p.session);
    EXPECT_FALSE(p.failure.ErrorFlag);
    EXPECT_EQ(c.ComboElement.text(), "Fe");
    EXPECT_EQ(c.ComboXRay.text(), "kb");
    EXPECT_EQ(c.ComboCrystal.text(), "LIF");
    // Guards the iterator arithmetic below, which needs at least two recorded lines. If the
    // spectrometer's line were set before its element, the element's proposal would overwrite "kb"
    // with "ka".
    ASSERT_GE(lines.size(), 2u);
    // Fe's own default line was proposed first, then replaced by the spectrometer's.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"ka", "kb"}));

    VarnexSave(p.failure, p.config, p.session);
    EXPECT_FALSE(p.failure.ErrorFlag);
    // A fixed spectrometer has no motor, which the criteria express as number 0.
    EXPECT_EQ(p.session.criteria.MotorNumber, 0);
    EXPECT_EQ(p.session.criteria.SpectrometerCrystal, "LIF");
}

TEST_F(SearchCriteriaTest, WithoutSpectrometersEverySearchStopsAtTheSpectrometerWarning) {
    p.config.settings.hardware.NumberOfTunableSpecs = 0;
    VarnexLoad(p.failure, p.config, p.session);
    // Loading with no spectrometer is no failure; the empty motor text is refused when the
    // conditions are saved.
    EXPECT_FALSE(p.failure.ErrorFlag);
    EXPECT_TRUE(c.ComboMotor.list().empty());
    EXPECT_EQ(c.ComboMotor.text(), "");
    VarnexSave(p.failure, p.config, p.session);
    EXPECT_TRUE(p.failure.ErrorFlag);
    EXPECT_EQ(ui.messages,
              (std::vector<RecordedMessage>{
                  {MessageIcon::Warning,
                   "Invalid spectrometer motor number or fixed element symbol, try again",
                   "VarnexSave"}}));
}

TEST_F(SearchCriteriaTest, SaveCopiesTheControlsIntoTheSearchConditions) {
    c.ComboElement.setText("Fe");
    // The spectrometer goes before the crystal, because picking one replaces the crystal text. The
    // blanks around the 2 are ignored.
    c.ComboMotor.setText(" 2 ");
    c.ComboCrystal.setText("lif");
    c.TextKeV.setText("20 kV");
    c.TextStandard.setText("26");
    c.CheckUseDeadtimeCorrection.setChecked(false);

    VarnexSave(p.failure, p.config, p.session);
    ASSERT_FALSE(p.failure.ErrorFlag);
    const SearchCriteria& s = p.session.criteria;
    EXPECT_EQ(s.ElementSymbol, "Fe");
    // The test sets no line; this is the one proposed when Fe was entered.
    EXPECT_EQ(s.XrayLine, "ka");
    EXPECT_EQ(s.MotorNumber, 2);
    EXPECT_EQ(s.SpectrometerCrystal, "LIF"); // as the spectrometer table writes it
    EXPECT_EQ(s.KeV, 20.0f);
    EXPECT_EQ(s.SampleType, 1);
    EXPECT_EQ(s.StandardNumber, 26);
    EXPECT_FALSE(p.session.UseDeadtimeCorrection);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SearchCriteriaTest, NumbersAreTakenFromTheLeadingNumberOfTheirTexts) {
    struct Case {
        std::string kev, standard;
        float expectedKeV;
        std::int16_t expectedStandard;
    };
    // Blanks inside a number are skipped, so " 1 2 . 5" gives 12.5, and a text without a number
    // gives 0. "&H1A" is hexadecimal, 16 + 10 = 26. Standards are rounded with halves going to the
    // even neighbour: 2.5 becomes 2, but 3.5 becomes 4.
    for (const Case& k : std::vector<Case>{{"15 kV", "14", 15.0f, 14},
                                           {"kV", "2.5", 0.0f, 2},
                                           {"1.5e1", "3.5", 15.0f, 4},
                                           {" 1 2 . 5", "&H1A", 12.5f, 26}}) {
        c.TextKeV.setText(k.kev);
        c.TextStandard.setText(k.standard);
        VarnexSave(p.failure, p.config, p.session);
        EXPECT_FALSE(p.failure.ErrorFlag) << k.kev;
        EXPECT_EQ(p.session.criteria.KeV, k.expectedKeV) << k.kev;
        EXPECT_EQ(p.session.criteria.StandardNumber, k.expectedStandard) << k.standard;
    }
}

TEST_F(SearchCriteriaTest, AStandardNumberBeyondSixteenBitsFailsWithTheGenericMessage) {
    // The largest 16-bit signed value is 32767. The text is a valid number, so the refusal comes
    // from storing it and is shown as critical, not as a warning.
    c.TextStandard.setText("70000");
    VarnexSave(p.failure, p.config, p.session);
    EXPECT_TRUE(p.failure.ErrorFlag);
    EXPECT_EQ(ui.messages,
              (std::vector<RecordedMessage>{{MessageIcon::Critical, "Overflow", "VarnexSave"}}));
}

TEST_F(SearchCriteriaTest, EachRefusalShowsItsWarningAndKeepsTheFieldsWrittenSoFar) {
    struct Case {
        const char* element;
        const char* xray;
        const char* motor;
        const char* crystal;
        std::string message;
        std::string elementAfter, xrayAfter;
    };
    // The fields are checked in the order element, line, spectrometer, crystal. In each row the
    // fields before the bad one are written and the later ones keep their old values; PET fails in
    // the last row because spectrometer 1 does not carry it.
    const std::vector<Case> cases{
        {"Qq", "ka", "1", "TAP", "Element Qq is an invalid element symbol", "", "previous"},
        {"Fe", "kz", "1", "TAP", "Xray kz is an invalid xray symbol", "Fe", "previous"},
        {"Fe", "kb", "9", "TAP",
         "Invalid spectrometer motor number or fixed element symbol, try again", "Fe", "kb"},
        {"Fe", "kb", "1", "PET",
         "Crystal name is not valid for this spectrometer, try a different motor number or "
         "crystal name",
         "Fe", "kb"},
    };
    for (const Case& k : cases) {
        // Starts each case from known markers, so that "previous" and 99 reveal whether a field
        // was written, whatever the case before it left behind.
        p.session.criteria = SearchCriteria{};
        p.session.criteria.XrayLine = "previous";
        p.session.criteria.StandardNumber = 99;
        ui.messages.clear();
        // The order matters: entering an element may replace the line, and picking a spectrometer
        // may replace the crystal, so each overriding text is set after the one that triggers the
        // proposal.
        c.ComboElement.setText(k.element);
        c.ComboXRay.setText(k.xray);
        c.ComboMotor.setText(k.motor);
        c.ComboCrystal.setText(k.crystal);

        VarnexSave(p.failure, p.config, p.session);
        EXPECT_TRUE(p.failure.ErrorFlag) << k.message;
        EXPECT_EQ(ui.messages,
                  (std::vector<RecordedMessage>{{MessageIcon::Warning, k.message, "VarnexSave"}}));
        EXPECT_EQ(p.session.criteria.ElementSymbol, k.elementAfter) << k.message;
        EXPECT_EQ(p.session.criteria.XrayLine, k.xrayAfter) << k.message;
        EXPECT_EQ(p.session.criteria.StandardNumber, 99) << k.message; // not reached
    }
}

TEST_F(SearchCriteriaTest, AnEmptyElementBoxLetsTheSearchStartWithThePreviousConditions) {
    // Stores Si, ka and standard 14 as the previous conditions.
    VarnexSave(p.failure, p.config, p.session);
    ASSERT_FALSE(p.failure.ErrorFlag);
    c.ComboElement.setText("");
    c.TextStandard.setText("26");
    VarnexSave(p.failure, p.config, p.session);
    EXPECT_FALSE(p.failure.ErrorFlag);
    EXPECT_TRUE(ui.messages.empty());
    // The second save writes the empty symbol and goes no further: the 26 in the standard box is
    // not copied and 14 remains.
    EXPECT_EQ(p.session.criteria.ElementSymbol, "");
    EXPECT_EQ(p.session.criteria.XrayLine, "ka");
    EXPECT_EQ(p.session.criteria.StandardNumber, 14);
}

TEST_F(SearchCriteriaTest, ASavedLineOfTheFirstThreeBecomesTheElementsDefaultForTheRun) {
    c.ComboElement.setText("Fe");
    c.ComboXRay.setText("kb"); // line 2
    c.ComboMotor.setText("2");
    VarnexSave(p.failure, p.config, p.session);
    ASSERT_FALSE(p.failure.ErrorFlag);
    // Iron is element 26, hence index 25. The new default is kept in the session's table.
    EXPECT_EQ(p.session.DefaultXray[25], "kb");

    c.ComboXRay.setText("lb"); // line 4: never a default
    VarnexSave(p.failure, p.config, p.session);
    ASSERT_FALSE(p.failure.ErrorFlag);
    EXPECT_EQ(p.session.DefaultXray[25], "kb");

    // Leaving Fe and returning makes its default be proposed again; "kb" instead of the loaded
    // "ka" shows that the proposal reads the session's table.
    c.ComboElement.setText("Si");
    c.ComboElement.setText("Fe");
    EXPECT_EQ(c.ComboXRay.text(), "kb");
    EXPECT_EQ(p.config.tables.elements.DefaultXray[25], "ka") << "the loaded table stays as read";
}

} // namespace
} // namespace varnex
