/*
 * Writes and reads the symbol list file and checks titles against it. readListField is the one
 * field reader; writeSymbolList picks a form for each title and code through fieldForm so that
 * readListField returns the same bytes, refusing the list otherwise, and readSymbolList applies
 * the same size limits on the way back. Both refuse through a lambda that fills the optional
 * reason and returns nullopt.
 */
#include "core/symbols/symbol_list.h"

#include <charconv>

namespace vorn {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Past the field's end: a comma, or a line end (CR, CR LF or LF).
void skipDelimiter(const QByteArray& b, qsizetype& pos) {
    if (pos >= b.size()) return;
    if (b[pos] == ',') {
        ++pos;
    } else if (b[pos] == '\r') {
        ++pos;
        if (pos < b.size() && b[pos] == '\n') ++pos;
    } else if (b[pos] == '\n') {
        ++pos;
    }
}

bool atFieldEnd(const QByteArray& b, qsizetype pos) {
    return pos >= b.size() || b[pos] == ',' || b[pos] == '\r' || b[pos] == '\n';
}

// Parses the whole field as a decimal with nothing left over: "12" gives 12, while "12a", "+3",
// "-1" or a count past kMaxSymbols give nullopt.
std::optional<int> wholeCount(const QByteArray& field) {
    int n = -1;
    const char* first = field.constData();
    const char* last = first + field.size();
    const auto r = std::from_chars(first, last, n);
    if (r.ec != std::errc() || r.ptr != last || n < 0 || n > kMaxSymbols) return std::nullopt;
    return n;
}

// How a value goes into the file so that readListField gives it back: bare
// when the reader keeps it as it is (it skips blanks before a field, drops
// them after it, ends it at a comma or line end, and takes a double quote
// first as the start of a quoted value); else between double quotes, which
// keep every byte up to the next double quote and undo nothing else, so a
// value that holds one cannot be quoted.
enum class FieldForm { Bare, Quoted, Unwritable };

FieldForm fieldForm(const QByteArray& v) {
    // Examples: "Rose" is bare, " Rose" and "a,b" need quotes, "a\"b" stays bare because its quote
    // is not first, while "\"x" and "a,\"b" cannot be written.
    const bool bare =
        !v.contains(',') && !v.contains('\r') && !v.contains('\n') &&
        (v.isEmpty() || (!isBlank(v.front()) && v.front() != '"' && !isBlank(v.back())));
    if (bare) return FieldForm::Bare;
    return v.contains('"') ? FieldForm::Unwritable : FieldForm::Quoted;
}

QString unwritableReason(const QByteArray& v, const char* name, int k) {
    const QString what = QStringLiteral("the %1 of symbol %2 ").arg(QLatin1String(name)).arg(k);
    // v is never empty here, since an Unwritable value holds a double quote.
    if (v.front() == '"')
        return what + QStringLiteral("begins with a double quote, which the file would read "
                                     "as the start of a quoted %1.")
                          .arg(QLatin1String(name));
    return what + QStringLiteral("holds a double quote together with a comma, a line break or "
                                 "a blank at an end, which the file cannot keep in one %1.")
                      .arg(QLatin1String(name));
}

} // namespace

std::optional<QByteArray> readListField(const QByteArray& b, qsizetype& pos) {
    // Returns nullopt only when nothing but blanks remains, so an empty field between two commas
    // still gives an empty value.
    while (pos < b.size() && isBlank(b[pos]))
        ++pos;
    if (pos >= b.size()) return std::nullopt;
    QByteArray value;
    if (b[pos] == '"') {
        // An unclosed quote takes the rest of the input; bytes between the closing quote and the
        // field end are skipped, so "a" x, reads as a.
        const qsizetype close = b.indexOf('"', pos + 1);
        const qsizetype end = close < 0 ? b.size() : close;
        value = b.mid(pos + 1, end - pos - 1);
        pos = close < 0 ? b.size() : close + 1;
        while (!atFieldEnd(b, pos))
            ++pos;
    } else {
        const qsizetype start = pos;
        while (!atFieldEnd(b, pos))
            ++pos;
        value = b.mid(start, pos - start);
        // Only trailing blanks are left to remove, as leading ones were skipped above: "  Rose  ,"
        // gives Rose.
        while (!value.isEmpty() && isBlank(value.back()))
            value.chop(1);
    }
    skipDelimiter(b, pos);
    return value;
}

