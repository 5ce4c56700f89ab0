// The real window on Qt's offscreen platform: start-up, keys, commands,
// message boxes and the rendered layout.
#include "help/app_help.h"
#include "help/help_file.h"
#include "help/win_help.h"
#include "platform/print_failure.h"
#include "resources/product.h"
#include "tests/support/gui_test.h"
#include "window/frm_main_description.h"
#include "window/qt_frm_main.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Focus starts on the first entry, and the Tab test relies on there being eight entries because it
// wraps with i % 8. The first five are the text boxes in the order of kBoxes.
const QStringList kTabOrder = {"txtDeposit", "txtPayMon",     "txtPayBns", "txtKinri",
                               "txtPayTrm",  "cmdSimulation", "cmdClear",  "cmdExit"};
// Texts() and SetTexts() pair their lists with the boxes by position here, so a changed order
// changes the meaning of every five-text list in the tests.
const QStringList kBoxes = {"txtDeposit", "txtPayMon", "txtPayBns", "txtKinri", "txtPayTrm"};

// The product title: the window's caption, every warning's title and the
// version box's first line.
QString Title()
{
    return QString::fromStdU16String(resources::kProductTitle);
}

QColor Rgb(int r, int g, int b)
{
    return QColor(r, g, b);
}

// QImage's comparison takes the format into account as well as the pixels, so both sides of an
// icon comparison are brought to one format first.
QImage Argb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// What a screen reader would learn from each accessibility event: the event,
// its object and, read at that moment, the object's name.
struct Heard {
    // The name is stored as its own copy because the label's name changes again with the next
    // result; reading it after the test step would give just the latest one.
    QAccessible::Event type;
    QString object;
    QString name;
};
// Global because Qt's accessibility update handler is a plain function pointer and can't carry a
// capture. The test that installs Listen clears it before each phase it examines.
std::vector<Heard> g_heard;

// Replaces the handler that was installed before and does not call it, so events stop here until
// the test restores the previous one. An event without an object or an interface is still
// recorded, with empty strings in place of the missing names.
void Listen(QAccessibleEvent *event)
{
    QAccessibleInterface *accessible = event->accessibleInterface();
    g_heard.push_back({event->type(), event->object() ? event->object()->objectName() : QString(),
                       accessible ? accessible->text(QAccessible::Name) : QString()});
}

} // namespace

// Qt Test calls init() before and cleanup() after each test method, and for each row of a
// data-driven one, so every case starts from a freshly started window with its start-up figures.
class FrmMainTest : public QObject {
    Q_OBJECT

private:
    // Declared before window_, so that even without cleanup() the members' reverse destruction
    // order would remove the window first.
    std::unique_ptr<support::GuiFixture> fixture_;
    std::unique_ptr<support::RunningWindow> window_;

