#pragma once
// Modal message boxes with the program's title "Tunewright".

#include <string_view>

class QFontMetrics;
class QString;
class QWidget;

enum class MessageKind {
    Plain,         // OK, no icon
    Information,   // OK, information icon
    Question,      // Yes and No, question icon; Escape or closing answers No
    SaveQuestion,  // Yes, No and Cancel, question icon; Escape or closing answers Cancel
    // Yes, No and "Save as M3U8", question icon; Escape or closing answers No
    CharactersQuestion,
};

inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
/// The "Save as M3U8" answer of a CharactersQuestion.
inline constexpr int IDSAVEASM3U8 = 0x100;

class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    /// Returns IDOK (1), IDYES, IDNO, IDCANCEL (2, as the dialogs' Cancel button) or
    /// IDSAVEASM3U8.
    virtual int Show(QWidget* parent, std::u16string_view text, MessageKind kind) = 0;
};

/// The text with every word wider than width pixels (a long path) broken into lines that are
/// not, after its "\" or "/" where it can; nothing is left out.
QString FitMessageText(const QString& text, const QFontMetrics& metrics, int width);

/// Shown over the parent, or alone at the screen's centre; a long path is broken into lines so
/// that the box fits the screen.
class QtMessageBoxes final : public MessageBoxes {
  public:
    int Show(QWidget* parent, std::u16string_view text, MessageKind kind) override;
};
