#include "test_support.h"

#include "platform/seams.h"

#include <QFile>

namespace vorn::test {

ScriptedUi::ScriptedUi() {
    platform::UiScript::start([](const QString& why) { ADD_FAILURE() << why.toStdString(); });
}

ScriptedUi::~ScriptedUi() {
    platform::UiScript::stop();
}

ScriptedUi& ScriptedUi::expect(platform::UiAnswer answer) {
    platform::UiScript::push(std::move(answer));
    return *this;
}

QStringList ScriptedUi::texts() const {
    QStringList out;
    for (const auto& r : platform::UiScript::requests())
        out << r.text;
    return out;
}

void UiTest::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    platform::setProgramFolder(dir_.path());
    platform::setEndHook([] {});
    ui_ = std::make_unique<ScriptedUi>();
}

void UiTest::TearDown() {
    ui_.reset();
    platform::setProgramFolder(QString());
    platform::setEndHook(nullptr);
}

QByteArray byteRange(int first, int last) {
    QByteArray b;
    for (int i = first; i <= last; ++i)
        b.append(static_cast<char>(i));
    return b;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

} // namespace vorn::test
