#pragma once

#include <QString>

class QLabel;
class QPoint;
class QWidget;

// Labels and tooltips for text from outside: the server's, an imported file's or the user's.
// Such text is shown as typed; markup in it is never drawn, and no resource it names is loaded.
// A label's leading (or trailing) alignment follows its layout direction, whatever script its
// text is in.
namespace PlainLabel {

// A label whose text is plain, whatever it is set to later.
[[nodiscard]] QLabel *make(const QString &text = {}, QWidget *parent = nullptr);
[[nodiscard]] QLabel *make(QWidget *parent);
// Makes an existing label's text plain (a label of a class of its own), and its leading edge the
// one of its layout direction.
void keepPlain(QLabel *label);
// A tooltip's text that shows `text` as typed: text that could be read as markup is escaped into
// a document of its own, with its line breaks kept.
[[nodiscard]] QString toolTip(const QString &text);
// A tooltip that is markup on purpose, made by the caller from escaped pieces: always read as a
// document, whatever its first characters.
[[nodiscard]] QString richToolTip(const QString &html);
// Shows a tooltip at `globalPos` over `widget` with `text` as typed (toolTip()); an empty text
// hides the one shown.
void showToolTip(const QPoint &globalPos, const QString &text, QWidget *widget = nullptr);
// The same for a tooltip that is markup on purpose (richToolTip()).
void showRichToolTip(const QPoint &globalPos, const QString &html, QWidget *widget = nullptr);

} // namespace PlainLabel
