// The floor: the least a Qt 6 Widgets program does to show one message box.
#include "resources/product.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMessageBox::information(nullptr, QStringLiteral("バージョン情報"),
                             QString::fromStdU16String(resources::kProductTitle));
    return 0;
}