std::optional<QByteArray> writeSymbolList(const SymbolList& list, QString* why) {
    auto refuse = [why](const QString& reason) {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (list.count() > kMaxSymbols)
        return refuse(QStringLiteral("it holds more than %1 symbols.").arg(kMaxSymbols));
    // The blanks around the count are dropped by the reader like those around any bare field; two
    // symbols give " 2 " CR LF.
    QByteArray out = ' ' + QByteArray::number(list.count()) + " \r\n";
    for (int k = 1; k <= list.count(); ++k) {
        const struct {
            const QByteArray& value;
            const char* name;
            int limit;
        } fields[] = {{list.titles[k], "title", kMaxSymbolTitleBytes},
                      {list.codes[k], "code", kMaxSymbolCodeBytes}};
        for (const auto& f : fields) {
            if (f.value.size() > f.limit)
                return refuse(QStringLiteral("the %1 of symbol %2 is longer than %3 characters.")
                                  .arg(QLatin1String(f.name))
                                  .arg(k)
                                  .arg(f.limit));
            switch (fieldForm(f.value)) {
            case FieldForm::Bare:
                out += f.value;
                break;
            case FieldForm::Quoted:
                out += '"' + f.value + '"';
                break;
            case FieldForm::Unwritable:
                return refuse(unwritableReason(f.value, f.name, k));
            }
            out += "\r\n";
        }
        // The size is checked once per symbol, after both its lines are added.
        if (out.size() > kMaxSymbolFileBytes)
            return refuse(
                QStringLiteral("it would be larger than %1 bytes.").arg(kMaxSymbolFileBytes));
    }
    return out;
}

std::optional<SymbolList> readSymbolList(const QByteArray& bytes, QString* why) {
    auto refuse = [why](const QString& reason) {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (bytes.size() > kMaxSymbolFileBytes)
        return refuse(QStringLiteral("it is larger than %1 bytes.").arg(kMaxSymbolFileBytes));
    qsizetype pos = 0;
    const auto countField = readListField(bytes, pos);
    // A file of only blanks gives no count field and is refused the same way as a bad number.
    const auto n = countField ? wholeCount(*countField) : std::nullopt;
    if (!n)
        return refuse(QStringLiteral("its first line is not a number of symbols from 0 to %1.")
                          .arg(kMaxSymbols));
    SymbolList list;
    // One extra entry each for the spare slot 0, which the default members already hold.
    list.titles.reserve(*n + 1);
    list.codes.reserve(*n + 1);
    for (int k = 1; k <= *n; ++k) {
        auto title = readListField(bytes, pos);
        // A missing title leaves no code either, so both cases give the same refusal, counting
        // only the symbols read whole.
        auto code = title ? readListField(bytes, pos) : std::nullopt;
        if (!code)
            return refuse(QStringLiteral("it ends after %1 of its %2 symbols.").arg(k - 1).arg(*n));
        if (title->size() > kMaxSymbolTitleBytes)
            return refuse(QStringLiteral("the title of symbol %1 is longer than %2 characters.")
                              .arg(k)
                              .arg(kMaxSymbolTitleBytes));
        if (code->size() > kMaxSymbolCodeBytes)
            return refuse(QStringLiteral("the code of symbol %1 is longer than %2 characters.")
                              .arg(k)
                              .arg(kMaxSymbolCodeBytes));
        list.titles.push_back(std::move(*title));
        list.codes.push_back(std::move(*code));
    }
    return list;
}

bool isStorableSymbolTitle(const QByteArray& title) {
    // Applies the same two tests writeSymbolList applies to each title, so an accepted title
    // cannot by itself make writing refuse.
    return title.size() <= kMaxSymbolTitleBytes && fieldForm(title) != FieldForm::Unwritable;
}

} // namespace vorn
