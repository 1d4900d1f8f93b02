#include "view/qt_text.h"

#include <QStringDecoder>

namespace korvel::view {

namespace {
bool validUtf8(const std::string& text) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString ignored =
        decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return !decoder.hasError();
}
}  // namespace

QString toQt(const std::string& text) {
    if (validUtf8(text))
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string fromQt(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

int qtIndexOf(const std::string& text, long offset) {
    if (offset <= 0)
        return 0;
    if (static_cast<std::size_t>(offset) >= text.size())
        return static_cast<int>(toQt(text).size());
    if (!validUtf8(text))
        return static_cast<int>(offset);
    return static_cast<int>(QString::fromUtf8(text.data(), offset).size());
}

long byteOffsetOf(const QString& text, int index) {
    if (index <= 0)
        return 0;
    return static_cast<long>(text.left(index).toUtf8().size());
}

QColor toQColor(ui::Color color) {
    if (ui::colors::isSystem(color))
        return {};
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

}  // namespace korvel::view
