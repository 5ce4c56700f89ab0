// Random use of the real window, checked step by step against a model: the
// in-memory window driven by the same commands. Seeded; a failure prints its
// seed and the shortest sequence of steps that still shows it. Sequences that
// once failed run every time. tools/random-use runs far more seeds.
//   VELKAR_RANDOM_SEED=<n>   first seed (default 1)
//   VELKAR_RANDOM_RUNS=<n>   runs (default 40)
//   VELKAR_RANDOM_STEPS=<n>  steps a run (default 60)
#include "platform/memory_window.h"
#include "platform/text.h"
#include "simulation/do_simulation.h"
#include "simulation/inputs.h"
#include "tests/support/gui_test.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/window_facts.h"
#include "window/do_clear.h"
#include "window/frm_main_description.h"
#include "window/qt_frm_main.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Both lists hold control names. A step's box number is an index into kBoxes, and numbers 0 to 4
// are used throughout, so kBoxes needs at least five entries. kStops gives the tab order the model
// walks through.
const std::vector<std::string> kStops = support::TabStops();
const std::vector<std::string> kBoxes = support::InputBoxes();

// The limit comes from the window description, not from the running widget, and counts characters
// as Fit does.
int Limit(int box)
{
    return support::Control(kBoxes[box]).maxLength;
}

// What users type: digits and signs mostly, then the rest of the world.
const std::vector<std::u16string> kPieces = {
    u"0", u"1",  u"2",  u"5",  u"9",      u".",  u"-", u"+",          u" ",  u"&H", u"&O",    u"e",    u"a",
    u",", u"１", u"．", u"－", u"\u3000", u"万", u"ｸ", u"\U0001F3E0", u"10", u"35", u"2.375", u"9999",
};

// Describe uses the numeric value as an index into its table of names, so a new kind needs its
// name at the same position there, a share in RandomSteps and a case in both Apply methods.
enum class Kind { Type, Paste, Backspace, Tab, BackTab, Enter, AltS, AltC, MenuCalc, MenuClear, MenuAbout, Exit };

struct Step {
    Kind kind;
    // Index into kBoxes. It has a meaning for Type, Paste and Backspace; the other kinds ignore it
    // and act on whatever has the focus.
    int box = 0;
    std::u16string text;
};

std::string Describe(const Step &step)
{
    // Same order as Kind: Tab has the value 3 and finds "tab".
    const char *names[] = {"type",  "paste", "backspace", "tab",        "backtab",    "enter",
                           "alt+s", "alt+c", "menu calc", "menu clear", "menu about", "exit"};
    std::string out = names[static_cast<int>(step.kind)];
    if (step.kind == Kind::Type || step.kind == Kind::Paste || step.kind == Kind::Backspace) {
        out += " " + kBoxes[step.box];
    }
    if (!step.text.empty()) {
        out += " \"" + platform::ToUtf8(step.text) + "\"";
    }
    return out;
}

// The steps follow entirely from the state of the generator and from count. Changing the order of
// the draws, a share or the list of pieces gives every seed a different sequence, so seeds noted
// earlier no longer reproduce their failure.
std::vector<Step> RandomSteps(std::mt19937 &random, int count)
{
    std::vector<Step> steps;
    std::uniform_int_distribution<int> kind(0, 99);
    std::uniform_int_distribution<int> box(0, 4);
    std::uniform_int_distribution<int> piece(0, static_cast<int>(kPieces.size()) - 1);
    std::uniform_int_distribution<int> pieces(0, 4);
    for (int i = 0; i < count; ++i) {
        // A number from 0 to 99, so the width of each range below is its share in percent: 30 for
        // typing, 8 for pasting, 7 for backspace, and so on.
        const int k = kind(random);
        Step step{Kind::Type, 0, {}};
        if (k < 30) {
            step.kind = Kind::Type;
        } else if (k < 38) {
            step.kind = Kind::Paste;
        } else if (k < 45) {
            step.kind = Kind::Backspace;
        } else if (k < 55) {
            step.kind = Kind::Tab;
        } else if (k < 60) {
            step.kind = Kind::BackTab;
        } else if (k < 75) {
            step.kind = Kind::Enter;
        } else if (k < 82) {
            step.kind = Kind::AltS;
        } else if (k < 86) {
            step.kind = Kind::AltC;
        } else if (k < 91) {
            step.kind = Kind::MenuCalc;
        } else if (k < 94) {
            step.kind = Kind::MenuClear;
        } else if (k < 97) {
            step.kind = Kind::MenuAbout;
        } else {
            // Exit ends the run: only late in it, and rarely.
            step.kind = (k < 98 && i > count / 2) ? Kind::Exit : Kind::BackTab;
        }
        // Drawn for every kind, needed or not.
        step.box = box(random);
        if (step.kind == Kind::Type || step.kind == Kind::Paste) {
            // Counts down to and including 0, so a draw of 0 still gives one piece and a draw of 4
            // gives five. A random text is therefore never empty.
            for (int n = pieces(random); n >= 0; --n) {
                step.text += kPieces[piece(random)];
            }
        }
        steps.push_back(step);
        // Nothing can follow an exit, so the sequence may be shorter than count.
        if (step.kind == Kind::Exit) {
            break;
        }
    }
    return steps;
}

