// What both Opens do with the whole copy a killed save of the document
// kept: say what could not be looked at, offer the copy, and once it is
// declined ask whether to delete it; the window is handed the answer.
#include "common/kept_copy_offer.h"

#include "core/base/save_file.h"
#include "killed_save.h"
#include "platform/ui.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <cstring>
#include <functional>
#include <unistd.h>

using namespace vorn::platform;

namespace {

class KeptCopyOfferTest : public vorn::test::UiTest {
protected:
    // The copy that a save of `document`, rewritten in place for its second
    // name `other`, left when it was killed half way.
    static QString copyOfAKilledSave(const QString& document, const QString& other) {
        vorn::test::writeFile(document, "old");
        EXPECT_EQ(
            ::link(QFile::encodeName(document).constData(), QFile::encodeName(other).constData()),
            0);
        EXPECT_TRUE(vorn::test::killedSaveAt("piece written", document, {"new", "er"}));
        return vorn::interruptedSaveCopy(document);
    }
};

} // namespace

TEST_F(KeptCopyOfferTest, TheCopyIsTakenDeclinedOrDeletedAsTheUserSays) {
    const auto restore = qScopeGuard([] { vorn::saveTestHooks() = {}; });
    struct Case {
        const char* name;
        QList<int> answers; // to the offer, then to the deletion
        bool opensTheCopy;
        bool handed; // the window is told of the copy
        bool copyStays;
        int lifeError = 0; // the first look at the document's life fails so
    };
    const Case cases[] = {
        {"Yes: the copy opens, taken", {vbYes}, true, true, true},
        {"No, kept: the document opens, the copy stays", {vbNo, vbNo}, false, true, true},
        {"No, then deleted", {vbNo, vbYes}, false, false, false},
        {"its life not read: found by its path all the same", {vbNo, vbNo}, false, true, true, EIO},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = path(QString::number(n++));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString document = folder + "/doc.vnt";
        const QString copy = copyOfAKilledSave(document, folder + "/other.vnt");
        ASSERT_FALSE(copy.isEmpty());
        ui_->expect(UiAnswer::msgBox(c.answers[0], vorn::interruptedSaveQuestion("doc.vnt", copy)));
        if (c.answers.size() > 1)
            ui_->expect(UiAnswer::msgBox(
                c.answers[1], "Delete the kept copy \"" + copy +
                                  "\"?\r\nIt holds \"doc.vnt\" as it was before the interrupted "
                                  "save. No keeps it where it is."));
        vorn::saveTestHooks().lifeError = c.lifeError;
        vorn::OfferedCopy answered;
        EXPECT_EQ(vorn::fileToOpen(document, "doc.vnt", answered),
                  c.opensTheCopy ? copy : document);
        EXPECT_EQ(answered.path, c.handed ? copy : QString());
        EXPECT_EQ(answered.taken, c.opensTheCopy);
        EXPECT_EQ(QFile::exists(copy), c.copyStays);
        if (c.copyStays) {
            EXPECT_EQ(vorn::test::readFile(copy), "old");
        }
    }
}

// Where the check could not be made, the open says so first and opens the
// document; where there is no copy, it asks nothing.
TEST_F(KeptCopyOfferTest, WhatCouldNotBeLookedAtIsSaidAndNoCopyAsksNothing) {
    const auto restore = qScopeGuard([] { vorn::saveTestHooks() = {}; });
    const QString document = path("doc.vnt"), other = path("other.vnt");
    ASSERT_FALSE(copyOfAKilledSave(document, other).isEmpty());
    vorn::saveTestHooks().lifeError = EIO;
    ui_->expect(UiAnswer::msgBox(
        vbOK, "Whether a save of \"other.vnt\" was interrupted, leaving a whole copy of the "
              "document, could not be checked: the file \"" +
                  other + "\" could not be looked at: " +
                  QString::fromLocal8Bit(std::strerror(EIO)) + "."));
    vorn::OfferedCopy answered;
    EXPECT_EQ(vorn::fileToOpen(other, "other.vnt", answered), other);
    EXPECT_TRUE(answered.path.isEmpty());

    const QString plain = path("plain.vnt");
    vorn::test::writeFile(plain, "plain");
    EXPECT_EQ(vorn::fileToOpen(plain, "plain.vnt", answered), plain);
    EXPECT_TRUE(answered.path.isEmpty());
}
