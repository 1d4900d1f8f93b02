/*
 * Converts between the controls' byte strings and Qt's UTF-16 QStrings. A byte string that decodes
 * as valid UTF-8 is read as UTF-8, and any other string as Latin-1. Each function repeats that
 * test per call, so offsets (byteOffsetIn, qtIndexOf) and the bytes written back (fromQt with
 * like) follow the same choice as toQt. applyEdit finds the changed stretch with changedSpan and
 * splices only that stretch into the original bytes.
 */
#include "view/qt_text.h"

#include <QStringDecoder>
#include <QTextDocument>
#include <algorithm>

namespace korvel::view {

namespace {
bool validUtf8(const std::string& text) {
    // A stateless decoder, so each call judges the whole string on its own and hasError reflects
    // only this text.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString ignored =
        decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return !decoder.hasError();
}
}  // namespace

QString toQt(const std::string& text) {
    if (validUtf8(text))
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Latin-1 maps each byte to one character, so this fallback never fails.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString toolTipText(const std::string& text) {
    const QString tip = toQt(text);
    // Text that Qt would render as markup is escaped, so a tip containing tags shows literally.
    return Qt::mightBeRichText(tip) ? Qt::convertFromPlainText(tip, Qt::WhiteSpaceNormal) : tip;
}

std::string fromQt(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string fromQt(const QString& text, const std::string& like) {
    // When the original is not UTF-8, the edit is written back as Latin-1 so the text keeps one
    // encoding. A single character above U+00FF forces UTF-8 instead.
    if (validUtf8(like))
        return fromQt(text);
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return fromQt(text);
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

long byteOffsetIn(const std::string& text, int index) {
    if (index <= 0)
        return 0;
    if (!validUtf8(text))
        return std::min(static_cast<long>(index), static_cast<long>(text.size()));
    long units = 0;
    std::size_t at = 0;
    while (at < text.size() && units < index) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The sequence length comes from the lead byte. "é" is 2 bytes and one QString unit; a
        // 4-byte sequence is two units.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units += length == 4 ? 2 : 1;  // four-byte sequences are surrogate pairs in a QString
        at += length;
    }
    return static_cast<long>(std::min(at, text.size()));
}

std::string applyEdit(const std::string& text, const QString& edited) {
    const QString shown = toQt(text);
    const EditSpan span = changedSpan(shown, edited);
    const long from = byteOffsetIn(text, span.start);
    // Example: text "cat" edited to "cart" gives start 2 and suffix 1, so bytes 2 to 2 are
    // replaced by "r", giving "cart".
    const long to = byteOffsetIn(text, static_cast<int>(shown.size()) - span.suffix);
    const QString inserted = edited.mid(span.start, edited.size() - span.start - span.suffix);
    std::string result = text;
    result.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from),
                   fromQt(inserted, text));
    return result;
}

EditSpan changedSpan(const QString& before, const QString& after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && before[start] == after[start])
        ++start;
    qsizetype suffix = 0;
    // The suffix is capped at shorter - start, so prefix and suffix never overlap. For "aa" to
    // "aaa", start is 2 and the suffix stays 0.
    while (suffix < shorter - start &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    // Never split a surrogate pair.
    if (start > 0 && before[start - 1].isHighSurrogate())
        --start;
    if (suffix > 0 && before[before.size() - suffix].isLowSurrogate())
        --suffix;
    return {static_cast<int>(start), static_cast<int>(suffix)};
}

int qtIndexOf(const std::string& text, long offset) {
    if (offset <= 0)
        return 0;
    // An offset at or past the end maps to the full QString length.
    if (static_cast<std::size_t>(offset) >= text.size())
        return static_cast<int>(toQt(text).size());
    if (!validUtf8(text))
        return static_cast<int>(offset);
    // The index is the UTF-16 length of the decoded byte prefix.
    return static_cast<int>(QString::fromUtf8(text.data(), offset).size());
}

long byteOffsetOf(const QString& text, int index) {
    if (index <= 0)
        return 0;
    // Counts the UTF-8 bytes of the first index characters.
    return static_cast<long>(text.left(index).toUtf8().size());
}

QColor toQColor(ui::Color color) {
    // A system colour becomes an invalid QColor, which callers test with isValid to leave the
    // widget's own colour.
    if (ui::colors::isSystem(color))
        return {};
    // The low byte is red, the next green and the next blue.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

}  // namespace korvel::view