// The first `limit` characters of `text`.
std::u16string Fit(const std::u16string &text, int limit)
{
    // The limit is in characters while substr counts UTF-16 units, and a piece such as U+1F3E0
    // takes two of them; hence the conversion. With a limit of 4, "999910" becomes "9999".
    return text.substr(0, platform::CodeUnitIndex(text, limit));
}

// What is compared after each step. Both Now methods fill it by the same conventions: the focus is
// empty once the window is closed, and boxes holds all message boxes since the start of the run in
// the order they appeared, not just the latest.
struct State {
    std::vector<std::u16string> texts;
    std::u16string result;
    std::string focus;
    std::vector<std::u16string> boxes;
    bool open = true;

    // Compares all members, so a field added here counts at once and has to be filled by both
    // Model::Now and Gui::Now.
    bool operator==(const State &) const = default;
};

std::string Show(const State &state)
{
    std::string out;
    for (const auto &text : state.texts) {
        out += "\"" + platform::ToUtf8(text) + "\" ";
    }
    out += "result \"" + platform::ToUtf8(state.result) + "\" focus " + state.focus + " boxes " +
           std::to_string(state.boxes.size()) + (state.open ? " open" : " closed");
    for (const auto &box : state.boxes) {
        out += " [" + platform::ToUtf8(box) + "]";
    }
    return out;
}

// The model: the in-memory window, the focus and the boxes, moved by the rules.
class Model {
public:
    Model() : window_(platform::MakeMemoryWindow(window::FrmMainDescription())) {}

    // Applies the expected effect of a step directly, without events or waiting. Each case has to
    // mirror what the same case in Gui::Apply does with mouse and keys.
    void Apply(const Step &step)
    {
        switch (step.kind) {
        case Kind::Type:
        case Kind::Paste:
            focus_ = kBoxes[step.box];
            // Replaces the whole text, because the real window selects everything before it types
            // or pastes.
            Box(step.box).SetText(Fit(step.text, Limit(step.box)));
            break;
        case Kind::Backspace: {
            focus_ = kBoxes[step.box];
            const std::u16string text = Box(step.box).Text();
            const int count = platform::CharacterCount(text);
            // Drops the last character. An empty text has a count of 0 and stays empty instead of
            // asking for index -1.
            Box(step.box).SetText(text.substr(0, platform::CodeUnitIndex(text, count > 0 ? count - 1 : 0)));
            break;
        }
        case Kind::Tab:
            focus_ = kStops[(Index() + 1) % kStops.size()];
            break;
        case Kind::BackTab:
            // The size is added before 1 is taken away because the index is unsigned: from stop 0
            // of n this gives n - 1, the last stop, where 0 - 1 would wrap to a huge number.
            focus_ = kStops[(Index() + kStops.size() - 1) % kStops.size()];
            break;
        case Kind::Enter:
            if (focus_ == "cmdClear") {
                Clear();
            } else if (focus_ == "cmdExit") {
                open_ = false;
            } else {
                // Enter on any other control, input boxes included, starts the calculation.
                Calculate();
            }
            break;
        case Kind::AltS:
        case Kind::MenuCalc:
            Calculate();
            break;
        case Kind::AltC:
        case Kind::MenuClear:
            Clear();
            break;
        case Kind::MenuAbout:
            // The title stands in for the box here; Gui::Now records the about box by its title
            // too, so its text is not compared.
            boxes_.emplace_back(u"バージョン情報");
            break;
        case Kind::Exit:
            open_ = false;
            break;
        }
    }

