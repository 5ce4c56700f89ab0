// The desktop's window as Qt lays it out, for the page's test to compare
// with: the real Qt form built from the description and shown on Qt's
// offscreen platform, each control's box from the client area's top-left
// corner and the colour that fills it; and the texts of its boxes (the
// title, the version box, the warnings). Standard output: one JSON object.
#include "help/show_version.h"
#include "platform/qt/qt_form.h"
#include "resources/product.h"
#include "simulation/inputs.h"
#include "tests/support/json_text.h"
#include "window/frm_main_description.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

using test_support::Json;

// The colour that a widget's background shows: its own fill, or what shows
// through from below.
QColor Background(const QWidget &widget)
{
    if (qobject_cast<const QLineEdit *>(&widget) != nullptr) {
        return widget.palette().color(QPalette::Base);
    }
    if (qobject_cast<const QAbstractButton *>(&widget) != nullptr) {
        return widget.palette().color(QPalette::Button);
    }
    if (widget.autoFillBackground() || widget.parentWidget() == nullptr) {
        return widget.palette().color(widget.backgroundRole());
    }
    return Background(*widget.parentWidget());
}

std::string Box(const QRect &box, const QColor &colour)
{
    return "{\"x\":" + std::to_string(box.x()) + ",\"y\":" + std::to_string(box.y()) +
           ",\"width\":" + std::to_string(box.width()) + ",\"height\":" + std::to_string(box.height()) +
           ",\"background\":\"" + colour.name().toStdString() + "\"}";
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setApplicationName(QString::fromLatin1(resources::kProgram));
    QApplication app(argc, argv);
    platform::QtForm form(window::FrmMainDescription());
    QWidget *client = form.ClientArea();
    form.show();
    QApplication::processEvents();

    std::string json = "{\"client\":" + Box(QRect(QPoint(0, 0), client->size()), Background(*client));
    json += ",\"controls\":{";
    bool first = true;
    for (const platform::ControlDescription &control : window::FrmMainDescription().controls) {
        const auto *widget = qobject_cast<QWidget *>(form.Control(control.name));
        if (widget == nullptr) {
            std::cerr << "desktop_window: no widget " << control.name << "\n";
            return 1;
        }
        const QRect box(widget->mapTo(client, QPoint(0, 0)), widget->size());
        json += (first ? "\"" : ",\"") + control.name + "\":" + Box(box, Background(*widget));
        first = false;
    }
    json += "},\"title\":" + Json(resources::kProductTitle) + ",\"version\":" + Json(help::VersionText());
    json += ",\"warnings\":{";
    for (std::size_t i = 0; i < simulation::kInputs.size(); ++i) {
        json += (i > 0 ? ",\"" : "\"") + std::string(simulation::kInputs[i].box) +
                "\":" + Json(std::u16string(simulation::kInputs[i].warning));
    }
    std::cout << json << "}}\n";
    return std::cout.good() ? 0 : 1;
}
