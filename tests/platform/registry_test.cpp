// The file-type store: a registration keeps every key it did not set, and
// never writes over a store it could not read.
#include "core/base/limits.h"
#include "core/base/registry_store.h"
#include "platform/registry.h"
#include "test_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using vorn::platform::registryDefault;
using vorn::platform::registryFilePath;
using vorn::platform::registrySetDefault;
using vorn::test::readFile;
using vorn::test::writeFile;

namespace {

// Each test points the store at its own temporary folder, so registryFilePath and every read and
// write stay inside it.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        vorn::platform::setRegistryFolder(dir_.path());
    }
    void TearDown() override { vorn::platform::setRegistryFolder(QString()); }
    QTemporaryDir dir_;
};

TEST_F(RegistryTest, ALineWithoutAKeyIsPassedOverAndTheOthersKept) {
    // Lines edited by hand among the user's own keys.
    writeFile(registryFilePath(), "a=1\r\n"
                                  "no equals sign\r\n"
                                  "=no key\r\n"
                                  "\r\n"
                                  "b=2=3\n"
                                  "Other App\\shell\\open\\command=\"/usr/bin/other\" %1\r\n");
    // Only the first '=' splits a line, so "b=2=3" reads as key b with value "2=3".
    EXPECT_EQ(registryDefault("a"), "1");
    EXPECT_EQ(registryDefault("b"), "2=3");
    QString error;
    ASSERT_TRUE(registrySetDefault(".vnt", "VORN Text Format", &error)) << error.toStdString();
    // The rewrite drops the lines with no key and the blank one, ends every line with CR LF and
    // orders the keys by their bytes: '.', then 'O', then the lowercase ones.
    EXPECT_EQ(readFile(registryFilePath()),
              ".vnt=VORN Text Format\r\n"
              "Other App\\shell\\open\\command=\"/usr/bin/other\" %1\r\n"
              "a=1\r\n"
              "b=2=3\r\n");
}

TEST_F(RegistryTest, AStoreThatCannotBeReadIsLeftAsItIs) {
    // Past the size limit, and a folder in the store's place.
    const QByteArray large = "a=1\r\n" + QByteArray(vorn::kMaxRegistryStoreBytes, 'x');
    // The five key bytes put the file past kMaxRegistryStoreBytes, so the store refuses to read
    // it.
    writeFile(registryFilePath(), large);
    QString error;
    EXPECT_FALSE(registrySetDefault(".vnt", "VORN Text Format", &error));
    EXPECT_TRUE(error.startsWith("The file-type store \"" + registryFilePath() +
                                 "\" could not be read: The file is 1.0 MB;"))
        << error.toStdString();
    // The failed registration left the oversized file byte for byte.
    EXPECT_EQ(readFile(registryFilePath()), large);
    EXPECT_EQ(registryDefault(".vnt"), std::nullopt);

    QFile::remove(registryFilePath());
    // A folder now sits at the store's path, so the file there is not a regular file.
    ASSERT_TRUE(QDir().mkpath(registryFilePath()));
    EXPECT_FALSE(registrySetDefault(".vnt", "VORN Text Format", &error));
    EXPECT_TRUE(error.endsWith("It is not a regular file (a device, a pipe or a folder)."))
        << error.toStdString();
    // The folder is still in place after the failed write.
    EXPECT_TRUE(QFileInfo(registryFilePath()).isDir());
}

} // namespace