    State Now()
    {
        State state;
        for (int i = 0; i < 5; ++i) {
            state.texts.push_back(Box(i).Text());
        }
        state.result = window_->LabelNamed(simulation::kResultLabel).Caption();
        // A closed window has no focus to compare; Gui::Now reports an empty name as well.
        state.focus = open_ ? focus_ : "";
        state.boxes = boxes_;
        state.open = open_;
        return state;
    }

private:
    platform::TextBox &Box(int i) { return window_->TextBoxNamed(kBoxes[i]); }
    // Position of the focus in the tab order. A name that is not a stop counts as position 0, so
    // Tab then goes to the second stop.
    std::size_t Index() const
    {
        for (std::size_t i = 0; i < kStops.size(); ++i) {
            if (kStops[i] == focus_) {
                return i;
            }
        }
        return 0;
    }
    void Calculate()
    {
        // Has to exist before DoSimulation runs, to catch the boxes it shows. It lives for this
        // one call, so its list holds nothing from earlier calculations.
        support::MessageBoxRecorder recorder;
        simulation::DoSimulation(*window_);
        for (const auto &box : recorder.Boxes()) {
            boxes_.push_back(box.prompt);
            // Tab and click steps change focus_ without telling window_, so the focus window_
            // reports is taken over only when the calculation has shown a box. Without a box the
            // focus stays where it was.
            focus_ = window_->Focus();
        }
    }
    void Clear()
    {
        window::DoClear(*window_);
        focus_ = simulation::kDepositBox;
    }

    std::unique_ptr<platform::MemoryWindow> window_;
    // The model's own record of the focus, starting at the first tab stop as the real window is
    // expected to.
    std::string focus_ = kStops.front();
    std::vector<std::u16string> boxes_;
    bool open_ = true;
};

// The real window, driven through its events.
class Gui {
public:
    Gui()
    {
        active_ = window_.Start();
        // Leaves the list of boxes empty, as it is in a new Model.
        window_.Boxes().Clear(); // the start-up box is the window tests' business
    }

    // Sends the events of one step and returns without waiting for all their effects; the caller
    // polls Idle and Now for those. False means that the window did not become active or a menu
    // did not open within two seconds.
    bool Apply(const Step &step)
    {
        if (!active_ || !WaitActive()) {
            return false;
        }
        // Keys go to the focused widget as they would for a user. The form takes them when nothing
        // has the focus, since keyClick needs a widget.
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : &window_.Form();
        switch (step.kind) {
        case Kind::Type:
        case Kind::Paste: {
            QLineEdit *box = Box(step.box);
            QTest::mouseClick(box, Qt::LeftButton);
            // Selects the old text so that the new one replaces it, matching SetText in the model.
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            if (step.kind == Kind::Paste) {
                QApplication::clipboard()->setText(QString::fromStdU16String(step.text));
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            } else {
                support::TypeText(box, QString::fromStdU16String(step.text));
            }
            break;
        }
        case Kind::Backspace: {
            QLineEdit *box = Box(step.box);
            QTest::mouseClick(box, Qt::LeftButton);
            // The click puts the caret wherever it lands in the text; End moves it behind the last
            // character, the one the model removes.
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClick(box, Qt::Key_Backspace);
            break;
        }
        case Kind::Tab:
            QTest::keyClick(focus, Qt::Key_Tab);
            break;
        case Kind::BackTab:
            QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Kind::Enter:
            QTest::keyClick(focus, Qt::Key_Return);
            break;
        case Kind::AltS:
            QTest::keyClick(focus, Qt::Key_S, Qt::AltModifier);
            break;
        case Kind::AltC:
            QTest::keyClick(focus, Qt::Key_C, Qt::AltModifier);
            break;
        case Kind::MenuCalc:
        case Kind::MenuClear:
        case Kind::MenuAbout: {
            QTest::keyClick(focus, step.kind == Kind::MenuAbout ? Qt::Key_H : Qt::Key_F, Qt::AltModifier);
            // The entry's key must go to the popup itself, so the menu has to be open before the
            // key is sent.
            if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000)) {
                return false;
            }
            const Qt::Key entry = step.kind == Kind::MenuCalc    ? Qt::Key_S
                                  : step.kind == Kind::MenuClear ? Qt::Key_C
                                                                 : Qt::Key_A;
            QTest::keyClick(QApplication::activePopupWidget(), entry);
            break;
        }
        case Kind::Exit:
            QTest::keyClick(focus, Qt::Key_X, Qt::AltModifier);
            break;
        }
        return true;
    }

    // The offscreen platform has no window manager to give the activation
    // back once a menu popup has taken it; do what one would.
    void Settle()
    {
        QWidget &form = window_.Form();
        // Does nothing while a menu or a modal box is open, as activating the form then would take
        // the activation away from it.
        if (form.isVisible() && QApplication::activeWindow() != &form && QApplication::activePopupWidget() == nullptr &&
            QApplication::activeModalWidget() == nullptr) {
            form.activateWindow();
        }
    }

    // No access-key click still pending (they arrive a little after the key)
    // and no menu open.
    bool Idle()
    {
        for (const char *name : {"cmdSimulation", "cmdClear", "cmdExit"}) {
            if (window_.Form().findChild<QPushButton *>(name)->isDown()) {
                return false;
            }
        }
        return QApplication::activePopupWidget() == nullptr;
    }

    State Now()
    {
        // Comes before the focus is read: while no window of the program is active, Qt reports no
        // focus widget and the comparison would fail on an empty name.
        Settle();
        State state;
        for (int i = 0; i < 5; ++i) {
            state.texts.push_back(Box(i)->text().toStdU16String());
        }
        state.result = window_.Form().findChild<QLabel *>(simulation::kResultLabel)->text().toStdU16String();
        state.open = window_.Form().isVisible();
        QWidget *focus = QApplication::focusWidget();
        state.focus = state.open && focus ? focus->objectName().toStdString() : "";
        for (const auto &box : window_.Boxes().Boxes()) {
            state.boxes.push_back(box.title == "バージョン情報" ? u"バージョン情報" : box.text.toStdU16String());
        }
        return state;
    }