    platform::QtForm &Form() { return window_->Form(); }
    BoxCloser &Closer() { return window_->Boxes(); }
    // This and the two finders after it return null for an unknown name or a widget of another
    // type, and most callers use the result at once, so the names must match the object names
    // exactly.
    QLineEdit *Box(const QString &name) { return Form().findChild<QLineEdit *>(name); }
    QLabel *LabelWidget(const QString &name) { return Form().findChild<QLabel *>(name); }
    QPushButton *Button(const QString &name) { return Form().findChild<QPushButton *>(name); }
    QString Result() { return LabelWidget("lblDebt")->text(); }
    // Gives an empty string when nothing has the focus, as can happen while a box is closing, so
    // that a retried comparison can wait for the focus instead of reading through null.
    QString Focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    QStringList Texts()
    {
        QStringList texts;
        for (const QString &name : kBoxes) {
            texts << Box(name)->text();
        }
        return texts;
    }
    // Needs at least five texts, in the order of kBoxes. It writes straight to the widgets; the
    // cases that need a text longer than a box's limit go through TextBoxNamed(...).SetText()
    // instead.
    void SetTexts(const QStringList &texts)
    {
        for (int i = 0; i < kBoxes.size(); ++i) {
            Box(kBoxes[i])->setText(texts[i]);
        }
    }
    // Opens the box's context menu as a right click does; the entry whose
    // text begins so.
    QAction *ContextEntry(QLineEdit *box, const QString &text)
    {
        // The middle of the box, given in both local and global coordinates because the context
        // menu event carries both.
        const QPoint at(box->width() / 2, box->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
        QApplication::sendEvent(box, &event);
        QMenu *menu = nullptr;
        // Runs the event loop until a menu is the active popup, and keeps it in `menu` as a side
        // effect of the condition. On a timeout the caller gets null, as it does when no entry
        // matches, so callers check before clicking.
        if (!QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); })) {
            return nullptr;
        }
        // Just the beginning is compared because the full text may go on with an access key and,
        // after a tab, the shortcut. The menu stays open for ClickEntry.
        for (QAction *action : menu->actions()) {
            if (action->text().startsWith(text)) {
                return action;
            }
        }
        return nullptr;
    }
    static void ClickEntry(QAction *entry)
    {
        // A standard context menu is the parent of its own actions, which is how the menu is found
        // again from the entry alone. The click lands on the entry's real place, so the menu also
        // closes as it would for a user.
        auto *menu = qobject_cast<QMenu *>(entry->parent());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    }
    // Walks a menu as the keyboard does: Alt with the menu's access key opens it, then the entry's
    // access key goes to the popup. For example F and S reach ファイル(&F) and then 計算(&S). Each step
    // waits for the one before, and the last waits until the popup is gone, so that a second call
    // does not meet the first one's menu. A failed check returns from this helper only.
    void ChooseFromMenu(Qt::Key menuKey, Qt::Key entryKey)
    {
        // Activation comes back a little after a box closes.
        QTRY_VERIFY(QApplication::activeWindow() == &Form());
        Key(QApplication::focusWidget(), menuKey, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        Key(QApplication::activePopupWidget(), entryKey);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    }
    void Key(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Without a focused widget the key goes to the window itself, so callers can pass
        // QApplication::focusWidget() unchecked.
        QTest::keyClick(target != nullptr ? target : &Form(), key, modifiers);
    }

private slots:
    void init()
    {
        // The fixture comes first because the help file name outlives a window: starting one sets
        // it, so it is emptied again before the next start.
        fixture_ = std::make_unique<support::GuiFixture>();
        fixture_->SetAppHelpFile("");
        window_ = std::make_unique<support::RunningWindow>();
        QVERIFY(window_->Start());
        // Activation and focus arrive through the event loop after the window is shown. Without
        // this wait, tests that send keys to the focused widget at once could find none.
        QTRY_COMPARE(Focused(), QString("txtDeposit"));
    }

    void cleanup()
    {
        // The reverse of init(): the window is destroyed while the fixture it was started under
        // still exists.
        window_.reset();
        fixture_.reset();
    }

    void startShowsTheVersionBoxAloneThenThePlacedWindow()
    {
        // Exactly one box, recorded while the main window was still hidden, proves the order:
        // version box first, window afterwards. The reference taken next stays usable because this
        // test opens no further box.
        QCOMPARE(Closer().Boxes().size(), std::size_t{1});
        const BoxCloser::Seen &box = Closer().Boxes()[0];
        QCOMPARE(box.title, QString("バージョン情報"));
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.buttons, 1);
        QVERIFY(!box.mainWindowVisible);
        // The house in the box's frame, as in the window's.
        const resources::IconFile &smallest = resources::kIconFiles[0];
        // The explicit ratio of 1.0 asks for as many device pixels as the icon file has; on a
        // scaled screen the pixmap could otherwise be larger and the comparison would fail.
        QCOMPARE(Argb(box.windowIcon.pixmap(QSize(smallest.size, smallest.size), 1.0).toImage()),
                 Argb(QImage(smallest.resource)));
        const QStringList lines = box.text.split('\n');
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[0], Title());
        QVERIFY(!lines[1].isEmpty());
        QCOMPARE(lines[2], QString());
        QCOMPARE(lines[3], QString("このソフトは以下のサイトからダウンロードできます。"));
        QVERIFY(lines[4].startsWith("http"));
        QCOMPARE(lines[5], QString());
        QCOMPARE(lines[6], QString("最初にヘルプをご一読下さい。"));
        // The split above is at '\n' alone, so a carriage return left over from a "\r\n" would
        // otherwise hide at the end of a line.
        QVERIFY(!box.text.contains('\r'));

        QCOMPARE(Form().frameGeometry().topLeft(), QPoint(20, 20));
        QCOMPARE(Form().windowTitle(), Title());
        for (const resources::IconFile &file : resources::kIconFiles) {
            QVERIFY(Form().windowIcon().availableSizes().contains(QSize(file.size, file.size)));
        }
        // Nothing is calculated at start: the figures are filled in, but the result is still 0 and
        // not the 6,675 they give.
        QCOMPARE(Texts(), QStringList({"500", "15", "40", "2.375", "35"}));
        QCOMPARE(Result(), QString("0"));
        QCOMPARE(LabelWidget("Label14")->text(), lines[1]);
    }

    void layoutMatchesTheDescription()
    {
        const platform::FormDescription &description = window::FrmMainDescription();
        // The client area excludes the menu bar; the next check places it directly below the bar,
        // so a taller bar moves the controls down without changing their own coordinates.
        QCOMPARE(Form().ClientArea()->size(), QSize(279, 113));
        QCOMPARE(Form().ClientArea()->mapTo(&Form(), QPoint(0, 0)).y(), Form().menuBar()->height());
        QCOMPARE(Form().minimumSize(), Form().maximumSize()); // not resizable
        for (const platform::ControlDescription &control : description.controls) {
            // Form().Control() hands out menu actions too, so the cast proves that each described
            // control became a widget.
            auto *widget = qobject_cast<QWidget *>(Form().Control(control.name));
            QVERIFY2(widget != nullptr, control.name.c_str());
            QCOMPARE(widget->geometry(),
                     QRect(control.left / 15, control.top / 15, control.width / 15, control.height / 15));
            // The object name must equal the described name, since the finders of this class and
            // the focus checks look widgets up by it. The geometry above divides the description's
            // units by 15 to get pixels, so 600 units are 40 pixels.
            QCOMPARE(widget->objectName().toStdString(), control.name);
            QVERIFY2(!widget->accessibleName().isEmpty(), control.name.c_str());
        }
        QCOMPARE(Box("txtDeposit")->accessibleName(), QString("自己資金 万円"));
        // The result's accessible name is built from its heading, the current value and the unit,
        // so it has to change with each new result; resultIsHeardWithItsValue follows that change.
        QCOMPARE(LabelWidget("lblDebt")->accessibleName(), QString("購入可能物件価格 0 万円"));
        QVERIFY(LabelWidget("lblDebt")->alignment() & Qt::AlignRight);
        QCOMPARE(Button("cmdClear")->text(), QString("ｸﾘｱ(&C)"));
        QVERIFY(Button("cmdSimulation")->isDefault());
        QCOMPARE(Box("txtDeposit")->palette().color(QPalette::Text), Rgb(0, 0, 255));
    }

    void renderedColoursAndSharedBorders()
    {
        // The points below are used directly as image coordinates, so they match the logical
        // layout where the device pixel ratio is 1. The border test that follows does the scaling
        // itself.
        const QImage image = Form().ClientArea()->grab().toImage();
        const struct {
            const char *what;
            QPoint at;
            QColor colour;
        } pixels[] = {
            {"window", {1, 1}, Rgb(192, 192, 192)},
            {"Label1 green", {6, 6}, Rgb(0, 255, 0)},
            {"Label2 cyan", {6, 22}, Rgb(0, 255, 255)},
            {"Label12 cyan", {146, 22}, Rgb(0, 255, 255)},
            {"Label3 yellow", {46, 38}, Rgb(255, 255, 128)},
            {"Label81 yellow", {46, 74}, Rgb(255, 255, 128)},
            {"Label7 green", {106, 58}, Rgb(0, 255, 0)},
            {"lblDebt white", {106, 74}, Rgb(255, 255, 255)},
            {"txtDeposit white", {6, 38}, Rgb(255, 255, 255)},
            {"Label14 grey", {6, 100}, Rgb(192, 192, 192)},
            // One shared line where boxes touch: txtDeposit | Label3, Label2 over txtDeposit.
            {"border x=44", {44, 46}, Rgb(0, 0, 0)},
            {"border y=36", {20, 36}, Rgb(0, 0, 0)},
            {"left of x=44", {43, 46}, Rgb(255, 255, 255)},
            {"right of x=44", {45, 46}, Rgb(255, 255, 128)},
            {"above y=36", {6, 35}, Rgb(0, 255, 255)},
            {"below y=36", {6, 37}, Rgb(255, 255, 255)},
        };
        // The border entries work in threes: at x = 44 the pixel must be black while 43 is white
        // and 45 is yellow. Two borders side by side instead of one shared line would turn one of
        // the neighbours black.
        for (const auto &pixel : pixels) {
            QVERIFY2(image.pixelColor(pixel.at) == pixel.colour,
                     qPrintable(QString("%1 at %2,%3 is %4")
                                    .arg(pixel.what)
                                    .arg(pixel.at.x())
                                    .arg(pixel.at.y())
                                    .arg(image.pixelColor(pixel.at).name())));
        }
    }

    // Where a box meets a label or the window, its border is one line of
    // whole logical pixels, as the labels' frames are: crossing any edge, the
    // box's base, then exactly one scaled pixel of border, then at once the
    // neighbour. Run at every whole scale (QT_SCALE_FACTOR).
    void bordersAreOneLineInDevicePixels()
    {
        const QImage image = Form().ClientArea()->grab().toImage();
        // Device pixels per logical pixel. The arithmetic below multiplies logical positions by
        // this integer, so it holds for whole scales.
        const int s = qRound(image.devicePixelRatio());
        const QColor border = Rgb(0, 0, 0);
        // Device pixels across an edge: `along` fixed, `across` varying.
        const auto run = [&](bool horizontal, int along, int from, int to) {
            // Used only for the failure message: the colours met while crossing the edge, so a
            // blurred, doubled or shifted line can be recognised from the test log.
            QStringList colours;
            for (int across = from; across < to; ++across) {
                colours << image.pixelColor(horizontal ? QPoint(along, across) : QPoint(across, along)).name();
            }
            return colours.join(' ');
        };
        for (const QString &name : kBoxes) {
            // QRect's right() and bottom() are the last column and row inside the rectangle, not
            // the ones after it. They therefore name the border line itself, just as left() and
            // top() do.
            const QRect box = Box(name)->geometry();
            const QColor base = Box(name)->palette().color(QPalette::Base);
            const struct {
                const char *edge;
                bool horizontal; // a row of pixels
                int line;        // logical row or column of the border
                int outward;     // +1 or -1
                int first, last; // logical extent along the edge
            } edges[] = {
                {"top", true, box.top(), -1, box.left(), box.right()},
                {"bottom", true, box.bottom(), +1, box.left(), box.right()},
                {"left", false, box.left(), -1, box.top(), box.bottom()},
                {"right", false, box.right(), +1, box.top(), box.bottom()},
            };
            // Each edge is crossed at two places, three logical pixels in from its ends. With
            // scale 2 and an extent of 5 to 44, these are device pixels 16 and 83; the second is
            // the last device pixel of its logical one, so both halves of a scaled pixel get
            // tested.
            for (const auto &e : edges) {
                // Near both ends, clear of the centred and left-aligned texts.
                for (const int along : {s * (e.first + 3), s * (e.last - 3) + s - 1}) {
                    const auto at = [&](int across) {
                        return image.pixelColor(e.horizontal ? QPoint(along, across) : QPoint(across, along));
                    };
                    // With scale 2, a right edge on column 44 has its border on device pixels 88
                    // and 89, so the box's inside is at 87 and its outside at 90. A left edge on
                    // column 4 has its border on 8 and 9, the inside at 10 and the outside at 7.
                    const int band = s * e.line; // first device pixel of the border
                    const int inside = e.outward > 0 ? band - 1 : band + s;
                    const int outside = e.outward > 0 ? band + s : band - 1;
                    // The neighbour's colour is sampled two logical pixels beyond the border line
                    // and must already appear in the first pixel outside, so a soft or wider
                    // border fails. It must also differ from the box's base, or the two sides
                    // could not be told apart.
                    const QColor neighbour = at(s * (e.line + 2 * e.outward));
                    bool ok = at(inside) == base && at(outside) == neighbour && neighbour != base;
                    for (int i = band; i < band + s; ++i) {
                        ok = ok && at(i) == border;
                    }
                    // The message covers one logical pixel on either side of the border, in device
                    // pixels: 86 to 91 for the right edge at column 44 with scale 2.
                    QVERIFY2(ok, qPrintable(QString("%1 %2 edge at scale %3, device %4..%5: %6")
                                                .arg(name, e.edge)
                                                .arg(s)
                                                .arg(band - s)
                                                .arg(band + 2 * s - 1)
                                                .arg(run(e.horizontal, along, band - s, band + 2 * s))));
                }
            }
        }
    }

    void tabVisitsTheStopsInOrderBothWays()
    {
        // Starts from the first stop, so the eighth Tab wraps round: 8 % 8 is 0, txtDeposit again.
        for (int i = 1; i <= 8; ++i) {
            Key(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(Focused(), kTabOrder[i % 8]);
        }
        // From txtDeposit the first step back must wrap to cmdExit, entry 7. Qt reports Shift+Tab
        // as its own key, Key_Backtab, and not as Key_Tab with a modifier.
        for (int i = 7; i >= 0; --i) {
            Key(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(Focused(), kTabOrder[i]);
        }
    }

    void enterInEveryBoxCalculates()
    {
        for (const QString &name : kBoxes) {
            // Puts the label back so that the result of the previous box can't pass for this
            // one's.
            LabelWidget("lblDebt")->setText("0");
            Box(name)->setFocus();
            Key(Box(name), Qt::Key_Return);
            QCOMPARE(Result(), QString("6,675"));
        }
        LabelWidget("lblDebt")->setText("0");
        // The keypad's Enter has a key code of its own, separate from Key_Return, so it is tested
        // separately.
        Key(Box("txtKinri"), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(Result(), QString("6,675"));
        QVERIFY(Closer().Boxes().size() == 1); // only the start-up box
    }

    void typingAtStartReplacesTheFirstFigure()
    {
        // The digits replace "500" only if the whole text is selected at start; otherwise they
        // would be inserted beside it. The result rises from 6,675 to 9,175, exactly the 2,500
        // added to the own funds.
        QTest::keyClicks(QApplication::focusWidget(), "3000");
        Key(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(Box("txtDeposit")->text(), QString("3000"));
        QCOMPARE(Result(), QString("9,175"));
    }

    // Needs Qt's accessibility bridge, which the offscreen platform lacks:
    // CTest runs it on a private display with its own accessibility bus.
    void resultIsHeardWithItsValue()
    {
        if (qEnvironmentVariableIsEmpty("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
            QSKIP("no accessibility bus");
        }
        // The bridge becomes active through messages on the bus, some time after the program
        // starts, hence the long timeout.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
        QAccessibleInterface *result = QAccessible::queryAccessibleInterface(LabelWidget("lblDebt"));
        QVERIFY(result != nullptr);
        QCOMPARE(result->text(QAccessible::Name), QString("購入可能物件価格 0 万円"));
        // Emptied before the handler is installed, so the list holds just what follows from the
        // steps of this test.
        g_heard.clear();
        const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(Listen);
        // A failed check returns from the test early; the guard restores the handler on that path
        // too, so that later tests do not run with Listen still installed.
        const auto restore = qScopeGuard([previous] { QAccessible::installUpdateHandler(previous); });
        // Other objects and event types are recorded as well; only name changes of the result
        // label count here. A screen reader learns the new value from such an event.
        const auto namesHeard = [] {
            QStringList names;
            for (const Heard &heard : g_heard) {
                if (heard.object == "lblDebt" && heard.type == QAccessible::NameChanged) {
                    names << heard.name;
                }
            }
            return names;
        };

        Key(Box("txtPayMon"), Qt::Key_Return);
        QCOMPARE(result->text(QAccessible::Name), QString("購入可能物件価格 6,675 万円"));
        // A list of exactly one name: a calculation announces the new result once, and with the
        // new value already in the name. The list is not cleared before the next step, so the
        // clear command's announcement is appended to it.
        QCOMPARE(namesHeard(), QStringList({"購入可能物件価格 6,675 万円"}));
        Button("cmdClear")->click();
        QCOMPARE(result->text(QAccessible::Name), QString("購入可能物件価格 0 万円"));
        QCOMPARE(namesHeard(), QStringList({"購入可能物件価格 6,675 万円", "購入可能物件価格 0 万円"}));
        // The headings keep their fixed names.
        QCOMPARE(QAccessible::queryAccessibleInterface(LabelWidget("Label7"))->text(QAccessible::Name),
                 QString("購入可能物件価格"));

        // A warning is announced as an alert.
        g_heard.clear();
        // The clear command has just emptied the boxes, so this calculation ends in a warning: the
        // second box after the start-up one.
        Key(Box("txtDeposit"), Qt::Key_Return);
        QTRY_COMPARE(Closer().Boxes().size(), std::size_t{2});
        QVERIFY(std::any_of(g_heard.begin(), g_heard.end(), [](const Heard &heard) {
            return heard.type == QAccessible::Alert && heard.object == "msgBox";
        }));
    }

    void enterAndSpaceClickTheFocusedButton()
    {
        Button("cmdClear")->setFocus();
        // cmdSimulation is the default button, yet Return on a focused button must click that
        // button. If the default took the key, the figures would still be there.
        Key(Button("cmdClear"), Qt::Key_Return);
        QCOMPARE(Texts(), QStringList({"", "", "", "", ""}));
        QCOMPARE(Focused(), QString("txtDeposit"));

        // Clearing emptied the boxes, so the figures have to be put back before there is a result
        // to calculate.
        SetTexts({"500", "15", "40", "2.375", "35"});
        Button("cmdSimulation")->setFocus();
        Key(Button("cmdSimulation"), Qt::Key_Space);
        QCOMPARE(Result(), QString("6,675"));
    }

    void escapeChangesNothing()
    {
        // All eight stops are tried because boxes and buttons handle keys separately; on none of
        // them may Escape clear a text, calculate or close the window.
        for (const QString &name : kTabOrder) {
            auto *widget = Form().findChild<QWidget *>(name);
            widget->setFocus();
            Key(widget, Qt::Key_Escape);
            QCOMPARE(Texts(), QStringList({"500", "15", "40", "2.375", "35"}));
            QCOMPARE(Result(), QString("0"));
            QVERIFY(Form().isVisible());
        }
    }

    void accessKeysClickTheButtons()
    {
        // Qt animates a button that is clicked by its access key, pressing it and releasing it a
        // little later, so the effects are awaited and not read at once. Exit comes last because
        // it hides the window.
        Key(Box("txtPayMon"), Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(Result(), QString("6,675"));
        Box("txtPayMon")->setFocus();
        Key(Box("txtPayMon"), Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(Texts(), QStringList({"", "", "", "", ""}));
        QTRY_COMPARE(Result(), QString("0"));
        Key(Box("txtDeposit"), Qt::Key_X, Qt::AltModifier);
        QTRY_VERIFY(!Form().isVisible());
    }

    void menuCommandsByKeyboard()
    {
        ChooseFromMenu(Qt::Key_F, Qt::Key_S);
        QTRY_COMPARE(Result(), QString("6,675"));
        // The menu's version box has to carry the same text as the one shown at start. Exit again
        // comes last, since the earlier choices need an active window.
        ChooseFromMenu(Qt::Key_H, Qt::Key_A);
        QTRY_COMPARE(Closer().Boxes().size(), std::size_t{2});
        QCOMPARE(Closer().Boxes()[1].title, QString("バージョン情報"));
        QCOMPARE(Closer().Boxes()[1].text, Closer().Boxes()[0].text);
        ChooseFromMenu(Qt::Key_F, Qt::Key_C);
        QTRY_COMPARE(Texts(), QStringList({"", "", "", "", ""}));
        ChooseFromMenu(Qt::Key_F, Qt::Key_X);
        QTRY_VERIFY(!Form().isVisible());
    }

    void closingTheFrameEndsWithoutAQuestion()
    {
        Closer().Clear();
        // Closing the QWindow goes through the close event, as a request from the window's frame
        // does, and not through the program's exit command.
        QVERIFY(Form().windowHandle()->close()); // what the frame's close control asks
        QVERIFY(!Form().isVisible());
        QCOMPARE(Closer().Boxes().size(), std::size_t{0});
    }

    void menusHoldTheirEntriesInOrder()
    {
        const QList<QAction *> bar = Form().menuBar()->actions();
        QCOMPARE(bar.size(), 2);
        QCOMPARE(bar[0]->text(), QString("ファイル(&F)"));
        QCOMPARE(bar[1]->text(), QString("ヘルプ(&H)"));
        QStringList file;
        for (QAction *action : bar[0]->menu()->actions()) {
            // Name and text are joined so that one comparison covers both, and the order as well.
            // Separators appear with nothing after the "=", as in "mnuFileBar1=".
            file << action->objectName() + "=" + action->text();
            // The entries work by access keys alone. A shortcut that appeared here would also work
            // outside the menu.
            QVERIFY(action->shortcut().isEmpty());
            QVERIFY(action->isEnabled() && action->isVisible() && !action->isCheckable());
        }
        QCOMPARE(file, QStringList({"mnuFileSimulation=計算(&S)", "mnuFileClear=クリア(&C)",
                                    "mnuFileBar1=", "mnuFilePrint=印刷(&P)", "mnuFileBar2=", "mnuFileExit=終了(&X)"}));
        QStringList help;
        for (QAction *action : bar[1]->menu()->actions()) {
            help << action->objectName() + "=" + action->text();
        }
        QCOMPARE(help, QStringList({"mnuHelpContents=目次(&C)", "mnuHelpSearch=キーワードで検索(&S)...",
                                    "mnuHelpBar1=", "mnuHelpAbout=バージョン情報(&A)..."}));
    }

    void warningThroughTheRealWindow()
    {
        Key(Box("txtDeposit"), Qt::Key_C, Qt::AltModifier);
        // The clear command runs a little after its access key, so the emptied boxes are awaited
        // before the calculation is asked for.
        QTRY_COMPARE(Texts(), QStringList({"", "", "", "", ""}));
        Closer().Clear();
        Key(Box("txtDeposit"), Qt::Key_Return);
        QTRY_COMPARE(Closer().Boxes().size(), std::size_t{1});
        QCOMPARE(Closer().Boxes()[0].text, QString("計算可能な年利の範囲は 1～10％ です"));
        QCOMPARE(Closer().Boxes()[0].title, Title());
        QCOMPARE(Closer().Boxes()[0].icon, QMessageBox::Warning);
        // Empty boxes count as 0 and are written back as "0", all five of them, even though only
        // the rate is warned about.
        QCOMPARE(Texts(), QStringList({"0", "0", "0", "0", "0"}));
        // The focus returns only once the warning has closed and the window is active again. The
        // rate's whole text is then selected, so typing replaces it.
        QTRY_COMPARE(Focused(), QString("txtKinri"));
        QCOMPARE(Box("txtKinri")->selectedText(), QString("0"));
        QCOMPARE(Result(), QString("0"));
    }

    void lengthLimitsRefuseTypingButShowProgramTexts()
    {
        const struct {
            const char *box;
            const char *typed;
            const char *kept;
        } cases[] = {
            {"txtDeposit", "12345", "1234"},  {"txtPayMon", "99999", "9999"}, {"txtPayBns", "abcde", "abcd"},
            {"txtKinri", "1.23456", "1.234"}, {"txtPayTrm", "123", "12"},     {"txtDeposit", "自己資金額", "自己資金"},
        };
        // The limits show in the kept texts: four characters for the first three boxes, five for
        // the rate, two for the term. The Japanese case shows that characters count and not bytes:
        // five are typed and four stay.
        for (const auto &c : cases) {
            QLineEdit *box = Box(c.box);
            box->setFocus();
            // The limit applies to what remains after the selection is gone, so everything is
            // selected first to give each typed text the full room.
            box->selectAll();
            support::TypeText(box, QString::fromUtf8(c.typed));
            QCOMPARE(box->text(), QString::fromUtf8(c.kept));
        }

        // Pasting keeps what fits.
        QLineEdit *deposit = Box("txtDeposit");
        deposit->clear();
        QApplication::clipboard()->setText("987654");
        deposit->paste();
        QCOMPARE(deposit->text(), QString("9876"));

        // A normalised text longer than the limit is shown whole; typing more
        // is refused, deleting and replacing work.
        SetTexts({".001", "15", "40", "2.375", "35"});
        // Calculating rewrites ".001" as "0.001", five characters in a box of four.
        Key(deposit, Qt::Key_Return);
        QCOMPARE(deposit->text(), QString("0.001"));
        deposit->setFocus();
        deposit->end(false);
        QTest::keyClicks(deposit, "7");
        QCOMPARE(deposit->text(), QString("0.001"));
        Key(deposit, Qt::Key_Backspace);
        Key(deposit, Qt::Key_Backspace);
        QCOMPARE(deposit->text(), QString("0.0"));
        // After two deletions "0.0" leaves room for one character, so the "5" goes in and the "6"
        // is refused.
        QTest::keyClicks(deposit, "56");
        QCOMPARE(deposit->text(), QString("0.05"));
        // Replacing a selection inside the long text: the selection goes
        // first and leaves five characters, so the "9" has no room left.
        Form().TextBoxNamed("txtKinri").SetText(u"0.00125");
        QLineEdit *rate = Box("txtKinri");
        QCOMPARE(rate->text(), QString("0.00125"));
        rate->setFocus();
        // Selects the two zeros behind the point: "0.00125" without them is "0.125", which already
        // fills the box's five characters.
        rate->setSelection(2, 2);
        QTest::keyClicks(rate, "9");
        QCOMPARE(rate->text(), QString("0.125"));
        rate->end(false);
        QTest::keyClicks(rate, "1");
        QCOMPARE(rate->text(), QString("0.125"));
    }

    // What is typed or pasted over a text, with or without a selection: the
    // selection goes first, then the insertion is cut to the room left. The
    // edit is one step of the history, undone and redone whole even where the
    // text it brings back is longer than the limit.
    void lengthLimitCutsInsertionsToTheRoomLeft_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("start"); // written by the program
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("expected");
        // One character outside the basic plane, stored as two UTF-16 code units, so a limit
        // counted in code units gives other results than one counted in characters.
        const QString house = QString::fromUtf8("\U0001F3E0");
        // ".9999" written back as "0.9999": six characters in a box of four.
        QTest::newRow("long text, all selected, pasted")
            << "txtDeposit"
            << "0.9999" << 0 << 6 << true << QString::fromUtf8(",e e万") << QString(",e e");
        // The first digit replaces the selection, the next three fill the box and the fifth is
        // refused.
        QTest::newRow("long text, all selected, typed") << "txtDeposit"
                                                        << "0.9999" << 0 << 6 << false << "12345"
                                                        << "1234";
        // The pasted text begins like the one it replaces: that beginning is
        // not kept, it goes with the selection.
        QTest::newRow("long text, all selected, pasted alike") << "txtDeposit"
                                                               << "0.001" << 0 << 5 << true << "0.0019"
                                                               << "0.00";
        // Removing "0.9" leaves "999", one short of the limit, so just the "1" of "12" goes in, at
        // the front.
        QTest::newRow("long text, part selected, room for one") << "txtDeposit"
                                                                << "0.9999" << 0 << 3 << true << "12"
                                                                << "1999";
        QTest::newRow("long text, part selected, no room") << "txtKinri"
                                                           << "0.00125" << 2 << 2 << false << "9"
                                                           << "0.125";
        QTest::newRow("long text, nothing selected, typed") << "txtDeposit"
                                                            << "0.001" << 5 << 0 << false << "7"
                                                            << "0.001";
        QTest::newRow("long text, nothing selected, pasted") << "txtDeposit"
                                                             << "0.001" << 2 << 0 << true << "9"
                                                             << "0.001";
        QTest::newRow("paste that fits exactly") << "txtPayMon"
                                                 << "15" << 0 << 2 << true << "1234"
                                                 << "1234";
        // The cursor stands behind "15" with room for two, so two of the three nines are kept.
        QTest::newRow("paste cut to the room left") << "txtPayMon"
                                                    << "15" << 2 << 0 << true << "999"
                                                    << "1599";
        // The box holds two characters, so two of the three houses stay, although they take four
        // code units.
        QTest::newRow("pairs count once") << "txtPayTrm"
                                          << "" << 0 << 0 << true << house + house + house << house + house;
        // One place is left beside the "1", and it takes a whole house; cutting by code units
        // would leave half a pair.
        QTest::newRow("a pair is never split") << "txtPayTrm"
                                               << "1" << 1 << 0 << true << house + house << "1" + house;
        QTest::newRow("typed pair, no room") << "txtPayTrm"
                                             << "12" << 1 << 0 << false << house << "12";
    }

    void lengthLimitCutsInsertionsToTheRoomLeft()
    {
        QFETCH(QString, box);
        QFETCH(QString, start);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(bool, pasted);
        QFETCH(QString, inserted);
        QFETCH(QString, expected);
        QLineEdit *edit = Box(box);
        // Written through the program's own path, which shows a text whole even beyond the limit;
        // several rows depend on such a start.
        Form().TextBoxNamed(box.toStdString()).SetText(start.toStdU16String());
        edit->setFocus();
        // Cursor and selection are made with real keys, from the start of the text to the right,
        // so that the cursor ends at the selection's right end as after a user's Shift+Right.
        Key(edit, Qt::Key_Home);
        for (int i = 0; i < selStart; ++i) {
            Key(edit, Qt::Key_Right);
        }
        for (int i = 0; i < selLength; ++i) {
            Key(edit, Qt::Key_Right, Qt::ShiftModifier);
        }
        if (pasted) {
            QApplication::clipboard()->setText(inserted);
            Key(edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            support::TypeText(edit, inserted);
        }
        QCOMPARE(edit->text(), expected);
        // Where the insertion was refused without changing the text there is no edit to undo.
        // Otherwise a single undo has to restore the start exactly, including "0.9999" in a box of
        // four, and a single redo the cut text.
        if (expected != start) {
            Key(edit, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(edit->text(), start);
            // The redo keys differ between platforms, so Qt's standard sequence is used and not a
            // fixed one.
            QTest::keySequence(edit, QKeySequence::Redo);
            QCOMPARE(edit->text(), expected);
        }
    }

    // Every way of inserting text cuts it to fit as one undoable edit.
    void cutInsertionKeepsUndo_data()
    {
        // Each row names a way in which the text arrives; the test turns it into events, and its
        // last branch takes "input method". undoFromMenu chooses between the context menu and
        // Ctrl+Z for the undo.
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("undoFromMenu");
        QTest::newRow("ctrl+v, ctrl+z") << "ctrl+v" << false;
        QTest::newRow("ctrl+v, context menu undo") << "ctrl+v" << true;
        QTest::newRow("shift+insert") << "shift+insert" << false;
        QTest::newRow("context menu paste") << "menu" << true;
        QTest::newRow("middle click") << "middle" << false;
        QTest::newRow("drop") << "drop" << false;
        QTest::newRow("input method") << "input method" << false;
    }

    void cutInsertionKeepsUndo()
    {
        QFETCH(QString, way);
        QFETCH(bool, undoFromMenu);
        if (way == "middle" && QGuiApplication::platformName() == "offscreen") {
            QSKIP("no X selection here; the run on X covers it");
        }
        QClipboard *clipboard = QApplication::clipboard();
        QLineEdit *edit = Box("txtPayMon");
        // "15" in a box of four leaves room for two, so each way of inserting "123456" must give
        // "1512", and one undo must give "15" again.
        Form().TextBoxNamed("txtPayMon").SetText(u"15");
        edit->setFocus();
        Key(edit, Qt::Key_End);
        const QString text = "123456";
        // A middle click or a drop inserts where the pointer is, so the point has to lie past the
        // last character for the text to land at the end.
        const QPoint end(edit->width() - 4, edit->height() / 2); // behind the text
        if (way == "ctrl+v") {
            clipboard->setText(text);
            Key(edit, Qt::Key_V, Qt::ControlModifier);
        } else if (way == "shift+insert") {
            clipboard->setText(text);
            Key(edit, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (way == "menu") {
            clipboard->setText(text);
            QAction *paste = ContextEntry(edit, "貼り付け");
            QVERIFY(paste != nullptr);
            ClickEntry(paste);
        } else if (way == "middle") {
            clipboard->setText(text, QClipboard::Selection);
            QTest::mouseClick(edit, Qt::MiddleButton, {}, end);
        } else if (way == "drop") {
            // The events keep only a pointer to the data, so it has to live until the drop is
            // delivered. A drag enter goes first, as in a real drag, where a widget gets the drop
            // only after accepting the drag.
            QMimeData data;
            data.setText(text);
            QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &enter);
            QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &drop);
            QVERIFY(drop.isAccepted());
        } else {
            // Sent straight to the box, so it arrives even though input methods are switched off
            // there.
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(edit, &commit);
        }
        QTRY_COMPARE(edit->text(), QString("1512"));
        // A menu still closing would be the active popup that ContextEntry finds next, so its end
        // is awaited before the undo menu is opened.
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        if (undoFromMenu) {
            QAction *undo = ContextEntry(edit, "元に戻す");
            QVERIFY(undo != nullptr);
            QVERIFY(undo->isEnabled());
            ClickEntry(undo);
        } else {
            Key(edit, Qt::Key_Z, Qt::ControlModifier);
        }
        QTRY_COMPARE(edit->text(), QString("15"));
    }

    void printWithoutPrinterWarnsAndChangesNothing()
    {
        // Has to be set before the command runs: it points the printing system at a socket that
        // does not exist, so the test does not depend on the machine's printers.
        fixture_->SetEnvironment("CUPS_SERVER", "/nonexistent/velkar-test.sock");
        QAction *print = qobject_cast<QAction *>(Form().Control("mnuFilePrint"));
        Closer().Clear();
        print->trigger();
        QTRY_COMPARE(Closer().Boxes().size(), std::size_t{1});
        QCOMPARE(Closer().Boxes()[0].text, QString::fromStdU16String(platform::kPrintFailure));
        QCOMPARE(Closer().Boxes()[0].icon, QMessageBox::Warning);
        QCOMPARE(Texts(), QStringList({"500", "15", "40", "2.375", "35"}));
        QCOMPARE(Result(), QString("0"));
        QVERIFY(Form().isVisible());
    }

    void toolkitTextsAreJapanese()
    {
        // The caller owns the menu that this function creates, hence the unique_ptr.
        std::unique_ptr<QMenu> menu(Box("txtDeposit")->createStandardContextMenu());
        QStringList texts;
        for (QAction *action : menu->actions()) {
            texts << action->text();
        }
        QVERIFY2(texts.join(' ').contains("コピー"), qPrintable(texts.join(' ')));
    }

    void helpCommandsAndF1ReachTheViewer()
    {
        // One entry per call: window, file, command and data. The file name is copied into a
        // string, so the list does not depend on the caller's pointer staying valid.
        std::vector<std::tuple<std::uint32_t, std::string, std::uint32_t, std::uint32_t>> calls;
        // Stands in for the viewer, so the test sees the exact requests without starting a help
        // program.
        fixture_->ReplaceWinHelp(
            [&](std::uint32_t window, const char *file, std::uint32_t command, std::uint32_t data) {
                calls.emplace_back(window, file, command, data);
                return 1u;
            });
        ChooseFromMenu(Qt::Key_H, Qt::Key_C);
        ChooseFromMenu(Qt::Key_H, Qt::Key_S);
        Box("txtPayMon")->setFocus();
        Key(Box("txtPayMon"), Qt::Key_F1);

        using Call = std::tuple<std::uint32_t, std::string, std::uint32_t, std::uint32_t>;
        const std::vector<Call> expected = {
            {0, help::kHelpFileName, 3, 0},      // contents
            {0, help::kHelpFileName, 0x0105, 0}, // keyword search, no keyword
            {0, help::kHelpFileName, 3, 0},      // F1: the contents of the application's help file
        };
        // The whole list is compared, so an extra call, a missing one or another order fails as
        // well.
        QVERIFY(calls == expected);
        QCOMPARE(Closer().Boxes().size(), std::size_t{1}); // nothing of ours besides the start-up box
        QCOMPARE(Texts(), QStringList({"500", "15", "40", "2.375", "35"}));
    }

    void noHelpFileWhileTheVersionBoxIsUp()
    {
        // The window from init() has already set the help file name during its own start, so it is
        // removed and the name emptied to get back to the state before a start.
        window_.reset();
        fixture_->SetAppHelpFile("");
        int calls = 0;
        fixture_->ReplaceWinHelp([&](std::uint32_t, const char *, std::uint32_t, std::uint32_t) {
            return static_cast<std::uint32_t>(++calls);
        });
        // A value that no step here writes: if the callback did not run, the later comparison with
        // an empty string would fail.
        std::string fileDuringBox = "unset";
        window::QtFrmMain frm;
        // Created before Start(), which does not return until its box is closed. The callback runs
        // while the box is up and refers to `frm`, which is declared earlier and so outlives the
        // closer.
        BoxCloser closer([&] {
            fileDuringBox = help::AppHelpFile();
            help::RequestAppHelp(); // what F1 would do now
            return frm.Form().isVisible();
        });
        frm.Start();
        QCOMPARE(closer.Boxes().size(), std::size_t{1});
        // While the box is up no file name is set, and so the help request made in the callback
        // must not reach the viewer. The name is in place once Start() has returned.
        QCOMPARE(fileDuringBox, std::string());
        QCOMPARE(calls, 0);
        QCOMPARE(help::AppHelpFile(), std::string(help::kHelpFileName));
    }

    void inputMethodIsOffInTheBoxes()
    {
        for (const QString &name : kBoxes) {
            // Qt offers input method composition only to widgets with this attribute, so its
            // absence means that keys reach the boxes directly.
            QVERIFY(!Box(name)->testAttribute(Qt::WA_InputMethodEnabled));
        }
    }
};

// The .moc include after this is needed because a class with Q_OBJECT is defined in a .cpp file;
// without it the class's meta-object code would be missing at link time.
VELKAR_GUI_TEST_MAIN(FrmMainTest)
#include "frm_main_test.moc"
