#pragma once

#include "functions/filters/products_bulk_pinning.h"

#include <QFrame>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class FiltersController;
class QPlainTextEdit;
class VDPopupBox;
class VDPrimaryTextButton;
class VDTertiaryTextButton;

// The bulk product search: a card over the search field where part codes are typed or pasted one
// per line, with the catalog's codes suggested under the caret. Apply pins the listed products
// on the page (in place of the pins before) and names the codes no product has; Clear unpins
// everything at once.
class ProductsBulkSearchWidget final : public QFrame {
    Q_OBJECT
public:
    static constexpr int boxWidth = 280;
    static constexpr int boxHeight = 400;
    static constexpr int lineHeight = 24;
    static constexpr int contentInset = 16;

    // Shown at once over `field`'s window, its corner 20 above the field's; onClose removes it.
    ProductsBulkSearchWidget(QWidget *field, std::function<void()> onClose);
    ~ProductsBulkSearchWidget() override;

    [[nodiscard]] QPlainTextEdit *editor() const { return m_editor; }
    [[nodiscard]] VDPopupBox *suggestionList() const;
    [[nodiscard]] QStringList listedCodes() const { return m_listed; }
    [[nodiscard]] std::optional<int> highlighted() const { return m_highlighted; }
    [[nodiscard]] QWidget *applyButton() const;
    [[nodiscard]] QWidget *clearButton() const;
    [[nodiscard]] QWidget *closeButton() const;

    void apply();
    void clearAll();
    void showSuggestions();
    void hideSuggestions();

    // The word the caret ends: empty at a line start, for a number, or after a space.
    [[nodiscard]] static QString filterAt(const QString &text, int caret);
    // The text with the caret's line replaced by the code (a line break after it when the caret
    // stood at the end); the new caret stays within the text.
    struct Choice {
        QString text;
        int caret = 0;
    };
    [[nodiscard]] static Choice chooseCode(const QString &text, int caret, const QString &code);
    // Where the suggestion list goes, relative to the editor's top-left corner: under the caret's
    // line, but never below the editor's own height; beside the caret on the reading side.
    [[nodiscard]] static QPoint listOffset(const QRect &caret, const QSize &editor, int listWidth, bool rtl);
    // Apply's work on the page: the pins replaced, a warning naming the unknown codes.
    static ProductsBulkPinning::Result applyText(FiltersController &filters, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildButtons(QFrame *box);
    void watchEditor();
    void place();
    void onTextEdited();
    void refreshSuggestions();
    void setHighlighted(std::optional<int> index);
    void choose(const QString &code);

    QPointer<QWidget> m_field;
    std::function<void()> m_onClose;
    FiltersController &m_filters;
    QPlainTextEdit *m_editor = nullptr;
    VDTertiaryTextButton *m_close = nullptr;
    VDTertiaryTextButton *m_clear = nullptr;
    VDPrimaryTextButton *m_apply = nullptr;
    QPointer<VDPopupBox> m_list;
    QStringList m_partcodes;
    QStringList m_listed;
    QString m_filter;
    std::optional<int> m_highlighted;
    std::optional<QString> m_lastText;
    bool m_enabled = false;
    bool m_upperCasing = false;
};