private:
    QLineEdit *Box(int i) { return window_.Form().findChild<QLineEdit *>(QString::fromStdString(kBoxes[i])); }
    bool WaitActive()
    {
        // A closed window can't become active, so there is nothing to wait for. Otherwise each
        // poll calls Settle again until the activation has arrived.
        return !window_.Form().isVisible() || QTest::qWaitFor(
                                                  [this] {
                                                      Settle();
                                                      return QApplication::activeWindow() == &window_.Form();
                                                  },
                                                  2000);
    }

    support::RunningWindow window_;
    bool active_ = false;
};

// Runs the steps on a fresh window and model; returns the number of the first
// step after which they disagree, or -1.
int FirstDisagreement(const std::vector<Step> &steps, std::string *detail)
{
    Gui gui;
    Model model;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!gui.Apply(steps[i])) {
            *detail = "the window stopped answering";
            return static_cast<int>(i);
        }
        model.Apply(steps[i]);
        const State expected = model.Now();
        // The variable just has to be set, whatever its value. The pause lets the window catch up,
        // so that the printed state is not one from the middle of a step.
        if (qEnvironmentVariableIsSet("VELKAR_RANDOM_TRACE")) {
            QTest::qWait(300);
            qInfo("%s\n  model  %s\n  window %s", Describe(steps[i]).c_str(), Show(expected).c_str(),
                  Show(gui.Now()).c_str());
        }
        // Access keys and box closing arrive a little later than the key.
        if (!QTest::qWaitFor([&] { return gui.Idle() && gui.Now() == expected; }, 1500)) {
            const State actual = gui.Now();
            *detail = "expected " + Show(expected) + "\n  actual   " + Show(actual);
            return static_cast<int>(i);
        }
        if (!expected.open) {
            break; // the program has ended
        }
    }
    return -1;
}

// Step sequences that once disagreed: they run every time, whatever the seeds.
struct Regression {
    // Also the name of the test's data row.
    const char *name;
    std::vector<Step> steps;
};

