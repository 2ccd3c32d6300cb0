/*
 * Walks the user's languages in order and installs translators for the first one that is English
 * or has a program file. The result is the name that matched, or an empty string for English or no
 * match.
 */
#include "platform/ui/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// "de-DE" names the files tunewright_de_DE.qm and then tunewright_de.qm.
QStringList FileNamesOf(const QString& language) {
    QString name = language;
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    QStringList names{name};
    // Cuts at the first underscore: "zh-Hans-CN" gives zh_Hans_CN and zh, while "de" gives only
    // itself.
    if (const qsizetype cut = name.indexOf(QLatin1Char('_')); cut > 0) {
        names.append(name.left(cut));
    }
    return names;
}

bool Install(QCoreApplication& application, const QString& file, const QString& folder) {
    // The application owns an installed translator; one that fails is deleted here.
    auto* translator = new QTranslator(&application);
    if (!translator->load(file, folder) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

}  // namespace

QString TranslationsFolder() {
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral(TUNEWRIGHT_TRANSLATIONS_FROM_PROGRAM));
}

QString InstallTranslations(QCoreApplication& application, const QStringList& languages) {
    const QString folder = TranslationsFolder();
    // Installed before any other, so it is asked last, for texts the chosen language lacks.
    Install(application, QStringLiteral("tunewright_en.qm"), folder);
    for (const QString& language : languages) {
        // English ends the search: "en-US" before "de" never reaches German.
        if (language == QLatin1String("C") || language.startsWith(QLatin1String("en"))) {
            return {};
        }
        for (const QString& name : FileNamesOf(language)) {
            // Installed last, the program's own translation is asked first.
            if (QFile::exists(
                    QDir(folder).filePath(QStringLiteral("tunewright_%1.qm").arg(name)))) {
                // A missing Qt file is no obstacle; the program's own is still installed.
                Install(application, QStringLiteral("qtbase_") + name,
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath));
                Install(application, QStringLiteral("tunewright_") + name, folder);
                return name;
            }
        }
    }
    return {};
}
