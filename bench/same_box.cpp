// The fair floor: the least a Qt 6 Widgets program does to show the very box
// the program shows first (its seven lines, its title, the program's icon),
// so that what the box itself costs is told from what the program adds
// around it.
#include "help/show_version.h"
#include "platform/qt/qt_message_box.h"
#include "resources/product.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QIcon icon;
    for (const resources::IconFile &file : resources::kIconFiles) {
        icon.addFile(QString::fromLatin1(file.resource));
    }
    QApplication::setWindowIcon(icon);
    QMessageBox::information(nullptr, QStringLiteral("バージョン情報"),
                             QString::fromStdU16String(platform::DisplayText(help::VersionText())));
    return 0;
}
