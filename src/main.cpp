#include "app/Main.h"
#include "core/base/file_name.h"
#include "platform/application_start.h"

#include <QApplication>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // A document's text and block tables grow by doubling. With glibc's
    // default, the mmap threshold rises after the first large free, so later
    // buffers land in the heap, where each outgrown one stays resident; a
    // fixed threshold keeps large buffers mapped, so they grow in place and
    // are given back when freed (a 10 MB text costs about 40 MB less).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    QApplication app(argc, argv);
    vorn::platform::setUpApplication(QCoreApplication::applicationDirPath() +
                                     QStringLiteral("/fonts"));
    // The document path may arrive split at its blanks. Arguments are taken as
    // the system's bytes (what QApplication left of them), so that a name
    // that is no UTF-8 still opens its file.
    setCommandLine(commandLineFromArguments(vorn::decodeArguments(argc, argv)));
    Main();
    return app.exec();
}
