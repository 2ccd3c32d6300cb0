// Every window shows only texts that went through the translation system, each of them with a
// finished German and French translation; every control has an accessible name.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>
#include <QXmlStreamReader>
#include <map>
#include <set>
#include <tuple>

#include "folderimport/folder_tree.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/translations.h"
#include "resources/resource_ids.h"
#include "tests/app/every_window.h"

namespace {

// Qt's own texts (its dialogs' buttons) come translated with Qt.
bool IsQtContext(const QString& context) {
    // The length is tested first because the second character is read. "QPlatformTheme" passes,
    // while a context such as "Quick" does not, since its second letter is small.
    return context.size() > 1 && context[0] == QLatin1Char('Q') && context[1].isUpper();
}

// Gives back every text it is asked for between marks, and remembers what it was asked.
class MarkingTranslator final : public QTranslator {
  public:
    // The plural flag is part of the order, so a text asked for both with and without a count is
    // kept twice and later looked up in both ways.
    struct Asked {
        QString context, source;
        bool plural;
        bool operator<(const Asked& other) const {
            return std::tie(context, source, plural) <
                   std::tie(other.context, other.source, other.plural);
        }
    };
    // Changed inside translate, which is const in QTranslator.
    mutable std::set<Asked> asked;

    // No file is loaded, so the base class would report an empty translator, and Qt sends no
    // language change event when an empty one is installed.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int n) const override {
        // Qt passes -1 when a text is asked for without a count, so zero and above mean a plural
        // text.
        asked.insert({QString::fromUtf8(context), QString::fromUtf8(source), n >= 0});
        return Marked(QString::fromUtf8(source));
    }
    static QString Marked(const QString& text) {
        // The marks stand outside the text, so they survive when placeholders such as %1 are
        // filled in afterwards.
        return QStringLiteral("\u27e6") + text + QStringLiteral("\u27e7");
    }
    // Looks for the opening mark anywhere, so a text put together from several parts passes as
    // soon as one of them was translated.
    static bool HasMark(const QString& text) { return text.contains(QChar(0x27e6)); }
};

// The product's name is not translated; the editor's caption puts the file's name before it.
bool IsName(const QString& text) {
    return text == QLatin1String("Tunewright") ||
           text.endsWith(QStringLiteral(" \u2013 Tunewright"));
}

void AddMenuTexts(const QMenu& menu, std::vector<QString>& texts) {
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            continue;
        }
        // Taken before the submenu is looked at, so the title of the recent list is still checked
        // although its entries are not.
        texts.push_back(action->text());
        // The recent list holds the names of files.
        if (action->menu() && CommandOf(action) != ID_SUBMENU_RECENT) {
            AddMenuTexts(*action->menu(), texts);
        }
    }
}

// What a person reads in a window: titles, labels, buttons, tips, headers, menus, and what a
// screen reader reads. Lists' rows, edit boxes and drop-down lists hold the user's data.
std::vector<QString> ShownTexts(QWidget& window) {
    std::vector<QString> texts{window.windowTitle()};
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    // findChildren leaves out the window itself, whose own tip and accessible name are to be
    // checked too.
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
        // Handled before the visibility test, because a closed menu is hidden and would be passed
        // over. A submenu can be met both here and through its parent menu, which only repeats a
        // check.
        if (auto* menu = qobject_cast<QMenu*>(widget)) {
            if (CommandOf(menu->menuAction()) != ID_SUBMENU_RECENT) {
                AddMenuTexts(*menu, texts);
            }
            continue;
        }
        // isVisibleTo asks whether the widget would show along with the window, so controls the
        // window keeps hidden are left out.
        if (!widget->isVisibleTo(&window) && widget != &window) {
            continue;
        }
        texts.push_back(widget->toolTip());
        texts.push_back(widget->accessibleName());
        texts.push_back(widget->accessibleDescription());
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            texts.push_back(button->text());
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            // The chooser's folder is a path.
            if (label->objectName() != QLatin1String("chooser-folder")) {
                texts.push_back(label->text());
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            // Only the hint is the program's text; what stands in the box is the user's.
            texts.push_back(edit->placeholderText());
        } else if (auto* box = qobject_cast<QComboBox*>(widget);
                   box && box->objectName() == QLatin1String("chooser-filter")) {
            // This one drop-down list is filled with the program's own texts, so its items are
            // checked.
            for (int i = 0; i < box->count(); ++i) {
                texts.push_back(box->itemText(i));
            }
        } else if (auto* tree = qobject_cast<QTreeView*>(widget)) {
            // A hidden header is read by nobody, and a view without a model has no columns to ask
            // for.
            if (!tree->header()->isHidden() && tree->model()) {
                for (int column = 0; column < tree->model()->columnCount(); ++column) {
                    texts.push_back(tree->model()->headerData(column, Qt::Horizontal).toString());
                }
            }
            if (auto* folders = qobject_cast<FolderTree*>(widget)) {
                // The root is the one row that is checked, because its label is a text of the
                // program and not a folder's name.
                texts.push_back(folders->RootItem()->text(0));
            }
        }
    }
    // Many widgets have no tip or description, and such an empty text would fail the check for
    // marks.
    std::erase_if(texts, [](const QString& text) { return text.trimmed().isEmpty(); });
    return texts;
}

