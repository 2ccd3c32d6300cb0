#pragma once
// The windows' texts in the user's language: the program's translation and Qt's own (the
// standard buttons), found for the first language that has one.

#include <QString>
#include <QStringList>

class QCoreApplication;

/// The folder of the compiled translations, beside the program's folder.
QString TranslationsFolder();

/// Installs the English plural forms, then the program's and Qt's translations of the first of
/// languages ("de-DE", "fr") that the program has; English, first or earlier, or none known, keeps
/// the English texts. Returns the language installed, empty for English.
QString InstallTranslations(QCoreApplication& application, const QStringList& languages);
