#include "app/Main.h"
#include "platform/fonts.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vorn::platform::addCalculatorFonts(QCoreApplication::applicationDirPath() +
                                       QStringLiteral("/fonts"));
    // The document path may arrive split at its blanks.
    setCommandLine(commandLineFromArguments(app.arguments().mid(1)));
    Main();
    return app.exec();
}
