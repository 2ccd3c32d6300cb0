#pragma once
// QString holds UTF-16 like the program's wide text, so these copies are exact.

#include <QCoreApplication>
#include <QString>
#include <string>
#include <string_view>

inline QString ToQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

inline std::u16string FromQString(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

/// An English text of a data table (marked there with TRANSLATABLE) in the user's language.
inline QString TranslatedText(const char* context, std::u16string_view english) {
    const QString text = ToQString(english);
    return text.trimmed().isEmpty()
               ? text
               : QCoreApplication::translate(context, text.toUtf8().constData());
}

/// A translated sentence for the parts that keep their texts as UTF-16 (messages, tables).
inline std::u16string Translated(const char* context, const char* english, int count = -1) {
    return FromQString(QCoreApplication::translate(context, english, nullptr, count));
}