// Built on the first call and the same object afterwards, so the index stored by the _data
// function fits the list the test reads.
const std::vector<Regression> &Regressions()
{
    static const std::vector<Regression> regressions = {
        // Seed 1014: the written-back "0.9999" is longer than the box takes;
        // a paste over all of it still gets only four characters.
        {"paste over a written-back text",
         {{Kind::Paste, 0, u"．9999."}, {Kind::Enter, 0, {}}, {Kind::Paste, 0, u",e e万"}}},
        // The pasted text begins like the written-back "0.001" it replaces.
        {"paste over a written-back text it begins like",
         {{Kind::Paste, 0, u".001"}, {Kind::Enter, 0, {}}, {Kind::Paste, 0, u"0.0019"}}},
    };
    return regressions;
}

std::string Report(const std::vector<Step> &steps, const std::string &detail)
{
    std::string report;
    for (const Step &step : steps) {
        report += "  " + Describe(step) + "\n";
    }
    return report + "  " + detail;
}

// An unset or empty variable gives the fallback; text that is not a number gives 0.
int EnvInt(const char *name, int fallback)
{
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? fallback : value.toInt();
}

} // namespace

// Q_OBJECT stands in a .cpp file here, so the moc output has to be included after the class, at
// the end of the file.
class RandomUseTest : public QObject {
    Q_OBJECT

private slots:

    void windowAgreesWithTheModel()
    {
        const int firstSeed = EnvInt("VELKAR_RANDOM_SEED", 1);
        const int runs = EnvInt("VELKAR_RANDOM_RUNS", 40);
        const int stepsPerRun = EnvInt("VELKAR_RANDOM_STEPS", 60);
        int totalSteps = 0;
        for (int seed = firstSeed; seed < firstSeed + runs; ++seed) {
            // Each run has its own generator, so a failure at seed 17 comes back with
            // VELKAR_RANDOM_SEED=17 and VELKAR_RANDOM_RUNS=1, provided the number of steps is the
            // same: it also decides when an exit may occur.
            std::mt19937 random(static_cast<unsigned>(seed));
            std::vector<Step> steps = RandomSteps(random, stepsPerRun);
            totalSteps += static_cast<int>(steps.size());
            std::string detail;
            int failed = FirstDisagreement(steps, &detail);
            if (failed < 0) {
                continue;
            }
            // Shrink: drop steps while the disagreement stays.
            steps.resize(static_cast<std::size_t>(failed) + 1);
            // Tries to leave out one step at a time, each attempt on a fresh window and model, and
            // starts over after every success. Each success shortens the list, so this ends, with
            // a sequence from which no single step can be dropped. It can't become empty, because
            // no steps means no disagreement.
            for (bool shrunk = true; shrunk;) {
                shrunk = false;
                for (std::size_t i = 0; i < steps.size(); ++i) {
                    std::vector<Step> fewer = steps;
                    fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
                    std::string fewerDetail;
                    if (const int at = FirstDisagreement(fewer, &fewerDetail); at >= 0) {
                        // The shorter sequence may fail earlier than its end, so its tail goes as
                        // well. The detail is replaced with it, as the disagreement may now look
                        // different.
                        fewer.resize(static_cast<std::size_t>(at) + 1);
                        steps = fewer;
                        detail = fewerDetail;
                        shrunk = true;
                        break;
                    }
                }
            }
            const std::string report =
                "seed " + std::to_string(seed) + " disagrees after these steps:\n" + Report(steps, detail);
            // QFAIL returns from the function, so the seeds after the first failing one are not
            // run.
            QFAIL(report.c_str());
        }
        qInfo("%d runs, %d steps, all in agreement", runs, totalSteps);
    }

    void knownDisagreementsStayMended_data()
    {
        // The rows carry an index rather than the steps, which spares registering Step with Qt's
        // meta-type system.
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < Regressions().size(); ++i) {
            QTest::newRow(Regressions()[i].name) << static_cast<int>(i);
        }
    }

    void knownDisagreementsStayMended()
    {
        QFETCH(int, index);
        const std::vector<Step> &steps = Regressions()[static_cast<std::size_t>(index)].steps;
        std::string detail;
        if (const int at = FirstDisagreement(steps, &detail); at >= 0) {
            // Up to and including the failing step, hence the + 1.
            const std::vector<Step> shown(steps.begin(), steps.begin() + at + 1);
            QFAIL(("disagrees after these steps:\n" + Report(shown, detail)).c_str());
        }
    }
};

VELKAR_GUI_TEST_MAIN(RandomUseTest)
#include "random_use_test.moc"
