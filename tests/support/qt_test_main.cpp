// gtest main for the Qt tests: the offscreen platform, so no display is needed, and English.
#include <gmock/gmock.h>

#include <QApplication>
#include <cstdlib>

#include "platform/ui/translations.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // The English texts, whatever the machine's language: the tests read them.
    InstallTranslations(app, {QStringLiteral("en")});
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
