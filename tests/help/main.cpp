#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

// QtHelp reads collections through Qt's SQL plugins, which want an
// application object.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