// The translator goes in before a test builds its windows, since texts fetched earlier would carry
// no marks. A test may take it out sooner; removing it again in TearDown does nothing.
class WindowTextsTest : public ::testing::Test {
  protected:
    void SetUp() override { QCoreApplication::installTranslator(&marking); }
    void TearDown() override { QCoreApplication::removeTranslator(&marking); }

    // Opens each window over the editor in toolbar mode (itself a window to check) and gives
    // each to check, shown.
    void ForEachWindow(const std::function<void(const char*, QWidget&)>& check) {
        WindowsOverDevice windows;
        auto editor = windows.Editor(false);
        ShowWindow(*editor);
        check("editor with the toolbar", *editor);
        for (const auto& window : WindowsOverDevice::All()) {
            // Destroyed at the end of each round and so before the editor it was opened over,
            // which lives until the function returns.
            std::unique_ptr<QWidget> opened = window.open(windows, editor.get());
            ShowWindow(*opened);
            check(window.name, *opened);
            opened->hide();
        }
    }

    MarkingTranslator marking;
};

// Works in two halves: showing the windows fills the translator's set of requests as a side
// effect, and each request is then looked up in the German and French files.
TEST_F(WindowTextsTest, EveryShownTextIsTranslatedAndHasGermanAndFrenchTranslations) {
    ForEachWindow([](const char* name, QWidget& window) {
        for (const QString& text : ShownTexts(window)) {
            EXPECT_TRUE(MarkingTranslator::HasMark(text) || IsName(text))
                << name << " shows a text that was never translated: " << text.toStdString();
        }
    });
    // With nothing recorded the loops below would pass without checking a single text.
    ASSERT_FALSE(marking.asked.empty());

    QCoreApplication::removeTranslator(&marking);
    for (const char* language : {"de", "fr"}) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral("tunewright_%1").arg(QLatin1String(language)),
                                    TranslationsFolder()))
            << language;
        for (const auto& asked : marking.asked) {
            if (IsQtContext(asked.context) || asked.source.trimmed().isEmpty()) {
                continue;
            }
            // The file is asked directly, without being installed, and gives an empty text for an
            // unknown source. A plural text is looked up with the count 2, the others with -1, as
            // they were asked for.
            EXPECT_FALSE(translator
                             .translate(asked.context.toUtf8().constData(),
                                        asked.source.toUtf8().constData(), nullptr,
                                        asked.plural ? 2 : -1)
                             .isEmpty())
                << language << " has no translation of " << asked.context.toStdString() << ": "
                << asked.source.toStdString();
        }
    }
}

struct TsMessage {
    QString context, source;
    std::vector<QString> translations;  // one per plural form
    bool finished = true;
};

// Reads the file in one pass. A context's name applies to all messages after it until the next
// name, so it is kept outside the loop and copied into each message.
std::vector<TsMessage> ReadTs(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    std::vector<TsMessage> messages;
    QString context;
    bool plural = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // Added as soon as the message opens, because the branches for its source and
            // translations write to the last element.
            messages.push_back({context, {}, {}, true});
            plural = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (xml.name() == QLatin1String("source")) {
            messages.back().source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            // A finished translation has no type attribute; any value there, such as "unfinished",
            // counts as not finished.
            messages.back().finished = type.isEmpty();
            // A plural translation holds child elements, on which readElementText would raise an
            // error, so its forms are left to the numerusform branch.
            if (!plural) {
                messages.back().translations.push_back(xml.readElementText());
            }
        } else if (xml.name() == QLatin1String("numerusform")) {
            messages.back().translations.push_back(xml.readElementText());
        }
    }
    // The loop also ends at the first error, so without this a broken file would look like a short
    // one.
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

// "%1", "%2" and "%n", each as often as it stands.
std::multiset<QString> Placeholders(const QString& text) {
    static const QRegularExpression placeholder(QStringLiteral("%[0-9n]"));
    std::multiset<QString> found;
    for (const auto& match : placeholder.globalMatch(text)) {
        // Repeats are kept, so "%1 of %1" gives two entries and a translation that drops one of
        // them differs.
        found.insert(match.captured());
    }
    return found;
}

