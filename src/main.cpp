#include "app/Main.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The document path may arrive split at its blanks.
    setCommandLine(commandLineFromArguments(app.arguments().mid(1)));
    Main();
    return app.exec();
}
