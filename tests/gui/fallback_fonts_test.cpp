// Without the preferred Japanese Gothic, every text of the window is still
// drawn with real glyphs from the nearest face there is.
#include "tests/support/gui_test.h"
#include "window/qt_frm_main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTextLayout>
#include <QtTest>

#include <algorithm>

namespace {

// How many characters of `text` that `font`, with the toolkit's fallbacks,
// draws as the missing-glyph box.
int Undrawn(QString text, const QFont &font)
{
    text.remove('&');
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int missing = 0;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        missing += static_cast<int>(std::count(glyphs.begin(), glyphs.end(), 0U));
    }
    return missing;
}

} // namespace

class FallbackFontsTest : public QObject {
    Q_OBJECT

private slots:
    void everyTextIsDrawn()
    {
        QVERIFY2(!QFontDatabase::families().contains("IPAGothic"), "the IPA fonts should be hidden here");

        support::RunningWindow window;
        QVERIFY(window.Start());
        window::QtFrmMain &frm = window.Frm();

        int texts = 0;
        for (QLabel *label : frm.Form().findChildren<QLabel *>()) {
            QVERIFY2(Undrawn(label->text(), label->font()) == 0, qPrintable(label->objectName()));
            ++texts;
        }
        for (QAbstractButton *button : frm.Form().findChildren<QAbstractButton *>()) {
            QVERIFY2(Undrawn(button->text(), button->font()) == 0, qPrintable(button->objectName()));
            ++texts;
        }
        for (QAction *action : frm.Form().menuBar()->actions()) {
            QVERIFY2(Undrawn(action->text(), frm.Form().menuBar()->font()) == 0, qPrintable(action->text()));
            for (QAction *entry : action->menu()->actions()) {
                QVERIFY2(Undrawn(entry->text(), action->menu()->font()) == 0, qPrintable(entry->text()));
            }
        }
        QCOMPARE(Undrawn(window.Boxes().Boxes().at(0).text, QApplication::font()), 0);
        QVERIFY(texts >= 18); // fifteen labels, three buttons (and the menu bar's own)
    }
};

VELKAR_GUI_TEST_MAIN(FallbackFontsTest)
#include "fallback_fonts_test.moc"