TEST(TranslationFilesTest, EveryTextIsFinishedWithItsPlaceholdersInBothLanguages) {
    const QString folder = QStringLiteral(TUNEWRIGHT_SOURCE_DIR "/translations/");
    // For each language the pairs of context and source, so the files can be compared whatever the
    // order of their messages.
    std::map<QString, std::set<std::pair<QString, QString>>> sources;
    for (const char* language : {"de", "fr", "en"}) {
        const QString file = folder + QStringLiteral("tunewright_%1.ts").arg(language);
        const std::vector<TsMessage> messages = ReadTs(file);
        EXPECT_FALSE(messages.empty()) << language;
        for (const TsMessage& message : messages) {
            const std::string what = std::string(language) + " " + message.context.toStdString() +
                                     ": " + message.source.toStdString();
            EXPECT_TRUE(message.finished) << what;
            ASSERT_FALSE(message.translations.empty()) << what;
            for (const QString& translation : message.translations) {
                EXPECT_FALSE(translation.trimmed().isEmpty()) << what;
                // Order is free but number is not: "%1 of %2" matches a translation with %2 first.
                // Each plural form is held to this on its own, so even the singular must keep its
                // %n.
                EXPECT_EQ(Placeholders(translation), Placeholders(message.source)) << what;
            }
            sources[QLatin1String(language)].insert({message.context, message.source});
        }
    }
    // Catches a text that was added to or dropped from only one of the two files.
    EXPECT_EQ(sources[QStringLiteral("de")], sources[QStringLiteral("fr")]);
    // English carries the plural forms only, of the same texts.
    for (const auto& text : sources[QStringLiteral("en")]) {
        EXPECT_TRUE(sources[QStringLiteral("de")].contains(text)) << text.second.toStdString();
    }
}

// A control a person can reach with Tab, or a list.
bool IsControl(const QWidget& widget) {
    // Strong and wheel focus contain the Tab bit and count as well, while click focus alone does
    // not. Lists count whatever their focus policy.
    return (widget.focusPolicy() & Qt::TabFocus) || qobject_cast<const QAbstractItemView*>(&widget);
}

TEST_F(WindowTextsTest, EveryControlHasAnAccessibleNameAndListsShowTheirRows) {
    // The marks would turn even an empty name into a visible text and hide a missing one.
    QCoreApplication::removeTranslator(&marking);
    ForEachWindow([](const char* name, QWidget& window) {
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            // A header is itself an item view and would pass IsControl, so it is excluded by name.
            if (!widget->isVisibleTo(&window) || !IsControl(*widget) ||
                qobject_cast<QHeaderView*>(widget)) {
                continue;
            }
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            // A failed ASSERT leaves only this lambda, so the rest of the window is skipped and
            // the next window is still checked.
            ASSERT_NE(accessible, nullptr) << name;
            const std::string what = std::string(name) + " " + widget->metaObject()->className() +
                                     " " + widget->objectName().toStdString();
            EXPECT_FALSE(accessible->text(QAccessible::Name).trimmed().isEmpty())
                << what << " has no accessible name";
            // The icon buttons and the soft keys say what they are.
            if (qobject_cast<QToolButton*>(widget) && widget->parent() &&
                qobject_cast<MenuBar*>(widget->parent())) {
                EXPECT_FALSE(accessible->text(QAccessible::Description).isEmpty()) << what;
            }
            if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) {
                QAccessibleTableInterface* table = accessible->tableInterface();
                ASSERT_NE(table, nullptr) << what;
                EXPECT_EQ(table->columnCount(), view->model()->columnCount()) << what;
                // A tree's accessible table also counts the rows of opened branches, while the
                // model's rowCount gives the top level alone, so for trees only empty or not empty
                // is compared.
                if (!qobject_cast<QTreeView*>(view)) {
                    EXPECT_EQ(table->rowCount(), view->model()->rowCount()) << what;
                } else {
                    EXPECT_EQ(table->rowCount() > 0, view->model()->rowCount() > 0) << what;
                }
            }
        }
    });
}

TEST(InstallTranslationsTest, TakesTheFirstLanguageThatHasATranslationWithQtsOwn) {
    struct Case {
        QStringList languages;
        QString installed, file, cancel;
    };
    // With "es-ES", "es", "fr" the first two have no translation and French is taken. "en-GB"
    // before "de" ends the search at once: English needs no translation, so the result is empty
    // and German is not used.
    const Case cases[] = {
        {{"de-DE", "fr"}, "de", "Datei", "Abbrechen"},
        {{"fr-CA", "de"}, "fr", "Fichier", "Annuler"},
        {{"es-ES", "es", "fr"}, "fr", "Fichier", "Annuler"},
        {{"en-GB", "de"}, "", "File", "Cancel"},
        {{"pt-BR"}, "", "File", "Cancel"},
        {{}, "", "File", "Cancel"},
    };
    for (const Case& c : cases) {
        const std::string what = c.languages.join(QLatin1Char(':')).toStdString();
        EXPECT_EQ(InstallTranslations(*qApp, c.languages), c.installed) << what;
        EXPECT_EQ(QCoreApplication::translate("Menu", "File"), c.file) << what;
        // This text belongs to Qt, so it shows that Qt's own translation came in, or stayed out,
        // together with the program's.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), c.cancel) << what;
        // English keeps its own plural forms under every language without a translation.
        if (c.installed.isEmpty()) {
            // The count 1 has to pick the singular; the bare source text would read "1 missing
            // files".
            EXPECT_EQ(QCoreApplication::translate(
                          "CleanupTools", "%n missing files found and removed from the playlist.",
                          nullptr, 1),
                      "1 missing file found and removed from the playlist.")
                << what;
        }
        // Installed translators belong to the whole application and would otherwise still answer
        // in the next case.
        ResetTranslations();
    }
}

}  // namespace
