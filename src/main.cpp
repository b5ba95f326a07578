#include "app/Main.h"
#include "core/base/file_name.h"
#include "platform/fonts.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vorn::platform::addCalculatorFonts(QCoreApplication::applicationDirPath() +
                                       QStringLiteral("/fonts"));
    // The document path may arrive split at its blanks. Arguments are taken as
    // the system's bytes (what QApplication left of them), so that a name
    // that is no UTF-8 still opens its file.
    setCommandLine(commandLineFromArguments(vorn::decodeArguments(argc, argv)));
    Main();
    return app.exec();
}
