// The question a save dialog asks before a name is taken: for a file and
// for a link, one that leads nowhere too; never for what a save refuses;
// and what its answer does.
#include "platform/common_dialog.h"
#include "platform/ui.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace vorn::platform;

TEST(ReplaceQuestion, AsksForAFileOrALinkAndNotForWhatASaveRefuses) {
    QTemporaryDir dir;
    const QByteArray base = QFile::encodeName(dir.path());
    QFile(dir.filePath("file.vnt")).open(QIODevice::WriteOnly);
    ASSERT_EQ(::symlink("file.vnt", base + "/link.vnt"), 0);
    ASSERT_EQ(::symlink("nowhere.vnt", base + "/dangling.vnt"), 0);
    ASSERT_EQ(::mkfifo(base + "/pipe.vnt", 0644), 0);
    ASSERT_EQ(::symlink("pipe.vnt", base + "/to-pipe.vnt"), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    const struct {
        const char* name;
        bool asked;
    } cases[] = {
        {"file.vnt", true},  {"link.vnt", true},     {"dangling.vnt", true}, {"free.vnt", false},
        {"pipe.vnt", false}, {"to-pipe.vnt", false}, {"folder", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(replaceQuestion(dir.filePath(c.name)),
                  c.asked ? QString("\"%1\" already exists.\r\nDo you want to replace it?")
                                .arg(QString::fromLatin1(c.name))
                          : QString());
    }
}

// Save As with the replace question, on the real dialog: No goes back to the
// dialog for another name, Yes takes the file's.
TEST(ReplaceQuestion, SaveAsAnsweredNoGoesBackToTheDialog) {
    ASSERT_FALSE(UiScript::active());
    QTemporaryDir dir;
    QFile(dir.filePath("file.vnt")).open(QIODevice::WriteOnly);
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "Yes" : "No");
        // What the user does at each box, in turn: the first name, the
        // answer to the question, and after a No another name.
        QStringList seen;
        int answered = 0;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                ASSERT_NE(name, nullptr);
                // As the user types: into the name box of the dialog once it
                // has the keyboard (the dialog drops the name chosen before
                // only then), and saves once the dialog has the new name.
                // Both come late on a busy machine.
                if (!dialog->isActiveWindow()) return;
                name->setFocus();
                const QString wanted = answered == 0 ? "file.vnt" : "free.vnt";
                if (dialog->selectedFiles().value(0) != dir.filePath(wanted)) {
                    name->setText(wanted);
                    return;
                }
                seen << "dialog";
                static_cast<QDialog*>(dialog)->accept(); // as the Save button
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                ++answered;
                seen << box->text();
                box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
            }
        });
        timer.start();
        CommonDialog save;
        save.DialogTitle = "Save As";
        save.InitDir = dir.path();
        save.Flags = cdlOFNOverwritePrompt;
        ASSERT_TRUE(save.ShowSave());
        timer.stop();
        const QString question = "\"file.vnt\" already exists.\r\nDo you want to replace it?";
        EXPECT_EQ(seen.join(" | ").toStdString(),
                  (replace ? QStringList({"dialog", question})
                           : QStringList({"dialog", question, "dialog"}))
                      .join(" | ")
                      .toStdString());
        EXPECT_EQ(save.FileName, dir.filePath(replace ? "file.vnt" : "free.vnt"));
    }
}
